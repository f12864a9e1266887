// The older windows simulating goodness-of-fit statistics driven as a user
// drives them, with the engine's runs recorded instead of simulated.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Thread.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/Ident.h"
#include "engine/ParametrsForModeling.h"
#include "params/GlobalOptions.h"
#include "platform/ProcessPriority.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "tests/ui/simulation/OldSimulationsRecorder.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/MainWindow.h"
#include "ui/simulation/GenDistrStat.h"
#include "ui/simulation/GenDistrStatMulty.h"
#include "ui/simulation/OldSimulationRun.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"

using namespace toolkit;

namespace {

constexpr char kOne[] = "GenDistrStat";
constexpr char kBatch[] = "GenDistrStatMulty";

class GenDistrStatTest : public shelltest::ShellWindowTest {
protected:
    GenDistrStatTest() {
        normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
        shifted = laws.CreateAndAdd("Normal(2,1)", "Сдвиг", "");
        laws.SetCurrent(normal);
    }
    // Opens the window from its main-window item and runs the steps in it.
    template <class Window>
    void Run(const char* item, const char* form, const std::function<void(Window&)>& steps) {
        auto* main = new shellui::TMain;
        main->Show();
        driver.RunUntilIdle();
        driver.ExpectModal(form, [&](Form& f) {
            steps(static_cast<Window&>(f));
            if (f.GetModalResult() == mrNone) driver.Click(form, "Button2");
        });
        driver.Click("Main", item);
    }
    void Retype(const char* form, const std::string& control, const std::string& text) {
        driver.Key(form, control, 1);
        if (text.empty()) driver.Key(form, control, vkBack);
        driver.Type(form, control, text);
    }
    // "Моделировать" and the run's end.
    void Simulate(const char* name, const simui::TGenDistrStatBase& form) {
        driver.Click(name, "Button1");
        driver.RunUntil([&] { return !form.Running(); }, 120000, "the run's end");
    }
    void WaitForEntered(int calls) {
        driver.RunUntil([&] { return engine.entered >= calls; }, 60000, "the held run");
    }
    void ExpectNoThreadLeft() {
        driver.RunUntil([] { return ThreadRegistrator::Instance().Count() == 0; }, 5000, "the worker's end");
    }

    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    Distribution* normal = nullptr;
    Distribution* shifted = nullptr;
    simtest::OldSimulationsRecorder engine;
};

// "H0,H1" with the likelihood-ratio item: statistics under H0, the ratio
// under H0, statistics under H1, the ratio under H1; the second law of
// each call draws the samples. The engine gets copies: one for a law that
// is both hypotheses.
TEST_F(GenDistrStatTest, BothHypothesesWithTheLikelihoodRatioCallTheEngineFourTimes) {
    Run<simui::TGenDistrStat>("GenStat", kOne, [&](simui::TGenDistrStat& form) {
        EXPECT_EQ(form.Caption(), "Моделирование распределений статистик критериев согласия");
        ASSERT_EQ(form.TestList->Count(), 7);
        EXPECT_EQ(form.TestList->ItemText(6), "Критерий отношения правдоподобия (Неймана-Пирсона)");
        EXPECT_EQ(form.H0(), normal);
        EXPECT_EQ(form.H1(), normal);
        driver.Choose(kOne, "DistrListH1", 1);
        EXPECT_EQ(form.H1(), shifted);
        // Both laws' distribution functions in the graph window.
        driver.ExpectModal("GraphForm", [&](Form& f) {
            auto& graph = static_cast<Graphs::TGraphForm&>(f).Graph();
            EXPECT_EQ(graph.GetPlotType(), 0);
            EXPECT_EQ(graph.Objects().size(), 2u);
            f.Close();
        });
        driver.Click(kOne, "Button7");
        driver.Check(kOne, "TestList", 6);
        driver.Choose(kOne, "TrueHypothesis", "H0,H1");
        Retype(kOne, "Number", "300");
        Retype(kOne, "Volume", "40");
        Retype(kOne, "RandomInit", "9");
        Simulate(kOne, form);
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kDoneText);
        EXPECT_EQ(form.Progress->Position(), 1000);
    });
    const struct {
        const char* kind;
        bool underH0;
    } expected[] = {{"statistics", true}, {"likelihood", true}, {"statistics", false}, {"likelihood", false}};
    ASSERT_EQ(engine.calls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const simtest::EngineCall& c = engine.calls[i];
        EXPECT_EQ(c.kind, expected[i].kind) << i;
        EXPECT_NE(c.h0, normal) << i;
        EXPECT_EQ(c.h0Text, normal->GetText()) << i;
        EXPECT_EQ(c.generatingText, (expected[i].underH0 ? normal : shifted)->GetText()) << i;
        EXPECT_EQ(c.generating == c.h0, expected[i].underH0) << i;
        if (c.kind == std::string("likelihood")) {
            EXPECT_EQ(c.h1Text, shifted->GetText()) << i;
        }
        EXPECT_EQ(c.N, 300) << i;
        EXPECT_EQ(c.n, 40) << i;
        EXPECT_EQ(c.seed, 9) << i;
    }
}

