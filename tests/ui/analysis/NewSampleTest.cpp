/*
 * Tests the window that simulates a new sample: what it writes, what it refuses with a message,
 * how its lists, grid and laws follow one another, and how a run on its own thread is cancelled or
 * ended by closing. The fixture registers a normal law, and its helpers queue steps for the modal
 * window, fill in the fields and wait for the run. Files are then read back as samples or compared
 * byte by byte. A file may be looked at only after the run has ended, and messages and nested
 * windows must be expected before the click that brings them up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "shell/SettingsReader.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/NewSample.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphicObj.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/MainWindow.h"
#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using namespace analysisui;

constexpr char kForm[] = "NewSample";

class NewSampleTest : public shelltest::ShellWindowTest {
protected:
    // The window opens with this law chosen unless a test makes another one current; the checks of
    // the default title and file name rest on that.
    NewSampleTest() { normal = laws.CreateAndAdd("Normal(0,1)", "Норм", ""); }

    // Key 1 selects the whole text and key 8, Backspace, deletes it, so the new text replaces the
    // old whatever its length.
    void Retype(const std::string& control, const std::string& text) {
        driver.Key(kForm, control, 1);
        driver.Key(kForm, control, 8);
        driver.Type(kForm, control, text);
    }
    // The window shown modally for the steps, then closed.
    void Run(const std::function<void(TNewSample&)>& steps) {
        // The window is closed by its own button, which is disabled during a run, so the steps
        // must not leave a run going.
        driver.ExpectModal(kForm, [&](Form& f) {
            steps(static_cast<TNewSample&>(f));
            driver.Click(kForm, "BitBtn3");
        });
        TNewSample form;
        form.ShowModal();
    }
    // "Моделирование" into the file, and the run's end.
    void SimulateInto(const std::string& file) {
        // Also serves the tests that expect a refusal: with no run going the wait ends at once,
        // and the message is there to be checked.
        Retype("FileName", file);
        driver.Click(kForm, "BitBtn1");
        WaitForTheRun();
    }
    void WaitForTheRun() {
        // The window is looked up by name, so this works for any test that has it open, not just
        // for those that go through Run.
        auto& form = static_cast<TNewSample&>(driver.FormNamed(kForm));
        driver.RunUntil([&] { return !form.Simulating(); }, 120000, "the end of the simulation");
    }
    // The commands a run disables, and "Отмена", which it enables.
    static void ExpectRunning(TNewSample& form, bool running) {
        // With running false the same list is checked the other way round, which shows that the
        // commands have come back after a run. A failure prints the name of the control.
        for (Control* command : std::initializer_list<Control*>{form.BitBtn1, form.BitBtn3, form.n, form.FileName,
                                                                form.SampleType, form.DistrList, form.LoadDistr,
                                                                form.ChangeDistrParam, form.UseTransform})
            EXPECT_EQ(command->Enabled(), !running) << command->Name();
        EXPECT_EQ(form.BitBtn2->Enabled(), running);
    }
    // A sample large enough to be stopped while it is simulated.
    static constexpr char kLarge[] = "5000000";
    std::string PointCell(int col) { return driver.CellText(kForm, "Points", col, 1); }
    // Four groups have three boundaries between them, so a full call passes one cell fewer than
    // the first argument. That number is typed first, so that the grid has its columns before the
    // cells are filled.
    void SetPoints(int k, const std::vector<std::string>& cells) {
        Retype("k", std::to_string(k));
        // Row 0 of the grid holds the numbers of the points, so the values go into row 1.
        for (std::size_t i = 0; i < cells.size(); ++i)
            driver.TypeCell(kForm, "Points", static_cast<int>(i), 1, cells[i]);
    }
    // The censored page with its side and censoring page chosen.
    void Censored(const std::string& side, const std::string& page) {
        // The page is chosen before the side because a page can move the side: "Многократное"
        // forces it to the right. An empty side leaves the choice as the page set it.
        driver.Choose(kForm, "SampleType", "Цензурированная");
        driver.Choose(kForm, "CensType", page);
        if (!side.empty()) driver.Choose(kForm, "CensKind", side);
    }

    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    // Belongs to the registry: after laws.Clear() the pointer is dangling and must not be used.
    Distribution* normal;
};

// The same seed writes the same file for every type the seed governs; the
// file holds the sample of that type.
TEST_F(NewSampleTest, TheSeedMakesTheFileRepeatable) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        // The type code expected when the written file is read back.
        int type;
    };
    const std::vector<Case> cases = {
        {"exact", [&] { driver.Choose(kForm, "SampleType", "Точечная"); }, 0},
        {"grouped", [&] { SetPoints(4, {"-1", "0", "1"}); }, 3},
        {"left I", [&] { Censored("Слева", "I-го типа"); }, 4},
        {"right I", [&] { Censored("Справа", "I-го типа"); }, 5},
        {"both I", [&] { Censored("Слева и справа", "I-го типа"); }, 6},
        {"left II", [&] { Censored("Слева", "II-го типа"); }, 7},
        {"right II", [&] { Censored("Справа", "II-го типа"); }, 8},
        {"both II", [&] { Censored("Слева и справа", "II-го типа"); }, 9},
        // The censoring law is the generating law itself.
        {"random", [&] { Censored("", "Многократное"); }, 12},
    };
    for (const Case& c : cases) {
        Run([&](TNewSample&) {
            // a.dat and b.dat use the seed the window opens with, 100, and c.dat uses 101. Each
            // case opens a new window, so the seed must start at 100 again, or c.dat would equal
            // a.dat in the second case.
            c.steps();
            SimulateInto("a.dat");
            SimulateInto("b.dat");
            Retype("RandomInit", "101");
            SimulateInto("c.dat");
        });
        const std::string a = varko::test::ReadFileBytes("a.dat");
        // Two empty results would compare equal as well, so the comparison counts only once a.dat
        // is known to hold something.
        EXPECT_FALSE(a.empty()) << c.name;
        EXPECT_EQ(a, varko::test::ReadFileBytes("b.dat")) << c.name;
        EXPECT_NE(a, varko::test::ReadFileBytes("c.dat")) << c.name << ": another seed, another sample";
        Sample written("a.dat", true);
        ASSERT_TRUE(written.IsLoaded()) << c.name;
        EXPECT_EQ(written.Type(), c.type) << c.name;
        EXPECT_EQ(written.Volume(), 100) << c.name;
        // The boundaries -1, 0 and 1 cut the line into four groups; the one at index 1 runs from
        // -1 to 0, hence the upper bound 0.
        if (c.type == 3) {
            EXPECT_EQ(written.Count(), 4) << c.name;
            EXPECT_EQ(written.xb(1), 0) << c.name;
        }
        // The next case uses the same names, and a leftover file would hide a run that wrote
        // nothing.
        for (const char* file : {"a.dat", "b.dat", "c.dat"}) std::filesystem::remove(file);
    }
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0) << "the new samples are files only";
}

// A simulated sample that could not be written is said, not passed over.
TEST_F(NewSampleTest, AFileThatCannotBeWrittenIsSaid) {
    Run([&](TNewSample&) {
        driver.Choose(kForm, "SampleType", "Точечная");
        driver.ExpectMessage();
        SimulateInto("missing/a.dat");
        // The remaining events are run before the boxes are counted, so that a second message
        // would be noticed too.
        driver.RunUntilIdle();
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].text, "Не удалось записать выборку в файл missing/a.dat!");
    });
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(NewSampleTest, PointsAreCheckedBeforeAnythingIsWritten) {
    struct Case {
        int k;
        std::vector<std::string> cells;
        const char* message;  // none: accepted
    };
    // Equal neighbours are accepted, while a decreasing pair, a gap and a text that is no number
    // are refused. The messages count points from 1, so the empty cell at index 1 is reported as
    // point 2.
    const std::vector<Case> cases = {
        {4, {"1", "1", "2"}, nullptr},
        {3, {"2", "1"}, "Ошибка в задании граничных точек: x[2]<x[1]!"},
        {4, {"1", "", "3"}, "Граничная точка n 2 не задана!"},
        {3, {"1", "1e"}, "'1e' не является вещественным числом"},
    };
    for (const Case& c : cases) {
        Run([&](TNewSample&) {
            Retype("k", "2");
            SetPoints(c.k, c.cells);
            if (c.message != nullptr) driver.ExpectMessage();
            SimulateInto("p.dat");
        });
        if (c.message == nullptr) {
            // The empty group between the equal points joins the next one
            // in the file.
            Sample written("p.dat", true);
            // The points 1, 1, 2 ask for four groups, but the one from 1 to 1 is empty. Three
            // records remain: up to 1, from 1 to 2, and from 2 on, whose open end reads back as
            // 1e100.
            ASSERT_TRUE(written.IsLoaded());
            EXPECT_EQ(written.Type(), 3);
            ASSERT_EQ(written.Count(), 3);
            EXPECT_EQ(written.xb(0), 1);
            EXPECT_EQ(written.xa(1), 1);
            EXPECT_EQ(written.xb(1), 2);
            EXPECT_EQ(written.xb(2), 1e100);
            // The cases that follow check that p.dat does not exist, so the accepted one must not
            // leave it behind.
            std::filesystem::remove("p.dat");
        } else {
            ASSERT_FALSE(driver.Messages().empty());
            EXPECT_EQ(driver.Messages().back().text, c.message);
            EXPECT_FALSE(std::filesystem::exists("p.dat")) << c.message;
        }
    }
}

// Pasting into the points (the paste key) grows the columns, and k follows.
TEST_F(NewSampleTest, PastedPointsGrowTheGridAndK) {
    Run([&](TNewSample& form) {
        // Three groups give two columns. The four pasted values need four, and four boundaries
        // make five groups, so the field must end at 5.
        Retype("k", "3");
        driver.ClickCell(kForm, "Points", 0, 1);
        SetClipboardText("0.5\t1\t1.5\t2\r\n");
        driver.Key(kForm, "Points", 22);
        EXPECT_EQ(form.pages.Points->ColCount(), 4);
        EXPECT_EQ(driver.Text(kForm, "k"), "5");
        EXPECT_EQ(driver.CellText(kForm, "Points", 3, 0), "4");
        EXPECT_EQ(PointCell(3), "2");
        SimulateInto("g.dat");
    });
    Sample written("g.dat", true);
    ASSERT_TRUE(written.IsLoaded());
    EXPECT_EQ(written.Count(), 5);
    // The group at index 3 lies between the last two pasted points, 1.5 and 2.
    EXPECT_EQ(written.xb(3), 2);
}

TEST_F(NewSampleTest, BoundaryButtonsNeedALawWithParameters) {
    ReadGroupingPoints("");  // as when "grpoint.gp" is missing
    Run([&](TNewSample&) {
        // With no stored points the button gives two groups split at the single boundary 0.
        driver.Click(kForm, "Button4");
        EXPECT_EQ(driver.Text(kForm, "k"), "2");
        EXPECT_EQ(PointCell(0), "0");
    });

    // The law stays registered but is no longer current, so the window opens with nothing chosen.
    laws.SetCurrent(nullptr);
    Run([&](TNewSample& form) {
        EXPECT_EQ(form.GeneratingLaw(), nullptr);
        for (const char* button : {"Button1", "Button2"}) {
            driver.ExpectMessage();
            driver.Click(kForm, button);
            EXPECT_EQ(driver.Messages().back().text, "Не задано распределение!") << button;
        }
        EXPECT_EQ(PointCell(0), "");
        // An exact sample has no boundary points, so the empty cell cannot be what is refused; the
        // missing law is.
        driver.Choose(kForm, "SampleType", "Точечная");
        driver.ExpectMessage();
        SimulateInto("none.dat");
        EXPECT_EQ(driver.Messages().back().text, "Не задано распределение!");
    });
    EXPECT_FALSE(std::filesystem::exists("none.dat"));

    Distribution* plain = laws.CreateAndAdd("D9()", "Без параметров", "");
    ASSERT_EQ(plain->GetParameterCount(), 0);
    laws.SetCurrent(plain);
    Run([&](TNewSample&) {
        driver.ExpectMessage();
        driver.Click(kForm, "Button1");
        EXPECT_EQ(driver.Messages().back().text, "У распределения нет параметров!");
        // R 4: qnorm((1:6)/7)[1] = -1.067571.
        driver.Click(kForm, "Button2");
        // Unlike Button1, this button needs a law but no parameters. The quantile -1.067571 is
        // shown rounded, as -1.068.
        EXPECT_EQ(PointCell(0), "-1.068");
    });
}

// Counts of the second type must leave observations outside the censored
// groups: 10 + 10 do not fit in 15.
TEST_F(NewSampleTest, CensoredCountsOverTheSampleSizeAreRefused) {
    Run([&](TNewSample&) {
        // The window starts with 10 censored observations on each side. Both sides make 20, more
        // than 15, and are refused; the left side alone takes 10 of 15 and is written by the same
        // window.
        Retype("n", "15");
        Censored("Слева и справа", "II-го типа");
        driver.ExpectMessage();
        SimulateInto("c.dat");
        EXPECT_EQ(driver.Messages().back().text, "Количество цензурированных наблюдений 20 больше объема выборки 15!");
        EXPECT_FALSE(std::filesystem::exists("c.dat"));
        driver.Choose(kForm, "CensKind", "Слева");
        SimulateInto("c.dat");
    });
    Sample written("c.dat", true);
    ASSERT_TRUE(written.IsLoaded());
    EXPECT_EQ(written.Type(), 7);
    EXPECT_EQ(written.xs(0), 10);
}

TEST_F(NewSampleTest, RandomCensoringIsOnTheRightOnly) {
    Run([&](TNewSample& form) {
        Censored("Слева", "I-го типа");
        driver.Choose(kForm, "CensType", "Многократное");
        // The sides are listed as left, right, both, so index 1 is the right.
        EXPECT_EQ(form.pages.CensKind->ItemIndex(), 1);
        EXPECT_THROW(driver.Choose(kForm, "CensKind", "Слева"), DriverError);
        driver.Choose(kForm, "CensType", "II-го типа");
        EXPECT_EQ(form.pages.CensKind->ItemIndex(), 1) << "the choice stays";
        // The driver would throw here, as it did above, if the side had stayed locked after
        // leaving the random page.
        driver.Choose(kForm, "CensKind", "Слева и справа");
    });
}

TEST_F(NewSampleTest, TheGraphShowsBothLawsAndTheListsStay) {
    Distribution* uniform = laws.CreateAndAdd("D1()", "Равн", "");
    ASSERT_NE(uniform, nullptr);
    // Set explicitly, so that the generating law does not depend on which law was added last.
    laws.SetCurrent(normal);
    Run([&](TNewSample& form) {
        Censored("", "Многократное");
        driver.Choose(kForm, "CensDistrList", 1);
        EXPECT_EQ(form.CensoringLaw(), uniform);
        // Queued before the click on DistrGraph, because the graph is a second modal window opened
        // inside the first.
        driver.ExpectModal("GraphForm", [&](Form& f) {
            auto& graph = static_cast<Graphs::TGraphForm&>(f);
            EXPECT_EQ(graph.Graph().GetPlotType(), 0);
            const auto& objects = graph.Graph().Objects();
            ASSERT_EQ(objects.size(), 2u);
            // The order matters: the generating law is drawn first and the censoring law second.
            // The cast to a reference throws if an object is of another type, which fails the
            // test.
            EXPECT_EQ(dynamic_cast<const Graphs::GraphDistr&>(*objects[0]).Law(), normal);
            EXPECT_EQ(dynamic_cast<const Graphs::GraphDistr&>(*objects[1]).Law(), uniform);
            f.Close();
        });
        driver.Click(kForm, "DistrGraph");
        // Counts above 2 would mean that the lists were added to, not filled again, when the graph
        // closed.
        EXPECT_EQ(form.DistrList->Count(), 2);
        EXPECT_EQ(form.CensDistrList->Count(), 2);
        EXPECT_EQ(form.CensoringLaw(), uniform) << "closing the graph keeps the choice";
    });
}

// "X" empties the choice shown but not the law: the simulation still uses it.
TEST_F(NewSampleTest, ClearingTheListStillSimulatesTheChosenLaw) {
    Run([&](TNewSample& form) {
        EXPECT_EQ(form.Caption(), "Создание новой выборки");
        EXPECT_EQ(driver.Text(kForm, "n"), "100");
        EXPECT_EQ(driver.Text(kForm, "Title"), normal->GetDescription(0));
        EXPECT_EQ(driver.Text(kForm, "FileName"), normal->GetDescription(1) + ".dat");
        driver.Click(kForm, "BitBtn4");
        EXPECT_EQ(form.DistrList->ItemIndex(), -1);
        EXPECT_EQ(driver.Text(kForm, "Title"), "Новая выборка");
        EXPECT_EQ(driver.Text(kForm, "FileName"), "New.dat");
        driver.Choose(kForm, "SampleType", "Точечная");
        driver.Click(kForm, "BitBtn1");
        WaitForTheRun();
    });
    Sample written("New.dat", true);
    ASSERT_TRUE(written.IsLoaded());
    EXPECT_EQ(written.Count(), 100);
    // The title shown in the window becomes the name stored in the file, even after the list was
    // cleared.
    EXPECT_EQ(written.GetName(0), "Новая выборка");
}

// Another window empties the registry and registers a law of the same kind,
// which the allocator readily puts where the chosen one was: the window
// takes the new law for what it is, names and all, not for the old one.
TEST_F(NewSampleTest, ALawRegisteredWhereTheChosenOneWasIsNotTakenForIt) {
    Run([&](TNewSample& form) {
        EXPECT_EQ(driver.Text(kForm, "Title"), normal->GetDescription(0));
        laws.Clear();
        Distribution* other = laws.CreateAndAdd("Normal(5,2)", "Другой", "");
        ASSERT_NE(other, nullptr);
        // The window looks at the registry again when it is activated, so another window has to
        // take the activation and give it back.
        auto* elsewhere = new Form("Other");
        elsewhere->Show();
        driver.ActivateWindow("Other");
        driver.ActivateWindow(kForm);
        EXPECT_EQ(form.GeneratingLaw(), other);
        EXPECT_EQ(driver.Text(kForm, "Title"), other->GetDescription(0));
        EXPECT_EQ(driver.Text(kForm, "FileName"), other->GetDescription(1) + ".dat");
    });
}

TEST_F(NewSampleTest, TheMainWindowItemOpensTheWindow) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    EXPECT_TRUE(main->Find<MenuItem>("NewSample")->Enabled());
    driver.ExpectModal(kForm, [&](Form& f) {
        EXPECT_EQ(f.Owner(), main);
        driver.Click(kForm, "BitBtn3");
    });
    // The menu item and the window it opens share the name NewSample; this click goes to the item
    // in the main window.
    driver.Click("Main", "NewSample");
}

// The run is on a thread of its own: its commands are disabled meanwhile, and
// its file is the one the same request gives written directly.
TEST_F(NewSampleTest, TheRunWritesWhatTheDirectWriteDoes) {
    Run([&](TNewSample& form) {
        SetPoints(4, {"-1", "0", "1"});
        Retype("FileName", "run.dat");
        ExpectRunning(form, false);
        driver.Click(kForm, "BitBtn1");
        // A run of 100 observations may be over already, so the commands are compared with the
        // state the form reports instead of assuming that it still runs.
        ExpectRunning(form, form.Simulating());
        WaitForTheRun();
        ExpectRunning(form, false);
    });
    // Every field has to match what the window was given or opened with: the law's title, four
    // groups with three points, 100 observations and the seed 100. The file name differs, so the
    // equal bytes also show that the name is not written into the file.
    NewSampleRequest request;
    request.title = normal->GetDescription(0);
    request.fileName = "direct.dat";
    request.choice.type = 3;
    request.choice.count = 4;
    request.choice.points = {-1, 0, 1};
    request.n = 100;
    request.seed = 100;
    request.law = normal;
    std::string message;
    ASSERT_TRUE(WriteSimulatedSample(request, message)) << message;
    const std::string run = varko::test::ReadFileBytes("run.dat");
    EXPECT_FALSE(run.empty());
    EXPECT_EQ(run, varko::test::ReadFileBytes("direct.dat"));
}

// "Отмена" during a long run: the stage is in the main window's status bar,
// the run stops before writing, no file appears (nor a file it would
// replace changes), and the commands come back for the next run.
TEST_F(NewSampleTest, CancelStopsTheRunWithNothingWritten) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the run starts.
    std::ofstream("big.dat") << "kept";
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    // Run is not used here because the main window opens the form, and the stage is read from that
    // window's status bar.
    driver.ExpectModal(kForm, [&](Form& f) {
        auto& form = static_cast<TNewSample&>(f);
        driver.Choose(kForm, "SampleType", "Точечная");
        Retype("n", kLarge);
        Retype("FileName", "big.dat");
        driver.Click(kForm, "BitBtn1");
        ASSERT_TRUE(form.Simulating());
        ExpectRunning(form, true);
        // Waiting for the stage text makes sure that the cancel arrives while the sample is being
        // simulated, not before the run has got going.
        driver.RunUntil([&] { return driver.PanelText("Main", "StatusBar", 2) == "Моделирование выборки"; }, 60000,
                        "the stage in the status bar");
        driver.Click(kForm, "BitBtn2");
        WaitForTheRun();
        ExpectRunning(form, false);
        EXPECT_EQ(varko::test::ReadFileBytes("big.dat"), "kept");
        driver.RunUntilIdle();
        EXPECT_EQ(driver.PanelText("Main", "StatusBar", 2), "");
        // A second, small run in the same window shows that the earlier cancel does not carry over
        // to it.
        Retype("n", "10");
        SimulateInto("small.dat");
        driver.Click(kForm, "BitBtn3");
    });
    driver.Click("Main", "NewSample");
    EXPECT_TRUE(std::filesystem::exists("small.dat"));
}

// Closing the window during a run stops the run, and the window goes once
// it has; a window freed during its run waits for the thread. Neither
// writes a file.
TEST_F(NewSampleTest, ClosingDuringARunStopsIt) {
    // Run would click the close button, which is disabled during a run. The form is also built by
    // the test itself, so that it can still be asked about its run after ShowModal returns.
    driver.ExpectModal(kForm, [&](Form& f) {
        auto& form = static_cast<TNewSample&>(f);
        driver.Choose(kForm, "SampleType", "Точечная");
        Retype("n", kLarge);
        Retype("FileName", "closed.dat");
        driver.Click(kForm, "BitBtn1");
        ASSERT_TRUE(form.Simulating());
        // The title's close: the modal loop asks the window once the
        // steps are over.
        form.Close();
    });
    {
        TNewSample form;
        form.ShowModal();
        EXPECT_FALSE(form.Simulating()) << "the window stayed until the run had stopped";
    }
    EXPECT_FALSE(std::filesystem::exists("closed.dat"));

    auto* freed = new TNewSample;
    // Shown without a modal loop, so the test can delete the window while its run is going.
    freed->Show();
    driver.RunUntilIdle();
    driver.Choose(kForm, "SampleType", "Точечная");
    Retype("n", kLarge);
    Retype("FileName", "freed.dat");
    driver.Click(kForm, "BitBtn1");
    ASSERT_TRUE(freed->Simulating());
    delete freed;
    // Events still queued are run after the window is gone, so that a late effect of the run would
    // show before the file is looked for.
    driver.RunUntilIdle();
    EXPECT_FALSE(std::filesystem::exists("freed.dat"));
}

}  // namespace
