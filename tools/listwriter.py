"""Shared writer for the list files: the count, then one quoted entry a line.

Files are UTF-8 with LF line ends; the program reads either line end.
"""

import os

DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

# Last three entries of the country and language lists: a separator that
# cannot be chosen, a choosable "Unknown", and the entry that opens the
# window for typing a value.
SEPARATOR = "-" * 15
UNKNOWN = "Unknown"
OTHER = "Other..."


def quoted(text):
    if '"' in text or "\n" in text or "\r" in text:
        raise ValueError(f"entry cannot be written in a list file: {text!r}")
    return f'"{text}"'


def write_lines(name, lines):
    path = os.path.join(DATA_DIR, name)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")
    print(f"wrote {os.path.normpath(path)} ({len(lines)} lines)")


def write_list(name, entries):
    write_lines(name, [str(len(entries))] + [quoted(e) for e in entries])
