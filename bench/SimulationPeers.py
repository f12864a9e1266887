# The numpy peer of SimulationPeersBench.cpp: the same work per replicate as
# the project, one thread, CPU time, one line per row "peer numpy <row>
# <figure>" (microseconds, seconds for the whole Monte Carlo law).
#   composite: 100 standard normal draws, the normal law fitted by maximum
#     likelihood (mean, root mean square deviation), the values sorted, and
#     the Anderson-Darling statistic against the fitted law, in numpy calls
#     per replicate (each vectorised over the 100 values); per replicate.
#   law: that loop for 10^5 replicates, the statistics kept; seconds.
#   floor: 100 standard normal draws into an array and sorted; per replicate.
#   df: an AR(1) series y_t = 0.5 y_(t-1) + u_t of 100 values (y_0 = 0,
#     standard normal noise, scipy.signal.lfilter), the least-squares
#     coefficient of y_(t-1) (pre-sample value 0, all 100 rows) and
#     t = (b - 0.5) / se(b), s^2 = r'r / (n - 1); per replicate.
# Run: /usr/bin/python3 bench/SimulationPeers.py
import math
import time

import numpy as np
from scipy import signal, special

rng = np.random.default_rng(17)
n = 100
weights = 2.0 * np.arange(1, n + 1) - 1.0


def anderson_darling(x):
    m = x.mean()
    s = math.sqrt(np.dot(x - m, x - m) / n)
    z = np.sort((x - m) / s)
    logF = special.log_ndtr(z)
    logS = special.log_ndtr(-z[::-1])
    return -n - np.dot(weights, logF + logS) / n


def composite(replicates):
    values = np.empty(replicates)
    start = time.process_time()
    for r in range(replicates):
        values[r] = anderson_darling(rng.standard_normal(n))
    return time.process_time() - start, values


def floor(replicates):
    start = time.process_time()
    for _ in range(replicates):
        x = rng.standard_normal(n)
        x.sort()
    return time.process_time() - start


def dickey_fuller(replicates):
    values = np.empty(replicates)
    a = [1.0, -0.5]
    start = time.process_time()
    for r in range(replicates):
        y = signal.lfilter([1.0], a, rng.standard_normal(n))
        ylag = np.concatenate(([0.0], y[:-1]))
        xx = np.dot(ylag, ylag)
        b = np.dot(ylag, y) / xx
        res = y - b * ylag
        values[r] = (b - 0.5) / math.sqrt(np.dot(res, res) / (n - 1) / xx)
    return time.process_time() - start, values


composite(1000)  # warm
seconds, ad = composite(100000)
print("peer numpy composite %.2f" % (seconds * 1e6 / 100000))
print("peer numpy law %.3f" % seconds)
print("peer numpy floor %.2f" % (floor(100000) * 1e6 / 100000))
seconds, t = dickey_fuller(100000)
print("peer numpy df %.2f" % (seconds * 1e6 / 100000))
print("# mean AD %.4f, mean DF t %.4f" % (ad.mean(), t.mean()))
