#!/usr/bin/python3
"""Reference values for the moment-condition, medcouple, biweight, U-statistic,
correlation and characteristic-function tests of normality
(tests/criteria/normality): statsmodels' medcouple for MC, LMC and RMC,
scipy.integrate.quad of the Epps-Pulley integral, and numpy computations of
the written formulas, made apart from the C++ code, where no library computes
the statistic. Not used by the build.

Run: /usr/bin/python3 scripts/normality_moment_conditions_references.py
"""

import itertools
import math

import numpy as np
from scipy import integrate
from scipy.special import ndtr
from statsmodels.stats.stattools import medcouple

A = np.array([8.5, 11.229, 5.498, 9.387, 10.54, 9.727, 11.404, 11.59, 8.449, 12.082, 9.678, 10.103,
              7.263, 11.612, 13.216])
B = np.array([1.982, 0.497, 7.539, 1.329, 2.321, 17.584, 5.224, 3.919, 2.699, 6.345, 6.649, 3.458,
              1.487, 2.608, 3.909, 0.959, 6.465, 6.771, 1.837, 4.212, 3.084, 2.735, 6.971, 1.228,
              5.259, 1.493, 5.309, 6.965, 2.95, 3, 9.345, 1.346, 2.646, 1.841, 10.47, 4.019, 1.914,
              3.686, 1.964, 4.702])
GAMMA9 = 0.577215665
C1 = 2 - math.log(2) - GAMMA9
C0 = C1 / 2


def bontemps_meddahi(x, top):
    n = len(x)
    z = (x - x.mean()) / x.std(ddof=1)
    h = {3: (z**3 - 3 * z) / math.sqrt(6), 4: (z**4 - 6 * z**2 + 3) / math.sqrt(24),
         5: (z**5 - 10 * z**3 + 15 * z) / math.sqrt(120), 6: (z**6 - 15 * z**4 + 45 * z**2 - 15) / math.sqrt(720)}
    return sum(h[k].sum() ** 2 for k in range(3, top + 1)) / n


def ddm_z(x):
    return (x - x.mean()) / x.std(ddof=0)


def ddm_rn(x):
    n = len(x)
    z = ddm_z(x)
    a = 0.18240929 - np.sum(z**2 * np.log(np.abs(z))) / (2 * n)
    b = 0.5348223 - np.sum(np.log(np.abs(z) + 1)) / n
    c = 0.20981558 - np.sum(np.log(np.log(np.abs(z) + math.e))) / n
    W = np.array([[1259.04213344, -32040.69569026, 85065.77739473],
                  [-32040.6956903, 918649.9005906, -2425883.3443201],
                  [85065.7773947, -2425883.3443201, 6407749.8211208]])
    v = np.array([a, b, c])
    return n * float(v @ (W @ v))


def ddm_b2_k2(x):
    z = ddm_z(x)
    return np.mean(z * np.abs(z)), np.mean(z**2 * np.log(np.abs(z)))


def xapd_divisors(n):
    return 0.45352091052967447 * (1 - 1.9 / n), 1.608813203268074 * C0 ** (-4 / 3) * (1 - 2.25 / n**0.8)


def ddm_xapd(x):
    n = len(x)
    b2, k2 = ddm_b2_k2(x)
    d1, d2 = xapd_divisors(n)
    p1 = n * b2**2 / d1
    p2 = 72 * n * ((k2 - b2**2) ** (1 / 3) - C0 ** (1 / 3) * (1 - 1.026 / n)) ** 2 / d2
    return p1 + p2


def zepd_radicand(n):
    return 0.5 * 1.608813203268074 * C1 ** -2.12 - 3.78 / n**0.733


def ddm_zepd(x):
    n = len(x)
    _, k2 = ddm_b2_k2(x)
    lam = 2.1 / n**0.67 - 0.06
    num = math.sqrt(n) * (((2 * k2) ** lam - 1) / lam + (C1**-0.06 - 1) / 0.06 + 1.32 / n**0.95)
    return num / math.sqrt(zepd_radicand(n))


def brys_parts(x):
    x = np.sort(x)
    med = np.median(x)
    mc = float(medcouple(x))
    lmc = -float(medcouple(x[x < med]))
    rmc = float(medcouple(x[x > med]))
    return mc, lmc, rmc


def brys(x):
    w = np.array(brys_parts(x)) - np.array([0, 0.199, 0.199])
    Q = np.array([[0.85416669, -0.1048117, 0.1048117],
                  [-0.1048117, 0.39454887, -0.01106917],
                  [0.1048117, -0.01106917, 0.39454887]])
    return len(x) * float(w @ Q @ w)


