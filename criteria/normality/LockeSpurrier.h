#pragma once
// Locke and Spurrier's U-statistics of asymmetry over all triples
// x(a) ≤ x(b) ≤ x(c) of the ordered sample, averaged over the C(n, 3) triples:
//   T1 = mean of (x(a) - 2·x(b) + x(c)) / s,
//   T2 = mean of ((x(c) - x(b))² - (x(b) - x(a))²) / s²,
// and their variances under normality V1, V2. s is the weighted standard
// deviation with divisor volume - 1, so both take records of weight 1.
//
// No triple is formed: T1 weighs each x(i) by the triples in which it is the
// largest, minus twice those where it is the middle, plus those where it is
// the smallest (O(n)); T2 sums over the pairs, each weighted by the triples
// where it is the upper pair less those where it is the lower one (O(n²)).
//
// T2 is divided by s², not s: so it is free of the unit of measurement as T1
// is, and a table keyed by n can decide it.

class Sample;

// kStatisticNotComputed below three records or without a spread.
double LockeSpurrierT1(Sample* sample);
double LockeSpurrierT2(Sample* sample);

// 6·(0.08908077·(n - 3)(n - 4) + 0.69714633·(n - 3) + 1.03803994)/N3 and
// 6·(0.74412·(n - 3)(n - 4) + 5.32251·(n - 3) + 7.03804)/N3,
// N3 = n(n - 1)(n - 2).
double LockeSpurrierV1(int n);
double LockeSpurrierV2(int n);
