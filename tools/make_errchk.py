#!/usr/bin/env python3
"""ERRCHK.DAT: one line per run-time error code of util/runerror.h, the number,
a comma and the quoted message the error screen shows. Fails when a code has
no text here, so a new code cannot ship without one."""

import os
import re

from listwriter import quoted, write_lines

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "util", "runerror.h")

TEXTS = {
    "kIllegalFunctionCall": "Illegal function call",
    "kOverflow": "Overflow",
    "kOutOfMemory": "Out of memory",
    "kSubscriptOutOfRange": "Subscript out of range",
    "kDeviceTimeout": "Device timeout",
    "kDeviceFault": "Device fault",  # the printer; the trap asks to retry first
    "kInternalError": "Internal error",
    "kBadFileNumber": "Bad file name or number",
    "kFileNotFound": "File not found",
    "kBadFileMode": "Bad file mode",
    "kDeviceIOError": "Device I/O error",
    "kDiskFull": "Disk full",
    "kInputPastEnd": "Input past end of file",
    "kBadFileName": "Bad file name",
    "kPermissionDenied": "Permission denied",
    "kPathFileAccess": "Path/File access error",
    "kPathNotFound": "Path not found",
    "kFileLocked": "File locked by another program",
    "kInvalidOperation": "Invalid operation",
    "kTableNotFound": "Table not found",
    "kIndexNotFound": "Index not found",
    "kInvalidColumn": "Invalid column",
    "kNoCurrentRecord": "No current record",
    "kIndexExists": "Index already exists",
    "kDatabaseNeedsRepair": "Database needs repair",
}


def main():
    with open(HEADER, encoding="utf-8") as f:
        codes = re.findall(r"^\s*(k\w+)\s*=\s*(\d+)\s*,", f.read(), re.MULTILINE)
    if not codes:
        raise SystemExit(f"no error codes found in {HEADER}")
    missing = [name for name, _ in codes if name not in TEXTS]
    if missing:
        raise SystemExit(f"no message text for: {', '.join(missing)}")
    lines = [f"{int(num)},{quoted(TEXTS[name])}" for name, num in sorted(codes, key=lambda c: int(c[1]))]
    write_lines("ERRCHK.DAT", lines)


if __name__ == "__main__":
    main()
