#!/usr/bin/python3
"""Exact Shapiro-Wilk coefficients a(n, i), n = 8..50: the check on the printed rows of
criteria/normality/ShapiroWilkTables.cpp (they agree up to n = 20 within 1.1e-4).

a = m'V^-1 / |m'V^-1|, m the expected values and V the covariances of the
order statistics of n standard normal values.

Method: every moment is an integral over x (and y) against the density of one
order statistic (or of a pair), taken on an equally spaced grid over
[-10, 10]. The means and second moments are one-dimensional trapezoid sums of
integrands that are smooth and fall off like exp(-x^2/2), so they are good to
about 1e-13. The product moments E[X(i)X(j)], i < j, are the tensor trapezoid
sum over the half-plane x < y, the diagonal at half weight, done at the steps
h and h/2 and extrapolated (Richardson, error ~ h^2); the result agrees with the
exact E[X(1)X(2)] = 0 at n = 2 and with the row sums of V (each exactly 1 for
the normal law) to about 1e-9, so the coefficients are good to far better than
the four decimals of the table.

The rows are read from the table in the C++ source. Every row is checked: n/2
cells, sum of a^2 = 0.5 within 5e-4, decreasing; for n <= 20 within 1.5e-4 of the
exact coefficients (a unit of the fourth decimal, and half of one for the
rounding) and within 0.001 of Royston's approximation. The distance of
each row from the exact coefficients is reported; above 20 it is that of the
paper's approximation.

Run: /usr/bin/python3 scripts/shapiro_wilk_coefficients.py
"""

import math
import os
import re
import sys

os.environ.setdefault("OPENBLAS_NUM_THREADS", "2")

import numpy as np
from scipy.special import gammaln, ndtr, ndtri

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "criteria", "normality",
                     "ShapiroWilkTables.cpp")

LIMIT = 10.0


def log_multinomial(n, *parts):
    """ln of n! / (p1! p2! ...)."""
    return gammaln(n + 1) - sum(gammaln(p + 1) for p in parts)


def grid(h):
    x = np.arange(-LIMIT, LIMIT + h / 2, h)
    w = np.full(x.size, h)
    w[0] = w[-1] = h / 2
    return x, w


def moments(n, h):
    """Means and the matrix of second moments E[X(i)X(j)] on the grid of step h."""
    x, w = grid(h)
    F, S = ndtr(x), ndtr(-x)
    logf = -0.5 * x * x - 0.5 * math.log(2 * math.pi)
    with np.errstate(divide="ignore"):
        logF, logS = np.log(F), np.log(S)
    idx = np.arange(1, n + 1)
    # Density of X(i) at every grid point, rows i = 1..n.
    logc = np.array([log_multinomial(n, i - 1, n - i) for i in idx])
    dens = np.exp(logc[:, None] + (idx - 1)[:, None] * logF + (n - idx)[:, None] * logS + logf)
    m = dens @ (w * x)
    second = np.zeros((n, n))
    second[np.diag_indices(n)] = dens @ (w * x * x)
    # Pair (i, j), j = i + d + 1: x F^(i-1) f at a, y S^(n-j) f at b, times
    # (F(b) - F(a))^d over a < b, the diagonal at half weight when d = 0.
    A = np.exp((idx - 1)[:, None] * logF + logf) * (w * x)
    B = np.exp((n - idx)[:, None] * logS + logf) * (w * x)
    diff = F[None, :] - F[:, None]
    upper = np.triu(np.ones_like(diff), 1)
    base = diff * upper
    power = upper + 0.5 * np.eye(x.size)
    for d in range(0, n - 1):
        if d > 0:
            power = power * base if d > 1 else base.copy()
        rows = np.arange(1, n - d)  # i such that j = i + d + 1 <= n
        M = A[rows - 1] @ power
        for i in rows:
            j = i + d + 1
            c = math.exp(log_multinomial(n, i - 1, d, n - j))
            second[i - 1, j - 1] = second[j - 1, i - 1] = c * (M[i - rows[0]] @ B[j - 1])
    return m, second


def coefficients(n, h=0.02):
    m1, s1 = moments(n, h)
    _, s2 = moments(n, h / 2)
    second = (4 * s2 - s1) / 3
    V = second - np.outer(m1, m1)
    c = np.linalg.solve(V, m1)
    a = c / np.linalg.norm(c)
    # a(n, i) weighs x(n + 1 - i) - x(i): the upper half, largest first.
    return a[::-1][: n // 2], m1, V


def royston(n):
    k = n // 2
    m = ndtri((np.arange(1, n + 1) - 0.375) / (n + 0.25))
    S = np.sum(m * m)
    u = 1 / math.sqrt(n)
    c = m / math.sqrt(S)
    a = np.zeros(k)
    a[0] = c[-1] + 0.221157 * u - 0.147981 * u**2 - 2.07119 * u**3 + 4.434685 * u**4 - 2.706056 * u**5
    if n >= 6:
        a[1] = c[-2] + 0.042981 * u - 0.293762 * u**2 - 1.752461 * u**3 + 5.682633 * u**4 - 3.582633 * u**5
        phi = (S - 2 * m[-1] ** 2 - 2 * m[-2] ** 2) / (1 - 2 * a[0] ** 2 - 2 * a[1] ** 2)
        first = 2
    else:
        phi = (S - 2 * m[-1] ** 2) / (1 - 2 * a[0] ** 2)
        first = 1
    for j in range(first, k):
        a[j] = -m[j] / math.sqrt(phi)
    return a


def self_check():
    _, second = moments(2, 0.02)
    _, second2 = moments(2, 0.01)
    e12 = (4 * second2[0, 1] - second[0, 1]) / 3
    assert abs(e12) < 1e-9, e12
    for n in (10, 50):
        _, _, V = coefficients(n)
        worst = np.max(np.abs(V.sum(axis=1) - 1))
        assert worst < 1e-8, (n, worst)
        print(f"# check n = {n}: row sums of V within {worst:.1e} of 1", file=sys.stderr)


def table_rows():
    """The rows of ShapiroWilkCoefficientTable, by n."""
    with open(TABLE, encoding="utf-8") as f:
        text = f.read()
    block = text[text.index("ShapiroWilkCoefficientTable"):]
    block = block[: block.index("};")]
    rows = {int(n): [float(v) for v in cells.split(",")]
            for cells, n in re.findall(r"\{([0-9., ]+)\},\s*// (\d+)", block)}
    assert sorted(rows) == list(range(8, 51)), sorted(rows)
    return rows


def main():
    self_check()
    rows = table_rows()
    for n in range(8, 51):
        row = rows[n]
        assert len(row) == n // 2, n
        a, _, _ = coefficients(n)
        worst = float(np.max(np.abs(np.array(row) - a)))
        print(f"n = {n}: the row is within {worst:.1e} of the exact coefficients")
        sq = 2 * sum(v * v for v in row)
        assert abs(sq - 1) < 1e-3, (n, sq)  # sum of a^2 over one half = 0.5 within 5e-4
        assert all(row[i] > row[i + 1] for i in range(len(row) - 1)), n
        if n <= 20:
            assert worst <= 1.5e-4, (n, worst)
            r = royston(n)
            assert np.max(np.abs(np.array(row) - r)) <= 0.001, n


if __name__ == "__main__":
    main()
