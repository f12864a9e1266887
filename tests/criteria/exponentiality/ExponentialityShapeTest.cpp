// What the exponentiality classes share: registration under their names with
// their texts, category, kind, base and declared input; the registration of
// a parametrised class once per value; the limiting laws and the decisions
// they give.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "distributions/Distribution.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

// One expected row per class. The test below builds each class by its registered name and compares
// the object with the row field by field, so a new exponentiality class is covered only once it
// has a row here.
struct Member {
    const char* name;
    // Compared with CriticalRegionKind(). 0 is the right tail; 2 stands only at Epps-Pulley, whose
    // p-value is taken from the absolute value of a statistic that can be negative.
    int kind;
    // True when the object must derive from Criterion_StatisticDistributionBased, the base that
    // offers LimitingLaw(). The law tests further down cast to that base.
    bool byLaw;
    const char* text;  // both names
    const char* description;
};

// The texts as the classes must hold them (the sources are compiled to
// CP1251).
const Member kMembers[] = {
    {"Criterion_ExponentialityAndersonDarling", 0, true, "Крит.показ-ти Андерсона-Дарлинга",
     "Проверка показательности критерием Андерсона-Дарлинга"},
    {"Criterion_ExponentialityCramerMises", 0, true, "Крит.показ-ти Крамера-Мизеса",
     "Проверка показательности критерием Крамера-Мизеса"},
    {"Criterion_ExponentialityKolmogorovSmirnov", 0, true, "Крит.показ-ти Колмогорова-Смирнова",
     "Проверка показательности критерием Колмогорова-Смирнова"},
    {"Criterion_ExponentialityKuiper", 0, false, "Крит.показ-ти Купера", "Проверка показательности критерием Купера"},
    // U² is never negative: its right tail.
    {"Criterion_ExponentialityWatson", 0, false, "Крит.показ-ти Ватсона", "Проверка показательности критерием Ватсона"},
    {"Criterion_ExponentialityZhangA", 0, false, "Критерий Жанга Za", "Проверка критерием согласия Жанга Za"},
    {"Criterion_ExponentialityFrocini", 0, false, "Крит.показ-ти Фроцини", "Проверка показательности критерием Фроцини"},
    {"Criterion_ExponentialityKimberMichael", 0, false, "Крит.показ-ти Кимбера-Мичела",
     "Проверка показательности критерием Кимбера-Мичела"},
    {"Criterion_ExponentialityUni", 0, false, "Крит.показ-ти N2", "Проверка показательности критерием N2"},
    {"Criterion_ExponentialityKolmogorovMRL", 0, false, "Крит.показ-ти Колмогорова MRL",
     "Проверка показательности критерием Колмогорова MRL"},
    {"Criterion_ExponentialityCramerMisesSmirnovMRL", 0, false, "Крит.показ-ти Крамера-Мизеса-Смирнова MRL",
     "Проверка показательности критерием Крамера-Мизеса-Смирнова MRL"},
    {"Criterion_ExponentialityEppsPulley", 2, true, "Крит.показ-ти Эппса-Палли",
     "Проверка показательности критерием Эппса-Палли"},
    {"Criterion_ExponentialityIntegralL2", 0, false, "Крит.показ-ти L2", "Проверка показательности критерием L2"},
    {"Criterion_ExponentialityKernel", 0, false, "Крит.показ-ти Kernel NA",
     "Проверка показательности критерием Kernel NA"},
};

TEST(ExponentialityShape, EveryClassIsRegisteredWithItsTextsKindAndInput) {
    // These pointers are only read and not freed here, unlike the objects from Make and Clone,
    // which unique_ptr owns.
    std::vector<CriterionBase*> category;
    TestManager::Instance()->GetByCategory(category, kCategoryExponentiality);
    std::set<std::string> names;
    for (const CriterionBase* c : category) names.insert(c->GetName());

    // The loop runs over the table and not over the category, so further entries in the category
    // do not disturb it.
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(names.count(m.name), 1u);
        const std::unique_ptr<CriterionBase> c = Make(m.name);
        // ASSERT and not EXPECT, since the following lines dereference c. A failure here ends the
        // whole test, so later rows go unchecked.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), m.name);
        EXPECT_EQ(c->info.name, m.text);
        EXPECT_EQ(c->info.filename, m.text);
        EXPECT_EQ(c->info.note, m.description);
        EXPECT_EQ(c->info.group, 5);
        EXPECT_EQ(c->info.nonparametric, 0);
        EXPECT_EQ(c->CriticalRegionKind(), m.kind);
        EXPECT_EQ(dynamic_cast<Criterion_StatisticDistributionBased*>(c.get()) != nullptr, m.byLaw);
        ASSERT_EQ(c->declaredParameters.Size(), 1u);
        EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);

        // The copy must carry the same name and give exactly the same statistic on the same
        // request, hence equality without a tolerance.
        const std::unique_ptr<CriterionBase> twin(c->Clone());
        EXPECT_EQ(twin->GetName(), m.name);
        ParametersSet request = Request(kA);
        const double s = c->Statistic(&request);
        EXPECT_EQ(twin->Statistic(&request), s);
        // 1e100 and -1e100 mark a rejected and an uncomputed sample and are themselves finite, so
        // isfinite alone would let them through. The bound 1e99 shuts them out.
        EXPECT_TRUE(std::isfinite(s) && std::fabs(s) < 1e99);
    }
}

