#!/usr/bin/env python3
"""LANGLST.ARR: 18 languages widely broadcast on short wave, named as in
Debian's iso-codes (ISO 639-2, the first of the names given), in alphabetical
order; then the separator (entry 19), "Unknown" (20) and "Other..." (21).
"""

import json

from listwriter import OTHER, SEPARATOR, UNKNOWN, write_list

SOURCE = "/usr/share/iso-codes/json/iso_639-2.json"

# ISO 639-2 codes (terminological form).
LANGUAGES = [
    "eng", "spa", "fra", "ara", "zho", "rus", "por", "deu", "hin",
    "ind", "jpn", "kor", "fas", "tur", "swa", "hau", "vie", "ben",
]


def main():
    assert len(LANGUAGES) == 18 and len(set(LANGUAGES)) == 18
    with open(SOURCE, encoding="utf-8") as f:
        table = {e["alpha_3"]: e for e in json.load(f)["639-2"]}
    names = sorted(table[code]["name"].split(";")[0].strip() for code in LANGUAGES)
    write_list("LANGLST.ARR", names + [SEPARATOR, UNKNOWN, OTHER])


if __name__ == "__main__":
    main()
