#pragma once
// The limiting laws of the tests of homogeneity of laws, each a new object
// owned by the caller, every parameter fixed.

#include <span>

#include "criteria/homogeneity/FittedLawRows.h"

class Distribution;

// The Kolmogorov law as the Smirnov tests give it: a shift by 0 around a
// scale by 1 around D99.
Distribution* NewKolmogorovLaw();

// shift + scale * X for the row of k samples, X of the beta law of the third
// kind (D22) or the Johnson SB law (DJ_Sb); null when the table has no row
// for k.
Distribution* NewFittedBetaThirdKindLaw(std::span<const FittedLawRow> rows, int k);
Distribution* NewFittedJohnsonSbLaw(std::span<const FittedLawRow> rows, int k);
