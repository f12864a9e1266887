# The Anderson-Rubin F of Klein's equations (tests/data/klein), for
# AndersonRubinStatTest.cpp: r = y_i - Y_i b with b the coefficients of the
# other included endogenous variables in the usual sign, the F of
# anova(lm(r ~ 0 + Xi), lm(r ~ 0 + X)), at b = 0 and at the 2SLS estimate
# (its two stages by lm). Run: Rscript anderson_rubin_reference.R
dir <- "../../data/klein"
col <- function(name) as.numeric(readLines(file.path(dir, paste0(name, ".dat")))[-(1:2)])
y <- sapply(1:6, function(j) col(sprintf("y[%d](t)", j)))
X <- cbind(sapply(1:6, function(j) col(sprintf("z[%d](t)", j))), col("y[4](t-1)"), col("y[6](t-1)"))
# Equation: own variable, other endogenous variables, included X columns.
eqs <- list(list(1, c(4, 5), c(1, 7)), list(2, 4, c(1, 6, 7)), list(3, 6, c(1, 5, 8)), list(4, integer(0), integer(0)))
for (e in eqs) {
  yi <- y[, e[[1]]]; Yi <- y[, e[[2]], drop = FALSE]; Xi <- X[, e[[3]], drop = FALSE]
  ar <- function(b) {
    r <- if (length(b)) yi - drop(Yi %*% b) else yi
    small <- if (ncol(Xi)) lm(r ~ 0 + Xi) else lm(r ~ 0)
    anova(small, lm(r ~ 0 + X))$F[2]
  }
  at0 <- ar(rep(0, ncol(Yi)))
  if (ncol(Yi)) {
    fitted <- fitted(lm(Yi ~ 0 + X))
    b <- coef(lm(yi ~ 0 + fitted + Xi))[seq_len(ncol(Yi))]
    cat(sprintf("equation %d: at 0 %.17g, at 2SLS %.17g\n", e[[1]], at0, ar(b)))
  } else {
    cat(sprintf("equation %d: %.17g\n", e[[1]], at0))
  }
}
