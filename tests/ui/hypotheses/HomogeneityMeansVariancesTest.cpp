// The homogeneity-of-means and homogeneity-of-variances windows driven as a
// user drives them: their criteria, the value grid and the trimming field
// with their key filters and checks, the law behind "Параметры", and the
// request each sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/ParametersSet.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "transforms/ListParameters.h"
#include "ui/shell/MainWindow.h"
#include "ui/hypotheses/HomogeneityMeansForm.h"
#include "ui/hypotheses/HomogeneityVariancesForm.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

// These names are the keys by which the driver finds a window: the same string goes to Click,
// Check, CellText and FormNamed, so it has to match the name the window carries. The result window
// is reached only through the modal handler set up in Run.
constexpr char kMeans[] = "HomogeneityMeansForm";
constexpr char kVariances[] = "HomogeneityVariancesForm";
constexpr char kResult[] = "TestHypothesisResultForm";

// Reads the criteria from the objects attached to the items, not from the displayed text, and
// keeps the list order, so a comparison with a vector also checks the order. The cast is
// unchecked: each item must carry a CriterionBase.
std::vector<std::string> Names(CheckListBox* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->Count(); ++i) names.push_back(static_cast<CriterionBase*>(list->Object(i))->GetName());
    return names;
}

// Finds an item by the criterion's name, so the tests don't depend on its position in the list.
// The callers pass the result straight on as an item index, so a misspelled name reaches the
// driver as -1.
int ItemOf(CheckListBox* list, const std::string& name) {
    for (int i = 0; i < list->Count(); ++i)
        if (static_cast<CriterionBase*>(list->Object(i))->GetName() == name) return i;
    return -1;
}

// Common ground for both windows. The tests open a window through OpenWithTwo, mark items through
// the driver, send the request with Run and then read it back from the form's LastRequest.
class HomogeneityMeansVariancesTest : public shelltest::ShellWindowTest {
protected:
    // Two samples of eight values, listed through SetSamples; the set stays
    // the test's.
    template <class W>
    W* OpenWithTwo() {
        auto* list = new std::vector<Sample*>;
        // Both samples have eight values, which is why the volumes in the request are expected to
        // be {8, 8}.
        const std::vector<std::vector<double>> values = {{1, 2, 3, 4, 5, 6, 7, 8}, {2, 4, 6, 8, 10, 12, 14, 16}};
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The text is a title line, a line with 0 and the number of values, then one value per
            // line. For the first sample this gives "Выборка 1", "0 8", "1.000000" and so on,
            // since to_string writes six decimals.
            std::string text = "Выборка " + std::to_string(i + 1) + "\n0 " + std::to_string(values[i].size()) + "\n";
            for (double v : values[i]) text += std::to_string(v) + "\n";
            // The index keeps the two files apart as s0.dat and s1.dat. Each must be written
            // before the Sample below is constructed from it.
            const std::string file = "s" + std::to_string(i) + ".dat";
            shelltest::WriteFile(file, text);
            list->push_back(new Sample(file, true));
        }
        // The list has to be in the set under this name before SetSamples hands the set to the
        // window.
        samples_.Add(new ParameterSamplesList("SamplesList", list));
        // W may be any window type with a static Open and a SetSamples, which lets the means and
        // variances tests share this helper. Pending events are run before the samples are listed.
        W* form = W::Open(nullptr);
        driver.RunUntilIdle();
        form->SetSamples(&samples_);
        return form;
    }
    // "Проверить" with the result window closed at once.
    void Run(const std::string& form) {
        // The handler is registered before the click because the result window comes up while the
        // click is being handled. Cancelling it there lets the click finish and the test go on to
        // read the request.
        driver.ExpectModal(kResult, [this](Form&) { driver.Click(kResult, "CancelButton"); });
        driver.Click(form, "TestHypothesis");
    }
    // Gives the whole grid as text, so that one comparison covers titles, row count and values.
    // Cells in a row are joined with "|" and each row ends with a newline: a sample with two zero
    // values reads "1|0|0".
    std::string Rows(const std::string& form) {
        // The cast takes the named window to be the means window, whatever name is passed, so only
        // kMeans is a valid argument.
        auto& grid = static_cast<THomogeneityMeansForm&>(driver.FormNamed(form)).VariancesValues;
        std::string text;
        for (int r = 0; r < grid->RowCount(); ++r) {
            // Cells takes the column first and the row second, the same order as TypeCell and
            // CellText.
            for (int c = 0; c < grid->ColCount(); ++c) text += (c ? "|" : "") + grid->Cells(c, r);
            text += "\n";
        }
        return text;
    }
    // The window is given the address of this set, so it is a member that lives through the whole
    // test and not a local of OpenWithTwo, which would be gone on return.
    ParametersSet samples_;
};

