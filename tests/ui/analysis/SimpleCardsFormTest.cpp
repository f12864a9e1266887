// The control-chart dialog driven as a user drives it: the main window's two
// items and their layouts, the charts of the normal law, of the standard
// method and of a simulation with their subgroups and limits, the messages
// that refuse, two dialogs simulating at once, the samples another window
// deletes, and the charts that close with the dialog.

#include "ui/analysis/SimpleCardsForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Thread.h"
#include "criteria/shewhart/ControlLimits.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "samples/SampleManager.h"
#include "tests/support/LogLines.h"
#include "tests/support/SaveTrouble.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/CardsDrawForm.h"
#include "ui/shell/MainWindow.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;
using namespace analysisui;

namespace {

constexpr char kForm[] = "SimpleCardsForm";
enum Kind { kMean, kMedian, kMovingMean, kMovingMedian, kExtremes, kIndividual, kDeviations, kRanges };

// 3 1 4 1 5 9 2 6 5 3 5: eleven values, three blocks of three and two left.
const char kPi[] = "pi\n0  11\n3\n1\n4\n1\n5\n9\n2\n6\n5\n3\n5\n";
// 2 7 1 8 2 8 1 8 2: nine values.
const char kE[] = "e\n0  9\n2\n7\n1\n8\n2\n8\n1\n8\n2\n";

class SimpleCardsFormTest : public shelltest::ShellWindowTest {
protected:
    TSimpleCardsForm* OpenDialog(bool arbitrary = false, const std::string& name = kForm) {
        TSimpleCardsForm* form = TSimpleCardsForm::Open(nullptr, arbitrary);
        driver.RunUntilIdle();
        EXPECT_EQ(form->Name(), name);
        return form;
    }
    // Loads the files through the open button, as the user picks them.
    void Load(const std::string& form, const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<std::string> names;
        for (const auto& [name, text] : files) {
            shelltest::WriteFile(name, text);
            names.push_back(name);
        }
        driver.ExpectFiles(names);
        driver.Click(form, "OpenSamples");
    }
    // The arbitrary-law dialog under a law registered and made current, with
    // pi.dat loaded.
    TSimpleCardsForm* ArbitraryDialogOnPi(const std::string& lawText, const std::string& lawName) {
        DistrManagerImpl* laws = DistrManagerImpl::Instance();
        Distribution* law = laws->CreateAndAdd(lawText, lawName, "");
        EXPECT_NE(law, nullptr) << lawText;
        laws->SetCurrent(law);
        TSimpleCardsForm* form = OpenDialog(true);
        Load(kForm, {{"pi.dat", kPi}});
        return form;
    }
    // A spin edit's text selected whole and typed over.
    void SetSpin(const std::string& form, const std::string& control, int value) {
        driver.FormNamed(form).Find<SpinEdit>(control)->SetFocus();
        driver.Key(form, control, 1);
        driver.Type(form, control, std::to_string(value));
    }
    // Presses the button and returns the message it showed ("" for none).
    std::string PressExpectingMessage(const std::string& form, const std::string& button) {
        const std::size_t before = driver.Messages().size();
        driver.ExpectMessage();
        driver.Click(form, button);
        if (driver.Messages().size() == before) return "";
        const MessageRequest& m = driver.Messages().back();
        EXPECT_EQ(m.caption, "Ошибка");
        EXPECT_EQ(m.icon, miInformation);
        return m.text;
    }
    // Threads of tasks alive now: the simulation chains and their workers.
    static std::size_t TaskThreads() { return ThreadRegistrator::Instance().Count(); }
    // A stand-in that takes a name only when it is free.
    struct Probe : IHandler {
        void Handle(const std::string&, Task*) override {}
    };
    static bool NameFree(const std::string& name) {
        Probe probe;
        const bool free = EventDispatcher::Instance()->Register(name, &probe) == 0;
        if (free) EventDispatcher::Instance()->Unregister(name);
        return free;
    }
    static bool ControlsEnabled(TSimpleCardsForm& form) {
        return form.TestHypothesis->Enabled() && form.CardsList->Enabled();
    }
};

TEST_F(SimpleCardsFormTest, TheMainWindowItemsOpenTheTwoLayouts) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.Click("Main", "cards");
    auto& normal = static_cast<TSimpleCardsForm&>(driver.FormNamed(kForm));
    EXPECT_EQ(normal.Owner(), main);
    EXPECT_EQ(normal.Caption(), "Карты Шухарта");
    EXPECT_TRUE(normal.NormalLayout());
    EXPECT_FALSE(normal.DistrBox->Visible());
    EXPECT_TRUE(normal.MeanValue->Visible());
    EXPECT_EQ(driver.Text(kForm, "MeanValue"), "0");
    EXPECT_EQ(driver.Text(kForm, "DispersionValue"), "1");
    EXPECT_EQ(driver.Text(kForm, "UEG"), "0.01");
    EXPECT_EQ(driver.Text(kForm, "UWG"), "0.05");
    ASSERT_EQ(normal.CardsList->Count(), 8);
    EXPECT_EQ(normal.CardsList->ItemText(3), "Карта \"скользящей\"медианы");
    driver.Click("Main", "N39");
    auto& arbitrary = static_cast<TSimpleCardsForm&>(driver.FormNamed("SimpleCardsForm_1"));
    EXPECT_FALSE(arbitrary.NormalLayout());
    EXPECT_TRUE(arbitrary.DistrBox->Visible());
    EXPECT_FALSE(arbitrary.MeanValue->Visible());
    EXPECT_FALSE(arbitrary.DispersionLabel2->Visible());
    EXPECT_NE(normal.EventName(), arbitrary.EventName());
    driver.Shot(normal);
    driver.Shot(arbitrary);
}

