# The Dickey-Fuller t of BM_TStatDF (TimeSeriesCriteriaBench.cpp) in R, for
# the comparison of times: per series an AR(1) y_t = 0.5 y_(t-1) + u_t of
# n = 100 with standard normal noise and y_0 = 0 (a plain loop, faster here
# than stats::filter), then the least-squares b
# and se(b) by crossprod (what summary(lm(y ~ 0 + ylag)) computes, without
# its model frame and table) and t = (b - 0.5) / se(b).
#   Rscript bench/TimeSeriesCriteria.R
# prints the CPU time per series.
N <- 4000
n <- 100
set.seed(17)
t_values <- numeric(N)
cpu <- system.time({
  for (r in 1:N) {
    u <- rnorm(n)
    y <- numeric(n)
    y[1] <- u[1]
    for (t in 2:n) y[t] <- 0.5 * y[t - 1] + u[t]
    ylag <- c(0, y[-n])
    xx <- crossprod(ylag)[1, 1]
    b <- crossprod(ylag, y)[1, 1] / xx
    res <- y - b * ylag
    t_values[r] <- (b - 0.5) / sqrt(sum(res * res) / (n - 1) / xx)
  }
})
cpu_s <- cpu[["user.self"]] + cpu[["sys.self"]]
cat(sprintf("R: %d series, CPU %.2f s, %.1f us per series; mean t %.3f\n", N, cpu_s, 1e6 * cpu_s / N, mean(t_values)))