// "Параметры" of H1 makes H1 current; coming back keeps H0 and H1 as they
// were. The option controls write the program's options at once.
TEST_F(GenDistrStatTest, HypothesesSurviveTheParameterWindowAndOptionsAreWrittenAtOnce) {
    SetOwnGroupPoints({-1, 0, 1});
    Run<simui::TGenDistrStat>("GenStat", kOne, [&](simui::TGenDistrStat& form) {
        driver.Choose(kOne, "DistrListH1", 1);
        driver.ExpectModal("DistrPar", [](Form& viewer) { viewer.Close(); });
        driver.Click(kOne, "Button4");
        EXPECT_EQ(laws.GetCurrent(), shifted);
        EXPECT_EQ(form.H0(), normal);
        EXPECT_EQ(form.H1(), shifted);
        EXPECT_EQ(form.DistrListH0->ItemIndex(), 0);
        EXPECT_EQ(form.DistrListH1->ItemIndex(), 1);

        // A flag checked for H0 of one law shows in H1's list too.
        driver.Choose(kOne, "DistrListH1", 0);
        const int flag = normal->GetEstimated(0);
        driver.Check(kOne, "ParametersH0", 0);
        EXPECT_EQ(normal->GetEstimated(0), 1 - flag);
        EXPECT_EQ(form.ParametersH1->Checked(0), flag == 0);

        driver.Check(kOne, "TestList", 2);
        EXPECT_EQ(GlobalOptions.W2, 0.0) << "Колмогорова was on";
        driver.Check(kOne, "TestList", 2);
        EXPECT_EQ(GlobalOptions.W2, 1.0);
        driver.Choose(kOne, "EstimateMethod", 2);
        EXPECT_EQ(GlobalOptions.EstimateMethod, 4);
        driver.Choose(kOne, "GroupType", "По заданным граничным точкам");
        EXPECT_EQ(GlobalOptions.GroupType, 6);
        EXPECT_EQ(GlobalOptions.GroupNumb, 4);
        EXPECT_EQ(form.GroupNumb->Value(), 4);
        driver.Click(kOne, "Nik");
        EXPECT_EQ(GlobalOptions.Nik, 1);
    });
}

// Another window empties the registry and registers laws of the same kind,
// which the allocator readily puts where H0 and H1 were: the hypotheses
// become the current law, not whatever sits at their old addresses.
TEST_F(GenDistrStatTest, HypothesesThatWentAreNotTakenForLawsAtTheirAddresses) {
    Run<simui::TGenDistrStat>("GenStat", kOne, [&](simui::TGenDistrStat& form) {
        driver.Choose(kOne, "DistrListH1", 1);
        ASSERT_EQ(form.H1(), shifted);
        laws.Clear();
        Distribution* first = laws.CreateAndAdd("Normal(7,1)", "Первый", "");
        Distribution* second = laws.CreateAndAdd("Normal(9,1)", "Второй", "");
        ASSERT_NE(first, nullptr);
        laws.SetCurrent(second);
        auto* elsewhere = new Form("Other");
        elsewhere->Show();
        driver.ActivateWindow("Other");
        driver.ActivateWindow(kOne);
        EXPECT_EQ(form.H0(), second);
        EXPECT_EQ(form.H1(), second);
        EXPECT_EQ(form.DistrListH0->ItemIndex(), 1);
    });
}

