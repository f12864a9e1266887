# The scipy peer of the directly solved fits in ParameterEstimationBench.cpp:
# the mean time of scipy.stats.<law>.fit on n = 1000 draws of the same laws,
#   /usr/bin/python3 bench/DirectEstimation.py
import timeit

import numpy as np
from scipy import stats

rng = np.random.default_rng(11)
n = 1000
cases = [
    ("LogNormal", lambda: stats.lognorm.fit(data["LogNormal"], floc=0), rng.lognormal(0.5, 0.8, n)),
    ("Laplace", lambda: stats.laplace.fit(data["Laplace"]), rng.laplace(2, 1.5, n)),
    ("MaxExtreme", lambda: stats.gumbel_r.fit(data["MaxExtreme"]), stats.gumbel_r.rvs(1, 2, size=n, random_state=rng)),
    ("MinExtreme", lambda: stats.gumbel_l.fit(data["MinExtreme"]), stats.gumbel_l.rvs(1, 2, size=n, random_state=rng)),
    ("Gamma", lambda: stats.gamma.fit(data["Gamma"], floc=0), rng.gamma(2.5, 1.5, n)),
    ("Logistic", lambda: stats.logistic.fit(data["Logistic"]), rng.logistic(3, 0.7, n)),
    ("Cauchy", lambda: stats.cauchy.fit(data["Cauchy"]), rng.standard_cauchy(n)),
]
data = {name: values for name, _, values in cases}
for name, fit, _ in cases:
    # The mean time per fit, as google benchmark reports the project's, not
    # the best of several runs.
    runs, total = timeit.Timer(fit).autorange()
    mean = sum(timeit.repeat(fit, number=runs, repeat=5)) / (5 * runs)
    print("scipy %-10s n=%d: %9.1f us" % (name, n, mean * 1e6))
