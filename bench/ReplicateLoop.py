# The peer figure of bench/ReplicateLoopBench.cpp: per replicate n normal
# draws, their sort and the Shapiro-Wilk statistic by scipy.
# /usr/bin/python3 bench/ReplicateLoop.py
import time

import numpy as np
from scipy import stats

rng = np.random.default_rng(17)
for n in (20, 1000):
    reps = 50000 if n <= 100 else 10000
    start = time.perf_counter()
    for _ in range(reps):
        stats.shapiro(np.sort(rng.standard_normal(n)))
    elapsed = time.perf_counter() - start
    print(f"n = {n:4d}  standard_normal + sort + shapiro: {1e6 * elapsed / reps:.3f} us per replicate")
