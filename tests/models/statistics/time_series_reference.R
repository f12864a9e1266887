# References of TimeSeriesCriteriaTest.cpp (R 4.2; lmtest and urca are not
# installed here, so the regressions are lm's):
#  - Abbe-Linnik q = sum(diff(y)^2) / (2 sum((y - mean(y))^2)) on LakeHuron
#    and on the formula series w (Durbin-Watson of y ~ 1, halved);
#  - Dickey-Fuller with a = 1: DF1 = n (b - 1), t = (b - 1) / se(b) from
#    summary(lm(y ~ 0 + ylag)) with ylag = c(0, y[-n]), and with a trend
#    from lm(y ~ 0 + z + ylag), z = t / 10;
#  - Foster-Stuart records by cummax / cummin.
# Run: Rscript time_series_reference.R
noise <- function(t, a, m, d) ((a * t) %% m) / d - 1
t <- 1:40
w <- sin(1.3 * t) + 0.05 * t + noise(t, 7919, 101, 50)
q <- function(y) sum(diff(y)^2) / (2 * sum((y - mean(y))^2))
cat(sprintf("q LakeHuron %.17g, q w %.17g\n", q(as.numeric(LakeHuron)), q(w)))

t <- 1:60
y <- cumsum(noise(t, 7919, 101, 50))
ylag <- c(0, y[-60])
fit <- summary(lm(y ~ 0 + ylag))$coefficients
cat(sprintf("no trend: DF1 %.17g, t %.17g\n", 60 * (fit[1, 1] - 1), (fit[1, 1] - 1) / fit[1, 2]))
z <- t / 10
fit <- summary(lm(y ~ 0 + z + ylag))$coefficients
cat(sprintf("trend: DF1 %.17g, t %.17g, trend t %.17g\n", 60 * (fit[2, 1] - 1), (fit[2, 1] - 1) / fit[2, 2],
            fit[1, 1] / fit[1, 2]))

records <- function(y) {
  up <- sum(y[-1] > cummax(y)[-length(y)]); low <- sum(y[-1] < cummin(y)[-length(y)])
  c(d = up - low, s = up + low)
}
cat("records LakeHuron", records(as.numeric(LakeHuron)), "; w", records(w), "; y", records(y), "\n")
