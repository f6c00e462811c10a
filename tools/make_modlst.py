#!/usr/bin/env python3
"""MODLST.ARR: the reception modes a listener meets. The log form offers the
first 12 entries, so the list has exactly 12, the common ones first."""

from listwriter import write_list

MODES = [
    "AM",    # amplitude modulation, the broadcast mode
    "SAM",   # synchronous AM detection
    "USB",
    "LSB",
    "ECSS",  # AM tuned as a single sideband
    "CW",
    "FM",
    "NFM",
    "DRM",   # Digital Radio Mondiale
    "RTTY",
    "FAX",   # weather fax
    "SSTV",
]


def main():
    assert len(MODES) == 12 and all(len(m) <= 9 for m in MODES)
    write_list("MODLST.ARR", MODES)


if __name__ == "__main__":
    main()
