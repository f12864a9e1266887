#pragma once
// A law fitted to simulated statistics, to stand as the limiting law of a
// goodness-of-fit statistic under a composite hypothesis: a shifted and
// scaled Johnson SB law, third-kind beta law or gamma law, each fitted by
// the smallest Anderson-Darling distance (Nelder-Mead from moment starting
// values, restarted until a pass gains little; supports reaching further
// beyond the values, and an SB law of ln(x - c), when the first fits are
// poor), the closest kept. A fit
// to 20000 statistics typically reaches A2 below 1, that is as close as a
// sample of the fitted law itself.

#include <functional>
#include <string>
#include <vector>

class Distribution;

namespace tables {

struct LawFit {
    std::string text;
    // The Anderson-Darling distance A2 and the Kolmogorov distance D of the
    // fitted law from the statistics.
    double andersonDarling = 0;
    double kolmogorov = 0;
};

// A2 of values sorted ascending from the law; +infinity when a value lies
// where the law gives it probability 0 or 1.
double AndersonDarlingDistance(const std::vector<double>& sorted, const Distribution& law);
double KolmogorovDistance(const std::vector<double>& sorted, const Distribution& law);
// The minimum of f from start, simplex steps of the given sizes; the point
// found replaces start and the value at it is returned.
double NelderMead(const std::function<double(const std::vector<double>&)>& f, std::vector<double>& start,
                  const std::vector<double>& steps, int evaluations);

// False when no candidate law fits at all (fewer than 100 values, or
// values all equal).
bool FitStatisticLaw(const std::vector<double>& sorted, LawFit& fit);

}  // namespace tables
