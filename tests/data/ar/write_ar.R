# Writes two series for the autoregression y(t) = c z(t) + a1 y(t-1) + a2 y(t-2)
# + e(t) as the equations workbench reads a time-series model of order 2 with a
# trend: one sample text file per variable, the lags 0 before the start of
# the series (the model's convention). Run once from this folder:
#   Rscript write_ar.R
# and it prints R's least-squares fit of each, lm(y ~ 0 + z + lag1 + lag2).
#
# lakehuron/: R's LakeHuron levels 1875-1972 (feet), trend the constant "1".
# simulated/: 40 values of y(t) = 0.5 (1 + 0.1 t) + 0.6 y(t-1) - 0.3 y(t-2)
# + e(t), e standard normal under set.seed(20261216), printed to 6 decimals,
# trend "1+0.1*t".

write_series <- function(folder, y, z) {
  dir.create(folder, showWarnings = FALSE)
  n <- length(y)
  series <- list("y[1](t)" = y, "y[1](t-1)" = c(0, y[-n]), "y[1](t-2)" = c(0, 0, y[-c(n - 1, n)]),
                 "z[1](t)" = z)
  for (name in names(series)) {
    con <- file(file.path(folder, paste0(name, ".dat")), "wb")
    writeLines(c(name, paste("0", n), sprintf("%.16f", series[[name]])), con, sep = "\n")
    close(con)
  }
  fit <- lm(y ~ 0 + z + series[["y[1](t-1)"]] + series[["y[1](t-2)"]])
  cat(folder, sprintf("%.17g", coef(fit)), "\n")
}

write_series("lakehuron", as.numeric(LakeHuron), rep(1, length(LakeHuron)))

set.seed(20261216)
n <- 40
trend <- 1 + 0.1 * (1:n)
e <- rnorm(n)
y <- numeric(n)
for (t in 1:n) {
  y[t] <- 0.5 * trend[t] + e[t] + (if (t > 1) 0.6 * y[t - 1] else 0) + (if (t > 2) -0.3 * y[t - 2] else 0)
}
y <- round(y, 6)
write_series("simulated", y, trend)
