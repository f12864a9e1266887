// What a new user does first, through the program's own start-up and main
// window and nothing else: start with the shipped laws, open a sample, test
// it for normality by the shipped tables, simulate the statistics' laws,
// plot the sample and save the picture, fit a law and plot it, and leave.
// Every step goes through control names and scripted dialogs, as a user's
// clicks and answers would.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Rng.h"
#include "distributions/DistrManager.h"
#include "core/Thread.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "platform/TextEncoding.h"
#include "tests/session/ProgramSteps.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Startup.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/NormalityCriterianForm.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using toolkit::Form;

constexpr char kNormality[] = "NormalityCriterianForm";
constexpr char kResult[] = "TestHypothesisResultForm";
constexpr char kStatAn[] = "StatAn";
// The laws of laws/standard.dst, in its order.
const char* const kLawNames[] = {"Нормальный", "Показательный", "Вейбулла", "Логнормальный", "Гамма", "Равномерный"};
constexpr char kTitle[] = "Первая выборка";
// The two criteria whose tables ship in quantiles/normality.qtx, as the
// window lists them, and their descriptions in the result window's rows
// (in the window's order).
const char* const kCriteria[] = {"Критерий Шапиро-Уилка", "Критерий Гири"};
const char* const kRows[] = {"Проверка нормальности критерием Гири", "Проверка нормальности критерием Шапиро-Уилка"};
// With this seed both tabled p-values of the 40 values are at least 0.25.
constexpr unsigned kSeed = 20261217;

// The sample's 40 values of N(0, 1) from the seed, as its file spells them.
std::vector<std::string> SampleValues() {
    D9 law;
    law.GetRNG().SetSeed(kSeed);
    std::vector<std::string> values;
    char value[32];
    for (int i = 0; i < 40; ++i) {
        std::snprintf(value, sizeof value, "%.17g", law.Random());
        values.push_back(value);
    }
    return values;
}

struct ResultRow {
    std::string criterion, verdict, statistic, pValue;
};

std::vector<ResultRow> Rows(toolkit::TestDriver& driver) {
    std::vector<ResultRow> rows;
    for (int r = 1; r <= 2; ++r)
        rows.push_back({driver.CellText(kResult, "TableResult", 0, r), driver.CellText(kResult, "TableResult", 1, r),
                        driver.CellText(kResult, "TableResult", 2, r), driver.CellText(kResult, "TableResult", 3, r)});
    return rows;
}

// Width and height from a JPEG's start-of-frame segment; 0, 0 when absent.
std::pair<int, int> JpegSize(const std::string& bytes) {
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
        return {0, 0};
    std::size_t i = 2;
    while (i + 9 < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) != 0xFF) return {0, 0};
        const unsigned marker = static_cast<unsigned char>(bytes[i + 1]);
        const std::size_t length =
            (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
            return {(at(i + 7) << 8) | at(i + 8), (at(i + 5) << 8) | at(i + 6)};
        }
        i += 2 + length;
    }
    return {0, 0};
}

class FirstSessionTest : public shelltest::ShellWindowTest {
protected:
    FirstSessionTest() {
        // The settings the build places beside the program (the standard
        // laws) with options a user may add, and its tables.
        std::ifstream laws(platform::ToOsPath(std::string(VARKO_SOURCE_DIR) + "/laws/standard.dst"), std::ios::binary);
        std::ostringstream settings;
        settings << laws.rdbuf() << "[Options]\nSignLevel=0.05\nTrace=2\n";
        shelltest::WriteFile("kest.ini", settings.str());
        std::filesystem::create_directory("quantiles");
        std::filesystem::copy_file(platform::ToOsPath(std::string(VARKO_SOURCE_DIR) + "/quantiles/normality.qtx"),
                                   "quantiles/normality.qtx");
        std::ostringstream text;
        text << kTitle << "\n0 40\n";
        const std::vector<std::string> values = SampleValues();
        for (std::size_t i = 0; i < values.size(); ++i) text << values[i] << (i % 8 == 7 ? "\n" : " ");
        shelltest::WriteFile("sample.dat", text.str());
    }
};

