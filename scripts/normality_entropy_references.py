#!/usr/bin/python3
"""Reference values for the spacing and kernel entropy tests of normality
(tests/criteria/normality/EntropyTest.cpp). scipy.stats.differential_entropy
gives H for the Vasicek, Correa, Ebrahimi and Van Es estimates at n > 2m, the
statistic being exp(H)/s with s the standard deviation of divisor n; below
that, and for Zamanzade and Arghami's TZ1 and TZ2, numpy computations of the
written formulas, made apart from the C++ code (TZ with scipy's gaussian_kde
at the bandwidth factor 1.06·sqrt((n - 1)/n)·n^(-1/5), which makes its
kernel's standard deviation 1.06·s·n^(-1/5)). Not used by the build.

Run: /usr/bin/python3 scripts/normality_entropy_references.py
"""

import numpy as np
from scipy.stats import differential_entropy, gaussian_kde

A = [8.5, 11.229, 5.498, 9.387, 10.54, 9.727, 11.404, 11.59, 8.449, 12.082, 9.678, 10.103, 7.263,
     11.612, 13.216]
B = [1.982, 0.497, 7.539, 1.329, 2.321, 17.584, 5.224, 3.919, 2.699, 6.345, 6.649, 3.458, 1.487,
     2.608, 3.909, 0.959, 6.465, 6.771, 1.837, 4.212, 3.084, 2.735, 6.971, 1.228, 5.259, 1.493,
     5.309, 6.965, 2.95, 3, 9.345, 1.346, 2.646, 1.841, 10.47, 4.019, 1.914, 3.686, 1.964, 4.702]
SIX = [2.3, -0.7, 1.1, 4.0, 0.2, 3.1]
THREE = [0.4, 1.9, 1.2]
TIE_INSIDE = [1.7, 0.5, 3.9, 1.1, 1.7]


def xs(x, k):
    """x(k), 1-based, the position clamped into 1 … n."""
    return x[min(max(k, 1), len(x)) - 1]


def vasicek(x, m):
    x = np.sort(np.asarray(x, float)); n = len(x)
    d = np.array([xs(x, k + m) - xs(x, k - m) for k in range(1, n + 1)])
    if (d == 0).any():
        return 0.0
    return n / (2 * m * x.std()) * np.exp(np.mean(np.log(d)))


def correa(x, m):
    x = np.sort(np.asarray(x, float)); n = len(x)
    t = []
    for k in range(1, n + 1):
        w = np.array([xs(x, j) for j in range(k - m, k + m + 1)])
        if w[0] == w[-1]:
            return 0.0
        e = w - w.mean()
        t.append(np.log((np.arange(-m, m + 1) * e).sum() / (n * (e * e).sum())))
    return np.exp(-np.mean(t)) / x.std()


def ebrahimi(x, m):
    x = np.sort(np.asarray(x, float)); n = len(x)
    t = []
    for k in range(1, n + 1):
        d = xs(x, k + m) - xs(x, k - m)
        if d == 0:
            return 0.0
        c = 1 + (k - 1) / m if k <= m else (2 if k <= n - m else 1 + (n - k) / m)
        t.append(np.log(n * d / (m * c)))
    return np.exp(np.mean(t)) / x.std()


def van_es(x, m):
    x = np.sort(np.asarray(x, float)); n = len(x)
    d = x[m:] - x[:-m]
    if (d == 0).any():
        return 0.0
    H = np.mean(np.log(d * (n + 1) / m)) + sum(1 / j for j in range(m, n + 1)) + np.log(m) - np.log(n + 1)
    return np.exp(H) / x.std()


def tz(x, m, weighted):
    x = np.sort(np.asarray(x, float)); n = len(x)
    f = gaussian_kde(x, bw_method=1.06 * np.sqrt((n - 1) / n) * n ** -0.2)(x)
    t, w = [], []
    for k in range(1, n + 1):
        lo, hi = max(k - m, 1), min(k + m, n)
        d = x[hi - 1] - x[lo - 1]
        if d == 0:
            return 0.0
        area = sum((x[j - 1] - x[j - 2]) * (f[j - 1] + f[j - 2]) / 2 for j in range(lo + 1, hi + 1))
        t.append(np.log(d / area))
        w.append(n - k + m if k > n - m else (m + k - 1 if k <= m else 2 * m))
    w = np.array(w, float) if weighted else np.ones(n)
    return np.exp((w * np.array(t)).sum() / w.sum()) / x.std()


def scipy_ratio(x, m, method):
    x = np.asarray(x, float)
    return np.exp(differential_entropy(x, window_length=m, method=method)) / x.std()


if __name__ == "__main__":
    print("scipy.stats.differential_entropy: exp(H)/s, m = 1 … 5")
    for name, x in (("A", A), ("B", B)):
        for method in ("vasicek", "correa", "ebrahimi", "van es"):
            print(name, method, ", ".join("%.12g" % scipy_ratio(x, m, method) for m in range(1, 6)))
    print("numpy formulas, small samples")
    print("Vasicek m=5 SIX %.12g" % vasicek(SIX, 5))
    for m in (3, 4, 5):
        print("Ebrahimi m=%d SIX %.12g" % (m, ebrahimi(SIX, m)))
    print("Van Es m=3 SIX[:4] %.12g, m=5 SIX %.12g" % (van_es(SIX[:4], 3), van_es(SIX, 5)))
    print("Correa m=3 SIX[:4] %.12g, m=5 SIX %.12g" % (correa(SIX[:4], 3), correa(SIX, 5)))
    print("Correa 1..10 m=1 %.12g, m=2 %.12g" % (correa(range(1, 11), 1), correa(range(1, 11), 2)))
    for f in (vasicek, correa, ebrahimi, van_es):
        print(f.__name__, "TIE_INSIDE m=1 %.12g, m=2 %.12g" % (f(TIE_INSIDE, 1), f(TIE_INSIDE, 2)))
    print("numpy with gaussian_kde: TZ1, TZ2")
    for name, x, ms in (("THREE", THREE, (1, 2)), ("SIX", SIX, range(1, 6)), ("TIE_INSIDE", TIE_INSIDE, (1, 2)),
                        ("A", A, range(1, 6)), ("B", B, range(1, 6))):
        for m in ms:
            print(name, "m=%d TZ1 %.12g TZ2 %.12g" % (m, tz(x, m, False), tz(x, m, True)))
