# The Monte Carlo check of ModelStatisticsBench.cpp (BM_HotellingLaw and
# BM_AndersonRubinLaw) by scipy: run the benchmark first, then
#   /usr/bin/python3 bench/ModelStatisticsLaws.py
# which reads the values it wrote to the temporary folder and prints
# scipy.stats.kstest against F(2, 45) and F(1, 47).
import os
import tempfile
from scipy import stats

for name, d1, d2 in (("varko_hotelling_law.txt", 2, 45), ("varko_anderson_rubin_law.txt", 1, 47)):
    with open(os.path.join(tempfile.gettempdir(), name)) as f:
        values = [float(line) for line in f if line.strip()]
    result = stats.kstest(values, "f", args=(d1, d2))
    print("%s: %d values, D = %.5f, p = %.4f" % (name, len(values), result.statistic, result.pvalue))
