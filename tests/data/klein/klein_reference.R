# Least squares and two-stage least squares of Klein's three behavioural
# equations in base R (lm), a reference beside klein_reference.py. Run from
# this folder: Rscript klein_reference.R
# 2SLS by its two stages: lm of the included endogenous regressors on all
# predetermined variables, then lm of the equation on their fitted values and
# its included predetermined variables. Printed in the model's parameter
# order, the endogenous coefficients negated.
v <- function(name) { l <- readLines(paste0(name, ".dat")); as.numeric(l[-(1:2)]) }
C <- v("y[1](t)"); I <- v("y[2](t)"); Wp <- v("y[3](t)"); P <- v("y[4](t)"); W <- v("y[5](t)"); X <- v("y[6](t)")
G <- v("z[2](t)"); Tx <- v("z[3](t)"); Wg <- v("z[4](t)"); A <- v("z[5](t)"); K1 <- v("z[6](t)")
P1 <- v("y[4](t-1)"); X1 <- v("y[6](t-1)")
f <- fitted(lm(cbind(P, W, X) ~ G + Tx + Wg + A + K1 + P1 + X1))
show <- function(label, b, m) cat(label, sprintf("%.17g", c(-b[2:(m + 1)], b[1], b[-(1:(m + 1))])), "\n")
show("eq 1 OLS ", coef(lm(C ~ P + W + P1)), 2)
show("eq 2 OLS ", coef(lm(I ~ P + K1 + P1)), 1)
show("eq 3 OLS ", coef(lm(Wp ~ X + A + X1)), 1)
show("eq 1 2SLS", coef(lm(C ~ f[, "P"] + f[, "W"] + P1)), 2)
show("eq 2 2SLS", coef(lm(I ~ f[, "P"] + K1 + P1)), 1)
show("eq 3 2SLS", coef(lm(Wp ~ f[, "X"] + A + X1)), 1)
