/*
 * Drives the window that fits a law to the upper fifth of a sample and shows its quantiles beside
 * the empirical ones. A test writes a data file, registers it and a law with the shared managers
 * and queues its steps with ExpectModal. OpenSmoothQuantilsForm then runs those steps while the
 * window is open, so they must be queued before it is called. What outlives the window is checked
 * after that call returns: the registered samples, the tail file, the law's parameters and the
 * global options.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/NumberFormat.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/SmoothQuantilsForm.h"
#include "ui/analysis/StatAn.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using namespace analysisui;

class SmoothQuantilsFormTest : public shelltest::ShellWindowTest {
protected:
    SmoothQuantilsFormTest() { SetIdent(new Ident); }
    // The engine is deleted through the global pointer first and the pointer cleared after, since
    // SetIdent(nullptr) would lose the only reference to it.
    ~SmoothQuantilsFormTest() override {
        delete GetIdent();
        SetIdent(nullptr);
    }
    // Row 0 holds the headings and rows 1 to 5 the levels; column 0 is the level, 1 the empirical
    // quantile, 2 the quantile by the fitted tail.
    std::string Cell(int col, int row) { return driver.CellText("SmoothQuantilsForm", "Table", col, row); }
    // Laws come with their parameters fixed; the fit is to estimate them.
    static void EstimateAll(Distribution* law) {
        ASSERT_NE(law, nullptr);
        for (int i = 0; i < law->GetParameterCount(); ++i) law->SetEstimated(i, 1);
    }

    // Both managers are process-wide. The exact sample counts expected below hold only if a test
    // starts with no samples registered.
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
};

TEST(TailFirstRecordTest, UpperFifthStartsAtCeilingOfFourFifthsLessOne) {
    // Pairs of sample size and zero-based index of the first tail record. For 6 records four
    // fifths is 4.8, the ceiling 5, less one 4, so the tail is the last two; a single record is
    // its own tail.
    const int cases[][2] = {{10, 7}, {1, 0}, {2, 1}, {5, 3}, {6, 4}, {15, 11}, {100, 79}, {101, 80}};
    for (const auto& [n, first] : cases) EXPECT_EQ(TailFirstRecord(n), first) << n;
}

// The tail is fitted without goodness-of-fit statistics: W0..W6 are 0
// afterwards, and the statistical analysis window's boxes unchecked.
TEST_F(SmoothQuantilsFormTest, TailOfTenRecordsIsFittedWithTheFitStatisticsOff) {
    // The values descend, so the tail 8, 9, 10 comes out right only if records are taken by rank
    // and not by their place in the file.
    shelltest::WriteFile("s.dat", "S\n0 10\n10 9 8 7 6 5 4 3 2 1\n");
    Sample* source = samples.CreateAndAdd("s.dat", "", true, "");
    ASSERT_NE(source, nullptr);
    Distribution* uniform = laws.CreateAndAdd("D1()", "Равн", "");
    Distribution* normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    EstimateAll(normal);
    // The uniform law is current while the normal one is picked in the window, which separates
    // choosing a law from calculating with it.
    laws.SetCurrent(uniform);
    samples.SetCurrent(source);
    // All seven weights start nonzero, so the zeros and unchecked boxes found after the
    // calculation must come from it.
    GlobalOptions.W0 = 0.25, GlobalOptions.W1 = 0.5, GlobalOptions.W2 = 0.125, GlobalOptions.W3 = 0.0625;
    GlobalOptions.W4 = 0.75, GlobalOptions.W5 = 0.375, GlobalOptions.W6 = 0.875;
    auto* statAn = new TStatAn;
    statAn->Show();
    driver.RunUntilIdle();
    for (int k = 0; k < 7; ++k) ASSERT_TRUE(statAn->W[k]->Checked()) << k;

    driver.ExpectModal("SmoothQuantilsForm", [&](Form& f) {
        auto& form = static_cast<TSmoothQuantilsForm&>(f);
        EXPECT_EQ(form.Caption(), "Квантили по сглаженному 20% хвосту");
        EXPECT_FALSE(form.RadioGroup1->Enabled());
        EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(Cell(2, 0), "Квантиль по хвосту");
        const char* const levels[] = {"0.85", "0.9", "0.95", "0.975", "0.99"};
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell(0, row), levels[row - 1]);
        driver.Choose("SmoothQuantilsForm", "cb_DistrList", 1);
        EXPECT_EQ(laws.GetCurrent(), uniform) << "choosing alone changes nothing";
        driver.Click("SmoothQuantilsForm", "Calc");
        // R 4 quantile(1:10, c(0.85, 0.9, 0.95, 0.975, 0.99), type = 2).
        const char* const empirical[] = {"9", "9.5", "10", "10", "10"};
        // Worked for ten records: 10 * 0.85 = 8.5 is not whole, so the 9th value, 9, is taken; 10
        // * 0.9 = 9 is whole, so the 9th and 10th are averaged to 9.5.
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell(1, row), empirical[row - 1]) << row;
        EXPECT_EQ(form.pb_Progress->Position(), 100);
        EXPECT_TRUE(form.Calc->Enabled());
        for (int k = 0; k < 7; ++k) EXPECT_FALSE(statAn->W[k]->Checked()) << "W" << k;
        f.Close();
    });
    OpenSmoothQuantilsForm(nullptr);

    // The tail 8, 9, 10 is registered as "tmptrc.dat", written beside.
    ASSERT_EQ(samples.Count(), 2);
    Sample* tail = (samples.Begin() + 1)->sample;
    EXPECT_EQ(tail->FileName(), "tmptrc.dat");
    ASSERT_EQ(tail->Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tail->OrderedXa(i), 8 + i);
    EXPECT_TRUE(std::filesystem::exists("tmptrc.dat"));
    EXPECT_EQ(samples.GetCurrent(), source) << "the chosen sample is current again";
    // The normal law was fitted to the tail: its median is the tail's mean
    // (to the optimiser's tolerance).
    EXPECT_NEAR(normal->Quantile(0.5), 9, 1e-3);
    const double w[] = {GlobalOptions.W0, GlobalOptions.W1, GlobalOptions.W2, GlobalOptions.W3,
                        GlobalOptions.W4, GlobalOptions.W5, GlobalOptions.W6};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(w[k], 0) << "W" << k;
}

TEST_F(SmoothQuantilsFormTest, FittedColumnShowsTheTailLevels) {
    shelltest::WriteFile("s.dat", "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    samples.SetCurrent(samples.CreateAndAdd("s.dat", "", true, ""));
    Distribution* normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    EstimateAll(normal);
    laws.SetCurrent(normal);
    driver.ExpectModal("SmoothQuantilsForm", [&](Form& f) {
        // Overwrites the first level, 0.85, with the exact lower edge of the tail.
        driver.TypeCell("SmoothQuantilsForm", "Table", 0, 1, "0.8");
        driver.Key("SmoothQuantilsForm", "Table", 13);  // "Вычислить", the default button
        EXPECT_EQ(Cell(2, 1), "не опр.") << "level 0.8 is the tail's 0";
        // Level 0.9 is the tail's median, the fitted mean 9.
        EXPECT_NEAR(ParseReal(Cell(2, 2)), 9, 1e-3);
        // A level p of the whole sample is level (p - 0.8) / 0.2 of the tail, so 0.95 becomes
        // 0.75. The cell is compared as text, in the window's own six-digit format.
        EXPECT_EQ(Cell(2, 3), FormatGeneral(normal->Quantile(0.75), 6));
        EXPECT_LT(ParseReal(Cell(2, 2)), ParseReal(Cell(2, 3)));
        driver.Key("SmoothQuantilsForm", "Table", 27);  // "Закрыть"
        EXPECT_EQ(f.GetModalResult(), mrCancel);
    });
    OpenSmoothQuantilsForm(nullptr);
}

// A tail with no observation to announce (every weight of the upper fifth
// is 0) is not written: the window says so, and the tail file of an earlier
// run is neither replaced nor fitted in its place.
TEST_F(SmoothQuantilsFormTest, ATailNotWrittenIsSaidAndTheOldTailIsNotFitted) {
    shelltest::WriteFile("s.dat", "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    Sample* source = samples.CreateAndAdd("s.dat", "", true, "");
    ASSERT_NE(source, nullptr);
    // TailFirstRecord(10) is 7, so indices 7 to 9 are the whole tail; the seven records below keep
    // their weights.
    for (int i = 7; i < 10; ++i) source->xs(i, 0);
    samples.SetCurrent(source);
    Distribution* normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    EstimateAll(normal);
    laws.SetCurrent(normal);
    // These values lie far from the sample's: a fit to this old file would move the normal law's
    // median to about 200, which the last check would notice.
    constexpr char kOldTail[] = "Старый хвост\n0 3\n100 200 300\n";
    shelltest::WriteFile(kTailFileName, kOldTail);
    driver.ExpectModal("SmoothQuantilsForm", [&](Form& f) {
        // The message is answered during the click, so it has to be expected beforehand.
        driver.ExpectMessage();
        driver.Click("SmoothQuantilsForm", "Calc");
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].text, "Не удалось записать выборку в файл tmptrc.dat!");
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell(2, row), "") << row;
        f.Close();
    });
    OpenSmoothQuantilsForm(nullptr);
    EXPECT_EQ(samples.Count(), 1) << "no tail was registered";
    EXPECT_EQ(varko::test::ReadFileBytes(kTailFileName), kOldTail);
    // Normal(0,1) has median exactly 0, so an exact comparison shows its parameters untouched.
    EXPECT_EQ(normal->Quantile(0.5), 0) << "nothing was fitted";
}

TEST_F(SmoothQuantilsFormTest, NoSampleIsReportedAndNoLawFillsNothing) {
    // A law is current here but no sample is; the second half turns this round.
    laws.SetCurrent(laws.CreateAndAdd("Normal(0,1)", "Норм", ""));
    driver.ExpectModal("SmoothQuantilsForm", [&](Form& f) {
        driver.ExpectMessage();
        driver.Click("SmoothQuantilsForm", "Calc");
        f.Close();
    });
    OpenSmoothQuantilsForm(nullptr);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Список выборок пуст.");
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(driver.Messages()[0].icon, miError);

    shelltest::WriteFile("s.dat", "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    samples.SetCurrent(samples.CreateAndAdd("s.dat", "", true, ""));
    laws.SetCurrent(nullptr);
    driver.ExpectModal("SmoothQuantilsForm", [&](Form& f) {
        // Without a law no message is expected, and the empirical column stays empty too, although
        // a sample is there to compute it from.
        driver.Click("SmoothQuantilsForm", "Calc");
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(Cell(1, row), "");
            EXPECT_EQ(Cell(2, row), "");
        }
        // The cancel key closes (else the driver reports the window left open).
        driver.Key("SmoothQuantilsForm", "cb_SampleList", vkEscape);
    });
    OpenSmoothQuantilsForm(nullptr);
    EXPECT_EQ(samples.Count(), 1) << "no tail was made";
}

}  // namespace
