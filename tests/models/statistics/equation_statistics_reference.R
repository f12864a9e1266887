# References of EquationStatisticsTest.cpp on Klein's equations 1 to 3
# (tests/data/klein), written apart from the C++ (R 4.2; AER is not installed
# here, so 2SLS and Sargan's statistic are worked by hand):
#   r = y_i - Y_i b (b in the usual sign), D = deviance(lm(r ~ 0 + Xi)),
#   Z = resid(lm(Xe ~ 0 + Xi)), P = fitted(lm(Yi ~ 0 + Z)),
#   q = sum(fitted(lm(r ~ 0 + P))^2), LM = n q / D,
#   GMM = q (n - k - m + 1) / ((D - q)(m - 1)),
#   LR = n (log(lambda(0)) - log(lambda(b2sls))), lambda(b) = deviance on Xi / deviance on X;
#   GMM and LM at b = 0, at the 2SLS estimate and at half of it;
#   t of least squares: summary(lm(y ~ 0 + Yi + Xi)); t of 2SLS: b / sqrt(diag((Zhat'Zhat)^-1) e'e / (n - q));
#   Sargan S = n sum(fitted(lm(u ~ 0 + X))^2) / sum(u^2), u the 2SLS residuals.
# Run: Rscript equation_statistics_reference.R
dir <- "../../data/klein"
col <- function(name) as.numeric(readLines(file.path(dir, paste0(name, ".dat")))[-(1:2)])
y <- sapply(1:6, function(j) col(sprintf("y[%d](t)", j)))
X <- cbind(sapply(1:6, function(j) col(sprintf("z[%d](t)", j))), col("y[4](t-1)"), col("y[6](t-1)"))
n <- nrow(X); K <- ncol(X)
eqs <- list(list(1, c(4, 5), c(1, 7)), list(2, 4, c(1, 6, 7)), list(3, 6, c(1, 5, 8)))
for (e in eqs) {
  yi <- y[, e[[1]]]; Yi <- y[, e[[2]], drop = FALSE]; Xi <- X[, e[[3]], drop = FALSE]
  Xe <- X[, -e[[3]], drop = FALSE]
  k <- ncol(Xi); m <- ncol(Yi) + 1
  Zr <- resid(lm(Xe ~ 0 + Xi)); P <- fitted(lm(Yi ~ 0 + Zr))
  gmm_lm <- function(b) {
    r <- yi - drop(Yi %*% b)
    D <- deviance(lm(r ~ 0 + Xi)); q <- sum(fitted(lm(r ~ 0 + P))^2)
    c(LM = n * q / D, GMM = q * (n - k - m + 1) / ((D - q) * (m - 1)))
  }
  lambda <- function(b) { r <- yi - drop(Yi %*% b); deviance(lm(r ~ 0 + Xi)) / deviance(lm(r ~ 0 + X)) }
  Z <- cbind(Yi, Xi)
  Zhat <- fitted(lm(Z ~ 0 + X))
  b2 <- drop(solve(crossprod(Zhat), crossprod(Zhat, yi)))
  u <- yi - drop(Z %*% b2)
  t2 <- b2 / sqrt(diag(solve(crossprod(Zhat))) * sum(u^2) / (n - ncol(Z)))
  tols <- summary(lm(yi ~ 0 + Z))$coefficients[, 3]
  S <- n * sum(fitted(lm(u ~ 0 + X))^2) / sum(u^2)
  bY <- b2[seq_len(ncol(Yi))]
  cat(sprintf("equation %d\n", e[[1]]))
  cat(sprintf("  at 0: LM %.17g GMM %.17g\n", gmm_lm(0 * bY)[1], gmm_lm(0 * bY)[2]))
  cat(sprintf("  at 2SLS: LM %.17g GMM %.17g\n", gmm_lm(bY)[1], gmm_lm(bY)[2]))
  cat(sprintf("  at 2SLS / 2: LM %.17g GMM %.17g\n", gmm_lm(bY / 2)[1], gmm_lm(bY / 2)[2]))
  cat(sprintf("  LR 2SLS vs 0: %.17g\n", n * (log(lambda(0 * bY)) - log(lambda(bY)))))
  cat("  t OLS:", sprintf("%.17g", tols), "\n")
  cat("  t 2SLS:", sprintf("%.17g", t2), "\n")
  cat(sprintf("  Sargan %.17g, S/(1-S/n) %.17g\n", S, S / (1 - S / n)))
}
