// The spacing entropy criteria (Vasicek, Correa, Ebrahimi, Van Es) and the
// kernel-weighted ones (Zamanzade-Arghami TZ1, TZ2), m = 1 … 5: their
// registration, values against scipy's differential_entropy and numpy
// computations of the formulas, the tie rules, invariance, and what cannot be
// computed. Reference values: scripts/normality_entropy_references.py.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/normality/NormalityShape.h"
#include "platform/TextEncoding.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace normtest;

struct Group {
    const char* stem;      // the class name without its window suffix
    const char* genitive;  // the name in the texts
    bool vanEs;
};

const Group kVasicek{"Vasicek", "Васичека", false};
const Group kCorrea{"Correa", "Корреа", false};
const Group kEbrahimi{"Ebrahimi", "Эбрахими", false};
const Group kVanEs{"VanEs", "Ван Эса", true};
const Group kTZ1{"ZamanzadeArghamiTZ1", "Заманзаде-Аргами TZ1", false};
const Group kTZ2{"ZamanzadeArghamiTZ2", "Заманзаде-Аргами TZ2", false};
const Group* const kGroups[] = {&kVasicek, &kCorrea, &kEbrahimi, &kVanEs, &kTZ1, &kTZ2};

// Vasicek with m = 1 has no suffix; the kernel tests put m after the letter.
std::string ClassName(const Group& g, int m) {
    const std::string stem = std::string("Criterion_Normality") + g.stem;
    if (&g == &kVasicek && m == 1) return stem;
    if (&g == &kTZ1 || &g == &kTZ2) return stem + "m" + std::to_string(m);
    return stem + std::to_string(m) + "m";
}

double Statistic(const Group& g, int m, const std::vector<double>& x) { return StatisticOf(ClassName(g, m), x); }

const std::vector<double> kSix = {2.3, -0.7, 1.1, 4.0, 0.2, 3.1};
const std::vector<double> kThree = {0.4, 1.9, 1.2};
// x(3) = x(4) = 1.7 among distinct values.
const std::vector<double> kTieInside = {1.7, 0.5, 3.9, 1.1, 1.7};

TEST(Entropy, ThirtyClassesRegisteredWithTheirTextsLeftTailAndTables) {
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryNormality);
    std::set<std::string> names;
    for (const CriterionBase* c : category) names.insert(c->GetName());

    ParametersSet request = Request({kA});
    for (const Group* g : kGroups)
        for (int m = 1; m <= 5; ++m) {
            const std::string name = ClassName(*g, m);
            SCOPED_TRACE(name);
            EXPECT_EQ(names.count(name), 1u);
            const std::unique_ptr<CriterionBase> c = Make(name);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->GetName(), name);
            const std::string tail = std::string(g->genitive) + " m=" + std::to_string(m);
            EXPECT_EQ(c->info.name, "Критерий " + tail);
            EXPECT_EQ(c->info.filename, "Критерий нормальности " + tail);
            EXPECT_EQ(c->info.note, "Проверка нормальности критерием " + tail);
            EXPECT_EQ(c->info.group, 0);
            EXPECT_EQ(c->info.nonparametric, 0);
            EXPECT_EQ(c->CriticalRegionKind(), 1);
            EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()), nullptr);
            ASSERT_EQ(c->declaredParameters.Size(), 1u);
            EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);

            const std::unique_ptr<CriterionBase> twin(c->Clone());
            EXPECT_EQ(twin->GetName(), name);
            EXPECT_EQ(twin->info.note, c->info.note);
            const double S = c->Statistic(&request);
            EXPECT_GT(S, 0);
            EXPECT_EQ(twin->Statistic(&request), S);
        }
    // The texts are CP1251 bytes: "Ван Эса".
    EXPECT_EQ(platform::Cp1251ToUtf8(Make("Criterion_NormalityVanEs2m")->info.name).substr(17),
              "\xD0\x92\xD0\xB0\xD0\xBD \xD0\xAD\xD1\x81\xD0\xB0 m=2");
}