// Step 0.5 from 2 on parameter 1 of H1 over three steps: 2, 2.5 and 3, the
// parameter 2 again afterwards.
TEST_F(GenDistrStatTest, BatchStepsTheParameterAndGivesItBack) {
    ASSERT_EQ(shifted->GetParameter(1), 2.0);
    Run<simui::TGenDistrStatMulty>("N20", kBatch, [&](simui::TGenDistrStatMulty& form) {
        EXPECT_EQ(form.Number->Value(), 100000);
        EXPECT_EQ(form.Volume->Value(), 1000);
        driver.Choose(kBatch, "DistrListH1", 1);
        driver.Click(kBatch, "Button8");
        EXPECT_TRUE(form.GroupBox5->Visible());
        EXPECT_EQ(form.Width(), 785);
        driver.Choose(kBatch, "TrueHypothesisModeling", "H1");
        driver.Choose(kBatch, "TrueHypothesis", "H1");
        Retype(kBatch, "SamplesNumber", "3");
        Retype(kBatch, "ParametrStep", "0.5");
        Retype(kBatch, "ParametrNumEdit", "1");
        Retype(kBatch, "Number", "200");
        Simulate(kBatch, form);
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kDoneText);
    });
    ASSERT_EQ(engine.calls.size(), 3u);
    const double values[] = {2, 2.5, 3};
    for (int k = 0; k < 3; ++k) {
        const simtest::EngineCall& c = engine.calls[k];
        EXPECT_EQ(c.kind, "multi");
        ASSERT_EQ(c.parameters1.size(), 2u);
        EXPECT_DOUBLE_EQ(c.parameters1[1], values[k]) << k;
        EXPECT_DOUBLE_EQ(c.parameters0[1], 0.0) << "H0 not stepped";
        EXPECT_EQ(c.trueHypothesis, 1);
        EXPECT_EQ(c.N, 200);
        EXPECT_EQ(c.n, 1000);
        EXPECT_EQ(c.seed, 100);
        EXPECT_EQ(c.lawTexts.size(), 2u);
    }
    EXPECT_EQ(shifted->GetParameter(1), 2.0);
}

// The six listed sizes and two seeds make twelve runs a step, seeds
// 100 and 110 for each size in turn; the worker at the lowest priority,
// the GUI thread at its own.
TEST_F(GenDistrStatTest, BatchOverListedSizesAndSeedsAtLowPriority) {
    int before = 0;
    ASSERT_TRUE(platform::CurrentPriority(before));
    std::vector<int> during;  // on the worker; read after its end
    engine.duringCall = [&] {
        int now = 0;
        platform::CurrentPriority(now);
        during.push_back(now);
    };
    Run<simui::TGenDistrStatMulty>("N20", kBatch, [&](simui::TGenDistrStatMulty& form) {
        driver.Click(kBatch, "Button8");
        driver.Click(kBatch, "ListVisible");
        Retype(kBatch, "RNDnum", "2");
        Retype(kBatch, "FromRndNum", "5");
        driver.Click(kBatch, "ChangePriority");
        Simulate(kBatch, form);
    });
    const int sizes[] = {100, 200, 300, 500, 1000, 2000};
    ASSERT_EQ(engine.calls.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(engine.calls[i].n, sizes[i / 2]) << i;
        EXPECT_EQ(engine.calls[i].seed, i % 2 == 0 ? 100 : 110) << i;
        EXPECT_EQ(engine.calls[i].startNumber, 5) << i;
        EXPECT_EQ(during[i], 19) << i;
    }
    int after = 0;
    ASSERT_TRUE(platform::CurrentPriority(after));
    EXPECT_EQ(after, before);
}

