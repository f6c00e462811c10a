#!/usr/bin/env python3
"""CTRYLST.ARR from Debian's iso-codes (ISO 3166-1).

Each country's common_name when iso-codes has one, else its name; a name
longer than the 14-character COUNTRY column is replaced by the short form a
listener would use, from SHORT below (keyed by the ISO alpha-2 code, so that
a renamed entry in a newer iso-codes keeps its short form). Sorted ignoring
accents and case; then the separator, "Unknown" and "Other...".

The log stores a country in 14 characters and the list box shows 15: a
longer name would be stored cut ("Holy See (Vati") and a search for what the
user saw in the list would find nothing useful. The generator fails on a name
longer than 14 characters without a short form, on a short form that is too
long, and on two countries with the same name.
"""

import json
import unicodedata

from listwriter import OTHER, SEPARATOR, UNKNOWN, write_list

SOURCE = "/usr/share/iso-codes/json/iso_3166-1.json"

COUNTRY_COLUMN = 14

# Short forms: the part of the name a listener says ("Vatican", "Russia"),
# "St" for "Saint", "Is." for "Islands", "&" or "-" for "and".
SHORT = {
    "AE": "UAE",
    "AG": "Antigua",
    "BA": "Bosnia-Herz.",
    "BL": "St Barth\u00e9lemy",
    "BN": "Brunei",
    "BQ": "Bonaire",
    "CC": "Cocos Is.",
    "CD": "DR Congo",
    "CF": "C. African Rep",
    "CX": "Christmas Is.",
    "DO": "Dominican Rep.",
    "FK": "Falkland Is.",
    "FM": "Micronesia",
    "GQ": "Equat. Guinea",
    "GS": "South Georgia",
    "HM": "Heard Island",
    "IO": "Diego Garcia",
    "KN": "St Kitts-Nevis",
    "MF": "St Martin",
    "MH": "Marshall Is.",
    "MK": "N. Macedonia",
    "MP": "N. Mariana Is.",
    "PF": "Fr. Polynesia",
    "PG": "Papua N.Guinea",
    "PM": "St Pierre",
    "PS": "Palestine",
    "RU": "Russia",
    "SB": "Solomon Is.",
    "SH": "St Helena",
    "SJ": "Svalbard",
    "ST": "Sao Tome",
    "SX": "Sint Maarten",
    "TC": "Turks & Caicos",
    "TF": "Kerguelen",
    "TT": "Trinidad",
    "UM": "US Minor Is.",
    "VA": "Vatican",
    "VC": "St Vincent",
    "VG": "Virgin Is. UK",
    "VI": "Virgin Is. US",
    "WF": "Wallis-Futuna",
}


def sort_key(name):
    plain = unicodedata.normalize("NFKD", name)
    plain = "".join(c for c in plain if not unicodedata.combining(c))
    return (plain.casefold(), name)


def main():
    with open(SOURCE, encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    names = []
    for c in countries:
        name = c.get("common_name", c["name"])
        if len(name) > COUNTRY_COLUMN:
            if c["alpha_2"] not in SHORT:
                raise SystemExit(f"{name!r} ({c['alpha_2']}) needs a short form of at most {COUNTRY_COLUMN}")
            name = SHORT[c["alpha_2"]]
        if len(name) > COUNTRY_COLUMN:
            raise SystemExit(f"short form {name!r} is longer than {COUNTRY_COLUMN}")
        names.append(name)
    if len(set(names)) != len(names):
        raise SystemExit("two countries share a name")
    names = sorted(names, key=sort_key)
    write_list("CTRYLST.ARR", names + [SEPARATOR, UNKNOWN, OTHER])


if __name__ == "__main__":
    main()
