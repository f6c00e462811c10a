#!/usr/bin/env python3
"""TIMLST.ARR: 96 places for the world time clock with their UTC offsets.

Offsets come from the system's tz database (Python's zoneinfo reads Debian's
tzdata under /usr/share/zoneinfo). "Summer" is the offset in effect at noon
UTC on 15 July 2026, "Winter" the one on 15 January 2026 (so south of the
equator "Summer" holds the local winter offset). Places are in alphabetical
order; names are at most 16 characters, the room the clock's third column has.
"""

import datetime
import zoneinfo

from listwriter import quoted, write_lines

YEAR = 2026

PLACES = [
    ("Accra", "Africa/Accra"),
    ("Adelaide", "Australia/Adelaide"),
    ("Addis Ababa", "Africa/Addis_Ababa"),
    ("Almaty", "Asia/Almaty"),
    ("Amsterdam", "Europe/Amsterdam"),
    ("Anchorage", "America/Anchorage"),
    ("Athens", "Europe/Athens"),
    ("Auckland", "Pacific/Auckland"),
    ("Azores", "Atlantic/Azores"),
    ("Baghdad", "Asia/Baghdad"),
    ("Baku", "Asia/Baku"),
    ("Bangkok", "Asia/Bangkok"),
    ("Beijing", "Asia/Shanghai"),
    ("Berlin", "Europe/Berlin"),
    ("Bogota", "America/Bogota"),
    ("Brisbane", "Australia/Brisbane"),
    ("Brussels", "Europe/Brussels"),
    ("Bucharest", "Europe/Bucharest"),
    ("Budapest", "Europe/Budapest"),
    ("Buenos Aires", "America/Argentina/Buenos_Aires"),
    ("Cairo", "Africa/Cairo"),
    ("Cape Verde", "Atlantic/Cape_Verde"),
    ("Caracas", "America/Caracas"),
    ("Casablanca", "Africa/Casablanca"),
    ("Chatham Islands", "Pacific/Chatham"),
    ("Chicago", "America/Chicago"),
    ("Colombo", "Asia/Colombo"),
    ("Dakar", "Africa/Dakar"),
    ("Darwin", "Australia/Darwin"),
    ("Denver", "America/Denver"),
    ("Dhaka", "Asia/Dhaka"),
    ("Dubai", "Asia/Dubai"),
    ("Dublin", "Europe/Dublin"),
    ("Eucla", "Australia/Eucla"),
    ("Fiji", "Pacific/Fiji"),
    ("Guam", "Pacific/Guam"),
    ("Guatemala", "America/Guatemala"),
    ("Halifax", "America/Halifax"),
    ("Hanoi", "Asia/Ho_Chi_Minh"),
    ("Havana", "America/Havana"),
    ("Helsinki", "Europe/Helsinki"),
    ("Hong Kong", "Asia/Hong_Kong"),
    ("Honolulu", "Pacific/Honolulu"),
    ("Istanbul", "Europe/Istanbul"),
    ("Jakarta", "Asia/Jakarta"),
    ("Jerusalem", "Asia/Jerusalem"),
    ("Johannesburg", "Africa/Johannesburg"),
    ("Kabul", "Asia/Kabul"),
    ("Karachi", "Asia/Karachi"),
    ("Kathmandu", "Asia/Kathmandu"),
    ("Kinshasa", "Africa/Kinshasa"),
    ("Kiritimati", "Pacific/Kiritimati"),
    ("Kyiv", "Europe/Kyiv"),
    ("La Paz", "America/La_Paz"),
    ("Lagos", "Africa/Lagos"),
    ("Lima", "America/Lima"),
    ("Lisbon", "Europe/Lisbon"),
    ("London", "Europe/London"),
    ("Los Angeles", "America/Los_Angeles"),
    ("Madrid", "Europe/Madrid"),
    ("Manila", "Asia/Manila"),
    ("Marquesas", "Pacific/Marquesas"),
    ("Mexico City", "America/Mexico_City"),
    ("Midway", "Pacific/Midway"),
    ("Montevideo", "America/Montevideo"),
    ("Moscow", "Europe/Moscow"),
    ("Nairobi", "Africa/Nairobi"),
    ("New Delhi", "Asia/Kolkata"),
    ("New York", "America/New_York"),
    ("Noumea", "Pacific/Noumea"),
    ("Novosibirsk", "Asia/Novosibirsk"),
    ("Nuuk", "America/Nuuk"),
    ("Oslo", "Europe/Oslo"),
    ("Panama", "America/Panama"),
    ("Paris", "Europe/Paris"),
    ("Perth", "Australia/Perth"),
    ("Phoenix", "America/Phoenix"),
    ("Prague", "Europe/Prague"),
    ("Reykjavik", "Atlantic/Reykjavik"),
    ("Riyadh", "Asia/Riyadh"),
    ("Rome", "Europe/Rome"),
    ("Santiago", "America/Santiago"),
    ("Sao Paulo", "America/Sao_Paulo"),
    ("Seoul", "Asia/Seoul"),
    ("Singapore", "Asia/Singapore"),
    ("South Georgia", "Atlantic/South_Georgia"),
    ("St. John's", "America/St_Johns"),
    ("Stockholm", "Europe/Stockholm"),
    ("Sydney", "Australia/Sydney"),
    ("Taipei", "Asia/Taipei"),
    ("Tehran", "Asia/Tehran"),
    ("Tokyo", "Asia/Tokyo"),
    ("Tonga", "Pacific/Tongatapu"),
    ("Toronto", "America/Toronto"),
    ("Vancouver", "America/Vancouver"),
    ("Yangon", "Asia/Yangon"),
]


def offset_hours(zone, month):
    moment = datetime.datetime(YEAR, month, 15, 12, tzinfo=datetime.timezone.utc)
    seconds = moment.astimezone(zoneinfo.ZoneInfo(zone)).utcoffset().total_seconds()
    return seconds / 3600


def number(hours):
    text = f"{hours:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def main():
    places = sorted(PLACES, key=lambda p: p[0].casefold())
    names = [name for name, _ in places]
    assert len(places) == 96, len(places)
    assert len(set(names)) == len(names)
    assert all(len(n) <= 16 and n.isascii() for n in names)
    lines = [str(len(places))]
    for name, zone in places:
        summer, winter = offset_hours(zone, 7), offset_hours(zone, 1)
        lines.append(f"{quoted(name)},{number(summer)},{number(winter)}")
    write_lines("TIMLST.ARR", lines)


if __name__ == "__main__":
    main()
