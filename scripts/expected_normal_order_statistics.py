#!/usr/bin/python3
"""Expected values of the order statistics of n standard normal values,
n = 2..50, for criteria/normality/ExpectedNormalOrderStatistics.cpp.

e(n, j), the expectation of the j-th largest of n values, j = 1..floor(n/2):

    e(n, j) = n! / ((j - 1)! (n - j)!) * integral of x phi(x) Phi(x)^(n-j) (1 - Phi(x))^(j-1) dx

Method: scipy.integrate.quad over the whole line, the integrand formed in
logarithms (scipy.special.log_ndtr) so that no power underflows; absolute
and relative tolerances 1e-13, far below the five decimals kept. Each value
is rounded to five decimals; the rows printed with the criterion
(n = 2, 3, 4, 5, 10, 20, 50) come out exactly except one cell: e(50, 6) is
1.2184549 (mpmath at 30 digits agrees), which rounds to 1.21845, while the
printed row has 1.21846. The printed rows are kept as printed, and the script
stops if any other cell differs by more than that one unit. Every row must
decrease and stay positive.

Run: /usr/bin/python3 scripts/expected_normal_order_statistics.py > table.txt
"""

import math
import sys

import numpy as np
from scipy import integrate
from scipy.special import gammaln, log_ndtr

PRINTED = {
    2: [0.56419],
    3: [0.84628],
    4: [1.02938, 0.29701],
    5: [1.16296, 0.49502],
    10: [1.53875, 1.00136, 0.65606, 0.37576, 0.12267],
    20: [1.86748, 1.40760, 1.13095, 0.92098, 0.74538, 0.59030, 0.44833, 0.31493, 0.18696, 0.06200],
    50: [2.24907, 1.85487, 1.62863, 1.46374, 1.33109, 1.21846, 1.11948, 1.03042, 0.94887, 0.87321,
         0.80225, 0.73513, 0.67117, 0.60986, 0.55077, 0.49354, 0.43789, 0.38357, 0.33036, 0.27807,
         0.22653, 0.17559, 0.12511, 0.07494, 0.02496],
}


def expected(n, j):
    logc = gammaln(n + 1) - gammaln(j) - gammaln(n - j + 1)
    half_log_2pi = 0.5 * math.log(2 * math.pi)

    def density(x):
        return math.exp(logc - 0.5 * x * x - half_log_2pi + (n - j) * log_ndtr(x) + (j - 1) * log_ndtr(-x))

    total = 0.0
    # Split at the mode region so quad sees the peak.
    edges = [-np.inf, -12, -4, 0, 4, 12, np.inf]
    for a, b in zip(edges[:-1], edges[1:]):
        value, _ = integrate.quad(lambda x: x * density(x), a, b, epsabs=1e-13, epsrel=1e-13, limit=200)
        total += value
    return total


def main():
    # e(2, 1) = 1/sqrt(pi) exactly.
    assert abs(expected(2, 1) - 1 / math.sqrt(math.pi)) < 1e-12
    rows = {}
    for n in range(2, 51):
        row = [expected(n, j) for j in range(1, n // 2 + 1)]
        rounded = [round(v, 5) for v in row]
        if n in PRINTED:
            differ = [(j + 1, a, b) for j, (a, b) in enumerate(zip(rounded, PRINTED[n])) if a != b]
            assert len(rounded) == len(PRINTED[n])
            assert all(abs(a - b) < 1.5e-5 for _, a, b in differ), (n, differ)
            assert (n, len(differ)) in ((50, 1),) or not differ, (n, differ)
            print(f"# n = {n}: printed row kept; cells computed otherwise: {differ}", file=sys.stderr)
            rounded = PRINTED[n]
        # Values within 1e-9 of a rounding midpoint would make the fifth
        # decimal depend on the method.
        for v in row:
            assert abs(v * 1e5 - math.floor(v * 1e5) - 0.5) > 1e-4, (n, v)
        assert all(a > b for a, b in zip(rounded, rounded[1:])) and rounded[-1] > 0, n
        rows[n] = rounded
    for n, row in rows.items():
        cells = ", ".join(f"{v:.5f}" for v in row)
        print(f"    {{{cells}}},  // {n}")


if __name__ == "__main__":
    main()
