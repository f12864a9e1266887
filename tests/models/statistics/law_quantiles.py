# Quantiles of the limiting laws of the model statistics, for
# StatisticRegistryTest.cpp. Run with /usr/bin/python3 (scipy 1.10.1).
from scipy import stats

cases = [("chi2", (3,)), ("chi2", (2,)), ("f", (2, 48)), ("f", (3, 94)), ("f", (6, 13)), ("t", (7,)), ("t", (95,))]
for name, args in cases:
    law = getattr(stats, name)
    print(name, args, ["%.17g" % law.ppf(p, *args) for p in (0.9, 0.95, 0.99)])
