# The R peer of SimulationPeersBench.cpp: the same work per replicate as the
# project, CPU time, one line per row "peer R <row> <figure>" (microseconds,
# seconds for the whole Monte Carlo law).
#   composite: 100 standard normal draws, the normal law fitted by maximum
#     likelihood (mean, root mean square deviation), the values sorted, and
#     the Anderson-Darling statistic against the fitted law; per replicate.
#   law: that loop for 10^5 replicates, the statistics kept; seconds.
#   floor: 100 standard normal draws sorted; per replicate.
#   weibull: survival::survreg of the Weibull law on 100 values (shape 1.7,
#     scale 2.5) censored on the right at 4, the same data every fit, as the
#     project's benchmark fits one sample again and again; per fit.
#   normalcens: survival::survreg of the normal law on 100 values of
#     Normal(10, 2) censored on the right at 12, the same data every fit;
#     per fit.
#   df: an AR(1) series y_t = 0.5 y_(t-1) + u_t of 100 values (y_0 = 0,
#     standard normal noise; the recursion by a plain loop, three times
#     faster here than stats::filter), the least-squares coefficient of y_(t-1)
#     (pre-sample value 0, all 100 rows) by crossprod and
#     t = (b - 0.5) / se(b), s^2 = r'r / (n - 1): what lm and summary compute
#     for it, without their bookkeeping; per replicate.
#   Rscript bench/SimulationPeers.R
n <- 100
set.seed(17)
cpu <- function(expr) {
  t <- system.time(expr)
  t[["user.self"]] + t[["sys.self"]]
}
w <- 2 * seq_len(n) - 1
anderson_darling <- function(x) {
  m <- mean(x)
  s <- sqrt(sum((x - m)^2) / n)
  z <- sort((x - m) / s)
  -n - sum(w * (pnorm(z, log.p = TRUE) + pnorm(rev(z), lower.tail = FALSE, log.p = TRUE))) / n
}
N <- 100000
ad <- numeric(N)
seconds <- cpu(for (r in 1:N) ad[r] <- anderson_darling(rnorm(n)))
cat(sprintf("peer R composite %.2f\n", seconds * 1e6 / N))
cat(sprintf("peer R law %.3f\n", seconds))
seconds <- cpu(for (r in 1:N) x <- sort(rnorm(n)))
cat(sprintf("peer R floor %.2f\n", seconds * 1e6 / N))

if (requireNamespace("survival", quietly = TRUE)) {
  x <- 2.5 * rweibull(n, 1.7)
  time <- pmin(x, 4)
  status <- as.numeric(x <= 4)
  fits <- 2000
  seconds <- cpu(for (r in 1:fits) f <- survival::survreg(survival::Surv(time, status) ~ 1, dist = "weibull"))
  cat(sprintf("peer R weibull %.2f\n", seconds * 1e6 / fits))
  x <- rnorm(n, 10, 2)
  time <- pmin(x, 12)
  status <- as.numeric(x <= 12)
  seconds <- cpu(for (r in 1:fits) f <- survival::survreg(survival::Surv(time, status) ~ 1, dist = "gaussian"))
  cat(sprintf("peer R normalcens %.2f\n", seconds * 1e6 / fits))
}

tv <- numeric(N)
seconds <- cpu(for (r in 1:N) {
  u <- rnorm(n)
  y <- numeric(n)
  y[1] <- u[1]
  for (t in 2:n) y[t] <- 0.5 * y[t - 1] + u[t]
  ylag <- c(0, y[-n])
  xx <- crossprod(ylag)[1, 1]
  b <- crossprod(ylag, y)[1, 1] / xx
  res <- y - b * ylag
  tv[r] <- (b - 0.5) / sqrt(sum(res * res) / (n - 1) / xx)
})
cat(sprintf("peer R df %.2f\n", seconds * 1e6 / N))
cat(sprintf("# mean AD %.4f, mean DF t %.4f\n", mean(ad), mean(tv)))
