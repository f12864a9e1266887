# BM_LRByLIML (StatisticSimulationBench.cpp) in R, for the comparison of
# times: the Klein-shaped model of EstimateStudy.R, N = 2000 data sets of
# n = 100 (exogenous values drawn once), every equation estimated by LIML
# (lambda the smallest eigenvalue of W^-1 W_i from least-squares residuals,
# then the k-class estimate with the fit on all predetermined variables; least
# squares by crossprod and solve throughout), and the
# LR statistic of equation 1: n (log lambda(b0) - log lambda(b^)), lambda(b)
# the ratio of the deviances of r = y_1 - Y_1 b on X_1 and on X; the values
# written as a sample file.
#   Rscript bench/StatisticSimulation.R
N <- 2000
n <- 100
set.seed(100)
layout <- list(list(1, c(4, 5), c(1, 7)), list(2, 4, c(1, 6, 7)), list(3, 6, c(1, 5, 8)),
               list(4, c(3, 6), 3), list(5, 3, 4), list(6, c(1, 2), 2))
truth <- c(-0.017302211799701747, -0.81018269759925565, 16.554755765387533, 0.21623404048501188,
           -0.15022182389851618, 20.278208939399452, -0.15778763654556854, 0.6159435773401265,
           -0.43885906513717499, 1.5002968860277661, 0.13039568720374461, 0.1466738215015288,
           1, -1, -1, -1, 1, -1, -1, 1)
B <- diag(6); G <- matrix(0, 6, 8); k <- 1
for (eq in layout) {
  for (j in eq[[2]]) { B[eq[[1]], j] <- truth[k]; k <- k + 1 }
  for (c in eq[[3]]) { G[eq[[1]], c] <- truth[k]; k <- k + 1 }
}
Bi <- solve(B); BiG <- Bi %*% G
X0 <- cbind(1, runif(n, 2, 14), runif(n, 3, 12), runif(n, 2, 9), (1:n) - 11, runif(n, 180, 220), 0, 0)
# Least squares by crossprod and solve: the arithmetic lm does, without its
# model frames and summaries.
ols <- function(Y, X) solve(crossprod(X), crossprod(X, Y))
residuals_on <- function(Y, X) Y - X %*% ols(Y, X)
rss <- function(r, X) sum(residuals_on(r, X)^2)
lambda_of <- function(r, Xi, X) rss(r, Xi) / rss(r, X)
values <- numeric(N)
out <- file.path(tempdir(), "lr_liml.dat")
cpu <- system.time({
  for (r in 1:N) {
    X <- X0
    U <- matrix(rnorm(n * 6), n, 6)
    Y <- matrix(0, n, 6)
    for (t in 1:n) {
      if (t > 1) { X[t, 7] <- Y[t - 1, 4]; X[t, 8] <- Y[t - 1, 6] }
      Y[t, ] <- BiG %*% X[t, ] + Bi %*% U[t, ]
    }
    est <- list()
    for (eq in layout) {
      Yi <- Y[, c(eq[[1]], eq[[2]]), drop = FALSE]; Xi <- X[, eq[[3]], drop = FALSE]
      Wi <- crossprod(residuals_on(Yi, Xi)); W <- crossprod(residuals_on(Yi, X))
      kappa <- min(Re(eigen(solve(W, Wi), only.values = TRUE)$values))
      Z <- cbind(Y[, eq[[2]], drop = FALSE], Xi); y <- Y[, eq[[1]]]
      PZ <- X %*% ols(Z, X); ZZ <- crossprod(Z)
      est[[eq[[1]]]] <- solve(ZZ - kappa * (ZZ - crossprod(Z, PZ)), crossprod(Z, y) - kappa * (crossprod(Z, y) - crossprod(PZ, y)))
    }
    b <- est[[1]][1:2]
    b0 <- -truth[1:2]  # the stored g(1,4), g(1,5) in the usual sign
    values[r] <- n * (log(lambda_of(Y[, 1] - Y[, c(4, 5)] %*% b0, X[, c(1, 7)], X)) -
                      log(lambda_of(Y[, 1] - Y[, c(4, 5)] %*% b, X[, c(1, 7)], X)))
  }
  writeLines(c("LR", paste("0", N), sprintf("%.16f", values)), out)
})
cpu_s <- cpu[["user.self"]] + cpu[["sys.self"]]
cat(sprintf("R: N = %d, CPU %.2f s; mean LR %.3f\n", N, cpu_s, mean(values)))
unlink(out)
