# The peer of BM_SimulateStatistics (EngineSimulationBench.cpp): 1000 samples
# of 100 standard normal values, the normal law fitted by maximum likelihood
# (scipy.stats.norm.fit), then the Kolmogorov (kstest), Cramer-von
# Mises-Smirnov (cramervonmises) and Anderson-Darling statistics.
# Run: /usr/bin/python3 bench/EngineSimulation.py
import time

import numpy as np
from scipy import stats

rng = np.random.default_rng(7)
start = time.perf_counter()
values = np.empty((1000, 3))
for i in range(1000):
    x = rng.standard_normal(100)
    m, s = stats.norm.fit(x)
    values[i, 0] = stats.kstest(x, "norm", (m, s)).statistic
    values[i, 1] = stats.cramervonmises(x, "norm", (m, s)).statistic
    values[i, 2] = stats.anderson(x, "norm").statistic
np.savetxt("/dev/null", values)
print(f"{(time.perf_counter() - start) * 1000:.0f} ms for 1000 samples")
