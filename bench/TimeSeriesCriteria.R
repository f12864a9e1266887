# The Dickey-Fuller t of BM_TStatDF (TimeSeriesCriteriaBench.cpp) in R, for
# the comparison of times: per series an AR(1) y_t = 0.5 y_(t-1) + u_t of
# n = 100 with standard normal noise and y_0 = 0, then
# summary(lm(y ~ 0 + ylag)) and t = (b - 0.5) / se(b).
#   Rscript bench/TimeSeriesCriteria.R
# prints the CPU time per series.
N <- 4000
n <- 100
set.seed(17)
t_values <- numeric(N)
cpu <- system.time({
  for (r in 1:N) {
    u <- rnorm(n)
    y <- as.numeric(stats::filter(u, 0.5, method = "recursive"))
    ylag <- c(0, y[-n])
    co <- summary(lm(y ~ 0 + ylag))$coefficients
    t_values[r] <- (co[1, 1] - 0.5) / co[1, 2]
  }
})
cpu_s <- cpu[["user.self"]] + cpu[["sys.self"]]
cat(sprintf("R: %d series, CPU %.2f s, %.1f us per series; mean t %.3f\n", N, cpu_s, 1e6 * cpu_s / N, mean(t_values)))