// scipy 1.10: exp(differential_entropy(x, window_length=m, method=...))/x.std()
// for m = 1 … 5 (n > 2m, where scipy's Ebrahimi weights equal these).
TEST(Entropy, SpacingEstimatesAgreeWithScipy) {
    struct Row {
        const Group* g;
        double a[5], b[5];
    };
    const Row rows[] = {
        {&kVasicek,
         {3.18227622851, 3.31351507238, 3.17380622767, 3.05835232075, 2.94908617443},
         {2.34219195235, 2.70408604043, 2.83076631219, 2.85298539487, 2.87043498505}},
        {&kCorrea,
         {3.66208411584, 3.81139487089, 3.67419498149, 3.50463674981, 3.37187867564},
         {2.65848197614, 3.13215340079, 3.25772845664, 3.24376864169, 3.22486854193}},
        {&kEbrahimi,
         {3.49040005972, 3.77645906401, 3.76490545639, 3.7777359821, 3.79385350954},
         {2.42478917317, 2.84000394146, 3.01799936205, 3.08818693645, 3.15478759927}},
        {&kVanEs,
         {4.3270986729, 3.96591694988, 3.63685536957, 3.5679213421, 3.51545627877},
         {2.81035708512, 2.85962536581, 2.79494871239, 2.75098955469, 2.7364236647}},
    };
    for (const Row& r : rows)
        for (int m = 1; m <= 5; ++m) {
            SCOPED_TRACE(ClassName(*r.g, m));
            EXPECT_NEAR(Statistic(*r.g, m, kA), r.a[m - 1], 1e-10);
            EXPECT_NEAR(Statistic(*r.g, m, kB), r.b[m - 1], 1e-10);
        }
}

// numpy computations of the written formulas (no library takes n <= 2m, nor
// the kernel estimators), and the values the formulas fix by themselves.
TEST(Entropy, SmallSamplesTiesAndWindowsFollowTheFormulas) {
    struct Row {
        const Group* g;
        int m;
        std::vector<double> x;
        double expected;
    };
    std::vector<double> evenly;
    for (int i = 1; i <= 10; ++i) evenly.push_back(i);
    const Row rows[] = {
        // Both window ends clamped: the first spacing of m = 5 at n = 6 is
        // x(6) - x(1), and so is every other.
        {&kVasicek, 5, kSix, 1.72833114523},
        // n < 2m: the left-end weights 1 + (k - 1)/m.
        {&kEbrahimi, 4, kSix, 3.18153951894},
        {&kEbrahimi, 5, kSix, 2.6579082811},
        {&kEbrahimi, 3, kSix, 3.52121363653},
        // n = m + 1: the single spacing x(n) - x(1).
        {&kVanEs, 3, Prefix(kSix, 4), 4.91048284199},
        {&kVanEs, 5, kSix, 4.15639693437},
        {&kCorrea, 3, Prefix(kSix, 4), 2.35164775109},
        {&kCorrea, 5, kSix, 2.31084205962},
        // Evenly spaced: the middle value of a window equals its mean, an
        // ordinary term (only a constant window gives 0).
        {&kCorrea, 1, evenly, 3.21036767538},
        {&kCorrea, 2, evenly, 3.08242703913},
        // Tie rules, m = 1: x(1) = x(2) is a zero spacing for every
        // clamped-window estimator; x(3) = x(4) only for Van Es, whose
        // spacings are neighbours.
        {&kVasicek, 1, {0.5, 0.5, 1.7, 2.2, 3.9}, 0},
        {&kCorrea, 1, {0.5, 0.5, 1.7, 2.2, 3.9}, 0},
        {&kEbrahimi, 1, {0.5, 0.5, 1.7, 2.2, 3.9}, 0},
        {&kVanEs, 1, {0.5, 0.5, 1.7, 2.2, 3.9}, 0},
        {&kTZ1, 1, {0.5, 0.5, 1.7, 2.2, 3.9}, 0},
        // TZ2 with m = 2 and x(1) = x(3).
        {&kTZ2, 2, {0.5, 2.2, 0.5, 3.9, 0.5}, 0},
        {&kVasicek, 1, kTieInside, 2.52032075204},
        {&kCorrea, 1, kTieInside, 3.17253779528},
        {&kEbrahimi, 1, kTieInside, 3.32558317},
        {&kVanEs, 1, kTieInside, 0},
        {&kVanEs, 2, kTieInside, 3.65914508174},
        // A tie inside a window whose ends differ: a zero-width trapezoid.
        {&kTZ1, 1, kTieInside, 3.55186892328},
        {&kTZ2, 1, kTieInside, 3.49613323456},
        {&kTZ1, 2, kTieInside, 3.63506428894},
        {&kTZ2, 2, kTieInside, 3.64150454741},
        // A window of three equal values 0.1 whose rounded mean lies one unit
        // in the last place above them: constant all the same, so 0.
        {&kCorrea, 1, {0.3, 0.1, 2.6, 0.1, 0.1, 0.7}, 0},
        // n = 3, m = 1: A_2 is two trapezoids; m = 2: TZ2's weights 2, 3, 2
        // over three windows that are all [x(1), x(3)].
        {&kTZ1, 1, kThree, 4.14660595167},
        {&kTZ2, 1, kThree, 4.14724999028},
        {&kTZ1, 2, kThree, 4.14918270635},
        {&kTZ2, 2, kThree, 4.14918270635},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ClassName(*r.g, r.m) + " n = " + std::to_string(r.x.size()));
        EXPECT_NEAR(Statistic(*r.g, r.m, r.x), r.expected, 1e-10);
    }
}

