// Guarded evaluation: overflow, division by zero and invalid operations are
// faults, underflow is not; the caller's floating-point flags are kept.

#include "distributions/Guarded.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace {

// Values the compiler cannot fold, so the faults happen at run time.
volatile double vZero = 0.0;
volatile double vOne = 1.0;
volatile double vBig = 1000.0;
volatile double vMinusOne = -1.0;

} // namespace

TEST(Guarded, FaultsGiveTheFallback)
{
    EXPECT_EQ(fpguard::Guarded([] { return std::exp(vBig); }, 7.0), 7.0);           // overflow
    EXPECT_EQ(fpguard::Guarded([] { return vOne / vZero; }, 7.0), 7.0);             // division by zero
    EXPECT_EQ(fpguard::Guarded([] { return std::sqrt(vMinusOne); }, 7.0), 7.0);     // invalid
    EXPECT_EQ(fpguard::Guarded([] { return vZero * std::log(vZero); }, 0.5), 0.5); // 0 * -inf
    EXPECT_EQ(fpguard::Guarded([] { return std::log(vZero); }, 0.0), 0.0);
    // A fault hidden by a later step still counts: 1 / (1 / 0) is 0.
    EXPECT_EQ(fpguard::Guarded([] { return vOne / (vOne / vZero); }, 3.0), 3.0);
    // In extended precision too.
    EXPECT_EQ(fpguard::Guarded([] { return std::exp(static_cast<long double>(vBig) * 100); }, 2.0L), 2.0L);
}

TEST(Guarded, CleanValuesPassAndUnderflowIsNoFault)
{
    EXPECT_EQ(fpguard::Guarded([] { return vOne + vOne; }, 7.0), 2.0);
    EXPECT_EQ(fpguard::Guarded([] { return std::exp(-vBig); }, 7.0), 0.0);
    EXPECT_EQ(fpguard::Guarded([] { return vOne / 3; }, 7.0), 1.0 / 3);

    double out = -1;
    EXPECT_TRUE(fpguard::TryEvaluate([] { return vOne * 4; }, out));
    EXPECT_EQ(out, 4.0);
    EXPECT_FALSE(fpguard::TryEvaluate([] { return vOne / vZero; }, out));
    EXPECT_EQ(out, 4.0);
}

TEST(Guarded, CheckedThrowsOnAFault)
{
    EXPECT_EQ(fpguard::Checked([] { return vOne * 5; }, "five"), 5.0);
    try {
        fpguard::Checked([] { return std::sqrt(vMinusOne); }, "корень");
        FAIL() << "no fault";
    } catch (const FloatingPointFault& fault) {
        EXPECT_STREQ(fault.what(), "корень");
    }
}

TEST(Guarded, CallersFlagsAreKept)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double hidden = vOne / vZero; // raises division by zero here
    (void)hidden;
    ASSERT_TRUE(std::fetestexcept(FE_DIVBYZERO));
    EXPECT_EQ(fpguard::Guarded([] { return vOne + vOne; }, 0.0), 2.0);
    EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
    fpguard::Guarded([] { return std::exp(vBig); }, 0.0);
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Guarded, InRangeTakesAValueWithoutTheFlags)
{
    EXPECT_EQ(fpguard::GuardedInRange([] { return vOne / 4; }, 0.0, 1.0, 7.0), 0.25);
    // A fault that leaves a value in range is not seen: the laws' fault is a
    // formula that gives no number.
    EXPECT_EQ(fpguard::GuardedInRange([] { return vOne / (vOne / vZero); }, 0.0, 1.0, 7.0), 0.0);
    // Out of range, the flags decide: a clean value stays, a faulted one or a
    // value that is not a number gives the fallback.
    EXPECT_EQ(fpguard::GuardedInRange([] { return vOne * 3; }, 0.0, 1.0, 7.0), 3.0);
    EXPECT_EQ(fpguard::GuardedInRange([] { return 2 + vOne / (vOne / vZero); }, 0.0, 1.0, 7.0), 7.0);
    EXPECT_EQ(fpguard::GuardedInRange([] { return std::exp(vBig); }, 0.0, 1.0, 7.0), 7.0);
    EXPECT_EQ(fpguard::GuardedInRange([] { return std::sqrt(vMinusOne); }, 0.0, 1.0, 7.0), 7.0);
    EXPECT_EQ(fpguard::GuardedInRange([] { return std::exp(-vBig); }, 1.0, 2.0, 7.0), 0.0);

    EXPECT_TRUE(fpguard::IsProbability(0) && fpguard::IsProbability(1) && fpguard::IsProbability(0.5));
    EXPECT_FALSE(fpguard::IsProbability(-1e-300) || fpguard::IsProbability(std::nextafter(1.0, 2.0)) ||
                 fpguard::IsProbability(std::nan("")));
    EXPECT_TRUE(fpguard::IsDensityValue(0) && fpguard::IsDensityValue(1e308));
    EXPECT_FALSE(fpguard::IsDensityValue(-1e-300) || fpguard::IsDensityValue(HUGE_VAL) ||
                 fpguard::IsDensityValue(std::nan("")));
}
