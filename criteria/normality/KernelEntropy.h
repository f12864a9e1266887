#pragma once
// Zamanzade and Arghami's entropy estimates: each m-spacing of the order
// statistics, d_k = x(min(k + m, n)) - x(max(k - m, 1)), is divided by the
// mass A_k that a Gaussian kernel density estimate of the same sample puts on
// it (trapezoids between neighbouring order statistics), and the result is
// the scale-free ratio exp(H)/s, H a mean of ln(d_k/A_k) and s the standard
// deviation with divisor n. The kernel estimate has bandwidth
// h = 1.06·s·n^(-1/5) and sums over all n records.
//
// A zero spacing gives 0 (rejected in the left tail: tied samples are
// rejected); a sample without records kStatisticNotComputed. The estimate
// takes O(n²) kernel values, each pair once.

class Sample;

// H = (1/n)·Σ ln(d_k/A_k).
double ZamanzadeArghamiTZ1Estimate(Sample& sample, int m);

// H weighted by the window widths: w_k = m + k - 1 at the left end, 2m in
// the middle, n - k + m at the right end (the last rule winning where the
// ends overlap, n < 2m).
double ZamanzadeArghamiTZ2Estimate(Sample& sample, int m);
