#!/usr/bin/python3
"""Reference values for tests/criteria/normality: scipy where a library
computes the statistic, and numpy computations of the written formulas where
none does (D'Agostino's Z2 and Z1²+Z2², Gel-Gastwirth, Bonett-Seier, the
tabled Shapiro-Wilk W and its normalised form). Written apart from the C++
code; not used by the build.

Run: /usr/bin/python3 scripts/normality_references.py
"""

import numpy as np
from scipy import stats

A = np.array([8.5, 11.229, 5.498, 9.387, 10.54, 9.727, 11.404, 11.59, 8.449, 12.082, 9.678, 10.103,
              7.263, 11.612, 13.216])
B = np.array([1.982, 0.497, 7.539, 1.329, 2.321, 17.584, 5.224, 3.919, 2.699, 6.345, 6.649, 3.458,
              1.487, 2.608, 3.909, 0.959, 6.465, 6.771, 1.837, 4.212, 3.084, 2.735, 6.971, 1.228,
              5.259, 1.493, 5.309, 6.965, 2.95, 3, 9.345, 1.346, 2.646, 1.841, 10.47, 4.019, 1.914,
              3.686, 1.964, 4.702])

# The normalising constants of the Shapiro-Wilk sizes used; the coefficient
# rows are read from criteria/normality/ShapiroWilkTables.cpp.
SW_NORM = {8: (-2.696, 1.333, 0.4186), 15: (-4.373, 1.695, 0.2842), 40: (-6.961, 2.075, 0.1612),
           50: (-7.677, 2.212, 0.1436)}


def table_row(n):
    import re
    import pathlib
    text = (pathlib.Path(__file__).parent.parent / "criteria/normality/ShapiroWilkTables.cpp").read_text()
    for line in text.splitlines():
        m = re.match(r"\s*\{([0-9., ]+)\},\s*// (\d+)$", line)
        if m and int(m.group(2)) == n and "0." in m.group(1):
            return [float(v) for v in m.group(1).split(",")]
    raise KeyError(n)


def moments(x):
    n = len(x)
    d = x - x.mean()
    m2, m3, m4 = (d**2).mean(), (d**3).mean(), (d**4).mean()
    sb1 = m3 / m2**1.5
    return n, sb1, sb1**2, m4 / m2**2


def z2(x):
    n, _, b1, b2 = moments(x)
    L = (n - 3) * (n + 1) * (n * n + 15 * n - 4)
    a = (n - 2) * (n + 5) * (n + 7) * (n * n + 27 * n - 70) / (6 * L)
    c = (n - 7) * (n + 5) * (n + 7) * (n * n + 2 * n - 5) / (6 * L)
    k = (n + 5) * (n + 7) * (n**3 + 37 * n * n + 11 * n - 313) / (12 * L)
    alpha = a + c * b1
    chi = 2 * k * (b2 - 1 - b1)
    return ((chi / (2 * alpha)) ** (1 / 3) - 1 + 1 / (9 * alpha)) * np.sqrt(9 * alpha)


def z1(x):
    n, sb1, _, _ = moments(x)
    y = sb1 * np.sqrt((n + 1) * (n + 3) / (6 * (n - 2)))
    beta = 3 * (n * n + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9))
    w2 = np.sqrt(2 * (beta - 1)) - 1
    delta = 1 / np.sqrt(np.log(np.sqrt(w2)))
    alpha = np.sqrt(2 / (w2 - 1))
    return delta * np.arcsinh(y / alpha)


def robust_jb(x):
    n = len(x)
    d = x - x.mean()
    mu3, mu4 = (d**3).mean(), (d**4).mean()
    J = np.sqrt(np.pi / 2) * np.abs(x - np.median(x)).mean()
    return n * mu3**2 / (6 * J**6) + n * (mu4 / J**4 - 3) ** 2 / 64


def bonett_seier(x):
    n = len(x)
    sigma = x.std()  # divisor n
    tau = np.abs(x - x.mean()).mean()
    omega = 13.29 * (np.log(sigma) - np.log(tau))
    return np.sqrt(n + 2) * (omega - 3) / 3.54


def sw_tabled(x):
    n = len(x)
    a = np.array(table_row(n))
    s = np.sort(x)
    b = np.sum(a * (s[::-1][: n // 2] - s[: n // 2]))
    return b * b / np.sum((x - x.mean()) ** 2)


def sw_modif(x):
    g, d, e = SW_NORM[len(x)]
    W = sw_tabled(x)
    return g + d * np.log((W - e) / (1 - W))


def frac_sum(count):
    i = np.arange(1, count + 1, dtype=float)
    frac = lambda v: v - np.floor(v)
    return frac(i * 0.6180339887498949) + frac(i * 1.4142135623730951) + frac(i * 1.7320508075688772)


def main():
    np.set_printoptions(precision=17)
    for name, x in (("A", A), ("B", B)):
        n, sb1, b1, b2 = moments(x)
        print(f"--- {name} (n = {n})")
        print("scipy.stats.skew(bias=True)           ", repr(stats.skew(x, bias=True)))
        print("scipy.stats.kurtosis(fisher=False)    ", repr(stats.kurtosis(x, fisher=False, bias=True)))
        jb = stats.jarque_bera(x)
        print("scipy.stats.jarque_bera               ", repr(jb.statistic), repr(jb.pvalue))
        print("scipy.stats.skewtest                  ", repr(stats.skewtest(x).statistic))
        print("scipy.stats.skewtest p-value          ", repr(stats.skewtest(x).pvalue))
        print("numpy Z1 (formula)                    ", repr(z1(x)))
        print("numpy Z2 (formula)                    ", repr(z2(x)))
        print("numpy Z1^2+Z2^2 (formula)             ", repr(z1(x) ** 2 + z2(x) ** 2))
        print("numpy robust JB (formula)             ", repr(robust_jb(x)))
        print("numpy Bonett-Seier (formula)          ", repr(bonett_seier(x)))
        print("numpy tabled W (formula)              ", repr(sw_tabled(x)))
        print("numpy normalised W (formula)          ", repr(sw_modif(x)))
    print("--- Royston: scipy.stats.shapiro (W, p) on prefixes of B, then the sum of three frac sequences")
    for n in (4, 5, 6, 11, 12, 40):
        r = stats.shapiro(B[:n])
        print(n, repr(r.statistic), repr(r.pvalue))
    C = frac_sum(2000)
    for n in (100, 2000):
        r = stats.shapiro(C[:n])
        print(n, repr(r.statistic), repr(r.pvalue))


    print("--- tabled W and its normalised form at the first and last rows: A[:8], frac_sum(50), 7 zeros and a 1")
    for name, x in (("A[:8]", A[:8]), ("frac_sum(50)", frac_sum(50)), ("0*7,1", np.array([0.0] * 7 + [1.0]))):
        print(name, repr(sw_tabled(x)), repr(sw_modif(x)) if sw_tabled(x) > SW_NORM[len(x)][2] else "W <= eps")


if __name__ == "__main__":
    main()
