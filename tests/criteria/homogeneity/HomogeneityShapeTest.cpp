// What every homogeneity criterion shares, checked over the registry against
// the index of the family: names, categories, flags, the base that decides
// them, and the inputs they declare. Classes of the index not built yet are
// simply absent from the registry.

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D9Normal.h"
#include "distributions/D99Kolmogorov.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"

using namespace homtest;

namespace {

// How a criterion reaches its decision. kNoLaw rows still derive from the base that works with a
// statistic distribution, so the shape test separates only kByTable from the other two.
enum Decision { kByLaw, kNoLaw, kByTable };
// Differs from both real flag values, 0 and 1, so a row carrying it matches neither the parametric
// nor the nonparametric branch of the checks below.
inline constexpr int kNoFlag = -1;

// One expected registration. The test compares the live object with these fields, so a change to a
// criterion's category, flag, base or sample count has to be made here as well.
struct IndexRow {
    const char* name;  // the registry key
    int category;
    int nonparametric;  // kNoFlag: not set, nothing reads it
    Decision decision;
    int samples;  // the declared "SamplesList" count
};

// The sixty-one classes of the family.
const IndexRow kIndex[] = {
    {"Criterion_ChiSquareHomogen", 1, 1, kByLaw, kAnySamples},
    {"Criterion_HomogeneityAndersonDarling", 1, 1, kByLaw, 2},
    {"Criterion_HomogeneityK", 1, 1, kByLaw, kAnySamples},
    {"Criterion_HomogeneityLehmannRosenblatt", 1, 1, kByLaw, 2},
    {"Criterion_HomogeneitySmirnov", 1, 1, kByLaw, 2},
    {"Criterion_HomogeneitySmirnovModif", 1, 1, kByLaw, 2},
    {"Criterion_KHomogeneityAndersonDarling", 1, 1, kByLaw, kAnySamples},
    {"Criterion_KHomogeneityLehmannRosenblatt", 1, 1, kByLaw, kAnySamples},
    {"Criterion_KHomogeneitySmirnovModif", 1, 1, kByLaw, kAnySamples},
    {"Criterion_KZhangHomodenZa", 1, 1, kNoLaw, kAnySamples},
    {"Criterion_KZhangHomodenZc", 1, 1, kNoLaw, kAnySamples},
    {"Criterion_KZhangHomodenZk", 1, 1, kNoLaw, kAnySamples},
    {"Criterion_HomogeneityFisherEqualDispersion", 2, 0, kByLaw, kAnySamples},
    {"Criterion_HomogeneityFisheraIeitsaTerriGefdinga", 2, 1, kByTable, 2},
    {"Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm", 2, 1, kByLaw, 2},
    {"Criterion_HomogeneityIncertitude", 2, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityKnownDispersion", 2, 0, kByLaw, 2},
    {"Criterion_HomogeneityKruskalWallis", 2, 1, kByLaw, kAnySamples},
    {"Criterion_HomogeneityUMannWhitney", 2, 1, kByLaw, 2},
    {"Criterion_HomogeneityUMannWhitneyWilcoxon", 2, 1, kByLaw, 2},
    {"Criterion_HomogeneityUnknownDifferentDispersion", 2, 0, kByLaw, 2},
    {"Criterion_HomogeneityUnknownEqualDispersion", 2, 0, kByLaw, 2},
    {"Criterion_HomogeneityVanDerVardenaMn", 2, 1, kByLaw, kAnySamples},
    {"Criterion_HomogeneityVanDerWaerden", 2, 1, kByTable, 2},
    {"Criterion_HomogeneityVanDerWaerdenNorm", 2, 1, kByLaw, 2},
    {"Criterion_HomogeneityWilcoxonRange", 2, 1, kByLaw, 2},
    {"Criterion_HomogeneityWilcoxonRangeNorm", 2, 1, kByLaw, 2},
    {"Criterion_HomogeneityAnsariBradley", 3, 1, kByTable, 2},
    {"Criterion_HomogeneityAnsariBradleyNorm", 3, 1, kByLaw, 2},
    {"Criterion_HomogeneityBartlett", 3, 0, kByLaw, kAnySamples},
    {"Criterion_HomogeneityBlissCochranTukey", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityCadwellLeslieBrown", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityCapon", 3, 1, kByTable, 2},
    {"Criterion_HomogeneityCaponNorm", 3, 1, kByLaw, 2},
    {"Criterion_HomogeneityCochran", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityConover", 3, 1, kByLaw, 2},
    {"Criterion_HomogeneityFcriterion", 3, 0, kByLaw, 2},
    {"Criterion_HomogeneityFlignerKilleen", 3, 1, kByTable, kAnySamples},
    {"Criterion_HomogeneityHartleycriterion", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityKlotz", 3, 1, kByTable, 2},
    {"Criterion_HomogeneityKlotzNorm", 3, 1, kByLaw, 2},
    {"Criterion_HomogeneityLayard", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityLayardGcap", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityLeveneMean", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityLeveneMedian", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityLeveneTrimmedMean", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityMiller", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityMood", 3, 1, kByTable, 2},
    {"Criterion_HomogeneityMoodNorm", 3, 1, kByLaw, 2},
    {"Criterion_HomogeneityNeymanPearson", 3, 0, kByTable, kAnySamples},
    {"Criterion_HomogeneityOBrien", 3, 0, kByLaw, kAnySamples},
    {"Criterion_HomogeneityRatioScale", 3, 0, kByTable, 2},
    {"Criterion_HomogeneitySiegelTukey", 3, 1, kByTable, 2},
    {"Criterion_HomogeneitySiegelTukeyNorm", 3, 1, kByLaw, 2},
    {"Criterion_HomogeneityStudentScale", 3, 0, kByTable, 2},
    {"Criterion_HomogeneityZvariance", 3, 0, kByLaw, kAnySamples},
    {"Criterion_HomogeneityZvarianceModif", 3, 0, kByLaw, kAnySamples},
    {"Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal", 8, kNoFlag, kByLaw, 1},
    {"OneSampleCriterion_m_eq_m0_unknown_disp", 8, kNoFlag, kByLaw, 1},
    {"OneSampleCriterion_sigma_eq_sigma0_known_mean", 8, kNoFlag, kByLaw, 1},
    {"OneSampleCriterion_sigma_eq_sigma0_unknown_mean", 8, kNoFlag, kByLaw, 1},
};

// Compares the text of the names, not their addresses, and returns a pointer into the static
// table, or null for a name that has no row.
const IndexRow* FindRow(const std::string& name) {
    for (const IndexRow& row : kIndex)
        if (name == row.name) return &row;
    return nullptr;
}

// The criteria of the family as registered; this test program links only
// the homogeneity family.
std::vector<CriterionBase*> Registered() {
    // These are the registry's own objects and are not freed by the tests, unlike the results of
    // Create and Clone, which a unique_ptr takes over.
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    return all;
}

// Checks from the registry towards the index: whatever is registered must have a row and agree
// with it. Rows with no registered class go unnoticed here; the next test looks from the other
// side.
TEST(HomogeneityShape, EveryRegisteredClassMatchesItsIndexRow) {
    for (CriterionBase* c : Registered()) {
        SCOPED_TRACE(c->GetName());
        const IndexRow* row = FindRow(c->GetName());
        // An assertion rather than an expectation, because the row is dereferenced from here on.
        ASSERT_NE(row, nullptr) << "not in the index";
        EXPECT_EQ(c->info.group, row->category);
        // One-sample rows carry kNoFlag, so their flag is left unchecked instead of being compared
        // with -1.
        if (row->nonparametric != kNoFlag) {
            EXPECT_EQ(c->info.nonparametric, row->nonparametric);
        }
        // Both bases are probed, so a criterion that derived from neither, or from both, would
        // fail one of the two comparisons below.
        const bool byLaw = dynamic_cast<Criterion_StatisticDistributionBased*>(c) != nullptr;
        const bool byTable = dynamic_cast<Criterion_QuantilesTableBased*>(c) != nullptr;
        EXPECT_EQ(byLaw, row->decision != kByTable);
        EXPECT_EQ(byTable, row->decision == kByTable);
        // The declaration has to exist before its count is read on the following line, hence the
        // assertion.
        ASSERT_TRUE(c->declaredParameters.Has(ParamKey::SamplesList));
        EXPECT_EQ(c->declaredParameters.Get(ParamKey::SamplesList)->GetInt(), row->samples);
        // Laws are declared by the parametric classes and by Ansari-Bradley's
        // table member, with the count of the samples.
        const bool wantsLaws =
            row->nonparametric == 0 || std::strcmp(row->name, "Criterion_HomogeneityAnsariBradley") == 0;
        // Checked in both directions: a nonparametric class that declares laws fails just as a
        // parametric one without them does. The one-sample rows have the flag -1, not 0, so they
        // must not declare a list of laws.
        EXPECT_EQ(c->declaredParameters.Has(ParamKey::DistributionsList), wantsLaws);
        for (const char* key : {ParamKey::DistributionsList, ParamKey::MeanList, ParamKey::DispersionList}) {
            // These lists are optional, and a null pointer means the criterion does not declare
            // one. When declared, a list must have the same count as the samples: 2 for a
            // two-sample criterion, kAnySamples for a k-sample one.
            if (Parameter* p = c->declaredParameters.Get(key)) {
                EXPECT_EQ(p->GetInt(), row->samples) << key;
            }
        }
        // A registered object must start unchecked, so that nothing appears selected before a user
        // or a test marks it.
        EXPECT_FALSE(c->checked);
    }
}

TEST(HomogeneityShape, AllSixtyOneAreRegisteredForTheirWindows) {
    for (const IndexRow& row : kIndex) EXPECT_NE(Create(row.name), nullptr) << row.name;
    // Every row was found above and the row names are distinct, so an equal size means the
    // registry holds nothing beyond the index. Adding a criterion therefore needs a new row.
    EXPECT_EQ(Registered().size(), std::size(kIndex));
    // The lists the homogeneity windows and the one-sample window ask for.
    const struct {
        // The counts follow from the index: 12 in category 1, 5 + 10 in category 2 and 18 + 12 in
        // category 3 make 57, and the four one-sample criteria bring the total to 61. A new or
        // reclassified row changes its count here.
        int category, flag;
        std::size_t count;
    } lists[] = {{1, 1, 12}, {2, 0, 5}, {2, 1, 10}, {3, 0, 18}, {3, 1, 12}};
    for (const auto& list : lists) {
        std::vector<CriterionBase*> found;
        TestManager::Instance()->GetByCategoryAndKind(found, list.category, list.flag);
        EXPECT_EQ(found.size(), list.count) << list.category << ", " << list.flag;
    }
    std::vector<CriterionBase*> oneSample;
    // Asked for by category alone, since these criteria have no meaningful nonparametric flag to
    // filter on.
    TestManager::Instance()->GetByCategory(oneSample, kCategoryMeanAndVariance);
    EXPECT_EQ(oneSample.size(), 4u);
    int withoutPrefix = 0;
    // Searching backwards from position 0 can match only at the very start, so
    // "OneSampleCriterion_m_eq_m0_unknown_disp" counts as lacking the prefix although it contains
    // "Criterion_" further on. The comparison adds 1 for each such name, and three of the four
    // keys have that form.
    for (const CriterionBase* c : oneSample) withoutPrefix += c->GetName().rfind("Criterion_", 0) != 0;
    EXPECT_EQ(withoutPrefix, 3);
}

TEST(HomogeneityShape, ClonesAreTheirPrototype) {
    for (CriterionBase* c : Registered()) {
        SCOPED_TRACE(c->GetName());
        // The clone is a separate object owned by the test; the prototype stays with the registry.
        const std::unique_ptr<CriterionBase> clone(c->Clone());
        {
            const CriterionBase* other = clone.get();
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->GetName(), c->GetName());
            EXPECT_EQ(other->info.name, c->info.name);
            EXPECT_EQ(other->info.filename, c->info.filename);
            EXPECT_EQ(other->info.note, c->info.note);
            EXPECT_EQ(other->info.group, c->info.group);
            EXPECT_EQ(other->info.nonparametric, c->info.nonparametric);
            EXPECT_EQ(other->CriticalRegionKind(), c->CriticalRegionKind());
            // Size and HasAll work together: HasAll alone would accept a clone with additional
            // parameters, and the size alone would accept different ones.
            EXPECT_EQ(other->declaredParameters.Size(), c->declaredParameters.Size());
            EXPECT_TRUE(other->declaredParameters.HasAll(c->declaredParameters));
        }
    }
}

// Pins the visible texts of the eight tests that share the right-tail critical region. The file
// name must equal the full name, while the note may be shorter, so only the note has its own
// column.
TEST(HomogeneityShape, TestsOfLawsAreRegisteredWithTheirTexts) {
    struct Texts {
        const char* key;
        const char* name;
        const char* note;
    } texts[] = {
        {"Criterion_HomogeneitySmirnov", "Критерий однородности Смирнова", "Критерий Смирнова"},
        {"Criterion_HomogeneitySmirnovModif", "Критерий однородности Смирнова (модиф.)",
         "Критерий Смирнова (модиф.)"},
        {"Criterion_HomogeneityLehmannRosenblatt", "Критерий однородности Лемана-Розенблатта",
         "Критерий Лемана-Розенблатта"},
        {"Criterion_HomogeneityAndersonDarling", "Критерий однородности Андерсона-Дарлинга-Петита",
         "Критерий Андерсона-Дарлинга-Петита"},
        {"Criterion_HomogeneityK", "K-выборочный критерий Андерсона-Дарлинга",
         "K-выборочный критерий Андерсона-Дарлинга"},
        {"Criterion_KHomogeneityAndersonDarling", "К-выборочный max Андерсона-Дарлинга-Петита",
         "К-выборочный max Андерсона-Дарлинга-Петита"},
        {"Criterion_KHomogeneityLehmannRosenblatt", "К-выборочный max Лемана-Розенблатта",
         "К-выборочный max Лемана-Розенблатта"},
        {"Criterion_KHomogeneitySmirnovModif", "K-выборочный max Смирнова (модиф.)",
         "K-выборочный max Смирнова (модиф.)"},
    };
    for (const Texts& t : texts) {
        SCOPED_TRACE(t.key);
        const std::unique_ptr<CriterionBase> c = Create(t.key);
        // Stops the test at a missing class, because the next lines read through the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->info.name, t.name);
        EXPECT_EQ(c->info.filename, t.name);
        EXPECT_EQ(c->info.note, t.note);
        EXPECT_EQ(c->CriticalRegionKind(), kRightTail);
    }
    // Two of the k-sample texts begin with the Latin K, two with the Cyrillic
    // Ka (0xCA in code page 1251).
    EXPECT_EQ(Create("Criterion_HomogeneityK")->info.name[0], 'K');
    EXPECT_EQ(Create("Criterion_KHomogeneitySmirnovModif")->info.name[0], 'K');
    // The cast is needed where char is signed: the byte 0xCA would read as -54 and never equal
    // 202. The check also depends on the texts being held in code page 1251, since in UTF-8 the
    // Cyrillic letter starts with 0xD0.
    EXPECT_EQ(static_cast<unsigned char>(Create("Criterion_KHomogeneityAndersonDarling")->info.name[0]), 0xCA);
    EXPECT_EQ(static_cast<unsigned char>(Create("Criterion_KHomogeneityLehmannRosenblatt")->info.name[0]), 0xCA);
}

// Passes the name of the table member and expects everything else to be derived from it: a long
// suffix for the name and the file name, a shortened one for the note, the given category, and the
// nonparametric flag set to 1.
TEST(HomogeneityShape, NormalisedMembersTakeTheTableMembersName) {
    CriterionInfo info;
    SetNormalisedInfo(info, "Критерий Муда", kCategoryScale);
    EXPECT_EQ(info.name, "Критерий Муда (Нормированный)");
    EXPECT_EQ(info.filename, info.name);
    EXPECT_EQ(info.note, "Критерий Муда (Нормир.)");
    EXPECT_EQ(info.group, kCategoryScale);
    EXPECT_EQ(info.nonparametric, 1);
}

TEST(HomogeneityShape, NormalLawRule) {
    struct Case {
        const char* what;
        std::vector<Distribution*> laws;
        bool normal;
    };
    // The array is not const because each list of laws is moved out of its case in the loop. The
    // last case wraps a normal law in a scale and then a shift, and the rule has to look through
    // both layers to the law inside.
    Case cases[] = {
        {"all normal", {new D9, new D9}, true},
        {"empty list", {}, true},
        {"one other law", {new D9, new D99}, false},
        {"shifted and scaled normal", {new DShift(new DScale(new D9, 2.5, 0), -1.0, 0)}, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParametersSet request = Request({{1, 2}, {3, 4}});
        // The request takes over the laws here, so the vector in the case must not be used
        // afterwards.
        SetLaws(request, std::move(c.laws));
        EXPECT_EQ(HomogeneityLawsNormal(request), c.normal);
    }
    // A missing list differs from an empty one: with no "DistributionsList" in the request the
    // rule answers false, whereas the empty list above counts as normal because no law in it
    // contradicts the rule.
    EXPECT_FALSE(HomogeneityLawsNormal(Request({{1, 2}, {3, 4}})));
}

}  // namespace