// numpy with f̂ = scipy.stats.gaussian_kde(x, bw_method=1.06·sqrt((n - 1)/n)·n^(-0.2))
// and the trapezoids; at n = 6 the windows of m >= 3 are clamped at both
// ends, and TZ2's end rules overlap for m >= 4.
TEST(Entropy, KernelEstimatesAgreeWithNumpyAndGaussianKde) {
    struct Row {
        const std::vector<double>* x;
        double tz1[5], tz2[5];
    };
    const Row rows[] = {
        {&kSix,
         {4.08316898545, 3.97163055096, 3.93297766845, 3.95561470186, 3.98779043398},
         {4.01342598142, 3.9480284511, 3.93862475279, 3.96285742221, 3.98779043398}},
        {&kA,
         {3.97777219025, 4.00830484998, 4.07061567734, 4.06218249638, 4.07435078744},
         {3.81539958972, 3.8491869466, 3.90355336778, 3.92661317065, 3.97334386804}},
        {&kB,
         {3.29551079272, 3.34308072704, 3.39548814197, 3.46590219512, 3.53291869971},
         {3.20282977006, 3.22179625748, 3.26024288092, 3.30750562031, 3.35140601205}},
    };
    for (const Row& r : rows)
        for (int m = 1; m <= 5; ++m) {
            SCOPED_TRACE("n = " + std::to_string(r.x->size()) + ", m = " + std::to_string(m));
            EXPECT_NEAR(Statistic(kTZ1, m, *r.x), r.tz1[m - 1], 1e-10);
            EXPECT_NEAR(Statistic(kTZ2, m, *r.x), r.tz2[m - 1], 1e-10);
        }
}

// exp(H)/s is free of the unit and the origin: the spacings, s and the
// kernel's bandwidth scale together.
TEST(Entropy, ShiftAndScaleLeaveEveryStatisticUnchanged) {
    std::vector<double> moved;
    for (double v : kB) moved.push_back(-40.0 + 0.37 * v);
    for (const Group* g : kGroups)
        for (int m = 1; m <= 5; ++m) {
            SCOPED_TRACE(ClassName(*g, m));
            const double S = Statistic(*g, m, kB);
            EXPECT_NEAR(Statistic(*g, m, moved), S, 1e-11 * S);
        }
}