// A parametrised class as the real ones are made: its name and display names
// carry the value as the registry spells it.
class Criterion_ExponentialityFakeParametrised final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityFakeParametrised,
                                                 Criterion_QuantilesTableBased> {
public:
    // The stem of the registered names: the value follows in brackets, so 2.5 is found as
    // Criterion_ExponentialityFakeParametrised(2.5).
    static constexpr const char* kClassName = "Criterion_ExponentialityFakeParametrised";
    // The first text is completed by the value and a closing bracket and becomes both display
    // names; the second is the note, the same for each value.
    explicit Criterion_ExponentialityFakeParametrised(double value)
        : ParametrisedExponentialityCriterion(value, "Fake (", "Fake") {}
    // Returns the parameter and never touches its argument. The test can therefore pass nullptr
    // and read from the result which value an instance or its clone holds.
    double Statistic(ParametersSet*) override { return parameterValue; }
    int CriticalRegionKind() const override { return kRightTail; }
};

// A namespace-scope object, so the values are registered before main runs the tests. They cover a
// negative, a zero, fractions, a whole number and 1/3, whose endless expansion is spelled with
// fifteen digits.
ParametrisedRegistrar<Criterion_ExponentialityFakeParametrised> fakeRegistrar({-0.99, 0, 0.025, 10, 2.5, 1.0 / 3});

TEST(ExponentialityShape, ParametrisedClassRegistersOncePerValue) {
    const std::string base = "Criterion_ExponentialityFakeParametrised";
    for (const char* text : {"-0.99", "0", "0.025", "10", "2.5", "0.333333333333333"}) {
        SCOPED_TRACE(text);
        const std::unique_ptr<CriterionBase> c = Make(base + "(" + text + ")");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), base + "(" + text + ")");
        EXPECT_EQ(c->info.name, std::string("Fake (") + text + ")");
        EXPECT_EQ(c->info.filename, c->info.name);
        EXPECT_EQ(c->info.note, "Fake");
        EXPECT_EQ(c->info.group, 5);
    }
    // Lookup goes by the exact spelling: 2.50 and 10.0 equal registered numbers but are not found.
    // The bare class name and a value never registered, 0.3, give nullptr too.
    for (const char* absent : {"(2.50)", "(10.0)", "(-0)", "", "(0.3)"}) EXPECT_EQ(Make(base + absent), nullptr) << absent;

    const std::unique_ptr<CriterionBase> c = Make(base + "(2.5)");
    const std::unique_ptr<CriterionBase> twin(c->Clone());
    EXPECT_EQ(twin->GetName(), base + "(2.5)");
    EXPECT_EQ(twin->info.name, "Fake (2.5)");
    // A cast to a reference throws if Clone returned another type, so this line checks the type of
    // the copy along with its value.
    EXPECT_EQ(dynamic_cast<Criterion_ExponentialityFakeParametrised&>(*twin).parameterValue, 2.5);
    EXPECT_EQ(twin->Statistic(nullptr), 2.5);
}

struct LawCase {
    const char* name;
    // A pointer, so both samples are shared between the rows and not copied.
    const std::vector<double>* sample;
    double statistic;  // from ExponentialityStatisticsTest's references
    double cdf;
};

// The laws at the statistics of the two samples.
// /usr/bin/python3, scipy 1.x:
//   AD  scipy.stats.johnsonsb.cdf((S - 0.09)/7.5, 3.8386, 1.3429)
//   CvM scipy.stats.johnsonsb.cdf((S - 0.011)/1.0792, 3.3738, 1.2145)
//   KS  scipy.stats.gamma.cdf((S - 0.295)/0.0861, 5.1092)
const LawCase kLawCases[] = {
    {"Criterion_ExponentialityAndersonDarling", &kA, 0.314138476351133, 0.20192536251566},
    {"Criterion_ExponentialityAndersonDarling", &kB, 0.36224756503254, 0.286128393792928},
    {"Criterion_ExponentialityCramerMises", &kA, 0.0492744720747116, 0.26180403978798},
    {"Criterion_ExponentialityCramerMises", &kB, 0.0466226928351897, 0.233280774137223},
    {"Criterion_ExponentialityKolmogorovSmirnov", &kA, 0.610172786817653, 0.286994859499162},
    {"Criterion_ExponentialityKolmogorovSmirnov", &kB, 0.591029845660947, 0.245904594685368},
};

