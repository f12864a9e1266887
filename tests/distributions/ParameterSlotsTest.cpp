// The parameter accessors of the laws that keep their parameters in members
// of their own: value, kind, flag, bounds and validity per index, what a
// set value leaves, and where an index past the range reaches. The expected
// answers are those of the accessors each law wrote out by hand before the
// base answered them from the law's declared parameters.

#include "distributions/D14Weibull.h"
#include "distributions/D18Nakagami.h"
#include "distributions/D20BetaFirstKind.h"
#include "distributions/D22BetaThirdKind.h"
#include "distributions/D26ExponentialPower.h"
#include "distributions/D27HDistribution.h"
#include "distributions/D28GeneralizedGamma.h"
#include "distributions/D32InverseGaussian.h"
#include "distributions/D50GeneralizedWeibull.h"
#include "distributions/D51Geometric.h"
#include "distributions/D52Binomial.h"
#include "distributions/D53Logarithmic.h"
#include "distributions/D54Poisson.h"
#include "distributions/D55NegativeBinomial.h"
#include "distributions/D6Pareto.h"
#include "distributions/DChi_ncNoncentralChiSquare.h"
#include "distributions/DJ_Su.h"
#include "distributions/DKolm_censCensoredKolmogorov.h"
#include "distributions/DStudent.h"
#include "distributions/Distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Every answer of a law's parameter accessors: per index (one before and one
// past the range included) value, kind, flag, bounds and validity; then per
// parameter the validity and the value kept after setting probe values, a
// flag set, and what a write past the range reaches.
std::string AccessorSignature(const std::function<Distribution*()>& make) {
    std::ostringstream out;
    // Seventeen significant digits tell any two doubles apart, and the expected strings depend on
    // this setting: 0.3 appears as 0.29999999999999999 and 1e-5 as 1.0000000000000001e-05.
    // Changing the precision would invalidate them.
    out.precision(17);
    std::unique_ptr<Distribution> law(make());
    // The count is taken once from a freshly made law and drives all the loops below, so a law
    // that reported a different count would change the whole signature and not just its first
    // field.
    const int n = law->GetParameterCount();
    out << "n=" << n;
    // The indices -1 and n are asked on purpose, to record which parameter an index outside the
    // range falls back to. Most laws below answer with their last one, but D20(2, 1, 3, 0) answers
    // with 1 and the bounds [0, 75], which belong to neither of its two parameters.
    for (int i = -1; i <= n; ++i)
        out << " | " << i << ": " << law->GetParameter(i) << " k" << law->GetParameterKind(i) << " e"
            << law->GetEstimated(i) << " [" << law->GetParameterLowerBound(i) << ", "
            << law->GetParameterUpperBound(i) << "] " << law->ParameterValid(i);
    // The values run from below zero through the limits that the laws use, then to infinity and
    // NaN. The answers are written in this order without labels, so adding, removing or moving a
    // probe means redoing every expected string.
    const double probes[] = {-1, 0, 0.001, 0.5, 1, 20, 50, 75, 100, 250, INFINITY, NAN};
    for (int i = 0; i < n; ++i) {
        out << " | set " << i << ":";
        for (double v : probes) {
            // Each probe gets a new law, because a setter may refuse a value and keep the old one.
            // D26(2, 1) keeps 2 when given 100; on a shared object it would show 75, left by the
            // probe before.
            std::unique_ptr<Distribution> probe(make());
            probe->SetParameter(i, v);
            // Validity comes first, then the value now held, which separates three outcomes: 1/0.5
            // was stored and is valid, 0/-1 was stored but is invalid, and 1/2 after setting -1 on
            // D26 means the write was refused.
            out << ' ' << probe->ParameterValid(i) << '/' << probe->GetParameter(i);
        }
        std::unique_ptr<Distribution> flagged(make());
        // 7 is neither 0 nor 1, so reading it back shows that the flag is kept as given and not
        // reduced to a yes or no.
        flagged->SetEstimated(i, 7);
        out << " e" << flagged->GetEstimated(i);
    }
    // One object takes both writes at index n, the first index past the range. The loop below then
    // reads the real parameters to find where they landed: D27 shows "2e1 3.5e5", so its last
    // parameter took them, while D50 shows "2e1 3e0" and is unchanged.
    std::unique_ptr<Distribution> past(make());
    past->SetParameter(n, 3.5);
    past->SetEstimated(n, 5);
    out << " | past:";
    for (int i = 0; i < n; ++i) out << ' ' << past->GetParameter(i) << 'e' << past->GetEstimated(i);
    return out.str();
}

}  // namespace

