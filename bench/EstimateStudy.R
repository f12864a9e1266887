# The study of BM_KleinStudy2SLS (EstimateStudyBench.cpp) written in R, for
# the comparison of CPU times: Klein's Model I with its identities as
# equations 4 to 6, Klein's 2SLS estimates and the identities' coefficients as
# the truth, standard normal noise, N = 2000 samples of n = 100, each
# simulated, estimated by 2SLS (both stages least squares by crossprod and
# solve, the arithmetic lm does without its model frames and summaries), and
# both reduced forms (least squares of Y on X, and B^-1 Gamma of the
# estimates); every estimate written as a sample file at the end.
#   Rscript bench/EstimateStudy.R
# prints the CPU seconds (user + system) of the whole study.

N <- 2000
n <- 100
set.seed(100)
out <- file.path(tempdir(), "klein_study")
dir.create(out, showWarnings = FALSE)

# Columns of X: z1 constant, z2 .. z4 and z6 ranges, z5 trend t - 11,
# lagged y4 and y6 (filled during the simulation).
simulate_x <- function() {
  cbind(1, runif(n, 2, 14), runif(n, 3, 12), runif(n, 2, 9), (1:n) - 11, runif(n, 180, 220), 0, 0)
}
# (equation, other endogenous, predetermined columns)
layout <- list(list(1, c(4, 5), c(1, 7)), list(2, 4, c(1, 6, 7)), list(3, 6, c(1, 5, 8)),
               list(4, c(3, 6), 3), list(5, 3, 4), list(6, c(1, 2), 2))
truth <- c(-0.017302211799701747, -0.81018269759925565, 16.554755765387533, 0.21623404048501188,
           -0.15022182389851618, 20.278208939399452, -0.15778763654556854, 0.6159435773401265,
           -0.43885906513717499, 1.5002968860277661, 0.13039568720374461, 0.1466738215015288,
           1, -1, -1, -1, 1, -1, -1, 1)
coefficients <- function(values) {
  B <- diag(6); G <- matrix(0, 6, 8); k <- 1
  for (eq in layout) {
    for (j in eq[[2]]) { B[eq[[1]], j] <- values[k]; k <- k + 1 }
    for (c in eq[[3]]) { G[eq[[1]], c] <- values[k]; k <- k + 1 }
  }
  list(B = B, G = G)
}
# Least-squares coefficients of the columns of Y on those of X.
ols <- function(Y, X) solve(crossprod(X), crossprod(X, Y))
true <- coefficients(truth)
Bi <- solve(true$B)
BiG <- Bi %*% true$G

P <- length(truth)
estimates <- matrix(0, N, P)
pi_ols <- matrix(0, N, 48)
pi_2sls <- matrix(0, N, 48)

cpu <- system.time({
  X <- simulate_x()
  for (r in 1:N) {
    U <- matrix(rnorm(n * 6), n, 6)
    Y <- matrix(0, n, 6)
    for (t in 1:n) {
      if (t > 1) { X[t, 7] <- Y[t - 1, 4]; X[t, 8] <- Y[t - 1, 6] }
      Y[t, ] <- BiG %*% X[t, ] + Bi %*% U[t, ]
    }
    values <- numeric(0)
    for (eq in layout) {
      Z <- -Y[, eq[[2]], drop = FALSE]
      Zhat <- X %*% ols(Z, X)
      Xi <- X[, eq[[3]], drop = FALSE]
      values <- c(values, ols(Y[, eq[[1]]], cbind(Zhat, Xi)))
    }
    estimates[r, ] <- values
    pi_ols[r, ] <- as.vector(t(ols(Y, X)))
    e <- coefficients(values)
    pi_2sls[r, ] <- as.vector(t(solve(e$B, e$G)))
  }
  for (p in 1:P) writeLines(c(paste0("p", p), paste("0", N), sprintf("%.16f", estimates[, p])),
                            file.path(out, paste0("p", p, ".dat")))
  for (j in 1:48) {
    writeLines(c("pi", paste("0", N), sprintf("%.16f", pi_ols[, j])), file.path(out, paste0("pi_reduce", j, ".dat")))
    writeLines(c("pi", paste("0", N), sprintf("%.16f", pi_2sls[, j])), file.path(out, paste0("pi2SLS", j, ".dat")))
  }
})
cat(sprintf("R study: user %.2f s, system %.2f s, CPU %.2f s, elapsed %.2f s\n",
            cpu[["user.self"]], cpu[["sys.self"]], cpu[["user.self"]] + cpu[["sys.self"]], cpu[["elapsed"]]))
cat("mean of the 2SLS estimates:", sprintf("%.3f", colMeans(estimates)), "\n")
unlink(out, recursive = TRUE)
