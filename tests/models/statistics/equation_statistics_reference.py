# Second source of the 2SLS t values of EquationStatisticsTest.cpp:
# statsmodels 0.13.5 IV2SLS on Klein's equations 1 to 3 (/usr/bin/python3).
import os
import numpy as np
from statsmodels.sandbox.regression.gmm import IV2SLS

d = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../data/klein")
col = lambda name: np.loadtxt(os.path.join(d, name + ".dat"), skiprows=2)
y = np.column_stack([col("y[%d](t)" % j) for j in range(1, 7)])
X = np.column_stack([col("z[%d](t)" % j) for j in range(1, 7)] + [col("y[4](t-1)"), col("y[6](t-1)")])
for e, others, included in ((1, [4, 5], [1, 7]), (2, [4], [1, 6, 7]), (3, [6], [1, 5, 8])):
    Z = np.column_stack([y[:, j - 1] for j in others] + [X[:, c - 1] for c in included])
    fit = IV2SLS(y[:, e - 1], Z, X).fit()
    print("equation %d:" % e, " ".join("%.17g" % v for v in fit.tvalues))
