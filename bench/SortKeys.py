# Peer figure for bench/SortKeysBench.cpp: numpy's sort and argsort of n
# normal doubles, ns per call, over many different arrays (a repeated one
# would let the branch predictor learn it). The Python loop's own cost is
# in the figure. Run with /usr/bin/python3 bench/SortKeys.py
import time

import numpy as np

rng = np.random.default_rng(17)
for n in (20, 100, 1000, 4095, 10000):
    rows = rng.standard_normal((max(64, (1 << 20) // n), n))
    for name, f in (("np.sort", np.sort), ("np.argsort", lambda r: np.argsort(r, kind="stable"))):
        best = []
        for _ in range(5):
            t0 = time.perf_counter()
            for r in rows:
                f(r)
            best.append((time.perf_counter() - t0) / len(rows))
        print(f"{name:11s} n={n:6d} {sorted(best)[2] * 1e9:10.0f} ns")
