# Writes Klein's Model I as the equations workbench reads it: one sample text
# file per variable (a title line, "0 21", the years 1921 .. 1941 one a line)
# and the model file klein.mdl. Run once from this folder:
#   Rscript write_klein.R
#
# The data are Klein's (1950) annual series for the United States, 1920-1941,
# as tabulated in the textbooks and in R systemfit's KleinI (consump,
# corpProf, privWage, invest, capitalLag, gnp, govWage, govExp, taxes); 1920
# serves only as the lag of 1921. The accounting identities gnp = consump +
# invest + govExp, corpProf = gnp - taxes - privWage and capital(t) =
# capitalLag(t) + invest(t) = capitalLag(t + 1) hold in every year, which the
# script checks before writing anything.

klein <- data.frame(
  year       = 1920:1941,
  consump    = c(39.8, 41.9, 45.0, 49.2, 50.6, 52.6, 55.1, 56.2, 57.3, 57.8, 55.0,
                 50.9, 45.6, 46.5, 48.7, 51.3, 57.7, 58.7, 57.5, 61.6, 65.0, 69.7),
  corpProf   = c(12.7, 12.4, 16.9, 18.4, 19.4, 20.1, 19.6, 19.8, 21.1, 21.7, 15.6,
                 11.4, 7.0, 11.2, 12.3, 14.0, 17.6, 17.3, 15.3, 19.0, 21.1, 23.5),
  privWage   = c(28.8, 25.5, 29.3, 34.1, 33.9, 35.4, 37.4, 37.9, 39.2, 41.3, 37.9,
                 34.5, 29.0, 28.5, 30.6, 33.2, 36.8, 41.0, 38.2, 41.6, 45.0, 53.3),
  invest     = c(2.7, -0.2, 1.9, 5.2, 3.0, 5.1, 5.6, 4.2, 3.0, 5.1, 1.0,
                 -3.4, -6.2, -5.1, -3.0, -1.3, 2.1, 2.0, -1.9, 1.3, 3.3, 4.9),
  capitalLag = c(180.1, 182.8, 182.6, 184.5, 189.7, 192.7, 197.8, 203.4, 207.6, 210.6, 215.7,
                 216.7, 213.3, 207.1, 202.0, 199.0, 197.7, 199.8, 201.8, 199.9, 201.2, 204.5),
  gnp        = c(44.9, 45.6, 50.1, 57.2, 57.1, 61.0, 64.0, 64.4, 64.5, 67.0, 61.2,
                 53.4, 44.3, 45.1, 49.7, 54.4, 62.7, 65.0, 60.9, 69.5, 75.7, 88.4),
  govWage    = c(2.2, 2.7, 2.9, 2.9, 3.1, 3.2, 3.3, 3.6, 3.7, 4.0, 4.2,
                 4.8, 5.3, 5.6, 6.0, 6.1, 7.4, 6.7, 7.7, 7.8, 8.0, 8.5),
  govExp     = c(2.4, 3.9, 3.2, 2.8, 3.5, 3.3, 3.3, 4.0, 4.2, 4.1, 5.2,
                 5.9, 4.9, 3.7, 4.0, 4.4, 2.9, 4.3, 5.3, 6.6, 7.4, 13.8),
  taxes      = c(3.4, 7.7, 3.9, 4.7, 3.8, 5.5, 7.0, 6.7, 4.2, 4.0, 7.7,
                 7.5, 8.3, 5.4, 6.8, 7.2, 8.3, 6.7, 7.4, 8.9, 9.6, 11.6))

near <- function(a, b) all(abs(a - b) < 0.051)
stopifnot(near(klein$gnp, klein$consump + klein$invest + klein$govExp),
          near(klein$corpProf, klein$gnp - klein$taxes - klein$privWage),
          near(klein$capitalLag[-1], klein$capitalLag[-22] + klein$invest[-22]))

rows <- 2:22
lag1 <- function(x) x[rows - 1]
# Variables in the model's list order: y[1] .. y[6], z[1] .. z[6], then the
# lags y[4](t-1) and y[6](t-1).
series <- list(
  "y[1](t)"   = klein$consump[rows],
  "y[2](t)"   = klein$invest[rows],
  "y[3](t)"   = klein$privWage[rows],
  "y[4](t)"   = klein$corpProf[rows],
  "y[5](t)"   = klein$privWage[rows] + klein$govWage[rows],
  "y[6](t)"   = klein$gnp[rows],
  "z[1](t)"   = rep(1, 21),
  "z[2](t)"   = klein$govExp[rows],
  "z[3](t)"   = klein$taxes[rows],
  "z[4](t)"   = klein$govWage[rows],
  "z[5](t)"   = klein$year[rows] - 1931,
  "z[6](t)"   = klein$capitalLag[rows],
  "y[4](t-1)" = lag1(klein$corpProf),
  "y[6](t-1)" = lag1(klein$gnp))

for (name in names(series)) {
  con <- file(paste0(name, ".dat"), "wb")
  writeLines(c(name, paste("0", length(series[[name]])), sprintf("%.16f", series[[name]])), con, sep = "\n")
  close(con)
}

# The model file: name, variables, inclusion table.
con <- file("klein.mdl", "wb")
int <- function(x) writeBin(as.integer(x), con, size = 4, endian = "little")
dbl <- function(x) writeBin(as.double(x), con, size = 8, endian = "little")
text <- function(s) { int(nchar(s, type = "bytes")); writeBin(charToRaw(s), con) }
range <- function(lo, hi) { int(2); writeBin(as.raw(1), con); dbl(lo); dbl(hi) }
formula <- function(s) { int(2); writeBin(as.raw(0), con); text(s) }
text("KleinI")
int(14)
for (j in 1:6) int(1)
formula("1")
range(2, 14)
range(3, 12)
range(2, 9)
formula("t-11")
range(180, 220)
int(3); int(4); int(1)
int(3); int(6); int(1)
# Consumption on profits, total wages, the constant and lagged profits;
# investment on profits, the constant, lagged capital and lagged profits;
# private wages on output, the constant, the trend and lagged output.
# Profits, total wages and output include only their own variable.
table <- matrix(0L, 6, 14)
table[cbind(1:6, 1:6)] <- 1L
table[1, c(4, 5, 7, 13)] <- 1L
table[2, c(4, 7, 12, 13)] <- 1L
table[3, c(6, 7, 11, 14)] <- 1L
writeBin(as.raw(t(table)), con)
close(con)
