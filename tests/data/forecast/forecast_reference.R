# Reference values of the reduced-form and forecast tests, computed apart from
# the C++ code. Run from this folder with R 4.2: Rscript forecast_reference.R
#
# 1. Klein's unrestricted reduced form (tests/data/klein): coef(lm(cbind(y1,
#    ..., y6) ~ 0 + X)), X the eight predetermined columns in the model's order.
# 2. Prediction intervals of one equation y = 2 + 0.5 t + u (n = 10), R's
#    predict(lm(y ~ 0 + X), newdata, interval = "prediction", level = 1 - a)
#    at t = 11, 12 for a = 0.1 and 0.01.
# 3. The AR(2) with trend of tests/data/ar/simulated: lm's coefficients,
#    printed for the numpy recursion of forecast_reference.py.

read_dat <- function(path) {
  lines <- readLines(path)
  n <- as.integer(strsplit(lines[2], " ")[[1]][2])
  as.numeric(lines[3:(n + 2)])
}
klein <- function(name) read_dat(file.path("..", "klein", paste0(name, ".dat")))
Y <- sapply(1:6, function(j) klein(sprintf("y[%d](t)", j)))
X <- cbind(sapply(1:6, function(j) klein(sprintf("z[%d](t)", j))), klein("y[4](t-1)"), klein("y[6](t-1)"))
Pi <- t(coef(lm(Y ~ 0 + X)))
cat("Klein Pi (rows equations, columns predetermined):\n")
for (i in 1:6) { cat(sprintf("%.17g", Pi[i, ]), sep = ", "); cat(",\n") }

u1 <- c(0.3, -1.2, 0.8, 1.5, -0.4, 0.9, -0.7, 2.1, 0.2, -1.1)
t <- 1:10
y <- 2 + 0.5 * t + u1
Z <- cbind(1, t)
fit <- lm(y ~ 0 + Z)
new <- data.frame(x = 1:2)
new$Z <- cbind(c(1, 1), c(11, 12))
for (a in c(0.1, 0.01)) {
  p <- predict(fit, newdata = new, interval = "prediction", level = 1 - a)
  cat(sprintf("a = %g, q = qf(1 - a, 1, 8) = %.17g\n", a, qf(1 - a, 1, 8)))
  for (r in 1:2) cat(sprintf("%.17g", p[r, ]), "\n")
}

ar <- function(name) read_dat(file.path("..", "ar", "simulated", paste0(name, ".dat")))
ya <- ar("y[1](t)")
fit <- lm(ya ~ 0 + ar("z[1](t)") + ar("y[1](t-1)") + ar("y[1](t-2)"))
cat("AR(2) coefficients:", sprintf("%.17g", coef(fit)), "\n")
cat("last two values:", sprintf("%.17g", tail(ya, 2)), "\n")
