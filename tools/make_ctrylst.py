#!/usr/bin/env python3
"""CTRYLST.ARR from Debian's iso-codes (ISO 3166-1).

Each country's common_name when iso-codes has one, else its name; sorted
ignoring accents and case; then the separator, "Unknown" and "Other...".
"""

import json
import unicodedata

from listwriter import OTHER, SEPARATOR, UNKNOWN, write_list

SOURCE = "/usr/share/iso-codes/json/iso_3166-1.json"


def sort_key(name):
    plain = unicodedata.normalize("NFKD", name)
    plain = "".join(c for c in plain if not unicodedata.combining(c))
    return (plain.casefold(), name)


def main():
    with open(SOURCE, encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    names = sorted({c.get("common_name", c["name"]) for c in countries}, key=sort_key)
    write_list("CTRYLST.ARR", names + [SEPARATOR, UNKNOWN, OTHER])


if __name__ == "__main__":
    main()