TEST(ParameterSlotsTest, TheLawsAnswerTheirAccessorsAsBefore) {
    const struct {
        // A factory and not an object, since the signature needs many fresh instances of the same
        // law. The constructor arguments come in pairs of value and flag: D27(2, 1, 3, 0) reads
        // back as 2 with e1 and 3 with e0.
        std::function<Distribution*()> make;
        // In each index group the value is followed by k and the kind, e and the flag, the bounds
        // in brackets and the validity. Bounds and validity are separate answers and need not
        // agree: D14 reports [0, 250] yet accepts infinity and rejects 0, and D51 reports [0, 1]
        // yet rejects 1. Do not derive one from the other when changing a law.
        const char* expected;
    } cases[] = {
        {[] { return new D14(1.5, 1); },
         "n=1 | -1: 1.5 k32 e1 [0, 250] 1 | 0: 1.5 k32 e1 [0, 250] 1 | 1: 1.5 k32 e1 [0, 250] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: 3.5e5"},
        {[] { return new D18(2.5, 1); },
         "n=1 | -1: 2.5 k32 e1 [0, 1e+100] 1 | 0: 2.5 k32 e1 [0, 1e+100] 1 | 1: 2.5 k32 e1 [0, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: 3.5e5"},
        {[] { return new D20(2, 1, 3, 0); },
         "n=2 | -1: 1 k32 e0 [0, 75] 1 | 0: 2 k32 e1 [0, 50] 1 | 1: 3 k32 e0 [0, 50] 1 | 2: 1 k32 e0 [0, 75] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 0/100 0/250 0/inf 0/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 0/100 0/250 0/inf 0/nan e7 | past: 2e1 3e0"},
        {[] { return new D22(2, 1, 3, 0, 1.5, 1); },
         "n=3 | -1: 1.5 k32 e1 [0, 75] 1 | 0: 2 k32 e1 [0, 50] 1 | 1: 3 k32 e0 [0, 50] 1 | 2: 1.5 k32 e1 [0, 75] 1 | 3: 1.5 k32 e1 [0, 75] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 0/100 0/250 0/inf 0/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 0/100 0/250 0/inf 0/nan e7 | set 2: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 0/75 0/100 0/250 0/inf 0/nan e7 | past: 2e1 3e0 3.5e5"},
        {[] { return new D26(2, 1); },
         "n=1 | -1: 2 k32 e1 [0, 100] 1 | 0: 2 k32 e1 [0, 100] 1 | 1: 2 k32 e1 [0, 100] 1 | set 0: 1/2 1/2 1/2 1/0.5 1/1 1/20 1/50 1/75 1/2 1/2 1/2 1/2 e7 | past: 3.5e5"},
        {[] { return new D27(2, 1, 3, 0); },
         "n=2 | -1: 3 k32 e0 [0, 1e+100] 1 | 0: 2 k32 e1 [0, 1e+100] 1 | 1: 3 k32 e0 [0, 1e+100] 1 | 2: 3 k32 e0 [0, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: 2e1 3.5e5"},
        {[] { return new D28(2, 1, 3, 0); },
         "n=2 | -1: 3 k32 e0 [0, 1e+100] 1 | 0: 2 k32 e1 [0, 250] 1 | 1: 3 k32 e0 [0, 1e+100] 1 | 2: 3 k32 e0 [0, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 0/100 0/250 0/inf 0/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: 2e1 3.5e5"},
        {[] { return new D32(2, 1, 3, 0); },
         "n=2 | -1: 3 k32 e0 [1.0000000000000001e-05, 1e+100] 1 | 0: 2 k32 e1 [1.0000000000000001e-05, 1e+100] 1 | 1: 3 k32 e0 [1.0000000000000001e-05, 1e+100] 1 | 2: 3 k32 e0 [1.0000000000000001e-05, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | past: 2e1 3.5e5"},
        {[] { return new D50(2, 1, 3, 0); },
         "n=2 | -1: 3 k32 e0 [0, 50] 1 | 0: 2 k32 e1 [0, 50] 1 | 1: 3 k32 e0 [0, 50] 1 | 2: 3 k32 e0 [0, 50] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | set 1: 0/-1 0/0 0/0.001 1/0.5 1/1 1/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | past: 2e1 3e0"},
        {[] { return new D51(0.3, 1); },
         "n=1 | -1: 0.29999999999999999 k32 e1 [0, 1] 1 | 0: 0.29999999999999999 k32 e1 [0, 1] 1 | 1: 0.29999999999999999 k32 e1 [0, 1] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 0/1 0/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | past: 3.5e5"},
        {[] { return new D52(0.3, 1); },
         "n=1 | -1: 0.29999999999999999 k32 e1 [0, 1] 1 | 0: 0.29999999999999999 k32 e1 [0, 1] 1 | 1: 0.29999999999999999 k32 e1 [0, 1] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 0/1 0/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | past: 3.5e5"},
        {[] { return new D53(0.3, 1); },
         "n=1 | -1: 0.29999999999999999 k32 e1 [0, 1] 1 | 0: 0.29999999999999999 k32 e1 [0, 1] 1 | 1: 0.29999999999999999 k32 e1 [0, 1] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 0/1 0/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | past: 3.5e5"},
        {[] { return new D54(2.5, 1); },
         "n=1 | -1: 2.5 k32 e1 [0, 1e+100] 1 | 0: 2.5 k32 e1 [0, 1e+100] 1 | 1: 2.5 k32 e1 [0, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: 3.5e5"},
        {[] { return new D55(0.3, 1, 4, 0); },
         "n=2 | -1: 4 k32 e0 [0, 1e+100] 1 | 0: 0.29999999999999999 k32 e1 [0, 1] 1 | 1: 4 k32 e0 [0, 1e+100] 1 | 2: 4 k32 e0 [0, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 0/1 0/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: 0.29999999999999999e1 3.5e5"},
        {[] { return new D6(2, 1, 3, 0); },
         "n=2 | -1: 3 k64 e0 [0, 1e+100] 1 | 0: 2 k32 e1 [0, 1e+100] 1 | 1: 3 k64 e0 [0, 1e+100] 1 | 2: 3 k64 e0 [0, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | set 1: 1/3 1/3 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 1/3 e7 | past: 2e1 3e0"},
        {[] { return new DChi_nc(2, 1, 3, 0); },
         "n=2 | -1: 3 k32 e0 [0, 1e+100] 1 | 0: 2 k32 e1 [0, 20] 1 | 1: 3 k32 e0 [0, 1e+100] 1 | 2: 3 k32 e0 [0, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 0/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: 2e1 3.5e5"},
        {[] { return new DJ_Su(-0.5, 1, 3, 0); },
         "n=2 | -1: 3 k32 e0 [0, 1e+100] 1 | 0: -0.5 k32 e1 [-1e+100, 1e+100] 1 | 1: 3 k32 e0 [0, 1e+100] 1 | 2: 3 k32 e0 [0, 1e+100] 1 | set 0: 1/-1 1/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 1/nan e7 | set 1: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 1/250 1/inf 0/nan e7 | past: -0.5e1 3.5e5"},
        {[] { return new DKolm_cens(0.5, 1); },
         "n=1 | -1: 0.5 k32 e1 [0, 1] 1 | 0: 0.5 k32 e1 [0, 1] 1 | 1: 0.5 k32 e1 [0, 1] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 0/1 0/20 0/50 0/75 0/100 0/250 0/inf 0/nan e7 | past: 3.5e5"},
        {[] { return new DStudent(5, 1); },
         "n=1 | -1: 5 k32 e1 [-1e+100, 1e+100] 1 | 0: 5 k32 e1 [-1e+100, 1e+100] 1 | 1: 5 k32 e1 [-1e+100, 1e+100] 1 | set 0: 0/-1 0/0 1/0.001 1/0.5 1/1 1/20 1/50 1/75 1/100 0/250 0/inf 0/nan e7 | past: 3.5e5"},
    };
    // The check in the loop is an EXPECT, so one run reports every law whose answers changed.
    for (const auto& c : cases) {
        // Made only to supply the law's code for the failure message; the signature builds its own
        // instances.
        std::unique_ptr<Distribution> law(c.make());
        // The left side is a std::string, so this compares the text and not the pointers. On a
        // mismatch the "set" and "past" labels help to find the answer that moved.
        EXPECT_EQ(AccessorSignature(c.make), c.expected) << law->GetCode();
    }
}
