#!/usr/bin/python3
"""Reference values for the spread-ratio, Oya, normal-scores and outlier tests
of normality (tests/criteria/normality): scipy where a library computes the
statistic (Filliben's r is scipy.stats.probplot's correlation), and numpy
computations of the written formulas, made apart from the C++ code, where
none does. Not used by the build.

Run: /usr/bin/python3 scripts/normality_scores_references.py
"""

import itertools
import math
import pathlib
import re

import numpy as np
from scipy import stats
from scipy.special import ndtr, ndtri

A = np.array([8.5, 11.229, 5.498, 9.387, 10.54, 9.727, 11.404, 11.59, 8.449, 12.082, 9.678, 10.103,
              7.263, 11.612, 13.216])
B = np.array([1.982, 0.497, 7.539, 1.329, 2.321, 17.584, 5.224, 3.919, 2.699, 6.345, 6.649, 3.458,
              1.487, 2.608, 3.909, 0.959, 6.465, 6.771, 1.837, 4.212, 3.084, 2.735, 6.971, 1.228,
              5.259, 1.493, 5.309, 6.965, 2.95, 3, 9.345, 1.346, 2.646, 1.841, 10.47, 4.019, 1.914,
              3.686, 1.964, 4.702])


def frac_sum(count):
    i = np.arange(1, count + 1, dtype=float)
    s = np.zeros(count)
    for c in (0.6180339887498949, 1.4142135623730951, 1.7320508075688772):
        v = i * c
        s += v - np.floor(v)
    return s


def expected_row(n):
    """Row n of the table written by scripts/expected_normal_order_statistics.py."""
    text = (pathlib.Path(__file__).parent.parent / "criteria/normality/ExpectedNormalOrderStatistics.cpp").read_text()
    for line in text.splitlines():
        m = re.match(r"\s*\{([0-9., ]+)\},\s*// (\d+)$", line)
        if m and int(m.group(2)) == n:
            return np.array([float(v) for v in m.group(1).split(",")])
    raise KeyError(n)


def blom(n):
    return ndtri((np.arange(1, n + 1) - 0.375) / (n + 0.25))


def geary(x):
    s = x.std()
    return np.abs(x - x.mean()).sum() / s / len(x)


def dhp(x):
    return (x.max() - x.min()) / x.std(ddof=1)


def spiegelhalter(x):
    n = len(x)
    sigma = x.std()
    c = math.exp(math.lgamma(n + 1) / (n - 1)) / (2 * n)
    u = (x.max() - x.min()) / sigma
    g = np.abs(x - x.mean()).sum() / (math.sqrt(n * (n - 1)) * sigma)
    return ((c * u) ** (-(n - 1)) + g ** (-(n - 1))) ** (1 / (n - 1))


def oya_averages(x):
    x = np.sort(x)
    n = len(x)
    t1 = sum((x[k] - x[j]) / (x[k] - x[i]) for i, j, k in itertools.combinations(range(n), 3))
    t2 = sum((x[k] - x[j]) / (x[l] - x[i]) for i, j, k, l in itertools.combinations(range(n), 4))
    return t1 / math.comb(n, 3), t2 / math.comb(n, 4)


OYA_ROWS = {5: (0.01512, 0.01549), 6: (0.01045, 0.008), 7: (0.0074, 0.00473), 8: (0.00575, 0.0035),
            9: (0.00457, 0.00248), 10: (0.00358, 0.00196), 15: (0.00218, 0.00098), 20: (0.00144, 0.00058),
            30: (0.00089, 0.00032)}


def oya_t12(x, modified=False):
    n = len(x)
    t1, t2 = oya_averages(x)
    if modified:
        v1 = 0.10878483 * n ** -1.44647654 if n <= 20 else 0.03757764 * n ** -1.10379427
        v2 = 0.12240255 * n ** -1.79753462 if n <= 20 else 0.01920204 * n ** -1.1941017
    else:
        v1, v2 = OYA_ROWS.get(n, (0.0214 / n, 0.0026 / n))
    return (t1 - 0.5) ** 2 / v1 + (t2 - 0.298746) ** 2 / v2


def oya_t34(x):
    x = np.sort(x)
    n = len(x)
    c3, c4 = math.comb(n, 3), math.comb(n, 4)
    t3 = t4 = 0.0
    for i in range(1, n):
        for j in range(i + 1, n + 1):
            L = math.log(x[j - 1] - x[i - 1])
            t3 += (i + j - n - 1) / c3 * L
            t4 += (2 * (n - j) * (i - 1) - (n - j) * (n - j - 1) / 2 - (i - 1) * (i - 2) / 2) / c4 * L
    v3 = (0.22434 * (n - 4) * (n - 3) / 2 + 0.11889 * (n - 3) + 2.8979) / c3
    v4 = (0.5244 * (n - 4) * (n - 5) * (n - 6) / 6 + 0.087 * (n - 4) * (n - 5) / 2 + 5.342 * (n - 4) + 8.8552) / c4
    return t3 ** 2 / v3 + (t4 + 0.4523) ** 2 / v4


