# Hotelling's statistic of one equation without lags, for HotellingStatTest.cpp:
# y = 2 z1 + 0.5 z2 - z3 + u, z1 = 1, z2 = 3 sin(t), z3 = cos(0.7 t) + 0.1 t,
# u_t = ((7919 t) mod 101) / 50 - 1. The reduced form is fitted on rows
# 1 .. n and row n + tau is forecast; with G = 1 the statistic is
# ((y* - yhat) / sqrt(se.fit^2 + sigma^2))^2. Run: Rscript hotelling_reference.R
for (tau in c(1, 3)) {
  n <- 30
  t <- 1:(n + tau)
  X <- cbind(z1 = 1, z2 = 3 * sin(t), z3 = cos(0.7 * t) + 0.1 * t)
  u <- ((7919 * t) %% 101) / 50 - 1
  y <- drop(X %*% c(2, 0.5, -1)) + u
  fit <- lm(y ~ 0 + z1 + z2 + z3, data = data.frame(y = y, X)[1:n, ])
  p <- predict(fit, newdata = data.frame(X)[n + tau, , drop = FALSE], se.fit = TRUE)
  T2 <- ((y[n + tau] - p$fit) / sqrt(p$se.fit^2 + p$residual.scale^2))^2
  cat(sprintf("tau %d: %.17g\n", tau, T2))
}