// Fields that do not read are refused before anything changes: no run,
// the priority and the laws as they were, the field keeps its text. The
// stepped parameter's number goes up to the stepped law's last parameter.
TEST_F(GenDistrStatTest, BatchRefusesBadFieldsBeforeItStarts) {
    Distribution* uniform = laws.CreateAndAdd("D1()", "Равн", "");
    laws.SetCurrent(normal);
    int before = 0;
    platform::CurrentPriority(before);
    Run<simui::TGenDistrStatMulty>("N20", kBatch, [&](simui::TGenDistrStatMulty& form) {
        driver.Click(kBatch, "Button8");
        driver.Click(kBatch, "ChangePriority");
        const struct {
            const char* control;
            const char* text;
            const char* message;
        } cases[] = {
            {"ParametrStep", "0,5", "Значение \"0,5\" поля \"Шаг параметра\" не является числом"},
            {"nStep", "", "Значение \"\" поля \"Шаг по n\" не является числом"},
            {"RNDstep", "x", "Значение \"x\" поля \"Шаг ГСЧ\" не является числом"},
        };
        std::size_t seen = 0;
        for (const auto& c : cases) {
            Retype(kBatch, c.control, c.text);
            driver.ExpectMessage();
            driver.Click(kBatch, "Button1");
            ASSERT_EQ(driver.Messages().size(), ++seen) << c.control;
            EXPECT_EQ(driver.Messages().back().text, c.message);
            EXPECT_EQ(driver.Text(kBatch, c.control), c.text);
            Retype(kBatch, c.control, "1");
        }
        driver.Choose(kBatch, "DistrListH1", 2);
        driver.Choose(kBatch, "TrueHypothesisModeling", "H1");
        ASSERT_EQ(uniform->GetParameterCount(), 0);
        EXPECT_EQ(form.ParametrNumEdit->Value(), 0);
        driver.ExpectMessage();
        driver.Click(kBatch, "Button1");
        ASSERT_EQ(driver.Messages().size(), ++seen);
        EXPECT_EQ(driver.Messages().back().text, "У закона гипотезы H1 нет параметра с номером 0");
        driver.Choose(kBatch, "TrueHypothesisModeling", "H0");
        EXPECT_EQ(form.ParametrNumEdit->MaxValue(), normal->GetParameterCount() - 1);
        Retype(kBatch, "ParametrNumEdit", "3");
        EXPECT_EQ(form.ParametrNumEdit->Value(), normal->GetParameterCount() - 1);
    });
    EXPECT_TRUE(engine.calls.empty());
    int after = 0;
    platform::CurrentPriority(after);
    EXPECT_EQ(after, before);
}

// A checkpoint file: the registry holds its two laws under "#990" and
// "#994", the lists show them, the fields and options take its values,
// and the next batch's first run goes on from that very file.
TEST_F(GenDistrStatTest, ResumingFromACheckpointFile) {
    const std::string file = folder_ + "/run.datsr";
    shelltest::WriteFile(file,
                         "N=5000\nn=60\nest_meth=2\ngr_type=3\ngr_numb=9\ntrue_H=1\nrnd_ini=17\nrnd_step=1\n"
                         "bk_step=1000\nW0=0\nW1=1\nW2=1\nW3=0\nW4=0\nW5=1\nWNik=1\nW0Sampl=a\nW1Sampl=b\nW2Sampl=c\n"
                         "W3Sampl=d\nW4Sampl=e\nW5Sampl=f\nDH0=Normal(0,1)\nDH1=Normal(2,1)\nipDH0=11\nipDH1=01\n");
    int sampleType = -1;
    Run<simui::TGenDistrStatMulty>("N20", kBatch, [&](simui::TGenDistrStatMulty& form) {
        driver.ExpectFiles({file});
        driver.Click(kBatch, "LoadRestore");
        EXPECT_EQ(driver.FileRequests().back().filter, "Востановление Моделирования|*.datsr");
        std::vector<std::string> names;
        for (auto it = laws.Begin(); it != laws.End(); ++it) names.push_back(it->name);
        EXPECT_EQ(names, (std::vector<std::string>{"#990", "#994"}));
        EXPECT_EQ(form.DistrListH0->ItemIndex(), 0);
        EXPECT_EQ(form.DistrListH1->ItemIndex(), 1);
        EXPECT_EQ(form.H1()->GetParameter(1), 2.0);
        EXPECT_EQ(form.H1()->GetEstimated(0), 0);
        EXPECT_EQ(form.H1()->GetEstimated(1), 1);
        EXPECT_EQ(form.Number->Value(), 5000);
        EXPECT_EQ(form.Volume->Value(), 60);
        EXPECT_EQ(form.RandomInit->Value(), 17);
        EXPECT_EQ(form.TrueHypothesis->ItemIndex(), 1);
        EXPECT_EQ(form.GroupType->ItemIndex(), 2);
        EXPECT_EQ(form.EstimateMethod->ItemIndex(), 1);
        EXPECT_TRUE(form.Nik->Checked());
        EXPECT_TRUE(form.Restore->Checked());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(form.TestList->Checked(i), i == 1 || i == 2 || i == 5) << i;
        EXPECT_EQ(GlobalOptions.GroupNumb, 9);
        EXPECT_EQ(GlobalOptions.EstimateMethod, 2);

        driver.Click(kBatch, "Button8");
        Retype(kBatch, "RNDnum", "2");
        // The sample type chosen in its window goes with every run.
        driver.ExpectModal("SampleTypeForm", [&](Form& types) {
            driver.Choose("SampleTypeForm", "TypeSample", 2);
            types.Close();
        });
        driver.Click(kBatch, "Button10");
        EXPECT_NE(form.SampleType().type, 0);
        sampleType = form.SampleType().type;
        Simulate(kBatch, form);
        EXPECT_FALSE(form.Restore->Checked());
    });
    ASSERT_EQ(engine.calls.size(), 2u);
    EXPECT_EQ(engine.calls[0].sampleType, sampleType);
    EXPECT_EQ(engine.calls[1].sampleType, sampleType);
    EXPECT_EQ(engine.calls[0].resume, 1);
    EXPECT_EQ(engine.calls[0].checkpointName, file);
    EXPECT_EQ(engine.calls[0].N, 5000);
    EXPECT_EQ(engine.calls[0].grNumb, 9);
    EXPECT_EQ(engine.calls[1].resume, 0);
}

