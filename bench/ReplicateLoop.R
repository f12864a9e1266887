# The peer figure of bench/ReplicateLoopBench.cpp: per replicate rnorm(n),
# sort and the Shapiro-Wilk statistic (Royston's algorithm, R's C routine
# without the test object), then the whole shapiro.test for comparison.
# Rscript bench/ReplicateLoop.R
set.seed(17)
swilk <- get("C_SWilk", envir = asNamespace("stats"))
for (n in c(20, 1000)) {
  reps <- if (n <= 100) 200000 else 20000
  t <- system.time(for (i in seq_len(reps)) .Call(swilk, sort(rnorm(n))))[["elapsed"]]
  cat(sprintf("n = %4d  rnorm + sort + SWilk:  %.3f us per replicate\n", n, 1e6 * t / reps))
  t <- system.time(for (i in seq_len(reps)) shapiro.test(rnorm(n))$statistic)[["elapsed"]]
  cat(sprintf("n = %4d  rnorm + shapiro.test:  %.3f us per replicate\n", n, 1e6 * t / reps))
}
