// The estimation inside the tests and their decision: exact samples against
// the standard normal law (simple hypothesis), normal laws fitted by maximum
// likelihood and fixed at the sample's moments, the exemption of boundary
// parameters, and a composite hypothesis without a table entry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/CompositeLimitingLaw.h"
#include "tests/criteria/gof/GofFixtures.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D0Uniform.h"
#include "distributions/D9Normal.h"
#include "distributions/Exponential.h"
#include "distributions/LimitLaws.h"
#include "distributions/Normal.h"

using namespace goftest;

namespace {

// Twenty values with sum 1.87 and mean 0.0935. The reference numbers in the tests below were
// computed from exactly these, so changing one value invalidates them.
const std::vector<double> kValues = {-1.21, 0.35,  2.04, -0.48, 0.77,  -0.06, 1.32, -2.15, 0.58, -0.91,
                                     0.12,  1.67,  -0.33, 0.94, -1.58, 0.41,  -0.72, 0.23, 1.05, -0.17};

// One criterion with its expected statistic and p-value; source names the program behind the
// numbers and appears only in failure messages.
struct SimpleCase {
    const char* criterion;
    double statistic;
    double pValue;
    const char* source;
};

}  // namespace

TEST(GofDecision, SimpleHypothesisAgainstTheStandardNormalLaw) {
    const double n = 20;
    // Plain two-sided and one-sided distances. The statistics are corrected forms of them: 6nD + 1
    // = 12.7310, divided by 6√20 = 26.8328, gives about 0.47446 for Kolmogorov, and 6.15359² / 180
    // gives about 0.21037 for Smirnov.
    const double D = 0.09775842602058388, Dplus = 0.04294656676224582;
    const std::vector<SimpleCase> cases = {
        // scipy.stats.kstest(x, 'norm').statistic; p = kstwobign.sf(S)
        {kKolmogorov, (6 * n * D + 1) / (6 * std::sqrt(n)), 0.9779827650336654, "scipy"},
        // kstest(..., alternative='greater'); p = chi2(2).sf(S)
        {kSmirnov, (6 * n * Dplus + 1) * (6 * n * Dplus + 1) / (9 * n), 0.9001578643982655, "scipy"},
        // scipy.stats.cramervonmises(x, 'norm').statistic; R goftest pCvM(W, n = Inf, lower.tail = FALSE)
        {kCvM, 0.03925579835314712, 0.936948190646138, "scipy, R goftest"},
        // R goftest ad.test(x, "pnorm", estimated = FALSE); pAD(A, n = Inf, lower.tail = FALSE, fast = FALSE)
        {kAD, 0.232664454541826, 0.978791893177723, "R goftest"},
        {kADMod, 0.232664454541826, 0.978791893177723, "R goftest"},
    };
    for (const SimpleCase& c : cases) {
        auto criterion = Create(c.criterion);
        auto request = Request(Exact(kValues), new D9);
        std::unique_ptr<TestingResult> result(criterion->Test(request.get()));
        // Fatal, because the p-value below means nothing when no decision was reached.
        ASSERT_FALSE(result->failed) << c.criterion << ": " << result->message;
        EXPECT_NEAR(result->statistic.left, c.statistic, 1e-12) << c.criterion << " (" << c.source << ")";
        EXPECT_NEAR(result->pValue, c.pValue, 1e-6) << c.criterion << " (" << c.source << ")";
        EXPECT_EQ(result->fittedLaw, nullptr) << c.criterion;  // nothing was estimated
    }
}

TEST(GofDecision, NormalLawFittedByMaximumLikelihood) {
    // Against norm(mean, std with ddof 0): scipy kstest and cramervonmises;
    // R goftest ad.test(x, "pnorm", mean = m, sd = s0, estimated = FALSE).
    const struct {
        const char* criterion;
        double value;
        // True where the reference is the plain distance D. The Kolmogorov statistic includes the
        // sample-size correction, so D is compared with DistanceMidpoint; the other two references
        // are already on the scale of the statistic.
        bool distance;
    } cases[] = {{kKolmogorov, 0.06005775305760569, true},
                 {kCvM, 0.00966400348748549, false},
                 {kAD, 0.0804724002903789, false}};
    for (const auto& c : cases) {
        auto criterion = Create(c.criterion);
        // Each parameter is followed by a flag, 1 meaning that it is to be estimated; here both
        // are, starting from 0 and 1.
        auto request = Request(Exact(kValues), new Normal(0, 1, 1, 1));
        Distribution* fitted = nullptr;
        // StatisticValue hands the fitted law back through the pointer and the caller has to free
        // it, hence the unique_ptr below.
        const Observation s = criterion->StatisticValue(request.get(), &fitted);
        ASSERT_NE(fitted, nullptr) << c.criterion;
        const std::unique_ptr<Distribution> owned(fitted);
        // scipy.stats.norm(0.0935, 1.0510151045536882).cdf(0.5)
        EXPECT_NEAR(fitted->Cdf(0.5), 0.6505363640311058, 1e-9) << c.criterion;
        std::unique_ptr<Sample> sample(Exact(kValues));
        const double value = c.distance ? criterion->DistanceMidpoint(*sample, *fitted) : s.left;
        EXPECT_NEAR(value, c.value, 1e-9) << c.criterion;
        // The request's own law is left as it was.
        EXPECT_DOUBLE_EQ(request->GetDistributionAt(ParamKey::DistributionsList, 0)->Cdf(0.0), 0.5);
    }
}

