# Reference values for Weisberg and Bingham's W'' (tests/criteria/normality):
# nortest::sf.test, which weighs the ordered sample with the scores
# qnorm(ppoints(n, a = 3/8)) = qnorm((i - 3/8)/(n + 1/4)). Not used by the build.
#
# Run: Rscript scripts/normality_scores_references.R
library(nortest)
options(digits = 17)
A <- c(8.5, 11.229, 5.498, 9.387, 10.54, 9.727, 11.404, 11.59, 8.449, 12.082, 9.678, 10.103, 7.263, 11.612, 13.216)
B <- c(1.982, 0.497, 7.539, 1.329, 2.321, 17.584, 5.224, 3.919, 2.699, 6.345, 6.649, 3.458, 1.487, 2.608,
       3.909, 0.959, 6.465, 6.771, 1.837, 4.212, 3.084, 2.735, 6.971, 1.228, 5.259, 1.493, 5.309, 6.965,
       2.95, 3, 9.345, 1.346, 2.646, 1.841, 10.47, 4.019, 1.914, 3.686, 1.964, 4.702)
frac_sum <- function(count) {
  i <- seq_len(count)
  s <- 0
  for (c in c(0.6180339887498949, 1.4142135623730951, 1.7320508075688772)) s <- s + (i * c - floor(i * c))
  s
}
for (x in list(A, B, frac_sum(100), frac_sum(4000))) print(unname(sf.test(x)$statistic))
