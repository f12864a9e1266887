"""Reference values of the reduced-form, forecast and study tests, computed
apart from the C++ code. Run from this folder with Debian's python3 (numpy
1.24): /usr/bin/python3 forecast_reference.py

1. Klein's model with its identities as equations 4 to 6, estimated by 2SLS
   (numpy normal equations), and Pi = B^-1 Gamma by numpy.linalg.solve.
2. Interval forecasts of two equations y1 = 2 + 0.5 t + u1, y2 = 1 - 0.3 t + u2
   (n = 10, X = (1, t)) at t = 11, 12 with q = 2.5, by the formula: Pi by
   least squares, V = Y - X Pi', S = V'V/(n - K), c = x'(X'X)^-1 x,
   G = (c + 1) q G_eq (n - K)/(n - K - G_eq + 1), bounds yhat -+ sqrt(S_ii G).
3. Forecasts of the AR(2) with trend of tests/data/ar/simulated for h = 3 by
   the recursion y(t) = c (1 + 0.1 t) + a1 y(t-1) + a2 y(t-2) with R lm's
   coefficients (forecast_reference.R).
4. The scale factors of the equations of that model with Klein's 2SLS
   estimates and the identities as the true coefficients: the diagonal of the inverse of
   [[P'X'XP, P'X'Xi], [Xi'XP, Xi'Xi]], P the columns of (B^-1 Gamma)' of the
   other included endogenous variables.
"""
import numpy as np


def read(path):
    with open(path) as f:
        lines = f.read().split("\n")
    n = int(lines[1].split()[1])
    return np.array([float(v) for v in lines[2:2 + n]])


def show(name, values):
    print(name, ", ".join(repr(float(v)) for v in np.ravel(values)))


kl = "../klein/"
Yk = np.column_stack([read(kl + f"y[{j}](t).dat") for j in range(1, 7)])
Xk = np.column_stack([read(kl + f"z[{j}](t).dat") for j in range(1, 7)]
                     + [read(kl + "y[4](t-1).dat"), read(kl + "y[6](t-1).dat")])
# Klein's model with its three identities written as equations 4 to 6:
# profits on private wages, output and taxes; total wages on private wages
# and government wages; output on consumption, investment and government
# spending. (equation, other endogenous, predetermined columns), 1-based.
layout = [(1, [4, 5], [1, 7]), (2, [4], [1, 6, 7]), (3, [6], [1, 5, 8]),
          (4, [3, 6], [3]), (5, [3], [4]), (6, [1, 2], [2])]


def coefficients(values):
    B = np.eye(6)
    G = np.zeros((6, 8))
    it = iter(values)
    for i, others, cols in layout:
        for j in others:
            B[i - 1, j - 1] = next(it)
        for c in cols:
            G[i - 1, c - 1] = next(it)
    return B, G


# 2SLS by its normal equations, the endogenous regressors negated as the
# model writes them.
Proj = Xk @ np.linalg.solve(Xk.T @ Xk, Xk.T)
estimates = []
for i, others, cols in layout:
    Z = np.column_stack([-Yk[:, j - 1] for j in others] + [Xk[:, c - 1] for c in cols])
    estimates += list(np.linalg.solve(Z.T @ Proj @ Z, Z.T @ Proj @ Yk[:, i - 1]))
show("2SLS with identities:", estimates)
B, G = coefficients(estimates)
Pi = np.linalg.solve(B, G)
for i in range(6):
    show(f"Pi row {i + 1}:", Pi[i])

u1 = np.array([0.3, -1.2, 0.8, 1.5, -0.4, 0.9, -0.7, 2.1, 0.2, -1.1])
u2 = np.array([1.1, 0.4, -0.9, 0.6, 1.8, -0.3, 0.5, -1.4, 0.7, 1.2])
t = np.arange(1, 11)
Y = np.column_stack([2 + 0.5 * t + u1, 1 - 0.3 * t + u2])
X = np.column_stack([np.ones(10), t])
n, K = X.shape
m = 2
P = np.linalg.lstsq(X, Y, rcond=None)[0].T
V = Y - X @ P.T
S = V.T @ V / (n - K)
q = 2.5
for x in ([1.0, 11.0], [1.0, 12.0]):
    x = np.array(x)
    yhat = P @ x
    c = x @ np.linalg.solve(X.T @ X, x)
    g = (c + 1) * q * m * (n - K) / (n - K - m + 1)
    half = np.sqrt(np.diag(S) * g)
    show(f"bounds at t = {int(x[1])}:", np.column_stack([yhat - half, yhat + half]))

c, a1, a2 = 0.35243348978658018, 0.80804152313559741, -0.37167627187640495
y = list(read("../ar/simulated/y[1](t).dat"))
for step in range(3):
    tt = len(y) + 1
    y.append(c * (1 + 0.1 * tt) + a1 * y[-1] + a2 * y[-2])
show("AR(2) forecasts:", y[-3:])

# Truth: the 2SLS estimates of the estimator tests (statsmodels IV2SLS) for
# equations 1 to 3, the identities' own coefficients for 4 to 6.
truth = [-0.017302211799701747, -0.81018269759925565, 16.554755765387533, 0.21623404048501188,
         -0.15022182389851618, 20.278208939399452, -0.15778763654556854, 0.6159435773401265,
         -0.43885906513717499, 1.5002968860277661, 0.13039568720374461, 0.1466738215015288,
         1.0, -1.0, -1.0, -1.0, 1.0, -1.0, -1.0, 1.0]
B, G = coefficients(truth)
P0 = np.linalg.solve(B, G).T
for i, others, cols in layout:
    Pi_i = P0[:, [j - 1 for j in others]]
    Xi = Xk[:, [c - 1 for c in cols]]
    A = Xk @ Pi_i
    Q = np.block([[A.T @ A, A.T @ Xi], [Xi.T @ A, Xi.T @ Xi]])
    show(f"factor of equation {i}:", np.sqrt(np.diag(np.linalg.inv(Q))))