// A file that is no checkpoint, or whose values do not fit, changes nothing.
TEST_F(GenDistrStatTest, ACheckpointThatDoesNotReadChangesNothing) {
    const std::string good =
        "N=5000\nn=60\nest_meth=2\ngr_type=3\ngr_numb=9\ntrue_H=1\nrnd_ini=17\nrnd_step=1\n"
        "bk_step=1000\nW0=0\nW1=1\nW2=1\nW3=0\nW4=0\nW5=1\nWNik=1\nW0Sampl=a\nW1Sampl=b\nW2Sampl=c\n"
        "W3Sampl=d\nW4Sampl=e\nW5Sampl=f\nDH0=Normal(0,1)\nDH1=Normal(2,1)\nipDH0=11\nipDH1=01\n";
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string cases[] = {replaced("N=5000", "N=5000x"), replaced("gr_type=3", "gr_type=0"),
                                 replaced("DH1=Normal(2,1)", "DH1=Nosuchlaw(1)"), replaced("ipDH1=01", "ipDH1=0a"),
                                 good.substr(0, 40)};
    Run<simui::TGenDistrStatMulty>("N20", kBatch, [&](simui::TGenDistrStatMulty& form) {
        int i = 0;
        for (const std::string& text : cases) {
            const std::string file = folder_ + "/bad" + std::to_string(i++) + ".datsr";
            shelltest::WriteFile(file, text);
            driver.ExpectFiles({file});
            driver.ExpectMessage();
            driver.Click(kBatch, "LoadRestore");
            EXPECT_EQ(laws.FindByName("Норм"), normal) << text;
            EXPECT_FALSE(form.Restore->Checked()) << text;
            EXPECT_EQ(form.Number->Value(), 100000) << text;
        }
        EXPECT_EQ(driver.Messages().size(), 5u);
    });
}

}  // namespace

namespace {

// "Отмена" stops the batch within the run under way: the window says so,
// no later run begins and the resume mark stays for the stopped run's
// checkpoint; "Закрыть" during the next batch stops it as well.
TEST_F(GenDistrStatTest, CancelAndClosingStopTheBatch) {
    const std::size_t logged = LogFile().size();
    engine.hold = true;
    Run<simui::TGenDistrStatMulty>("N20", kBatch, [&](simui::TGenDistrStatMulty& form) {
        driver.Click(kBatch, "Button8");
        Retype(kBatch, "RNDnum", "3");
        EXPECT_FALSE(form.CancelCommand->Enabled());
        driver.Click(kBatch, "Button1");
        WaitForEntered(1);
        for (Control* c : std::initializer_list<Control*>{form.Button1, form.Button5, form.DistrListH0, form.TestList,
                                                          form.EstimateMethod, form.LoadRestore, form.GroupBox5})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_TRUE(form.Button2->Enabled());
        driver.RunUntil([&] { return form.StatusBar1->PanelText(0).rfind("Прогон 1 из 3: выборка ", 0) == 0; },
                        5000, "the progress");
        driver.Click(kBatch, "CancelCommand");
        EXPECT_FALSE(form.CancelCommand->Enabled());
        driver.RunUntil([&] { return !form.Running(); }, 60000, "the stopped run's end");
        ExpectNoThreadLeft();
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kStoppedText);
        EXPECT_TRUE(form.Button1->Enabled());
        EXPECT_TRUE(form.GroupBox5->Enabled());
        EXPECT_TRUE(form.Visible());

        // Closed in the modal loop, which stops the run once the steps return.
        driver.Click(kBatch, "Button1");
        WaitForEntered(2);
        driver.Click(kBatch, "Button2");
    });
    ExpectNoThreadLeft();
    EXPECT_EQ(engine.calls.size(), 2u);
    EXPECT_NE(LogFile().find("Моделирование прервано до завершения; его результаты не записаны", logged),
              std::string::npos);
}

