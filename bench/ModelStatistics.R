# The Hotelling criterion call of BM_HotellingCall_OLS (ModelStatisticsBench.cpp)
# written in R, for the comparison of times: the Klein-shaped model of
# EstimateStudy.R, standard normal noise, m = 100 observations simulated per
# call (exogenous values drawn anew), the reduced form fitted by least squares
# (crossprod and solve, what lm and predict compute without their model
# frames) on the first 99, row 100 forecast, and
#   F = d'(c S)^-1 d (n - K - G + 1) / ((n - K) G),
# S the residual covariance, c = 1 + x'(X1'X1)^-1 x.
#   Rscript bench/ModelStatistics.R
# prints the CPU seconds per call.

N <- 2000
m <- 100
n <- m - 1
set.seed(100)
simulate_x <- function() {
  cbind(1, runif(m, 2, 14), runif(m, 3, 12), runif(m, 2, 9), (1:m) - 11, runif(m, 180, 220), 0, 0)
}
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
Bi <- solve(B)
BiG <- Bi %*% G
K <- 8; Gn <- 6
values <- numeric(N)
cpu <- system.time({
  for (r in 1:N) {
    X <- simulate_x()
    U <- matrix(rnorm(m * 6), m, 6)
    Y <- matrix(0, m, 6)
    for (t in 1:m) {
      if (t > 1) { X[t, 7] <- Y[t - 1, 4]; X[t, 8] <- Y[t - 1, 6] }
      Y[t, ] <- BiG %*% X[t, ] + Bi %*% U[t, ]
    }
    X1 <- X[1:n, ]
    XX <- crossprod(X1)
    Pi <- solve(XX, crossprod(X1, Y[1:n, ]))
    x <- X[m, ]
    yhat <- drop(x %*% Pi)
    S <- crossprod(Y[1:n, ] - X1 %*% Pi) / (n - K)
    cc <- 1 + drop(x %*% solve(XX, x))
    e <- drop(yhat) - Y[m, ]
    values[r] <- drop(e %*% solve(cc * S, e)) * (n - K - Gn + 1) / ((n - K) * Gn)
  }
})
cpu_s <- cpu[["user.self"]] + cpu[["sys.self"]]
cat(sprintf("R: %d calls, CPU %.2f s, %.3f ms per call; mean statistic %.3f\n", N, cpu_s, 1000 * cpu_s / N, mean(values)))