TEST_F(FirstSessionTest, OpenTestSimulatePlotAndLeave) {
    std::vector<ResultRow> tabled, simulated;
    std::size_t lawsAtStart = 0, fitPlotted = 0;
    int namedLaws = 0;
    bool lastLawCurrent = false;
    std::vector<std::string> lawItems;
    std::string fittedText;
    std::set<std::string> progress;
    std::string menuCaption;
    std::size_t plotted = 0;
    int graphWidth = 0, graphHeight = 0;
    int status = -1;
    {
        shellui::Program program(app);
        // A step that fails still leaves through the menu, so the loop ends.
        auto steps = [&] {
            // The standard laws of the settings file, the last one current.
            DistrManagerImpl& laws = *DistrManagerImpl::Instance();
            std::vector<Distribution*> all;
            laws.GetAll(all);
            lawsAtStart = all.size();
            for (const char* name : kLawNames) namedLaws += laws.FindByName(name) != nullptr;
            lastLawCurrent = laws.GetCurrent() != nullptr && laws.GetCurrent() == laws.FindByName(kLawNames[5]);

            // 1. "Файл" -> "Открыть", the sample file of filter 1.
            menuCaption = program.MainWindow()->Find<toolkit::MenuItem>("FileMenu")->Caption();
            driver.ExpectFiles({folder_ + "/sample.dat"}, 1);
            driver.Click("Main", "Open");
            ASSERT_EQ(SampleManagerImpl::Instance().Count(), 1);
            Sample* sample = SampleManagerImpl::Instance().Begin()->sample;
            EXPECT_EQ(sample->Volume(), 40);
            EXPECT_EQ(sample->GetName(0), kTitle);
            EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);
            EXPECT_EQ(driver.PanelText("Main", "StatusBar", 0), "");  // no current sample yet

            // 2. "Действия" -> "Проверка на нормальность": two criteria by the tables.
            driver.Click("Main", "Nromalnost");
            auto& window = static_cast<TNormalityCriterianForm&>(driver.FormNamed(kNormality));
            driver.Choose(kNormality, "SampleList", 0);
            EXPECT_EQ(driver.Text(kNormality, "SampleList"), folder_ + "/sample.dat");
            EXPECT_EQ(driver.Text(kNormality, "Title"), kTitle);
            EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), sample);
            for (const char* name : kCriteria) {
                int index = -1;
                for (int i = 0; i < window.CriterionCheckListBox->Count(); ++i)
                    if (window.CriterionCheckListBox->ItemText(i) == name) index = i;
                ASSERT_GE(index, 0) << name;
                driver.Check(kNormality, "CriterionCheckListBox", index);
            }
            // 3. In the result window: the simulation's settings, then "Моделировать ".
            const std::size_t threads = ThreadRegistrator::Instance().Count();
            driver.ExpectModal(kResult, [&](Form&) {
                tabled = Rows(driver);
                driver.ExpectModal("SimParameters", [&](Form&) {
                    for (const char* field : {"SamplesNumber", "ThreadsNumber"})
                        for (std::size_t n = driver.Text("SimParameters", field).size(); n > 0; --n)
                            driver.Key("SimParameters", field, 8);
                    driver.Type("SimParameters", "SamplesNumber", "2000");
                    driver.Type("SimParameters", "ThreadsNumber", "2");
                    driver.Click("SimParameters", "OkButton");
                });
                driver.Click(kResult, "SimParams");
                driver.ExpectModal(kResult, [&](Form& shown) {
                    simulated = Rows(driver);
                    driver.Shot(shown);
                    shown.Close();
                });
                driver.Click(kResult, "SimulateButton");
            });
            driver.Click(kNormality, "Check");
            driver.RunUntil(
                [&] {
                    progress.insert(driver.PanelText("Main", "StatusBar", 2));
                    return window.Run().SimTask() == nullptr;
                },
                60000, "the end of the simulation");
            // The task is gone before its chain has deleted itself.
            driver.RunUntil([&] { return ThreadRegistrator::Instance().Count() == threads; }, 60000,
                            "the end of the simulation's threads");
            progress.insert(driver.PanelText("Main", "StatusBar", 2));
            window.Close();

            // 4. "Графики" -> "Все выборки": the distribution function, saved twice.
            driver.ExpectModal("GraphForm", [&](Form& shown) {
                auto& graph = static_cast<Graphs::TGraphForm&>(shown).Graph();
                driver.Click("GraphForm", "actnDrawDF");
                driver.Click("GraphForm", "actnScaleFitAll");  // the window opens on the world it had
                for (const char* name : {"/session.jpg", "/session.svg"}) {
                    driver.ExpectFiles({folder_ + name});
                    driver.Click("GraphForm", "actnFileSaveAs");
                }
                plotted = graph.Objects().size();
                graphWidth = graph.Picture().Width();
                graphHeight = graph.Picture().Height();
                driver.Shot(shown);
                shown.SetModalResult(toolkit::mrCancel);
            });
            driver.Click("Main", "GraphSample");

            // 5. "Действия" -> "Статистический анализ": the normal law of the
            // list fitted to the sample and plotted over it.
            driver.Click("Main", "StatAn");
            driver.Choose(kStatAn, "SampleList", 0);
            auto& lawList = *driver.FormNamed(kStatAn).Find<toolkit::ComboBox>("DistrList");
            for (int i = 0; i < lawList.Count(); ++i) lawItems.push_back(lawList.ItemText(i));
            const int normalItem = lawList.IndexOfObject(DistrManagerImpl::Instance()->FindByName(kLawNames[0]));
            ASSERT_GE(normalItem, 0);
            driver.Choose(kStatAn, "DistrList", normalItem);
            Distribution* fitted = DistrManagerImpl::Instance()->GetCurrent();
            ASSERT_NE(fitted, nullptr);
            if (!driver.FormNamed(kStatAn).Find<toolkit::CheckBox>("CreateGraphics")->Checked())
                driver.Click(kStatAn, "CreateGraphics");
            driver.ExpectModal("GraphForm", [&](Form& shown) {
                fitPlotted = static_cast<Graphs::TGraphForm&>(shown).Graph().Objects().size();
                driver.Shot(shown);
                shown.SetModalResult(toolkit::mrCancel);
            });
            driver.Click(kStatAn, "StatCommand");
            // The fit runs on a worker; its end enables the command again.
            auto& command = *driver.FormNamed(kStatAn).Find<toolkit::Button>("StatCommand");
            driver.RunUntil([&] { return command.Enabled(); }, 60000, "the identification's end");
            fittedText = fitted->GetText();
            driver.FormNamed(kStatAn).Close();
        };
        // 6. "Файл" -> "Выход", after the steps.
        status = sessiontest::RunSteps(program, driver, steps);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shellui::Main, nullptr);
    // A caption as the program holds it: code page 1251.
    EXPECT_EQ(menuCaption, "\xD4\xE0\xE9\xEB");

    ASSERT_EQ(tabled.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(kRows[i]);
        EXPECT_EQ(tabled[i].criterion, kRows[i]);
        EXPECT_EQ(tabled[i].verdict, "НЕ ОТКЛОНЯЕТСЯ");
        EXPECT_GE(std::stod(tabled[i].pValue), 0.25);
    }
    ASSERT_EQ(simulated.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(kRows[i]);
        EXPECT_EQ(simulated[i].criterion, kRows[i]);
        EXPECT_EQ(simulated[i].statistic, tabled[i].statistic);
        const double p = std::stod(simulated[i].pValue);
        EXPECT_GT(p, 0.0);
        EXPECT_LE(p, 1.0);
        EXPECT_EQ(simulated[i].verdict, "НЕ ОТКЛОНЯЕТСЯ");
    }
    bool ended = false;
    for (const std::string& text : progress) ended = ended || text.find("Моделирование завершено") != std::string::npos;
    EXPECT_TRUE(ended) << progress.size() << " texts";

    // The pictures: a JPEG of the picture's size, an SVG with the legend's
    // caption at the bitmap's text size (8 points at 96 dots an inch).
    const auto [jpegWidth, jpegHeight] = JpegSize(varko::test::ReadFileBytes(folder_ + "/session.jpg"));
    EXPECT_EQ(plotted, 1u);
    EXPECT_GT(graphWidth, 0);
    EXPECT_EQ(jpegWidth, graphWidth);
    EXPECT_EQ(jpegHeight, graphHeight);
    const std::string svg = varko::test::ReadFileBytes(folder_ + "/session.svg");
    std::smatch caption;
    ASSERT_TRUE(std::regex_search(svg, caption, std::regex("font-size=\"([0-9.]+)\"[^>]*>" + platform::Cp1251ToUtf8(kTitle) + "<")));
    EXPECT_NEAR(std::stod(caption[1]), 8 * 96 / 72.0, 0.5);

    // The six standard laws, each listed, the last one current; the normal
    // one fitted: its text holds the sample's mean and its standard
    // deviation (by n), still marked to be estimated.
    EXPECT_EQ(lawsAtStart, 6u);
    EXPECT_EQ(namedLaws, 6);
    EXPECT_TRUE(lastLawCurrent);
    EXPECT_EQ(lawItems.size(), 6u);
    EXPECT_EQ(fitPlotted, 2u);
    std::vector<double> x;
    for (const std::string& v : SampleValues()) x.push_back(std::stod(v));
    double mean = 0, squares = 0;
    for (double v : x) mean += v / 40;
    for (double v : x) squares += (v - mean) * (v - mean);
    std::smatch numbers;
    ASSERT_TRUE(std::regex_match(fittedText, numbers,
                                 std::regex(R"(Shift\(Scale\(D9\(\),([-0-9.]+)\?\),([-0-9.]+)\?\))")))
        << fittedText;
    // The estimates stop within the optimiser's tolerance (some 3e-5 here).
    EXPECT_NEAR(std::stod(numbers[2]), mean, 1e-3);
    EXPECT_NEAR(std::stod(numbers[1]), std::sqrt(squares / 40), 1e-3);

    // The log: its session header, and no error or memory line.
    const std::string log = LogFile();
    EXPECT_NE(log.find("Varko: start session\nToday: "), std::string::npos);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("Ошибка"), std::string::npos) << line;
        EXPECT_EQ(line.find("Недостаточно памяти"), std::string::npos) << line;
    }
}

}  // namespace
