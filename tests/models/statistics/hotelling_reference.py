# Hotelling's statistic for two equations and for a lagged series, for
# HotellingStatTest.cpp, in numpy (1.24.2; run with /usr/bin/python3): the
# data are simulated here from the structural form, the reduced form fitted
# by least squares on rows 1 .. n, the forecasts made step by step, and
# F = d'(c S)^-1 d (n - K - G + 1) / ((n - K) G).
import numpy as np

def noise(t, a, m, d):
    return ((a * t) % m) / d - 1.0

def hotelling(Y, X, n, tau, rows_x):
    G, K = Y.shape[1], X.shape[1]
    Y1, X1 = Y[:n], X[:n]
    Pi = np.linalg.lstsq(X1, Y1, rcond=None)[0].T
    V = Y1 - X1 @ Pi.T
    S = V.T @ V / (n - K)
    x, yhat = rows_x(Pi)
    c = 1 + x @ np.linalg.inv(X1.T @ X1) @ x
    d = yhat - Y[n + tau - 1]
    T2 = d @ np.linalg.inv(c * S) @ d
    return T2 * (n - K - G + 1) / ((n - K) * G)

# Two equations: y1 + 0.4 y2 = z1 + 0.5 z2 + u1, -0.3 y1 + y2 = -0.5 z1 + 2 z3 + u2.
n, tau = 30, 1
t = np.arange(1, n + tau + 1)
X = np.column_stack([np.ones_like(t, dtype=float), 3 * np.sin(t), np.cos(0.7 * t) + 0.1 * t])
B = np.array([[1, 0.4], [-0.3, 1]])
Gam = np.array([[1, 0.5, 0], [-0.5, 0, 2]])
U = np.column_stack([noise(t, 7919, 101, 50), noise(t, 104729, 97, 48)])
Y = np.linalg.solve(B, (X @ Gam.T + U).T).T
print("two equations: %.17g" % hotelling(Y, X, n, tau, lambda Pi: (X[n], Pi @ X[n])))

# A series: y = z1 + 0.8 z2 + 0.6 y(t-1) + u, y(0) = 0, horizon 2: the
# forecast of n + 2 takes the forecast of n + 1 as its lagged value.
n, tau = 30, 2
t = np.arange(1, n + tau + 1)
Z = np.column_stack([np.ones_like(t, dtype=float), 3 * np.sin(t)])
u = noise(t, 7919, 101, 50)
y = np.zeros(n + tau)
for k in range(n + tau):
    y[k] = Z[k] @ [1, 0.8] + 0.6 * (y[k - 1] if k > 0 else 0) + u[k]
lag = np.concatenate([[0], y[:-1]])
X = np.column_stack([Z, lag])
def rows(Pi):
    x1 = np.array([*Z[n], y[n - 1]])
    f1 = Pi @ x1
    x2 = np.array([*Z[n + 1], f1[0]])
    return x2, Pi @ x2
print("series, tau 2: %.17g" % hotelling(y[:, None], X, n, tau, rows))
