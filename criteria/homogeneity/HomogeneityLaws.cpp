/*
 * Builds each limiting law as a shift around a scale around a base law; the fitted builders first
 * look up the row for k and pass its numbers down.
 */
#include "criteria/homogeneity/HomogeneityLaws.h"

#include "distributions/D22BetaThirdKind.h"
#include "distributions/D99Kolmogorov.h"
#include "distributions/DJ_Sb.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

namespace {

const FittedLawRow* RowFor(std::span<const FittedLawRow> rows, int k) {
    // The rows need no particular order; if k occurred twice, the first match would win.
    for (const FittedLawRow& row : rows)
        if (row.k == k) return &row;
    return nullptr;
}

}  // namespace

Distribution* NewKolmogorovLaw() { return new DShift(new DScale(new D99, 1.0, 0), 0.0, 0); }

Distribution* NewFittedBetaThirdKindLaw(std::span<const FittedLawRow> rows, int k) {
    const FittedLawRow* row = RowFor(rows, k);
    // Tested before anything is allocated, so the null return leaves nothing to free.
    if (row == nullptr) return nullptr;
    Distribution* inner = new D22(row->shape[0], 0, row->shape[1], 0, row->shape[2], 0);
    return new DShift(new DScale(inner, row->scale, 0), row->shift, 0);
}

Distribution* NewFittedJohnsonSbLaw(std::span<const FittedLawRow> rows, int k) {
    const FittedLawRow* row = RowFor(rows, k);
    if (row == nullptr) return nullptr;
    Distribution* inner = new DJ_Sb(row->shape[0], 0, row->shape[1], 0);
    return new DShift(new DScale(inner, row->scale, 0), row->shift, 0);
}
