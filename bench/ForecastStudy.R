# The forecast study of ForecastStudyBench.cpp written in R, for the
# comparison of CPU times: y1 + 0.3 y2 = z1 + 0.5 y1(t-1) + u1,
# -0.2 y1 + y2 = 2 z2 + u2, z1 drawn from [0, 10] once, z2 = t / 10, standard
# normal noise; N = 2000 samples of n + h rows (n = 100, h = 3), each with its
# reduced form fitted by lm on the first n rows, forecast recursively with
# predict, the interval at step h, the ellipsoid test, the lines written to
# the same five files.
#   Rscript bench/ForecastStudy.R
# prints "peer R forecast <CPU seconds>".

N <- 2000
n <- 100
h <- 3
q <- qf(0.9, 2, n - 3 - 2 + 1)
set.seed(100)
out <- file.path(tempdir(), "forecast_study")
dir.create(out, showWarnings = FALSE)
B <- matrix(c(1, -0.2, 0.3, 1), 2, 2)
G <- matrix(c(1, 0, 0, 2, 0.5, 0), 2, 3)
P <- solve(B) %*% G
Binv <- solve(B)
m <- 2
K <- 3
g5 <- function(v) formatC(v, digits = 5, format = "g")

cpu <- system.time({
  z1 <- runif(n + h, 0, 10)
  z2 <- (1:(n + h)) / 10
  int1 <- character(N); int2 <- character(N); err <- matrix(0, N, 2); tau <- character(N)
  inside <- 0
  for (r in 1:N) {
    U <- matrix(rnorm(2 * (n + h)), n + h, 2) %*% t(Binv)
    Y <- matrix(0, n + h, 2); lag <- numeric(n + h)
    for (s in 1:(n + h)) {
      lag[s] <- if (s > 1) Y[s - 1, 1] else 0
      Y[s, ] <- P %*% c(z1[s], z2[s], lag[s]) + U[s, ]
    }
    d <- data.frame(y1 = Y[1:n, 1], y2 = Y[1:n, 2], z1 = z1[1:n], z2 = z2[1:n], l = lag[1:n])
    fit <- lm(cbind(y1, y2) ~ 0 + z1 + z2 + l, data = d)
    prev <- Y[n, 1]
    for (s in 1:h) {
      nd <- data.frame(z1 = z1[n + s], z2 = z2[n + s], l = prev)
      f <- predict(fit, nd)
      prev <- f[1, 1]
    }
    x <- c(nd$z1, nd$z2, nd$l)
    X <- cbind(d$z1, d$z2, d$l)
    E <- residuals(fit)
    S <- crossprod(E) / (n - K)
    c0 <- drop(t(x) %*% solve(crossprod(X), x))
    R <- q * (1 + c0) * m * (n - K) / (n - K - m + 1)
    e <- f[1, ] - Y[n + h, ]
    Tv <- drop(t(e) %*% solve(S, e))
    if (Tv <= R) inside <- inside + 1
    half <- sqrt(diag(S) * R)
    int1[r] <- paste0("(", g5(f[1, 1]), ") ", g5(f[1, 1] - half[1]), " <= ", g5(Y[n + h, 1]), " <= ", g5(f[1, 1] + half[1]))
    int2[r] <- paste0("(", g5(f[1, 2]), ") ", g5(f[1, 2] - half[2]), " <= ", g5(Y[n + h, 2]), " <= ", g5(f[1, 2] + half[2]))
    err[r, ] <- e
    tau[r] <- paste0(g5(Tv), " <= ", g5(R))
  }
  writeLines(int1, file.path(out, "y[1](t).int"))
  writeLines(int2, file.path(out, "y[2](t).int"))
  for (i in 1:2) writeLines(c(sprintf("y[%d](t)", i), paste("0", N), sprintf("%.16f", err[, i])),
                            file.path(out, sprintf("y[%d](t).dat", i)))
  writeLines(c(tau, paste0("True: ", 100 * inside / N)), file.path(out, "ellipsoid.tau"))
})
cat(sprintf("peer R forecast %.4f\n", cpu[["user.self"]] + cpu[["sys.self"]]))
cat(sprintf("# True: %.2f\n", 100 * inside / N))
