# Second source for TimeSeriesCriteriaTest.cpp: statsmodels 0.13.5
# (/usr/bin/python3): Abbe-Linnik q = durbin_watson(y - mean(y)) / 2, and
# the Dickey-Fuller regressions by OLS (the lag padded with a pre-sample 0).
import numpy as np
import statsmodels.api as sm
from statsmodels.stats.stattools import durbin_watson

def noise(t, a, m, d):
    return ((a * t) % m) / d - 1.0

t = np.arange(1, 41)
w = np.sin(1.3 * t) + 0.05 * t + noise(t, 7919, 101, 50)
print("q w %.17g" % (durbin_watson(w - w.mean()) / 2))
t = np.arange(1, 61)
y = np.cumsum(noise(t, 7919, 101, 50))
ylag = np.concatenate([[0], y[:-1]])
fit = sm.OLS(y, ylag[:, None]).fit()
print("no trend: DF1 %.17g, t %.17g" % (60 * (fit.params[0] - 1), (fit.params[0] - 1) / fit.bse[0]))
fit = sm.OLS(y, np.column_stack([t / 10, ylag])).fit()
print("trend: DF1 %.17g, t %.17g, trend t %.17g" % (60 * (fit.params[1] - 1), (fit.params[1] - 1) / fit.bse[1],
                                                    fit.tvalues[0]))
