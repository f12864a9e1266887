# The peer of BM_SimulateStatistics (EngineSimulationBench.cpp), doing the
# same work: 1000 samples of 100 standard normal values, the normal law
# fitted by maximum likelihood (mean and root mean square deviation), the
# values sorted and taken through the fitted distribution function, then the
# four statistics the engine computes: Kolmogorov's with Bol'shev's
# correction (6nD + 1) / (6 sqrt n), Smirnov's one-sided (6nD+ + 1)^2 / (9n),
# Cramer-von Mises-Smirnov and Anderson-Darling; the four statistic samples
# written at the end. No p-values: scipy's kstest and cramervonmises compute
# them (kstest an exact one by default) and anderson fits its own law, work
# the benchmark does not do. CPU time.
# Run: /usr/bin/python3 bench/EngineSimulation.py
import math
import time

import numpy as np
from scipy import special

rng = np.random.default_rng(7)
N, n = 1000, 100
i = np.arange(1, n + 1)
upper = i / n
lower = (i - 1) / n
middle = (2 * i - 1) / (2 * n)
start = time.process_time()
values = np.empty((N, 4))
for k in range(N):
    x = rng.standard_normal(n)
    m = x.mean()
    s = math.sqrt(np.dot(x - m, x - m) / n)
    z = np.sort((x - m) / s)
    F = special.ndtr(z)
    plus = np.max(upper - F)
    D = max(plus, np.max(F - lower))
    values[k, 0] = (6 * n * D + 1) / (6 * math.sqrt(n))
    values[k, 1] = (6 * n * plus + 1) ** 2 / (9 * n)
    values[k, 2] = 1 / (12 * n) + np.dot(F - middle, F - middle)
    values[k, 3] = -n - 2 * np.sum(middle * special.log_ndtr(z) + (1 - middle) * special.log_ndtr(-z))
np.savetxt("/dev/null", values)
print(f"{(time.process_time() - start) * 1000:.0f} ms CPU for {N} samples")