TEST(GofDecision, NormalLawFixedAtTheSampleMoments) {
    // R nortest on x: lillie.test D, cvm.test W, ad.test A (sd with n - 1).
    const double mean = 0.0935, sd = 1.078318744986599;
    // The flags are 0 in this test, so the laws are taken as given and nothing is fitted. The
    // deviation is the n - 1 one, 1.0510151·√(20/19) = 1.0783187, which is why the numbers differ
    // slightly from those of the maximum likelihood test.
    std::unique_ptr<Sample> sample(Exact(kValues));
    Normal law(mean, 0, sd, 0);
    EXPECT_NEAR(Create(kKolmogorov)->DistanceMidpoint(*sample, law), 0.0598031369926098, 1e-9);
    EXPECT_NEAR(Create(kCvM)->Statistic(Request(Exact(kValues), new Normal(mean, 0, sd, 0)).get()),
                0.00947082649426168, 1e-9);
    EXPECT_NEAR(Create(kAD)->Statistic(Request(Exact(kValues), new Normal(mean, 0, sd, 0)).get()),
                0.0753884602575745, 1e-9);
}

TEST(GofDecision, CompositeHypothesisWithoutTableEntryKeepsStatisticAndFittedLaw) {
    // The folder is a setting shared by the whole process, so the old value is kept to be put back
    // at the end. Pointing it at a folder that does not exist makes the table lookup find nothing.
    const std::string folder = CompositeLimitingLawsFolder();
    SetCompositeLimitingLawsFolder("/nonexistent-folder-of-tables/");
    for (const char* name : {kKolmogorov, kCvM, kAD, kWatson}) {
        auto criterion = Create(name);
        auto request = Request(Exact(kValues), new Normal(0, 1, 1, 1));
        std::unique_ptr<TestingResult> result(criterion->Test(request.get()));
        // Here failed means that no decision could be made, not that nothing was computed: the
        // statistic and the fitted law must still be filled in.
        EXPECT_TRUE(result->failed) << name;
        EXPECT_EQ(result->message, kNoLimitingLawMessage) << name;
        EXPECT_GT(result->statistic.left, 0.0) << name;
        ASSERT_NE(result->fittedLaw, nullptr) << name;
        EXPECT_NEAR(result->fittedLaw->Cdf(0.5), 0.6505363640311058, 1e-9) << name;
    }
    SetCompositeLimitingLawsFolder(folder);
}

TEST(GofDecision, TestsWithoutASimpleLawAreDecidedOnlyBySimulation) {
    for (const char* name : {kZk, kZa, kZc, kNoughabi}) {
        // The hypothesis is simple, yet the outcome is the same message as for a missing table,
        // since these four have no limiting law to decide by.
        auto request = Request(Exact(kValues), new D9);
        std::unique_ptr<TestingResult> result(Create(name)->Test(request.get()));
        EXPECT_TRUE(result->failed) << name;
        EXPECT_EQ(result->message, kNoLimitingLawMessage) << name;
        // Compared with -1e100, the mark of a statistic that was not computed, rather than with
        // zero, so that a negative statistic would pass.
        EXPECT_GT(result->statistic.left, -1e100) << name;
    }
}

TEST(GofDecision, BoundaryShiftFixedUnderMaximumLikelihoodCountsAsSimple) {
    auto criterion = Create(kKolmogorov);
    const std::string folder = CompositeLimitingLawsFolder();
    // Without tables a composite hypothesis gives a null law, so a law that is not null can only
    // come from treating the hypothesis as simple.
    SetCompositeLimitingLawsFolder("/nonexistent-folder-of-tables/");
    for (int fixed : {1, 0}) {
        auto request = Request(Exact({0.3, 0.9, 1.4, 2.2}), new Exponential(0, 1, 1, 0));
        // The shift 0 is flagged for estimation and the scale 1 is not. With fixed = 1 the shift
        // is exempted and no estimated parameter remains; with fixed = 0 the hypothesis stays
        // composite.
        request->GetStatisticOptions(ParamKey::StatisticOptions)->fixed = fixed;
        const std::unique_ptr<Distribution> law(criterion->LimitingLaw(request.get()));
        if (fixed) {
            ASSERT_NE(law, nullptr);
            // The law has to be Kolmogorov's own, the one used for a simple hypothesis.
            EXPECT_DOUBLE_EQ(law->Cdf(1.0), KolmogorovCdf(1.0));
        } else {
            EXPECT_EQ(law, nullptr);
        }
    }
    // Minimum distance does not exempt it.
    auto request = Request(Exact({0.3, 0.9, 1.4, 2.2}), new Exponential(0, 1, 1, 0), 2);
    // The same option as in the first pass of the loop; only the estimation method differs, so the
    // null law below is due to that method.
    request->GetStatisticOptions(ParamKey::StatisticOptions)->fixed = 1;
    EXPECT_EQ(std::unique_ptr<Distribution>(criterion->LimitingLaw(request.get())), nullptr);
    SetCompositeLimitingLawsFolder(folder);
}

