#!/usr/bin/env python3
"""PRESPNUM.DAT: smoothed monthly sunspot numbers, January 1995 to December 2045.

Each solar cycle is drawn with the Hathaway-Wilson-Reichmann shape
(Hathaway, Wilson and Reichmann, Solar Physics 151, 177, 1994):

    R(t) = a (t - t0)^3 / (exp((t - t0)^2 / b^2) - c),  t in months, c = 0.71,

and a month is the sum of the cycles that overlap it. PARAMETERS holds t0,
a and b of each cycle. They are a least-squares fit (run this script with
--fit to make them again) to figures published by SILSO, the World Data
Center for the sunspot index at the Royal Observatory of Belgium, total
sunspot number version 2.0:
  - the yearly mean sunspot numbers 1990-2024 (YEARLY_MEANS), and
  - the 13-month smoothed maximum of cycle 22 and the minima and maxima of
    cycles 23-25 (EXTREMES), weighted double.

So past months are this fitted shape, close to but not the same as SILSO's
month-by-month smoothed values; the script prints the fit beside the
published figures. Months after the last published figure are a forecast of
the same shape: the decline of cycle 25 as fitted, and a cycle 26 of cycle
25's size and shape that starts a mean cycle length (CYCLE_LENGTH, the mean
of cycles 1-24) after cycle 25 started. This is NOT an official prediction.

Records are "year,month,number": four-digit year, two-digit month with a
leading zero, and the number rounded to a whole sunspot number (the dialogs
hold at most four characters).
"""

import math
import sys

from listwriter import write_lines

C = 0.71
CYCLE_LENGTH = 132  # months
FIRST_YEAR, LAST_YEAR = 1995, 2045

# SILSO 13-month smoothed extremes: month and value.
EXTREMES = [
    ((1989, 7), 212.5),                       # cycle 22
    ((1996, 8), 11.2), ((2001, 11), 180.3),   # cycle 23
    ((2008, 12), 2.2), ((2014, 4), 116.4),    # cycle 24
    ((2019, 12), 1.8), ((2024, 10), 160.9),   # cycle 25 (maximum as published in 2025)
]

# SILSO yearly mean total sunspot number.
YEARLY_MEANS = {
    1990: 191.8, 1991: 203.3, 1992: 133.0, 1993: 76.1, 1994: 44.9, 1995: 25.1,
    1996: 11.6, 1997: 28.9, 1998: 88.3, 1999: 136.3, 2000: 173.9, 2001: 170.4,
    2002: 163.6, 2003: 99.3, 2004: 65.3, 2005: 45.8, 2006: 24.7, 2007: 12.6,
    2008: 4.2, 2009: 4.8, 2010: 24.9, 2011: 80.8, 2012: 84.5, 2013: 94.0,
    2014: 113.3, 2015: 69.8, 2016: 39.8, 2017: 21.7, 2018: 7.0, 2019: 3.6,
    2020: 8.8, 2021: 29.6, 2022: 83.2, 2023: 125.5, 2024: 154.7,
}

# Fitted with --fit: cycle -> (start year, start month as a real, a * 1000, b in months).
PARAMETERS = {
    22: (1985, 7.0, 3.29258, 50.7),
    23: (1996, 3.0, 2.46393, 52.8),
    24: (2009, 2.0, 2.04393, 47.9),
    25: (2019, 10.0, 1.42260, 61.0),
}


def month_index(year, month):
    return year * 12 + (month - 1)


def shape(a, b, x):
    return a * x ** 3 / (math.exp(x * x / (b * b)) - C) if x > 0 else 0.0


def cycles(params):
    out = []
    for year, month, a, b in params:
        out.append((year * 12 + month - 1, a * 1e-3, b))
    t0, a, b = out[-1]
    out.append((t0 + CYCLE_LENGTH, a, b))  # cycle 26
    return out


def smoothed(cs, t):
    return sum(shape(a, b, t - t0) for t0, a, b in cs)


def yearly(cs, year):
    return sum(smoothed(cs, month_index(year, m)) for m in range(1, 13)) / 12


def misfit(params):
    cs = cycles(params)
    total = sum((yearly(cs, y) - v) ** 2 for y, v in YEARLY_MEANS.items())
    return total + sum(2 * (smoothed(cs, month_index(*ym)) - v) ** 2 for ym, v in EXTREMES)


def nelder_mead(f, x0, steps, rounds=3, iterations=2000):
    n = len(x0)
    for _ in range(rounds):
        pts = [x0] + [[x0[j] + (steps[j] if j == i else 0) for j in range(n)] for i in range(n)]
        vals = [f(p) for p in pts]
        for _ in range(iterations):
            order = sorted(range(n + 1), key=lambda i: vals[i])
            pts, vals = [pts[i] for i in order], [vals[i] for i in order]
            cen = [sum(p[j] for p in pts[:-1]) / n for j in range(n)]
            moved = lambda k: [cen[j] + k * (pts[-1][j] - cen[j]) for j in range(n)]
            xr = moved(-1)
            fr = f(xr)
            if fr < vals[0]:
                xe = moved(-2)
                fe = f(xe)
                pts[-1], vals[-1] = (xe, fe) if fe < fr else (xr, fr)
            elif fr < vals[-2]:
                pts[-1], vals[-1] = xr, fr
            else:
                xc = moved(0.5)
                fc = f(xc)
                if fc < vals[-1]:
                    pts[-1], vals[-1] = xc, fc
                else:
                    pts = [pts[0]] + [[pts[0][j] + 0.5 * (p[j] - pts[0][j]) for j in range(n)] for p in pts[1:]]
                    vals = [vals[0]] + [f(p) for p in pts[1:]]
        x0 = pts[min(range(n + 1), key=lambda i: vals[i])]
    return x0


def fit():
    # Start from the parameters held, and improve them.
    x0, steps = [], []
    for year, month, a, b in PARAMETERS.values():
        x0 += [year * 12 + month - 1, a, b]
        steps += [6, 1.0, 8]
    n = len(x0)
    best = nelder_mead(lambda p: misfit([(0, p[i] + 1, p[i + 1], p[i + 2]) for i in range(0, n, 3)]), x0, steps)
    for k, i in zip(PARAMETERS, range(0, n, 3)):
        t0 = round(best[i])
        print(f"    {k}: ({t0 // 12}, {t0 % 12 + 1}.0, {best[i + 1]:.5f}, {best[i + 2]:.1f}),")


def main():
    if "--fit" in sys.argv:
        fit()
        return
    cs = cycles(PARAMETERS.values())
    lines = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for month in range(1, 13):
            lines.append(f"{year},{month:02d},{round(smoothed(cs, month_index(year, month)))}")
    write_lines("PRESPNUM.DAT", lines)
    print("year   fit  SILSO yearly mean")
    for year, published in YEARLY_MEANS.items():
        print(f"{year} {yearly(cs, year):5.1f} {published:5.1f}")
    print("month    fit  SILSO smoothed")
    for (year, month), published in EXTREMES:
        print(f"{year}-{month:02d} {smoothed(cs, month_index(year, month)):5.1f} {published:5.1f}")


if __name__ == "__main__":
    main()
