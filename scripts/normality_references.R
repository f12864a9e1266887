# Reference values of R for tests/criteria/normality: shapiro.test on the
# prefixes of sample B and on the frac sums. Run: Rscript scripts/normality_references.R
B <- c(1.982, 0.497, 7.539, 1.329, 2.321, 17.584, 5.224, 3.919, 2.699, 6.345, 6.649, 3.458, 1.487, 2.608, 3.909, 0.959, 6.465, 6.771, 1.837, 4.212, 3.084, 2.735, 6.971, 1.228, 5.259, 1.493, 5.309, 6.965, 2.95, 3, 9.345, 1.346, 2.646, 1.841, 10.47, 4.019, 1.914, 3.686, 1.964, 4.702)
i <- 1:2000
fr <- function(v) v - floor(v)
C <- fr(i * 0.6180339887498949) + fr(i * 1.4142135623730951) + fr(i * 1.7320508075688772)
options(digits=17)
for (n in c(4,5,6,11,12,40)) { r <- shapiro.test(B[1:n]); cat(n, sprintf("%.17g %.17g %.17g", r$statistic, r$p.value, qnorm(r$p.value, lower.tail=FALSE)), "\n") }
for (n in c(100,2000)) { r <- shapiro.test(C[1:n]); cat(n, sprintf("%.17g %.17g %.17g", r$statistic, r$p.value, qnorm(r$p.value, lower.tail=FALSE)), "\n") }