// The main window's items open the two windows with their criteria in
// registry order, parametric and distribution-free apart, and neither the
// grid nor the trimming field.
TEST_F(HomogeneityMeansVariancesTest, TheMainWindowItemsOpenThem) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.Click("Main", "HomogeneityMeans");
    auto& means = static_cast<THomogeneityMeansForm&>(driver.FormNamed(kMeans));
    EXPECT_EQ(means.Owner(), main);
    EXPECT_EQ(means.Caption(), "Однородность средних");
    // Comparing whole vectors makes the test fail on a missing, added, renamed or reordered
    // criterion, so a change to the registry has to be repeated here.
    EXPECT_EQ(Names(means.ParametricCriteriaList),
              (std::vector<std::string>{"Criterion_HomogeneityFisherEqualDispersion",
                                        "Criterion_HomogeneityIncertitude", "Criterion_HomogeneityKnownDispersion",
                                        "Criterion_HomogeneityUnknownDifferentDispersion",
                                        "Criterion_HomogeneityUnknownEqualDispersion"}));
    EXPECT_EQ(
        Names(means.NonParametricCriteriaList),
        (std::vector<std::string>{"Criterion_HomogeneityFisheraIeitsaTerriGefdinga",
                                  "Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm",
                                  "Criterion_HomogeneityKruskalWallis", "Criterion_HomogeneityUMannWhitney",
                                  "Criterion_HomogeneityUMannWhitneyWilcoxon", "Criterion_HomogeneityVanDerVardenaMn",
                                  "Criterion_HomogeneityVanDerWaerden", "Criterion_HomogeneityVanDerWaerdenNorm",
                                  "Criterion_HomogeneityWilcoxonRange", "Criterion_HomogeneityWilcoxonRangeNorm"}));
    EXPECT_FALSE(means.VariancesValues->Visible());
    EXPECT_EQ(means.TextDistribution->Caption(),
              "Если предполагаемый закон распределения, которому соответствуют\n"
              "aнализируемые выборки, отличается от нормального, задайте его\n"
              "в меню 'Параметры'.");

    // The means window is still open at this point, so the second one is opened beside it and both
    // have the main window as owner.
    driver.Click("Main", "HomogeneityVar");
    auto& variances = static_cast<THomogeneityVariancesForm&>(driver.FormNamed(kVariances));
    EXPECT_EQ(variances.Owner(), main);
    EXPECT_EQ(variances.Caption(), "Однородность дисперсий");
    EXPECT_EQ(Names(variances.ParametricCriteriaList),
              (std::vector<std::string>{"Criterion_HomogeneityBartlett", "Criterion_HomogeneityBlissCochranTukey",
                                        "Criterion_HomogeneityCadwellLeslieBrown", "Criterion_HomogeneityCochran",
                                        "Criterion_HomogeneityFcriterion", "Criterion_HomogeneityHartleycriterion",
                                        "Criterion_HomogeneityLayard", "Criterion_HomogeneityLayardGcap",
                                        "Criterion_HomogeneityLeveneMean", "Criterion_HomogeneityLeveneMedian",
                                        "Criterion_HomogeneityLeveneTrimmedMean", "Criterion_HomogeneityMiller",
                                        "Criterion_HomogeneityNeymanPearson", "Criterion_HomogeneityOBrien",
                                        "Criterion_HomogeneityRatioScale", "Criterion_HomogeneityStudentScale",
                                        "Criterion_HomogeneityZvariance", "Criterion_HomogeneityZvarianceModif"}));
    EXPECT_EQ(Names(variances.NonParametricCriteriaList),
              (std::vector<std::string>{"Criterion_HomogeneityAnsariBradley", "Criterion_HomogeneityAnsariBradleyNorm",
                                        "Criterion_HomogeneityCapon", "Criterion_HomogeneityCaponNorm",
                                        "Criterion_HomogeneityConover", "Criterion_HomogeneityFlignerKilleen",
                                        "Criterion_HomogeneityKlotz", "Criterion_HomogeneityKlotzNorm",
                                        "Criterion_HomogeneityMood", "Criterion_HomogeneityMoodNorm",
                                        "Criterion_HomogeneitySiegelTukey", "Criterion_HomogeneitySiegelTukeyNorm"}));
    EXPECT_FALSE(variances.TrimmedMean->Visible());
    EXPECT_FALSE(variances.TrimmedMeanLabel->Visible());
}

