"""Reference estimates of Klein's Model I for the estimator tests.

Run with Debian's python3 from this folder: /usr/bin/python3 klein_reference.py
Written apart from the C++ estimator. OLS and 2SLS: statsmodels OLS and
IV2SLS (statsmodels.sandbox.regression.gmm) and plain numpy least squares.
The other k-class methods: lambda by scipy.linalg.eigh(W_i, W), the symmetric
generalized eigenproblem of the two residual moment matrices, and the
estimate by numpy.linalg.solve of the k-class normal equations.
Coefficients are printed in the model's parameter order, the endogenous ones
negated (the model writes y1 = -g(1,4) y4 - g(1,5) y5 + ...).
"""
import numpy as np
import scipy.linalg
import statsmodels.api as sm
from statsmodels.sandbox.regression.gmm import IV2SLS


def read(name):
    with open(name + ".dat") as f:
        lines = f.read().split("\n")
    n = int(lines[1].split()[1])
    return np.array([float(v) for v in lines[2:2 + n]])


y = {j: read(f"y[{j}](t)") for j in range(1, 7)}
z = {j: read(f"z[{j}](t)") for j in range(1, 7)}
lag = {4: read("y[4](t-1)"), 6: read("y[6](t-1)")}
X = np.column_stack([z[j] for j in range(1, 7)] + [lag[4], lag[6]])
n, K = X.shape

# (own, other endogenous, included predetermined columns of X in parameter order)
equations = {
    1: (1, [4, 5], [z[1], lag[4]]),
    2: (2, [4], [z[1], z[6], lag[4]]),
    3: (3, [6], [z[1], z[5], lag[6]]),
}


def proj(A):
    return X @ np.linalg.solve(X.T @ X, X.T @ A)


def kclass(yi, Z, kappa):
    lhs = Z.T @ Z - kappa * (Z.T @ Z - Z.T @ proj(Z))
    rhs = Z.T @ yi - kappa * (Z.T @ yi - Z.T @ proj(yi))
    return np.linalg.solve(lhs, rhs)


def resid_moments(Yi, A):
    if A.shape[1] == 0:
        return Yi.T @ Yi
    return Yi.T @ (Yi - A @ np.linalg.lstsq(A, Yi, rcond=None)[0])


def sign(m):
    return np.array([-1.0] * m)


fmt = lambda v: ", ".join(f"{x:.17g}" for x in v)
for i, (own, others, pre) in equations.items():
    yi = y[own]
    Yend = np.column_stack([y[j] for j in others])
    Xi = np.column_stack(pre)
    Z = np.column_stack([-Yend, Xi])
    m = len(others) + 1
    ki = Xi.shape[1]
    flip = np.concatenate([sign(len(others)), np.ones(ki)])
    ols = sm.OLS(yi, np.column_stack([Yend, Xi])).fit(method="qr").params * flip
    iv = IV2SLS(yi, np.column_stack([Yend, Xi]), X).fit().params * flip
    print(f"eq {i} OLS  statsmodels {fmt(ols)}")
    print(f"eq {i} 2SLS statsmodels {fmt(iv)}")
    print(f"eq {i} OLS  numpy       {fmt(kclass(yi, Z, 0.0))}")
    print(f"eq {i} 2SLS numpy       {fmt(kclass(yi, Z, 1.0))}")
    Yi = np.column_stack([yi, Yend])
    Wi = resid_moments(Yi, Xi)
    W = resid_moments(Yi, X)
    lam = scipy.linalg.eigh(Wi, W, eigvals_only=True).min()
    d = n - ki - m + 1
    print(f"eq {i} lambda {lam:.17g}  n-k-m+1 {d}  n-K {n - K}")
    for name, kappa in [("LIML", lam), ("FULLER(1)", lam + 1 / (n - K)), ("FULLER(-1)", lam - 1 / (n - K)),
                        ("SDUNB", (1 - 1 / d) * lam), ("GKE(2,3)", (1 - 2 / d) * lam + 3 / (n - K))]:
        print(f"eq {i} {name:10} kappa {kappa:.17g}  {fmt(kclass(yi, Z, kappa))}")

# Profits, total wages and output include only their own variable: W_i = y'y.
for i in (4, 5, 6):
    yi = y[i][:, None]
    lam = scipy.linalg.eigh(yi.T @ yi, resid_moments(yi, X), eigvals_only=True).min()
    print(f"eq {i} lambda {lam:.17g}")

# The autoregressions of ../ar, least squares by statsmodels.
for folder in ("lakehuron", "simulated"):
    ys = {v: read(f"../ar/{folder}/{v}") for v in ("y[1](t)", "y[1](t-1)", "y[1](t-2)", "z[1](t)")}
    A = np.column_stack([ys["z[1](t)"], ys["y[1](t-1)"], ys["y[1](t-2)"]])
    fit = sm.OLS(ys["y[1](t)"], A).fit(method="qr").params
    print(f"AR(2) {folder} statsmodels {fmt(fit)}  cond {np.linalg.cond(A):.3g}")