// The program's exit during a run of either window: the registry stops the
// thread, then the window is freed (under the sanitizers: nothing touched
// after it went).
TEST_F(GenDistrStatTest, ExitDuringTheRunIsSafe) {
    engine.hold = true;
    for (const char* name : {kOne, kBatch}) {
        const int before = engine.entered;
        simui::TGenDistrStatBase* form = nullptr;
        if (name == kOne)
            form = new simui::TGenDistrStat;
        else
            form = new simui::TGenDistrStatMulty;
        form->Show();
        driver.RunUntilIdle();
        driver.Click(name, "Button1");
        WaitForEntered(before + 1);
        EXPECT_TRUE(form->CancelCommand->Enabled()) << name;
        ThreadRegistrator::Instance().StopAll();
        EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u) << name;
        delete form;
        driver.RunUntilIdle();
    }
    EXPECT_EQ(LogFile().find("отпущен"), std::string::npos);
}

}  // namespace

namespace {

// The engine itself behind both windows: a small run ends and writes its
// statistic samples; a long one stopped by "Отмена" writes none.
class GenDistrStatEngineTest : public GenDistrStatTest {
protected:
    GenDistrStatEngineTest() {
        simui::ReplaceOldSimulations(nullptr);
        SetIdent(new Ident);
        for (int k = 0; k < 6; ++k) FitWeight(GlobalOptions, k) = k == 2 || k == 4 ? 1 : 0;
    }
    ~GenDistrStatEngineTest() override {
        delete GetIdent();
        SetIdent(nullptr);
    }
    static int StatisticFiles() {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            count += entry.path().extension() == ".dat" && entry.path().filename().string().rfind("G[", 0) == 0;
        return count;
    }
    static void RemoveStatisticFiles() {
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().extension() == ".dat") std::filesystem::remove(entry.path());
    }
};

TEST_F(GenDistrStatEngineTest, OneRunEndsWithItsFilesOrStopsWithoutThem) {
    const std::string texts = normal->GetText();
    Run<simui::TGenDistrStat>("GenStat", kOne, [&](simui::TGenDistrStat& form) {
        Retype(kOne, "Number", "50");
        Simulate(kOne, form);
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kDoneText);
        EXPECT_EQ(StatisticFiles(), 2);

        RemoveStatisticFiles();
        Retype(kOne, "Number", "100000");
        Retype(kOne, "Volume", "200");
        driver.Click(kOne, "Button1");
        driver.RunUntil([&] { return form.StatusBar1->PanelText(0).rfind("Моделирование: выборка ", 0) == 0; },
                        60000, "the progress");
        driver.Click(kOne, "CancelCommand");
        driver.RunUntil([&] { return !form.Running(); }, 60000, "the stopped run's end");
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kStoppedText);
        EXPECT_EQ(StatisticFiles(), 0);
    });
    ExpectNoThreadLeft();
    EXPECT_EQ(normal->GetText(), texts);
}

TEST_F(GenDistrStatEngineTest, ABatchRunEndsWithItsFiles) {
    Run<simui::TGenDistrStatMulty>("N20", kBatch, [&](simui::TGenDistrStatMulty& form) {
        Retype(kBatch, "Number", "50");
        Retype(kBatch, "Volume", "20");
        Simulate(kBatch, form);
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kDoneText);
    });
    ExpectNoThreadLeft();
    EXPECT_EQ(StatisticFiles(), 2);
}

}  // namespace
