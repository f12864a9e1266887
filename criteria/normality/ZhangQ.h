#pragma once
// Zhang's Q, shared by Q and its mirrored form Qx: the logarithm of the
// ratio of two linear scale estimates q1 = Σ a_i x(i), q2 = Σ b_i x(i), with
// weights a and b from the Blom scores.

class Sample;

// Q of the sample, or with mirrored = true of y(i) = -x(n + 1 - i).
// kStatisticNotComputed below 8 records (the weights b reach four scores
// away), for equal values and where q1/q2 is not positive.
double ZhangQ(const Sample* sample, bool mirrored);