// The grid follows the checked criteria: both columns for the known
// variances, the means alone in column 1 otherwise; every change of a check
// mark lays it out again with "0" in every value cell; no such criterion
// hides it.
TEST_F(HomogeneityMeansVariancesTest, TheValueGridFollowsTheCriteria) {
    THomogeneityMeansForm* form = OpenWithTwo<THomogeneityMeansForm>();
    // The samples are marked before any criterion, because the grid gets its rows from the samples
    // marked at the moment a criterion's mark changes. MeansChecks covers the opposite order.
    driver.Check(kMeans, "SamplesList", 0);
    driver.Check(kMeans, "SamplesList", 1);
    const int known = ItemOf(form->ParametricCriteriaList, "Criterion_HomogeneityKnownDispersion");
    const int equal = ItemOf(form->ParametricCriteriaList, "Criterion_HomogeneityUnknownEqualDispersion");
    driver.Check(kMeans, "ParametricCriteriaList", known);
    EXPECT_TRUE(form->VariancesValues->Visible());
    EXPECT_EQ(Rows(kMeans), "Номер выборки|Дисперсия|Мат.ожидание\n1|0|0\n2|0|0\n");
    // Non-zero values go into a variance and a mean so that the next comparison can tell a fresh
    // layout from an untouched one. The arguments are column, then row: 3 is the variance of
    // sample 1 and 4 the mean of sample 2.
    driver.TypeCell(kMeans, "VariancesValues", 1, 1, "3");
    driver.TypeCell(kMeans, "VariancesValues", 2, 2, "4");
    // The second criterion needs only means, which are already shown, so the columns stay as they
    // were. The typed 3 and 4 are back to "0".
    driver.Check(kMeans, "ParametricCriteriaList", equal);
    EXPECT_EQ(Rows(kMeans), "Номер выборки|Дисперсия|Мат.ожидание\n1|0|0\n2|0|0\n");
    // Check flips a mark, so this second call clears the known-variances criterion. The other one
    // is still marked: the variance column goes and the means move from column 2 to column 1.
    driver.Check(kMeans, "ParametricCriteriaList", known);
    EXPECT_EQ(Rows(kMeans), "Номер выборки|Мат.ожидание\n1|0\n2|0\n");
    // This clears the last criterion that needs values, and the grid disappears.
    driver.Check(kMeans, "ParametricCriteriaList", equal);
    EXPECT_FALSE(form->VariancesValues->Visible());
    // A distribution-free criterion declares neither list.
    driver.Check(kMeans, "NonParametricCriteriaList", 0);
    EXPECT_FALSE(form->VariancesValues->Visible());
}

// The cells take a minus sign and an exponent and drop other letters; the
// request reads the means from column 1 when they are alone, and both lists
// from their columns with the known variances.
TEST_F(HomogeneityMeansVariancesTest, TypedValuesGoIntoTheRequest) {
    THomogeneityMeansForm* form = OpenWithTwo<THomogeneityMeansForm>();
    driver.Check(kMeans, "SamplesList", 0);
    driver.Check(kMeans, "SamplesList", 1);
    driver.Check(kMeans, "ParametricCriteriaList",
                 ItemOf(form->ParametricCriteriaList, "Criterion_HomogeneityUnknownEqualDispersion"));
    driver.TypeCell(kMeans, "VariancesValues", 1, 1, "-2.5");
    // The letter is dropped as it is typed, leaving "12", and the request below gets 12 for the
    // second sample.
    driver.TypeCell(kMeans, "VariancesValues", 1, 2, "1x2");
    EXPECT_EQ(driver.CellText(kMeans, "VariancesValues", 1, 1), "-2.5");
    EXPECT_EQ(driver.CellText(kMeans, "VariancesValues", 1, 2), "12");
    Run(kMeans);
    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(*request->Get("MeanList")->GetVectorDouble(), (std::vector<double>{-2.5, 12}));
    // With no variance column the list is absent from the request, not present and empty.
    EXPECT_FALSE(request->Has("DispersionList"));
    EXPECT_EQ(*request->Get("sampleVolumeList")->GetVectorInt(), (std::vector<int>{8, 8}));

    // Marking a further criterion lays the grid out again, so -2.5 and 12 are lost and all four
    // cells are typed anew. Column 1 now holds variances and column 2 means.
    driver.Check(kMeans, "ParametricCriteriaList",
                 ItemOf(form->ParametricCriteriaList, "Criterion_HomogeneityKnownDispersion"));
    // The exponent form is read as a number: "2e1" arrives in DispersionList as 20.
    driver.TypeCell(kMeans, "VariancesValues", 1, 1, "2e1");
    driver.TypeCell(kMeans, "VariancesValues", 1, 2, "5");
    driver.TypeCell(kMeans, "VariancesValues", 2, 1, "4.5");
    driver.TypeCell(kMeans, "VariancesValues", 2, 2, "9");
    Run(kMeans);
    // Asked for again after the second run, since the earlier pointer was obtained for the first
    // request.
    request = form->Run().LastRequest();
    EXPECT_EQ(*request->Get("DispersionList")->GetVectorDouble(), (std::vector<double>{20, 5}));
    EXPECT_EQ(*request->Get("MeanList")->GetVectorDouble(), (std::vector<double>{4.5, 9}));
    // Parametric first, each list in its order.
    const CriteriaVector& criteria = *request->Get("CriteriaList")->GetCriteria();
    ASSERT_EQ(criteria.size(), 2u);
    // This criterion was marked second but comes first, so the order in the request follows the
    // list and not the order of the clicks.
    EXPECT_EQ(criteria[0]->GetName(), "Criterion_HomogeneityKnownDispersion");
    EXPECT_EQ(criteria[1]->GetName(), "Criterion_HomogeneityUnknownEqualDispersion");
}