TEST(GofDecision, MinimumDistanceUsesTheCriterionNamedForTheEstimation) {
    // est_meth 2: the Kolmogorov test fits by the criterion of the list (here
    // Cramer-von Mises-Smirnov), which then fits as it does on its own.
    auto kolmogorov = Create(kKolmogorov);
    auto cvm = Create(kCvM);
    auto own = Request(Exact(kValues), new Normal(0, 1, 1, 1), 2);
    auto listed = Request(Exact(kValues), new Normal(0, 1, 1, 1), 2);
    // The vector holds raw pointers, so release() detaches the criterion from its unique_ptr. The
    // pointer list is kept for the identity check at the end.
    auto* list = new CriteriaVector{Create(kCvM).release()};
    listed->Set(new ParameterCriteriaList(ParamKey::CriteriaListForEstimation, list));
    Distribution *byCvm = nullptr, *byListed = nullptr, *byOwn = nullptr;
    // Three fits of one sample: Cramer-von Mises-Smirnov by itself, Kolmogorov with that criterion
    // listed, and Kolmogorov with no list.
    cvm->StatisticValue(Request(Exact(kValues), new Normal(0, 1, 1, 1), 2).get(), &byCvm);
    kolmogorov->StatisticValue(listed.get(), &byListed);
    kolmogorov->StatisticValue(own.get(), &byOwn);
    const std::unique_ptr<Distribution> a(byCvm), b(byListed), c(byOwn);
    ASSERT_TRUE(a && b && c);
    EXPECT_NEAR(b->Cdf(0.5), a->Cdf(0.5), 1e-12);
    // Shows that the agreement above is not trivial: left to itself, the Kolmogorov test fits a
    // noticeably different law.
    EXPECT_GT(std::abs(c->Cdf(0.5) - a->Cdf(0.5)), 1e-6);
    // The request keeps the keys it came with.
    EXPECT_TRUE(listed->Has(ParamKey::CriteriaListForEstimation));
    // The very same vector must still be there, not an equal copy.
    EXPECT_EQ(listed->Get(ParamKey::CriteriaListForEstimation)->GetCriteria(), list);
    // A request that came without the key must not be left with one after the fit.
    EXPECT_FALSE(own->Has(ParamKey::CriteriaListForEstimation));
}

TEST(GofDecision, FailedEstimationIsNotComputed) {
    auto request = Request(Exact(kValues), new Normal(0, 1, 1, 1));
    // Without the statistic options the estimation cannot be carried out, which is the failure
    // this test needs.
    request->Remove(ParamKey::StatisticOptions);
    Distribution* fitted = nullptr;
    const Observation s = Create(kAD)->StatisticValue(request.get(), &fitted);
    // The mark is compared exactly; no law comes with it, so there is nothing to free.
    EXPECT_EQ(s.left, -1e100);
    EXPECT_EQ(fitted, nullptr);
    EXPECT_FALSE(request->Has(ParamKey::CriteriaListForEstimation));
}

TEST(GofDecision, RegisteredPrototypesAndTheirLaws) {
    for (const std::string& name : AllNames()) {
        auto criterion = Create(name);
        // Fatal, since the checks that follow dereference the criterion.
        ASSERT_NE(criterion, nullptr) << name;
        EXPECT_EQ(criterion->GetName(), name);
        EXPECT_EQ(criterion->info.group, 4) << name;
        EXPECT_EQ(criterion->CriticalRegionKind(), 0) << name;
        EXPECT_TRUE(criterion->declaredParameters.Has("SampleToTestIndex")) << name;
    }
    EXPECT_TRUE(Create(kNoughabi)->declaredParameters.Has("NoughabiKulbakLeiblerM"));
    // Smirnov's law is chi-square with 2 degrees of freedom: 1 - exp(-x/2).
    auto request = Request(Exact(kValues), new D9);
    const std::unique_ptr<Distribution> chi2(Create(kSmirnov)->LimitingLaw(request.get()));
    // At x = 3 this is 1 - exp(-1.5), about 0.7769.
    EXPECT_NEAR(chi2->Cdf(3.0), 1 - std::exp(-1.5), 1e-12);
}