def martinez_iglewicz(x):
    n = len(x)
    M = np.median(x)
    A_ = np.median(np.abs(x - M))
    z = (x - M) / (9 * A_)
    inside = np.abs(z) < 1
    P = np.sum((1 - z[inside] ** 2) * (1 - 5 * z[inside] ** 2))
    R = np.sum((x[inside] - M) ** 2 * (1 - z[inside] ** 2) ** 4)
    V = np.sum((x - M) ** 2) / (n - 1)
    return V * P**2 / (n * R)


def locke_spurrier(x):
    """T1, T2 (divided by s²), T1/√V1, T2/√V2 over all triples."""
    x = np.sort(x)
    n = len(x)
    s = x.std(ddof=1)
    triples = list(itertools.combinations(range(n), 3))
    t1 = sum(x[a] - 2 * x[b] + x[c] for a, b, c in triples) / len(triples) / s
    t2 = sum((x[c] - x[b]) ** 2 - (x[b] - x[a]) ** 2 for a, b, c in triples) / len(triples) / s**2
    n3 = n * (n - 1) * (n - 2)
    v1 = 6 * (0.08908077 * (n - 3) * (n - 4) + 0.69714633 * (n - 3) + 1.03803994) / n3
    v2 = 6 * (0.74412 * (n - 3) * (n - 4) + 5.32251 * (n - 3) + 7.03804) / n3
    return t1, t2, t1 / math.sqrt(v1), t2 / math.sqrt(v2)


def lin_mudholkar(x):
    n = len(x)
    y = np.array([np.var(np.delete(x, i), ddof=0) * (n - 1) / n for i in range(n)]) ** (1 / 3)
    r = np.corrcoef(x, y)[0, 1]
    return math.log((1 + r) / (1 - r)) / (2 * math.sqrt(3 / n - 7.324 / n**2 + 53.005 / n**3))


def epps_pulley_quad(x):
    """n ∫ |ψ(t) - exp(-t²/2)|² φ(t) dt, ψ the empirical characteristic function
    of the values standardised by the mean and the standard deviation with
    divisor n."""
    n = len(x)
    y = (x - x.mean()) / x.std(ddof=0)

    def integrand(t):
        re = np.mean(np.cos(t * y)) - math.exp(-t * t / 2)
        im = np.mean(np.sin(t * y))
        return (re * re + im * im) * math.exp(-t * t / 2) / math.sqrt(2 * math.pi)

    value, _ = integrate.quad(integrand, -np.inf, np.inf, epsabs=1e-14, epsrel=1e-13, limit=500)
    return n * value


def frosini(x):
    n = len(x)
    z = (np.sort(x) - x.mean()) / x.std(ddof=0)
    return np.sum(np.abs(ndtr(z) - (np.arange(1, n + 1) - 0.5) / n)) / math.sqrt(n)


SYMMETRIC = np.array([1.0, 4, 5, 6, 9])
SYMMETRIC_EVEN = np.array([1.0, 2, 4, 7, 8, 11, 13, 14])


def main():
    print(f"symmetric {SYMMETRIC}: BM34 {bontemps_meddahi(SYMMETRIC, 4)!r}  BM36 {bontemps_meddahi(SYMMETRIC, 6)!r}")
    print(f"symmetric {SYMMETRIC_EVEN}: MC, LMC, RMC {brys_parts(SYMMETRIC_EVEN)!r}  Brys {brys(SYMMETRIC_EVEN)!r}")
    for name, x in (("A", A), ("B", B)):
        print(f"sample {name}")
        print(f"  BM34 {bontemps_meddahi(x, 4)!r}  BM36 {bontemps_meddahi(x, 6)!r}")
        print(f"  Rn {ddm_rn(x)!r}  Xapd {ddm_xapd(x)!r}  Zepd {ddm_zepd(x)!r}")
        print(f"  MC, LMC, RMC (statsmodels) {brys_parts(x)!r}  Brys {brys(x)!r}")
        print(f"  Martinez-Iglewicz {martinez_iglewicz(x)!r}")
        print(f"  T1, T2, T1/sqrt(V1), T2/sqrt(V2) {locke_spurrier(x)!r}")
        print(f"  Lin-Mudholkar {lin_mudholkar(x)!r}")
        print(f"  Epps-Pulley (quad) {epps_pulley_quad(x)!r}  Frosini {frosini(x)!r}")
    print("Zepd radicand n = 3, 4:", zepd_radicand(3), zepd_radicand(4))
    print("Xapd divisors n = 2:", xapd_divisors(2), " n = 3:", xapd_divisors(3))
    print("Rn at n = 2 (z = -1, 1):", ddm_rn(np.array([3.0, 7.0])))
    print("Epps-Pulley two values (quad):", epps_pulley_quad(np.array([3.0, 7.0])),
          " closed:", 1 + 2 / math.sqrt(3) + math.exp(-2) - 2 * math.sqrt(2) * math.exp(-0.25))
    print("Frosini two values:", frosini(np.array([3.0, 7.0])), " closed:", math.sqrt(2) * (ndtr(1) - 0.75))


if __name__ == "__main__":
    main()