// Blocks of n with the remainder left out, N - n + 1 moving windows, N
// individual values; two samples and three kinds open six charts, sample by
// sample, with the limits of the typed normal law.
TEST_F(SimpleCardsFormTest, NormalLawChartsOfTwoSamples) {
    TSimpleCardsForm* form = OpenDialog();
    Load(kForm, {{"pi.dat", kPi}, {"e.dat", kE}});
    ASSERT_EQ(form->SamplesList->Count(), 2);
    EXPECT_EQ(form->SamplesList->ItemText(0), "pi.dat ()");
    EXPECT_EQ(form->SampleSizes->Line(1), "9");
    driver.Check(kForm, "SamplesList", 0);
    driver.Check(kForm, "SamplesList", 1);
    for (int kind : {kMean, kMovingMean, kIndividual}) driver.Check(kForm, "CardsList", kind);
    SetSpin(kForm, "Volume", 3);
    Retype(kForm, "MeanValue", "4");
    Retype(kForm, "DispersionValue", "2");
    driver.Click(kForm, "TestHypothesis");
    driver.RunUntilIdle();
    ASSERT_EQ(form->Charts().size(), 6u);
    const std::size_t points[] = {3, 9, 11, 3, 7, 9};
    const char* titles[] = {"Карта среднего", "Карта \"скользящего\" среднего", "Карта отдельных значений"};
    for (std::size_t i = 0; i < 6; ++i) {
        const TCardsDrawForm& chart = *form->Charts()[i];
        EXPECT_EQ(chart.Card().Values.size(), points[i]) << i;
        EXPECT_EQ(chart.Caption(), std::string(titles[i % 3]) + ". Закон распределения - Нормальное");
        EXPECT_TRUE(chart.Visible());
        EXPECT_EQ(chart.Owner(), form);
    }
    // pi's blocks 3 1 4 | 1 5 9 | 2 6 5: means 8/3, 5, 13/3; limits 4 ± 2 z/sqrt(3)
    // (R: qnorm(0.995) = 2.5758293035489).
    const CardInfo& means = form->Charts()[0]->Card();
    EXPECT_NEAR(means.Values[0], 8.0 / 3, 1e-12);
    EXPECT_NEAR(means.Values[2], 13.0 / 3, 1e-12);
    EXPECT_NEAR(means.UpperControl, 4 + 2 * 2.5758293035489 / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(means.LowerControl, 4 - 2 * 2.5758293035489 / std::sqrt(3.0), 1e-9);
    const CardInfo& single = form->Charts()[2]->Card();
    EXPECT_NEAR(single.UpperControl, 4 + 2 * 2.5758293035489, 1e-9);
    EXPECT_EQ(single.Values.back(), 5);
    EXPECT_TRUE(ControlsEnabled(*form));
    driver.Shot(*form->Charts()[0]);
}

// Each refusal shows its message and leaves the controls enabled; charts
// opened before a refusal stay.
TEST_F(SimpleCardsFormTest, RefusalsAndTheirMessages) {
    TSimpleCardsForm* form = OpenDialog();
    EXPECT_EQ(PressExpectingMessage(kForm, "TestHypothesis"), "Выберите выборку.");
    EXPECT_TRUE(ControlsEnabled(*form));
    Load(kForm, {{"pi.dat", kPi}, {"e.dat", kE}});
    driver.Check(kForm, "SamplesList", 0);
    EXPECT_EQ(PressExpectingMessage(kForm, "TestHypothesis"), "Выберите карту.");
    driver.Check(kForm, "CardsList", kMean);
    driver.Check(kForm, "SamplesList", 1);
    SetSpin(kForm, "Volume", 10);
    // pi has 11 values and draws; e has 9.
    EXPECT_EQ(PressExpectingMessage(kForm, "TestHypothesis"), "Размер ni превышает объем выборки n.");
    EXPECT_EQ(form->Charts().size(), 1u);
    EXPECT_TRUE(ControlsEnabled(*form));
    driver.Check(kForm, "SamplesList", 1);

    // The median factor ends at 20: the chart of means of a longer sample
    // opens, the median chart refuses.
    SetSpin(kForm, "Volume", 21);
    std::string values;
    for (int i = 0; i < 25; ++i) values += std::to_string(i % 7) + "\n";
    Load(kForm, {{"long.dat", "long\n0  25\n" + values}});
    ASSERT_EQ(form->SamplesList->Count(), 3);
    driver.Check(kForm, "SamplesList", 0);
    driver.Check(kForm, "SamplesList", 2);
    driver.Check(kForm, "CardsList", kMedian);
    EXPECT_EQ(PressExpectingMessage(kForm, "TestHypothesis"), "Нет коэффициентов для вычисления границ");
    ASSERT_EQ(form->Charts().size(), 2u);
    EXPECT_EQ(form->Charts()[1]->Card().Values.size(), 1u);

    // The standard method: no factors for n = 1, and none for a median chart,
    // where it stops after the chart of means.
    SetSpin(kForm, "Volume", 1);
    EXPECT_EQ(PressExpectingMessage(kForm, "TestHypothesisStan"), "Нет коэффициентов для n>10.");
    SetSpin(kForm, "Volume", 5);
    EXPECT_EQ(PressExpectingMessage(kForm, "TestHypothesisStan"), "Нет коэффициентов для вычисления границ");
    ASSERT_EQ(form->Charts().size(), 3u);
    const CardInfo& standard = form->Charts()[2]->Card();
    EXPECT_EQ(standard.Title, "Карта среднего");
    EXPECT_EQ(standard.UpperWarning, standard.Centre);
    EXPECT_EQ(standard.Values.size(), 5u);
    EXPECT_TRUE(ControlsEnabled(*form));

    // The arbitrary-law layout wants a law.
    TSimpleCardsForm* arbitrary = OpenDialog(true, "SimpleCardsForm_1");
    driver.Check("SimpleCardsForm_1", "SamplesList", 0);
    driver.Check("SimpleCardsForm_1", "CardsList", kMean);
    EXPECT_EQ(PressExpectingMessage("SimpleCardsForm_1", "TestHypothesis"), "Выберите распределение.");
    EXPECT_EQ(PressExpectingMessage("SimpleCardsForm_1", "TestHypothesisStan"), "Выберите распределение.");
    EXPECT_TRUE(ControlsEnabled(*arbitrary));
}

// The standard method: x̿ ± A3 s̄ for the means, B3 s̄ .. B4 s̄ for the
// deviations, D3 R̄ .. D4 R̄ for the ranges, each of pi's blocks of 3.
// R: B = matrix(c(3,1,4,1,5,9,2,6,5), 3); mean(colMeans(B)) = 4,
// mean(apply(B, 2, sd)) = 2.53639707703936, R̄ = 5; A3 = 1.954, B4 = 2.568,
// D4 = 2.575 (the factors' test).
TEST_F(SimpleCardsFormTest, StandardMethodCharts) {
    TSimpleCardsForm* form = OpenDialog();
    Load(kForm, {{"pi.dat", kPi}});
    driver.Check(kForm, "SamplesList", 0);
    for (int kind : {kMean, kDeviations, kRanges}) driver.Check(kForm, "CardsList", kind);
    SetSpin(kForm, "Volume", 3);
    driver.Click(kForm, "TestHypothesisStan");
    ASSERT_EQ(form->Charts().size(), 3u);
    const CardInfo& means = form->Charts()[0]->Card();
    EXPECT_NEAR(means.Centre, 4, 1e-12);
    EXPECT_NEAR(means.UpperControl, 4 + 1.954 * 2.53639707703936, 1e-9);
    const CardInfo& deviations = form->Charts()[1]->Card();
    EXPECT_NEAR(deviations.UpperControl, 2.568 * 2.53639707703936, 1e-9);
    EXPECT_EQ(deviations.LowerControl, 0);
    const CardInfo& ranges = form->Charts()[2]->Card();
    EXPECT_NEAR(ranges.UpperControl, 2.575 * 5, 1e-9);
    EXPECT_EQ(ranges.Values, (std::vector<double>{3, 8, 4}));
}

// The arbitrary-law layout with 14 simulated samples: the charts come after
// the simulation, the individual-value chart simulated on single values
// (finite limits within the law's range), the caption naming the law
// simulated, and "testDistr.dat" the last simulated law.
TEST_F(SimpleCardsFormTest, SimulatedLimitsOfASmallSimulation) {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    Distribution* uniform = laws->CreateAndAdd("Shift(Scale(D0(),1),0)", "U", "");
    ASSERT_NE(uniform, nullptr);
    laws->SetCurrent(uniform);
    const std::size_t threads = TaskThreads();
    TSimpleCardsForm* form = OpenDialog(true);
    EXPECT_EQ(form->DistrList->ItemIndex(), 0);
    Load(kForm, {{"pi.dat", kPi}});
    driver.Check(kForm, "SamplesList", 0);
    driver.Check(kForm, "CardsList", kMean);
    driver.Check(kForm, "CardsList", kIndividual);
    SetSpin(kForm, "Volume", 3);
    SetSpin(kForm, "Number", 14);
    driver.Click(kForm, "TestHypothesis");
    EXPECT_FALSE(form->TestHypothesis->Enabled());
    EXPECT_FALSE(form->CardsList->Enabled());
    EXPECT_FALSE(form->TestHypothesisStan->Enabled());
    EXPECT_TRUE(form->CancelSimulation->Enabled());
    driver.RunUntil([&] { return form->Charts().size() == 2; }, 60000, "two charts");
    EXPECT_TRUE(ControlsEnabled(*form));
    const CardInfo& individual = form->Charts()[1]->Card();
    EXPECT_EQ(individual.Values.size(), 11u);
    for (double limit : {individual.UpperControl, individual.LowerControl, individual.Centre}) {
        EXPECT_GE(limit, 0);
        EXPECT_LE(limit, 1);
    }
    EXPECT_LT(individual.LowerControl, individual.UpperControl);
    EXPECT_EQ(form->Charts()[0]->Caption(), "Карта среднего. Закон распределения - " + uniform->GetName(0));
    std::ifstream file("testDistr.dat");
    std::string title, count;
    std::getline(file, title);
    std::getline(file, count);
    EXPECT_EQ(title, "моделирование распределения");
    EXPECT_EQ(count, "0  14");
    EXPECT_FALSE(form->Simulating());
    driver.RunUntil([&] { return TaskThreads() == threads; }, 60000, "the end of the simulations");
}

// A "testDistr.dat" the system refuses is kept whole and the log says why.
TEST_F(SimpleCardsFormTest, ARefusedSimulatedLawFileIsKeptAndLogged) {
    const std::size_t threads = TaskThreads();
    TSimpleCardsForm* form = ArbitraryDialogOnPi("Shift(Scale(D0(),1),0)", "U");
    driver.Check(kForm, "SamplesList", 0);
    driver.Check(kForm, "CardsList", kMean);
    SetSpin(kForm, "Volume", 3);
    SetSpin(kForm, "Number", 14);
    varko::test::LogLines log;
    auto simulate = [&] {
        log.lines.clear();
        const std::size_t charts = form->Charts().size();
        driver.Click(kForm, "TestHypothesis");
        driver.RunUntil([&] { return form->Charts().size() > charts; }, 60000, "a chart");
        return log.Text();
    };
    varko::test::ExpectEachTroubleKeepsTheFile("control-chart dialog: testDistr.dat", "testDistr.dat", "testDistr.dat",
                                               simulate);
    driver.RunUntil([&] { return TaskThreads() == threads; }, 60000, "the end of the simulations");
}

// Two dialogs simulating at once each take their own result: kinds and
// sizes of their own.
TEST_F(SimpleCardsFormTest, TwoDialogsSimulatingAtOnce) {
    const std::size_t threads = TaskThreads();
    TSimpleCardsForm* first = ArbitraryDialogOnPi("Shift(Scale(D9(),1),0)", "N");
    TSimpleCardsForm* second = OpenDialog(true, "SimpleCardsForm_1");
    for (const char* form : {kForm, "SimpleCardsForm_1"}) {
        driver.Check(form, "SamplesList", 0);
        SetSpin(form, "Number", 200);
    }
    driver.Check(kForm, "CardsList", kMean);
    driver.Check("SimpleCardsForm_1", "CardsList", kRanges);
    driver.Check("SimpleCardsForm_1", "CardsList", kMedian);
    SetSpin("SimpleCardsForm_1", "Volume", 2);
    driver.Click(kForm, "TestHypothesis");
    driver.Click("SimpleCardsForm_1", "TestHypothesis");
    driver.RunUntil([&] { return first->Charts().size() == 1 && second->Charts().size() == 2; }, 60000,
                    "the charts of both");
    driver.RunUntilIdle();
    EXPECT_EQ(first->Charts()[0]->Card().Title, "Карта среднего");
    EXPECT_EQ(first->Charts()[0]->Card().Values.size(), 0u) << "20 > 11 records: no block";
    EXPECT_EQ(second->Charts()[0]->Card().Title, "Карта медианы");
    EXPECT_EQ(second->Charts()[0]->Card().Values.size(), 5u);
    EXPECT_EQ(second->Charts()[1]->Card().Title, "Карта размахов");
    EXPECT_TRUE(ControlsEnabled(*first));
    EXPECT_TRUE(ControlsEnabled(*second));
    driver.RunUntil([&] { return TaskThreads() == threads; }, 60000, "the end of the simulations");
}

// Closing while both simulations run (the individual values have their
// own): the names go, the simulations end unheard, and no chart opens.
TEST_F(SimpleCardsFormTest, ClosingWhileSimulating) {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    laws->SetCurrent(laws->CreateAndAdd("Shift(Scale(D9(),1),0)", "N", ""));
    TSimpleCardsForm* form = OpenDialog(true);
    const std::string name = form->EventName();
    Load(kForm, {{"pi.dat", kPi}});
    driver.Check(kForm, "SamplesList", 0);
    driver.Check(kForm, "CardsList", kMean);
    driver.Check(kForm, "CardsList", kIndividual);
    const std::size_t threads = TaskThreads();
    SetSpin(kForm, "Number", 200000);
    driver.Click(kForm, "TestHypothesis");
    ASSERT_TRUE(form->Simulating());
    EXPECT_FALSE(NameFree(name));
    EXPECT_FALSE(NameFree(name + ",1"));
    form->Close();
    driver.RunUntilIdle();
    EXPECT_EQ(app.FindForm(kForm), nullptr);
    EXPECT_TRUE(NameFree(name));
    EXPECT_TRUE(NameFree(name + ",1"));
    driver.RunUntil([&] { return TaskThreads() == threads; }, 120000, "the end of the simulations");
    driver.RunUntilIdle();
    EXPECT_TRUE(app.Forms().empty());
}

// A long simulation shows its progress in the status bar with the commands
// disabled; "Отмена" stops both chains (their threads go), frees the names,
// opens no chart and gives the commands back.
TEST_F(SimpleCardsFormTest, CancelStopsTheSimulation) {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    laws->SetCurrent(laws->CreateAndAdd("Shift(Scale(D9(),1),0)", "N", ""));
    TSimpleCardsForm* form = OpenDialog(true);
    const std::string name = form->EventName();
    Load(kForm, {{"pi.dat", kPi}});
    driver.Check(kForm, "SamplesList", 0);
    driver.Check(kForm, "CardsList", kMean);
    driver.Check(kForm, "CardsList", kIndividual);
    const std::size_t threads = TaskThreads();
    EXPECT_FALSE(form->CancelSimulation->Enabled());
    SetSpin(kForm, "Volume", 20);
    SetSpin(kForm, "Number", 1000000);
    driver.Click(kForm, "TestHypothesis");
    ASSERT_TRUE(form->Simulating());
    const std::string running = "Моделирование: 1000000 выборок, выполнено ";
    EXPECT_EQ(driver.PanelText(kForm, "StatusBar1", 0), running + "0%");
    driver.RunUntil([&] { return driver.PanelText(kForm, "StatusBar1", 0) != running + "0%"; }, 60000,
                    "progress shown");
    EXPECT_EQ(driver.PanelText(kForm, "StatusBar1", 0).rfind(running, 0), 0u);
    for (Control* command : std::initializer_list<Control*>{form->TestHypothesis, form->TestHypothesisStan,
                                                             form->CardsList, form->SamplesBox, form->Volume})
        EXPECT_FALSE(command->Enabled()) << command->Name();
    driver.Shot(*form);
    driver.Click(kForm, "CancelSimulation");
    EXPECT_FALSE(form->Simulating());
    EXPECT_TRUE(NameFree(name));
    EXPECT_TRUE(NameFree(name + ",1"));
    EXPECT_TRUE(ControlsEnabled(*form));
    EXPECT_TRUE(form->TestHypothesisStan->Enabled());
    EXPECT_FALSE(form->CancelSimulation->Enabled());
    EXPECT_EQ(driver.PanelText(kForm, "StatusBar1", 0), "Моделирование прервано");
    driver.RunUntil([&] { return TaskThreads() == threads; }, 60000, "the stopped chains' end");
    driver.RunUntilIdle();
    EXPECT_TRUE(form->Charts().empty());
}

// "X all" deletes the registry's samples: another dialog listing them fills
// its list again before it uses one.
TEST_F(SimpleCardsFormTest, SamplesDeletedByAnotherDialog) {
    OpenDialog();
    Load(kForm, {{"pi.dat", kPi}, {"e.dat", kE}});
    TSimpleCardsForm* other = OpenDialog(false, "SimpleCardsForm_1");
    ASSERT_EQ(other->SamplesList->Count(), 2);
    driver.Check("SimpleCardsForm_1", "SamplesList", 1);
    driver.Check("SimpleCardsForm_1", "CardsList", kMean);
    // "X" takes lines off the list only.
    driver.Check(kForm, "SamplesList", 0);
    driver.Click(kForm, "DeleteSamples");
    EXPECT_EQ(static_cast<TSimpleCardsForm&>(driver.FormNamed(kForm)).SamplesList->Count(), 1);
    EXPECT_EQ(static_cast<TSimpleCardsForm&>(driver.FormNamed(kForm)).SampleSizes->Line(0), "9");
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 2);
    driver.Click(kForm, "DeleteAllSamples");
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
    EXPECT_FALSE(driver.FormNamed(kForm).Find<Button>("DeleteAllSamples")->Enabled());
    EXPECT_EQ(PressExpectingMessage("SimpleCardsForm_1", "TestHypothesis"), "Выберите выборку.");
    EXPECT_EQ(other->SamplesList->Count(), 0);
    EXPECT_TRUE(other->Charts().empty());
}

// Closing the dialog closes its five charts; a chart closed alone leaves
// the list.
TEST_F(SimpleCardsFormTest, ClosingTheDialogClosesItsCharts) {
    TSimpleCardsForm* form = OpenDialog();
    Load(kForm, {{"pi.dat", kPi}});
    driver.Check(kForm, "SamplesList", 0);
    for (int kind : {kMean, kMedian, kMovingMean, kMovingMedian, kExtremes, kIndividual})
        driver.Check(kForm, "CardsList", kind);
    SetSpin(kForm, "Volume", 3);
    driver.Click(kForm, "TestHypothesis");
    ASSERT_EQ(form->Charts().size(), 6u);
    const CardInfo& extremes = form->Charts()[4]->Card();
    ASSERT_TRUE(extremes.Subgroups);
    EXPECT_EQ(extremes.Subgroups->size(), 3u);
    driver.Shot(*form->Charts()[4]);
    form->Charts()[5]->Close();
    driver.RunUntilIdle();
    EXPECT_EQ(form->Charts().size(), 5u);
    EXPECT_EQ(app.Forms().size(), 6u);
    form->Close();
    driver.RunUntilIdle();
    EXPECT_EQ(app.Forms().size(), 0u);
}

}  // namespace