// One record is a zero spacing (0), except for Van Es, which like an empty
// sample, merged records (the variance would count them by weight, the
// spacings by record) or a missing sample is not computed: the decision
// then fails instead of giving a p-value. Van Es needs n > m.
TEST(Entropy, WhatCannotBeComputedFailsAndOneRecordGivesZero) {
    for (const Group* g : kGroups)
        for (int m = 1; m <= 5; ++m) {
            const std::string name = ClassName(*g, m);
            SCOPED_TRACE(name);
            const std::unique_ptr<CriterionBase> c = Make(name);
            ParametersSet one = Request({{4.0}});
            EXPECT_EQ(c->Statistic(&one), g->vanEs ? kStatisticNotComputed : 0);
            ParametersSet empty = Request({{}});
            EXPECT_EQ(c->Statistic(&empty), kStatisticNotComputed);
            ParametersSet merged = RequestOf(NewSample({1.2, 2.5, 3.1, 5.0, 6.4, 7.7, 9.9}, {1, 2, 1, 1, 1, 1, 1}));
            EXPECT_EQ(c->Statistic(&merged), kStatisticNotComputed);
            ParametersSet none;
            EXPECT_EQ(c->Statistic(&none), kStatisticNotComputed);
            const std::unique_ptr<TestingResult> failed(c->Test(&empty));
            EXPECT_TRUE(failed->failed);
            EXPECT_EQ(failed->message, kStatisticNotComputedMessage);
        }
    for (int m = 1; m <= 5; ++m) {
        EXPECT_EQ(Statistic(kVanEs, m, Prefix(kSix, m)), kStatisticNotComputed) << m;
        EXPECT_GT(Statistic(kVanEs, m, Prefix(kSix, m + 1)), 0) << m;
    }
}

// A table at n = 5 decides in the left tail; a tied sample's 0 lies below
// every point and is rejected with p-value 0.
TEST(Entropy, DecidedByTheTableInTheLeftTailWithTiesRejected) {
    const std::string path = varko::test::WorkDir() + "/entropy.qtx";
    std::ofstream(platform::ToOsPath(path), std::ios::binary)
        << "<criterion name=\"Criterion_NormalityVasicek\">"
           "<table volumes_count=\"1\" probabilities=\"0.01 0.05 0.1\">"
           "<row volumes=\"5\" data=\"2.0 2.4 2.6\"/></table></criterion>";
    QuantilesTablesManager::Instance()->Clear();
    ASSERT_EQ(QuantilesTablesManager::Instance()->LoadFile(path), 0);
    const std::unique_ptr<CriterionBase> c = Make("Criterion_NormalityVasicek");

    ParametersSet spread = Request({{0.5, 1.8, 2.2, 2.6, 3.9}});  // K = 2.97259
    const std::unique_ptr<TestingResult> above(c->Test(&spread));
    ASSERT_FALSE(above->failed) << above->message;
    EXPECT_DOUBLE_EQ(above->pValue, 0.1);

    ParametersSet inside = Request({kTieInside});  // K = 2.52032
    const std::unique_ptr<TestingResult> between(c->Test(&inside));
    ASSERT_FALSE(between->failed) << between->message;
    EXPECT_DOUBLE_EQ(between->pValue, 0.05);

    ParametersSet tied = Request({{0.5, 0.5, 1.7, 2.2, 3.9}});
    const std::unique_ptr<TestingResult> rejected(c->Test(&tied));
    ASSERT_FALSE(rejected->failed) << rejected->message;
    EXPECT_EQ(rejected->pValue, 0);
    QuantilesTablesManager::Destroy();
}

}  // namespace
