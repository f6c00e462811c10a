#!/usr/bin/env python3
"""CTRYLST.ARR from Debian's iso-codes (ISO 3166-1).

Each country's common_name when iso-codes has one, else its name, with the
few renames below; sorted ignoring accents and case; then the separator,
"Unknown" and "Other...".

The log keeps the first 14 characters of a country (the COUNTRY column) and
the list box shows 15, so no two names may share their first 14 characters:
"Virgin Islands, British" and "Virgin Islands, U.S." would both be stored as
"Virgin Islands", and "United States Minor Outlying Islands" as "United
States". Those get short names of their own; the generator fails on any new
clash.
"""

import json
import unicodedata

from listwriter import OTHER, SEPARATOR, UNKNOWN, write_list

SOURCE = "/usr/share/iso-codes/json/iso_3166-1.json"

COUNTRY_COLUMN = 14

RENAMES = {
    "Virgin Islands, British": "Virgin Is. UK",
    "Virgin Islands, U.S.": "Virgin Is. US",
    "United States Minor Outlying Islands": "US Minor Is.",
}


def sort_key(name):
    plain = unicodedata.normalize("NFKD", name)
    plain = "".join(c for c in plain if not unicodedata.combining(c))
    return (plain.casefold(), name)


def main():
    with open(SOURCE, encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    names = {c.get("common_name", c["name"]) for c in countries}
    names = sorted({RENAMES.get(n, n) for n in names}, key=sort_key)
    stored = {}
    for n in names:
        key = n[:COUNTRY_COLUMN].rstrip()
        if key in stored:
            raise SystemExit(f"{stored[key]!r} and {n!r} are both stored as {key!r}")
        stored[key] = n
    write_list("CTRYLST.ARR", names + [SEPARATOR, UNKNOWN, OTHER])


if __name__ == "__main__":
    main()