// The checks in order: samples, criteria, then the grid laid out before the
// samples were checked (title row only), which stays so until a criterion's
// check mark changes; a value that reads as no number stops the request
// with the conversion error, before any task.
TEST_F(HomogeneityMeansVariancesTest, MeansChecks) {
    THomogeneityMeansForm* form = OpenWithTwo<THomogeneityMeansForm>();
    const int equal = ItemOf(form->ParametricCriteriaList, "Criterion_HomogeneityUnknownEqualDispersion");
    // Nothing is marked yet, so the check of the samples is the first to stop the request. Each
    // expected message is announced before the click that raises it.
    driver.ExpectMessage();
    driver.Click(kMeans, "TestHypothesis");
    driver.Check(kMeans, "SamplesList", 0);
    driver.Check(kMeans, "SamplesList", 1);
    driver.ExpectMessage();
    driver.Click(kMeans, "TestHypothesis");
    EXPECT_TRUE(form->ParametricCriteriaList->Focused());
    // These two calls clear the marks set above, so that the criterion is marked while no sample
    // is, and the grid gets its title row alone.
    driver.Check(kMeans, "SamplesList", 0);
    driver.Check(kMeans, "SamplesList", 1);
    driver.Check(kMeans, "ParametricCriteriaList", equal);
    EXPECT_EQ(Rows(kMeans), "Номер выборки|Мат.ожидание\n");
    // Marking the samples again does not lay the grid out, so it still has no value rows and the
    // click below ends in the third message.
    driver.Check(kMeans, "SamplesList", 0);
    driver.Check(kMeans, "SamplesList", 1);
    driver.ExpectMessage();
    driver.Click(kMeans, "TestHypothesis");
    EXPECT_TRUE(form->VariancesValues->Focused());
    const std::vector<std::string> expected = {"Выбрано меньше двух выборок!", "Ни одного критерия не выбрано!",
                                               "Не задан список дисперсий!"};
    // The size is asserted first because the loop indexes the messages by position, in the order
    // of the three clicks.
    ASSERT_EQ(driver.Messages().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(driver.Messages()[i].text, expected[i]);
        EXPECT_EQ(driver.Messages()[i].caption, "Ошибка");
        EXPECT_EQ(driver.Messages()[i].icon, miError);
    }
    // Any criterion's mark is enough to renew the grid, even one that needs no values itself. The
    // two marked samples now get their rows.
    driver.Check(kMeans, "NonParametricCriteriaList", 0);
    EXPECT_EQ(Rows(kMeans), "Номер выборки|Мат.ожидание\n1|0\n2|0\n");
    // A lone minus passes the key filter, being the start of a negative number, but cannot be
    // converted, so this error shows only when the request is made.
    driver.TypeCell(kMeans, "VariancesValues", 1, 2, "-");
    driver.ExpectMessage();
    driver.Click(kMeans, "TestHypothesis");
    ASSERT_EQ(driver.Messages().size(), 4u);
    // None of the four clicks got as far as a request, so the pointer is still null.
    EXPECT_EQ(form->Run().LastRequest(), nullptr);
    EXPECT_EQ(form->Run().SimTask(), nullptr);
}