def shapiro_francia(x):
    n = len(x)
    e = expected_row(n)
    c = np.zeros(n)
    c[: n // 2] = -e
    c[n - n // 2:] = e[::-1]
    x = np.sort(x)
    return (c @ x) ** 2 / (c @ c) / ((n - 1) * x.var(ddof=1))


def chen_shapiro(x):
    n = len(x)
    m = blom(n)
    x = np.sort(x)
    return np.sum(np.diff(x) / np.diff(m)) / ((n - 1) * x.std(ddof=1))


def zhang(x):
    n = len(x)
    u = blom(n)
    a = np.zeros(n)
    a[1:] = 1 / ((u[1:] - u[0]) * (n - 1))
    a[0] = -a[1:].sum()
    b = np.zeros(n)
    for i in range(1, n + 1):
        if i <= 4:
            b[i - 1] = 1 / ((u[i - 1] - u[i + 3]) * (n - 4))
        elif i <= n - 4:
            b[i - 1] = (1 / (u[i - 1] - u[i + 3]) - 1 / (u[i - 5] - u[i - 1])) / (n - 4)
        else:
            b[i - 1] = 1 / ((u[i - 1] - u[i - 5]) * (n - 4))
    y = np.sort(x)
    return math.log((a @ y) / (b @ y)), a, b


def chen_g(x):
    n = len(x)
    z = ndtr((np.sort(x) - x.mean()) / x.std())
    spacings = np.diff(np.concatenate(([0.0], z, [1.0])))
    return (n + 1) / n * np.sum((spacings - 1 / (n + 1)) ** 2)


def plotting_distance(x):
    n = len(x)
    q = ndtri(np.arange(1, n + 1) / (n + 1))
    d = (np.sort(x) - x.mean()) / x.std(ddof=1) - q
    phi = np.exp(-q * q / 2) / math.sqrt(2 * math.pi)
    return np.abs(d).mean(), (d * d).mean(), np.sum(d * d * phi)


def gastwirth(x):
    n = len(x)
    d = math.sqrt(math.pi / 2) * np.abs(x - np.median(x)).mean()
    return math.sqrt(n) * (x.std() / d - 1) / math.sqrt((math.pi - 3) / 2)


def grubbs_ratio(x, c, d):
    y = np.sort(x)
    kept = y[c: len(y) - d]
    return np.sum((kept - kept.mean()) ** 2) / np.sum((y - y.mean()) ** 2)


def main():
    np.set_printoptions(precision=17)
    for name, x in (("A", A), ("B", B)):
        print(f"--- {name}")
        print("Geary", repr(geary(x)))
        print("DHP", repr(dhp(x)))
        print("Spiegelhalter", repr(spiegelhalter(x)))
        print("Oya T34", repr(oya_t34(x)))
        print("ChenShapiro QH", repr(chen_shapiro(x)), "QHx", repr(math.sqrt(len(x)) * (1 - chen_shapiro(x))))
        q = zhang(x)[0]
        qx = zhang(-x)[0]
        print("Zhang Q", repr(q), "Qx", repr(qx))
        print("ChenG", repr(chen_g(x)))
        print("HG T1 T2 ACR", [repr(v) for v in plotting_distance(x)])
        print("Gastwirth", repr(gastwirth(x)))
        print("Grubbs (2,0) (1,1) (0,3)", repr(grubbs_ratio(x, 2, 0)), repr(grubbs_ratio(x, 1, 1)),
              repr(grubbs_ratio(x, 0, 3)))
        n = len(x)
        G = (x.max() - x.mean()) / x.std(ddof=1)
        Gmin = (x.mean() - x.min()) / x.std(ddof=1)
        print("Grubbs 1 - nG^2/(n-1)^2 (0,1) (1,0)", repr(1 - n * G * G / (n - 1) ** 2),
              repr(1 - n * Gmin * Gmin / (n - 1) ** 2))
        print("Filliben scipy.stats.probplot r", repr(stats.probplot(x, dist="norm")[1][2]))
    print("--- Oya T12 / modified on A[:12] (brute-force loops)")
    print(repr(oya_t12(A[:12])), repr(oya_t12(A[:12], True)))
    print("--- Oya T12 / modified on A (n = 15, a row; the modified form n <= 20) and B (n = 40)")
    print(repr(oya_t12(A)), repr(oya_t12(A, True)), repr(oya_t12(B)), repr(oya_t12(B, True)))
    for n in (10, 20, 50):
        x = frac_sum(n)
        print(f"--- W' FracSum({n}) with the quadrature table", repr(shapiro_francia(x)))
        print(f"--- Filliben FracSum({n}) scipy.stats.probplot", repr(stats.probplot(x, dist="norm")[1][2]))
    _, a, b = zhang(frac_sum(8))
    print("--- Zhang weights n = 8, a:", [repr(v) for v in a])
    print("    b:", [repr(v) for v in b])


if __name__ == "__main__":
    main()