// Checks the law by itself first, then the whole path through Test(). For Anderson-Darling on kA
// the law gives 0.2019, so the p-value must be 1 - 0.2019 = 0.7981.
TEST(ExponentialityShape, LimitingLawsGiveTheRightTailPValue) {
    for (const LawCase& t : kLawCases) {
        SCOPED_TRACE(t.name);
        const std::unique_ptr<CriterionBase> c = Make(t.name);
        ParametersSet request = Request(*t.sample);
        // LimitingLaw returns an object that the caller must delete, hence the unique_ptr.
        const std::unique_ptr<Distribution> law(dynamic_cast<Criterion_StatisticDistributionBased&>(*c).LimitingLaw(&request));
        EXPECT_NEAR(law->Cdf(t.statistic), t.cdf, 1e-9);
        const std::unique_ptr<TestingResult> result(c->Test(&request));
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->statistic.left, t.statistic, 1e-12);
        EXPECT_NEAR(result->pValue, 1 - t.cdf, 1e-9);
    }
    // Below the shift every law gives 0, so a perfect fit is not rejected.
    const std::unique_ptr<CriterionBase> ks = Make("Criterion_ExponentialityKolmogorovSmirnov");
    // The Kolmogorov-Smirnov law starts at 0.295. At 0.2 its scaled argument is (0.2 -
    // 0.295)/0.0861, about -1.10, where a gamma law is exactly 0.
    ParametersSet request = Request(kA);
    const std::unique_ptr<Distribution> law(dynamic_cast<Criterion_StatisticDistributionBased&>(*ks).LimitingLaw(&request));
    EXPECT_EQ(law->Cdf(0.2), 0);
}

// Epps-Pulley by |T| under the standard normal law: p = 2(1 - Φ(|T|)).
// /usr/bin/python3: 2*scipy.stats.norm.sf(abs(T)) with T from numpy.
TEST(ExponentialityShape, EppsPulleyIsDecidedByTheAbsoluteValue) {
    const std::unique_ptr<CriterionBase> c = Make("Criterion_ExponentialityEppsPulley");
    // The two samples give statistics of opposite sign. For kA a plain right tail would give about
    // 0.763 instead of 0.4745, so this row tells the two rules apart.
    for (const auto& [sample, t, p] : {std::tuple{&kA, -0.71515279918396, 0.474514631480728},
                                       std::tuple{&kB, 0.194040646043686, 0.846144055755376}}) {
        ParametersSet request = Request(*sample);
        const std::unique_ptr<TestingResult> result(c->Test(&request));
        ASSERT_FALSE(result->failed) << result->message;
        // The reported statistic keeps its sign; the absolute value enters only the p-value.
        EXPECT_NEAR(result->statistic.left, t, 1e-12);
        EXPECT_NEAR(result->pValue, p, 1e-9);
    }
}

// What rejects by design is decided; what cannot be computed fails.
TEST(ExponentialityShape, RejectingAndUncomputedValuesAreDecidedApart) {
    // The mean is 2.25, still positive, so it is the negative smallest value alone that makes the
    // statistic 1e100. This counts as a decision: no failure, and a p-value of exactly 0.
    ParametersSet negative = Request({-1, 2, 3, 5});
    const std::unique_ptr<TestingResult> rejected(Make("Criterion_ExponentialityAndersonDarling")->Test(&negative));
    ASSERT_FALSE(rejected->failed) << rejected->message;
    EXPECT_EQ(rejected->pValue, 0);

    // Three records stand for four observations, for which Cramer-Mises returns -1e100. Read as an
    // ordinary number, that would lie far left of the law and look like a perfect fit with p = 1,
    // so Test() must report a failure instead.
    ParametersSet merged = Request({1, 2, 4}, {1, 2, 1});
    // The criterion is a temporary destroyed at the end of this statement, so the result has to
    // stay valid without it.
    const std::unique_ptr<TestingResult> failed(Make("Criterion_ExponentialityCramerMises")->Test(&merged));
    EXPECT_TRUE(failed->failed);
    EXPECT_EQ(failed->message, kStatisticNotComputedMessage);
}

}  // namespace