// "Параметры" closed with "OK" and nothing changed leaves the standard
// normal law current: the request carries a clone of it per sample.
TEST_F(HomogeneityMeansVariancesTest, TheLawBehindParameters) {
    // A law of the test's own is put into the manager, to show at the end that the parameters
    // window and the run leave it there.
    DistrManagerImpl::Instance()->CreateAndAdd("D13(0,1)", "мой", "");
    THomogeneityMeansForm* form = OpenWithTwo<THomogeneityMeansForm>();
    driver.ExpectModal("TestParameters", [this](Form&) { driver.Click("TestParameters", "OKButton"); });
    driver.Click(kMeans, "TestParametersButton");
    // Kept so that the laws in the request can be compared with it by address: they must be
    // different objects with the same distribution function.
    Distribution* current = DistrManagerImpl::Instance()->GetCurrent();
    ASSERT_NE(current, nullptr);
    driver.Check(kMeans, "SamplesList", 0);
    driver.Check(kMeans, "SamplesList", 1);
    driver.Check(kMeans, "NonParametricCriteriaList",
                 ItemOf(form->NonParametricCriteriaList, "Criterion_HomogeneityKruskalWallis"));
    Run(kMeans);
    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    const DistributionsList& laws = *request->Get("DistributionsList")->GetDistributions();
    ASSERT_EQ(laws.size(), 2u);
    for (Distribution* law : laws) {
        EXPECT_NE(law, current);
        // Standard normal (Python 3: 0.5 * (1 + math.erf(1 / math.sqrt(2)))).
        EXPECT_NEAR(law->Cdf(1), 0.8413447460685429, 1e-14);
    }
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("мой"), nullptr);
}

// The trimming field shows with the Levene trimmed-mean criterion only,
// takes digits only, must not be empty, and is sent as a real; hidden, it
// sends nothing.
TEST_F(HomogeneityMeansVariancesTest, TheTrimmingField) {
    THomogeneityVariancesForm* form = OpenWithTwo<THomogeneityVariancesForm>();
    driver.Check(kVariances, "SamplesList", 0);
    driver.Check(kVariances, "SamplesList", 1);
    const int levene = ItemOf(form->ParametricCriteriaList, "Criterion_HomogeneityLeveneTrimmedMean");
    const int bartlett = ItemOf(form->ParametricCriteriaList, "Criterion_HomogeneityBartlett");
    // A parametric and a distribution-free criterion are marked first, to show that neither brings
    // up the field.
    driver.Check(kVariances, "ParametricCriteriaList", bartlett);
    driver.Check(kVariances, "NonParametricCriteriaList", 0);
    EXPECT_FALSE(form->TrimmedMean->Visible());
    driver.Check(kVariances, "ParametricCriteriaList", levene);
    EXPECT_TRUE(form->TrimmedMean->Visible());
    EXPECT_TRUE(form->TrimmedMeanLabel->Visible());
    EXPECT_EQ(form->TrimmedMeanLabel->Caption(), "Параметр усечения");
    EXPECT_EQ(form->TrimmedMean->Text(), "");
    // The field has just appeared empty, and the samples and criteria are in order, so the only
    // thing left to stop the request is the missing parameter.
    driver.ExpectMessage();
    driver.Click(kVariances, "TestHypothesis");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Не задан параметр усечения!");
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_TRUE(form->TrimmedMean->Focused());
    // The point and the minus are both dropped, so only "2" remains and 2.0 is sent.
    driver.Type(kVariances, "TrimmedMean", ".2-");
    EXPECT_EQ(form->TrimmedMean->Text(), "2");
    Run(kVariances);
    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(request->Has("TrimmedMean"));
    EXPECT_EQ(request->Get("TrimmedMean")->GetDouble(), 2.0);
    // The three are Bartlett, the Levene trimmed mean and the first distribution-free criterion,
    // all still marked.
    EXPECT_EQ(request->Get("CriteriaList")->GetCriteria()->size(), 3u);

    // Clearing the Levene mark hides the field. The test does not erase the typed 2, and the other
    // two criteria stay marked, so the next request is still valid but must come without the
    // parameter.
    driver.Check(kVariances, "ParametricCriteriaList", levene);
    EXPECT_FALSE(form->TrimmedMean->Visible());
    Run(kVariances);
    EXPECT_FALSE(form->Run().LastRequest()->Has("TrimmedMean"));
}

}  // namespace
