/*
 * Drives the quantile, frequency, moments and kernel scale windows as a user would and compares
 * their cells, messages and stored values with known results. Each test writes a small sample
 * file, loads it through the sample manager and opens a window. The steps are queued with
 * ExpectModal before the call that opens the window, because they run while that call is still
 * waiting. The windows, the current sample and the last computed levels and points meet in shared
 * state: the sample manager and GlobalOptions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/NumberFormat.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "shell/EngineSettings.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/SampleCalculators.h"
#include "ui/shell/FrequencyForm.h"
#include "ui/shell/KernelScaleWindow.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using namespace analysisui;
using shellui::OpenFrequencyForm;
using shellui::TFrequencyForm;

class SampleCalculatorsTest : public shelltest::ShellWindowTest {
protected:
    // Writes the text to the file and loads it from there, so the loader is exercised too. The
    // first line of the text becomes the title ("S"), while the sample lists show the file name
    // ("s.dat"). The check is EXPECT, since ASSERT needs a void function; after a failure the
    // caller receives null.
    Sample* AddSample(const std::string& file, const std::string& text) {
        shelltest::WriteFile(file, text);
        Sample* sample = samples.CreateAndAdd(file, "", true, "");
        EXPECT_NE(sample, nullptr) << file;
        return sample;
    }
    std::string Cell(const std::string& form, int col, int row) { return driver.CellText(form, "Tab", col, row); }
    // Row 0 holds the headings, so row 1 is compared with texts[0] and row 5 with texts[4]. The
    // vector must hold five texts, as the index is not checked.
    void ExpectColumn(const std::string& form, int col, const std::vector<std::string>& texts) {
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell(form, col, row), texts[row - 1]) << form << " row " << row;
    }

    // One manager serves all tests and the windows themselves. A test that counts list entries or
    // expects no current sample relies on finding it empty.
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
};

// Sample 1..10: R 4 quantile(1:10, p, type = 2).
TEST_F(SampleCalculatorsTest, SampleQuantilesForOneAndTwoTails) {
    // A second sample is loaded first, so that picking s.dat at index 1 proves the choice is by
    // position and not just the only entry.
    AddSample("a.dat", "A\n0 3\n7 8 9\n");
    Sample* tens = AddSample("s.dat", "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    driver.ExpectModal("ProcentForm", [&](Form& f) {
        auto& form = static_cast<TProcentForm&>(f);
        EXPECT_EQ(form.Caption(), "Вычисление квантилей");
        ASSERT_EQ(form.SampleList->Count(), 2);
        EXPECT_EQ(form.SampleList->ItemText(1), "s.dat");
        EXPECT_EQ(form.SampleList->ItemIndex(), -1) << "no current sample";
        driver.Choose("ProcentForm", "SampleList", 1);
        EXPECT_EQ(samples.GetCurrent(), tens);
        ExpectColumn("ProcentForm", 0, {"0.85", "0.9", "0.95", "0.975", "0.99"});
        driver.Click("ProcentForm", "Button1");
        // With n = 10, n*p = 8.5 is not whole and gives the 9th value, 9. For p = 0.9, n*p = 9 is
        // whole and gives the mean of the 9th and 10th, 9.5.
        ExpectColumn("ProcentForm", 1, {"9", "9.5", "10", "10", "10"});
        driver.TypeCell("ProcentForm", "Tab", 0, 2, "0.5");
        driver.TypeCell("ProcentForm", "Tab", 0, 4, "1");
        driver.Click("ProcentForm", "Button1");
        // Level 0.5 gives n*p = 5 and the mean of 5 and 6, 5.5. Level 1 has no quantile here and
        // shows a text in its row, without stopping the rows after it.
        ExpectColumn("ProcentForm", 1, {"9", "5.5", "10", "не опр.", "10"});

        // Two tails: the levels turn to 1 - p, a third column opens.
        driver.TypeCell("ProcentForm", "Tab", 0, 2, "0.9");
        driver.TypeCell("ProcentForm", "Tab", 0, 4, "0.975");
        driver.Choose("ProcentForm", "Tails", 1);
        ASSERT_EQ(form.Tab->ColCount(), 3);
        EXPECT_EQ(form.Tab->Width(), 297);
        EXPECT_EQ(Cell("ProcentForm", 2, 0), "1-p квантиль");
        EXPECT_EQ(form.Tab->ColWidth(2), form.Tab->ColWidth(1));
        ExpectColumn("ProcentForm", 0, {"0.15", "0.1", "0.05", "0.025", "0.01"});
        driver.Click("ProcentForm", "Button1");
        // Column 1 is the lower tail: 0.15 gives n*p = 1.5 and the 2nd value, 2; 0.1 gives the
        // mean of 1 and 2. Column 2 takes 1 - p, so it repeats the one-tail results.
        ExpectColumn("ProcentForm", 1, {"2", "1.5", "1", "1", "1"});
        ExpectColumn("ProcentForm", 2, {"9", "9.5", "10", "10", "10"});
        driver.Choose("ProcentForm", "Tails", 0);
        EXPECT_EQ(form.Tab->ColCount(), 2);
        EXPECT_EQ(form.Tab->Width(), 201);
        ExpectColumn("ProcentForm", 0, {"0.85", "0.9", "0.95", "0.975", "0.99"});
        f.Close();
    });
    OpenProcentForm(nullptr);
    // The last computation ran with two tails, when row 1 held 0.15. Going back to one tail turned
    // the cell to 0.85, but without another computation that value is not stored.
    EXPECT_EQ(GlobalOptions.ProcentTable[0], 0.15) << "the levels last computed are kept";
}

TEST_F(SampleCalculatorsTest, QuantilesAndFrequenciesHandOverBothWays) {
    Sample* tens = AddSample("s.dat", "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    samples.SetCurrent(tens);
    driver.ExpectModal("ProcentForm", [&](Form& f) {
        auto& form = static_cast<TProcentForm&>(f);
        // There is nothing to hand over until the quantiles have been computed, so the button
        // starts disabled.
        EXPECT_FALSE(form.QtoP->Enabled());
        driver.Click("ProcentForm", "Button1");
        // Each inner window is announced from the steps of the one below it, before the click that
        // opens it. The closes then run from the innermost window outwards, and each click returns
        // once its window is gone.
        driver.ExpectModal("FrequencyForm", [&](Form& q) {
            auto& freq = static_cast<TFrequencyForm&>(q);
            EXPECT_EQ(freq.Caption(), "Вычисление частот");
            EXPECT_EQ(freq.Title->Caption(), "S");
            // The computed quantiles arrive as the boundary points, and the current sample comes
            // along as the title.
            ExpectColumn("FrequencyForm", 0, {"9", "9.5", "10", "10", "10"});
            driver.Click("FrequencyForm", "Button1");
            // Shares strictly below: 8 of 10 under 9, 9 under 9.5 and 10.
            ExpectColumn("FrequencyForm", 1, {"0.8", "0.9", "0.9", "0.9", "0.9"});
            driver.ExpectModal("ProcentForm", [&](Form& p) {
                // The window under it has the same name: read this one's grid.
                const char* const shares[] = {"0.8", "0.9", "0.9", "0.9", "0.9"};
                for (int row = 1; row <= 5; ++row)
                    EXPECT_EQ(static_cast<TProcentForm&>(p).Tab->Cells(0, row), shares[row - 1]);
                p.Close();
            });
            driver.Click("FrequencyForm", "PtoQ");
            q.Close();
        });
        driver.Click("ProcentForm", "QtoP");
        f.Close();
    });
    OpenProcentForm(nullptr);
}

// Shares of the records strictly below each point: R 4 ecdf(c(1, 2, 2, 3))
// just below the points.
TEST_F(SampleCalculatorsTest, FrequenciesCountRecordsStrictlyBelowWithTheirWholeWeight) {
    // Four records with a tie at 2, so that counting "below" and counting "not above" give
    // different shares.
    AddSample("f.dat", "F\n0 4\n1 2 2 3\n");
    // Intervals [1.5, 4] and [2.5, 3]: a left bound below the point counts whole.
    Sample* segments = AddSample("i.dat", "I\n10 2\n1.5 4\n2.5 3\n");
    driver.ExpectModal("FrequencyForm", [&](Form& f) {
        auto& form = static_cast<TFrequencyForm&>(f);
        EXPECT_EQ(Cell("FrequencyForm", 0, 0), "Граничная точка");
        EXPECT_EQ(Cell("FrequencyForm", 1, 0), "Частота");
        EXPECT_EQ(form.Title->Hint(), "Название выборки");
        EXPECT_EQ(form.Title->Caption(), "");
        // Without a current sample nothing is computed.
        driver.Click("FrequencyForm", "Button1");
        EXPECT_EQ(Cell("FrequencyForm", 1, 1), "");
        // Unlike QtoP in the quantile window, this button is enabled before anything has been
        // computed.
        EXPECT_TRUE(form.PtoQ->Enabled());
        driver.Choose("FrequencyForm", "SampleList", "f.dat");
        EXPECT_EQ(form.Title->Caption(), "F");
        ExpectColumn("FrequencyForm", 0, {"1", "2", "3", "4", "5"});
        driver.Click("FrequencyForm", "Button1");
        // Of 1, 2, 2, 3 none is below 1, one is below 2 (0.25), three are below 3 (0.75) and all
        // are below 4 and 5.
        ExpectColumn("FrequencyForm", 1, {"0", "0.25", "0.75", "1", "1"});
        driver.Choose("FrequencyForm", "SampleList", "i.dat");
        EXPECT_EQ(samples.GetCurrent(), segments);
        driver.TypeCell("FrequencyForm", "Tab", 0, 1, "1.5");
        driver.TypeCell("FrequencyForm", "Tab", 0, 2, "1.6");
        driver.TypeCell("FrequencyForm", "Tab", 0, 3, "2.6");
        driver.Click("FrequencyForm", "Button1");
        // The left bound 1.5 is not strictly below the point 1.5, which gives 0. The point 1.6 is
        // past the first interval's bound only, 0.5, and 2.6 is past both bounds, 1.
        ExpectColumn("FrequencyForm", 1, {"0", "0.5", "1", "1", "1"});
        // A point that is no number stops at its row.
        driver.TypeCell("FrequencyForm", "Tab", 0, 4, "x");
        driver.TypeCell("FrequencyForm", "Tab", 0, 1, "2");
        driver.ExpectMessage();
        driver.Click("FrequencyForm", "Button1");
        // Row 1 was computed before row 4 failed: the new point 2 lies above the bound 1.5 but not
        // above 2.5, so half the weight counts.
        EXPECT_EQ(Cell("FrequencyForm", 1, 1), "0.5");
        f.Close();
    });
    OpenFrequencyForm(nullptr);
    // The table counts from 0, so entry 0 is grid row 1. Entry 3 keeps the 4 from the earlier
    // successful run instead of the unreadable text.
    EXPECT_EQ(GlobalOptions.FrequencyTable[0], 2);
    EXPECT_EQ(GlobalOptions.FrequencyTable[3], 4) << "the failed row stores nothing";
    // A new window fills its points from the stored table, so the typed "x" is gone and the
    // accepted points are back.
    driver.ExpectModal("FrequencyForm", [&](Form& f) {
        ExpectColumn("FrequencyForm", 0, {"2", "1.6", "2.6", "4", "5"});
        f.Close();
    });
    OpenFrequencyForm(nullptr);
}

// Results go with their levels or points and their sample: a switch of
// tails (which turns the levels), another sample, or a level typed over
// empties them.
TEST_F(SampleCalculatorsTest, QuantilesAndFrequenciesKeepNoResultOfOtherInputs) {
    AddSample("a.dat", "A\n0 3\n7 8 9\n");
    Sample* tens = AddSample("s.dat", "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    const std::vector<std::string> none(5, "");
    samples.SetCurrent(tens);
    driver.ExpectModal("ProcentForm", [&](Form&) {
        driver.Click("ProcentForm", "Button1");
        ExpectColumn("ProcentForm", 1, {"9", "9.5", "10", "10", "10"});
        driver.TypeCell("ProcentForm", "Tab", 0, 2, "0.5");
        // Typing a level empties the result of its own row only; the others still match their
        // levels.
        ExpectColumn("ProcentForm", 1, {"9", "", "10", "10", "10"});
        driver.Choose("ProcentForm", "Tails", 1);
        ExpectColumn("ProcentForm", 1, none);
        ExpectColumn("ProcentForm", 2, none);
        driver.Click("ProcentForm", "Button1");
        // The switch turned the typed 0.5 into 1 - 0.5 = 0.5, so row 2 shows 5.5 again in the
        // column for 1 - p.
        ExpectColumn("ProcentForm", 2, {"9", "5.5", "10", "10", "10"});
        driver.Choose("ProcentForm", "SampleList", "a.dat");
        ExpectColumn("ProcentForm", 1, none);
        ExpectColumn("ProcentForm", 2, none);
        driver.FormNamed("ProcentForm").Close();
    });
    OpenProcentForm(nullptr);

    // Choosing a.dat in the list above made it the current sample, so the ten records must be
    // selected again.
    samples.SetCurrent(tens);
    driver.ExpectModal("FrequencyForm", [&](Form&) {
        driver.Click("FrequencyForm", "Button1");
        ExpectColumn("FrequencyForm", 1, {"0", "0.1", "0.2", "0.3", "0.4"});
        driver.Choose("FrequencyForm", "SampleList", "a.dat");
        ExpectColumn("FrequencyForm", 1, none);
        driver.FormNamed("FrequencyForm").Close();
    });
    OpenFrequencyForm(nullptr);
}

// Moments of 1, 2, 3: R 4 mean(y), mean((y - mean(y))^2), var(y),
// mean(y^3), mean((y - mean(y))^4).
TEST_F(SampleCalculatorsTest, MomentsOfAnExactSampleAndNoneOfACensoredOne) {
    Sample* three = AddSample("m.dat", "M\n0 3\n3 1 2\n");
    driver.ExpectModal("MomentsCalc", [&](Form& f) {
        auto& form = static_cast<TMomentsCalc&>(f);
        EXPECT_EQ(form.Caption(), "Вычисление моментов");
        const char* const captions[] = {"Среднее", "Дисперсия", "Несмещенная дисперсия", "Третий начальный момент",
                                        "Четвертый центральный момент"};
        // The mean is 2 and the deviations are -1, 0, 1. That gives 2/3 when divided by 3 and 1
        // when divided by 2; the third moment is (1 + 8 + 27)/3 = 12 and the fourth central one (1
        // + 0 + 1)/3.
        const double values[] = {2, 2.0 / 3, 1, 12, 2.0 / 3};
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(driver.CellText("MomentsCalc", "Values", 0, row), captions[row]);
            // The text is read back as a number, so the check does not depend on how many digits
            // of 2/3 the cell shows.
            EXPECT_NEAR(ParseReal(driver.CellText("MomentsCalc", "Values", 1, row)), values[row], 1e-14) << row;
        }
        f.Close();
    });
    OpenMomentsCalc(nullptr, three);

    // Left-censored at 0.5 (one record below it), then 1 and 2 exactly: a
    // bound of -1e100 would make the moments -1e300 and infinite.
    Sample* censored = AddSample("c.dat", "C\n4 2\n1 0.5\n1 2\n");
    ASSERT_NE(censored, nullptr);
    // Makes sure the file really loaded as a sample with records that are not exact; otherwise the
    // refusal below would prove nothing.
    ASSERT_GT(censored->CountNonExact(), 0);
    driver.ExpectMessage();
    OpenMomentsCalc(nullptr, censored);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(driver.Messages()[0].text, kMomentsExactOnly);
    driver.ExpectMessage();
    OpenMomentsCalc(nullptr, nullptr);
    // Messages pile up over the whole test, so index 1 is the second refusal, the one for a null
    // sample.
    EXPECT_EQ(driver.Messages()[1].text, "Список выборок пуст.");
}

TEST_F(SampleCalculatorsTest, KernelScaleTakesOnlyAPositiveValue) {
    ApplyKernelLawOption();
    Sample* sample = AddSample("k.dat", "K\n0 5\n1 2 3 4 5\n");
    samples.SetCurrent(sample);
    ASSERT_NE(sample->Kernel(), nullptr);
    // Kept to prove that each refused input leaves the scale exactly as it was.
    const double scale = sample->Kernel()->GetParameter(0);
    for (const char* refused : {"0", "-1", "abc"}) {
        driver.ExpectModal("NuclearForm", [&](Form& f) {
            auto& form = static_cast<TNuclearForm&>(f);
            EXPECT_EQ(form.Caption(), "Ядерная оценка плотности");
            EXPECT_EQ(form.Nuclear->Text(), sample->Kernel()->GetName(0));
            EXPECT_FALSE(form.Nuclear->Enabled());
            EXPECT_EQ(form.Lambda->Text(), FormatGeneral(scale, 15));
            // The field opens with the present scale in it, so it is emptied before the new text
            // is typed.
            form.Lambda->SetText("");
            driver.Type("NuclearForm", "Lambda", refused);
            driver.ExpectMessage();
            driver.Click("NuclearForm", "Button1");
        });
        // A refused value still closes the window with mrOk. The result alone does not tell that
        // the scale changed, hence the check of the parameter below.
        EXPECT_EQ(OpenNuclearForm(nullptr), mrOk) << refused;
        ASSERT_FALSE(driver.Messages().empty());
        EXPECT_EQ(driver.Messages().back().text, "Параметр размытости должен быть положительным!");
        EXPECT_EQ(sample->Kernel()->GetParameter(0), scale) << refused;
    }
    driver.ExpectModal("NuclearForm", [&](Form& f) {
        static_cast<TNuclearForm&>(f).Lambda->SetText("");
        driver.Type("NuclearForm", "Lambda", "0.5");
        driver.Click("NuclearForm", "Button1");
    });
    EXPECT_EQ(OpenNuclearForm(nullptr), mrOk);
    EXPECT_EQ(sample->Kernel()->GetParameter(0), 0.5);
    // The sample reports the same parameter as its kernel, so both must show the accepted value.
    EXPECT_EQ(sample->GetParameter(0), 0.5);
    // "Отмена" leaves it; the graph window reaches the window through the shell.
    driver.ExpectModal("NuclearForm", [&](Form& f) {
        static_cast<TNuclearForm&>(f).Lambda->SetText("");
        driver.Type("NuclearForm", "Lambda", "2");
        driver.Click("NuclearForm", "Button2");
    });
    const shellui::KernelScaleOpener* open = shellui::FindKernelScaleWindow();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ((*open)(nullptr), mrCancel);
    EXPECT_EQ(sample->Kernel()->GetParameter(0), 0.5);
}

}  // namespace
