// The main window driven as a user drives it: its menus and tool bar, the
// opening of sample and law files, re-initialisation, the log and closing.

#include "ui/shell/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Pictures.h"
#include "ui/toolkit/TestDriver.h"

namespace {

using namespace shelltest;
using shellui::TMain;
using toolkit::DriverError;

using MainWindowTest = ShellWindowTest;

struct Caption {
    const char* name;
    const char* caption;
};

// Every item the user sees, menu by menu, as the window must spell it
// (the double blanks of the two research items included).
const Caption kCaptions[] = {
    {"FileMenu", "Файл"}, {"Open", "Открыть"}, {"Ini", "Инициализация"}, {"Exit", "Выход"},
    {"ActionsMenu", "Действия"}, {"StatAn", "Статистический анализ"}, {"v21", "Статистический анализ v.2"},
    {"BB_Group", "Группирование выборки"}, {"N41", "Проверка на равномерность"},
    {"Nromalnost", "Проверка на нормальность"}, {"N31", "Проверка на показательность"},
    {"HomogeneityDistr", "Проверка однородности распределений"},
    {"HomogeneityMeans", "Проверка однородности средних"}, {"HomogeneityVar", "Проверка однородности дисперсий"},
    {"TrendDetection", "Проверка на отсутствие тренда"}, {"gh1", "Проверка на тренд кр. однородности"},
    {"N42", "Проверка симметричности"}, {"cards", "Карты Шухарта при нормальном распределении"},
    {"N39", "Карты Шухарта при произвольном распределении"},
    {"N22", "Проверка гипотез о матожиданиях и дисперсиях"}, {"Options", "Параметры"},
    {"SamplesDifference", "Разность выборок"}, {"uporfile", "Запись упорядоченной выборки в файл"},
    {"N21", "Вычисление мощности"}, {"N24", "Объединение точечных выборок"}, {"GraphsMenu", "Графики"},
    {"GraphAll", "Все графики"}, {"GraphDistr", "Все распределения"}, {"GraphSample", "Все выборки"},
    {"ModelingMenu", "Моделирование"}, {"NewSample", "Выборка"}, {"GenEst", "Распределения оценок параметров"},
    {"GenStat", "Распределения статистик критериев"}, {"RandomVariableFunctions", "Функций от случайных величин"},
    {"N40", "Числовые характеристики"}, {"menuAddons", "Расширения"}, {"ResearchMenu", "Исследования"},
    {"N20", "Распределения  статистик критериев авто"}, {"N35", "Моделирование статистик  критериев"},
    {"N38", "СОУ"}, {"HelpMenu", "Помощь"}, {"N12", "Помощь"}, {"N44", "Сообщить об ошибке..."},
    {"N5", "О программе..."},
};

TEST_F(MainWindowTest, CaptionsAndTheOrderOfEveryMenu) {
    auto* main = new TMain;
    for (const Caption& c : kCaptions) {
        auto* item = main->Find<toolkit::MenuItem>(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->Caption(), c.caption) << c.name;
    }
    std::vector<std::string> file, help, modeling;
    for (auto* item : main->Find<toolkit::MenuItem>("FileMenu")->Items()) file.push_back(item->Caption());
    for (auto* item : main->Find<toolkit::MenuItem>("ModelingMenu")->Items()) modeling.push_back(item->Caption());
    for (auto* item : main->Find<toolkit::MenuItem>("HelpMenu")->Items()) help.push_back(item->Caption());
    EXPECT_EQ(file, (std::vector<std::string>{"Открыть", "Инициализация", "-", "Выход"}));
    EXPECT_EQ(modeling, (std::vector<std::string>{"Выборка", "-", "Распределения оценок параметров", "-",
                                                  "Распределения статистик критериев", "-",
                                                  "Функций от случайных величин", "Числовые характеристики"}));
    EXPECT_EQ(help, (std::vector<std::string>{"Помощь", "Сообщить об ошибке...", "-", "О программе..."}));
    EXPECT_EQ(main->Caption(), "Varko");
    EXPECT_EQ(main->ClientWidth(), 592);
    EXPECT_EQ(main->ClientHeight(), 412);
    EXPECT_FALSE(main->menuAddons->Visible());
    EXPECT_FALSE(main->Find<toolkit::MenuItem>("N12")->Visible());
    EXPECT_FALSE(main->Find<toolkit::MenuItem>("ModelingSeparator3")->Enabled());
    main->Show();
    driver.Shot(*main);  // makes the pictures' folder
    if (const char* shots = std::getenv("VARKO_SHOT_DIR"))
        for (const char* menu : {"FileMenu", "ActionsMenu", "GraphsMenu", "ModelingMenu", "ResearchMenu", "HelpMenu"})
            toolkit::SaveMenuPicture(*main->Find<toolkit::MenuItem>(menu),
                                     platform::Utf8ToCp1251(shots) + "/MainWindow." + menu + ".png");
    EXPECT_EQ(driver.PanelText("Main", "StatusBar", 0), "Выборка");
    EXPECT_EQ(driver.PanelText("Main", "StatusBar", 1), "Распределение");
    EXPECT_EQ(main->messages->GetColor(), toolkit::clInfoBk);
    EXPECT_TRUE(main->messages->ReadOnly());
}

// An item opens what the table holds under its name, with the main window
// as owner; with nothing there it is disabled, in the menu and on the tool
// bar alike.
TEST_F(MainWindowTest, ItemsOpenTheirRegisteredWindowsAndTheOthersAreDisabled) {
    toolkit::Form* opened = nullptr;
    int opens = 0;
    shellui::WindowOpener previousNormality = shellui::ReplaceWindowItem("Nromalnost", [&](toolkit::Form& owner) {
        opened = &owner;
        ++opens;
    });
    shellui::WindowOpener previousGraph = shellui::ReplaceWindowItem("GraphAll", {});
    shellui::WindowOpener previousSem = shellui::ReplaceWindowItem("N38", {});
    auto* main = new TMain;
    main->Show();
    driver.RunUntilIdle();

    driver.Click("Main", "Nromalnost");
    driver.Click("Main", "Nromalnost");
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(opened, main);
    EXPECT_THROW(driver.Click("Main", "N38"), DriverError);
    EXPECT_THROW(driver.Click("Main", "GraphAll"), DriverError);
    EXPECT_THROW(driver.Click("Main", "GraphAllButton"), DriverError);
    // Always there: the window's own items and tool buttons.
    for (const char* own : {"Open", "Ini", "Exit", "N44"})
        EXPECT_TRUE(main->Find<toolkit::MenuItem>(own)->Usable()) << own;
    EXPECT_TRUE(main->Find<toolkit::ToolButton>("OpenButton")->Enabled());
    EXPECT_TRUE(main->Find<toolkit::ToolButton>("IniButton")->Enabled());

    // A window registered later is offered from the next idle moment on.
    shellui::ReplaceWindowItem("GraphAll", [&](toolkit::Form&) { ++opens; });
    driver.RunUntilIdle();
    driver.Click("Main", "GraphAllButton");
    EXPECT_EQ(opens, 3);

    shellui::ReplaceWindowItem("Nromalnost", previousNormality);
    shellui::ReplaceWindowItem("GraphAll", previousGraph);
    shellui::ReplaceWindowItem("N38", previousSem);
}

// After a graph window the panels it concerns show the current sample and
// law again (the window may have made others current); the others stay.
TEST_F(MainWindowTest, GraphItemsRefreshTheirStatusPanels) {
    WriteFile("a.dat", "A\n0 3\n1 2 3\n");
    Sample* sample = SampleManagerImpl::Instance().CreateAndAdd("a.dat", "", true, "");
    Distribution* law = DistrManagerImpl::Instance()->CreateAndAdd("D9(0,1)", "закон", "");
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(law, nullptr);
    struct Case {
        const char* item;
        bool samplePanel, lawPanel;
    };
    const Case cases[] = {{"GraphSample", true, false}, {"GraphDistr", false, true}, {"GraphAll", true, true}};
    for (const Case& c : cases) {
        SampleManagerImpl::Instance().SetCurrent(nullptr);
        DistrManagerImpl::Instance()->SetCurrent(nullptr);
        auto* main = new TMain;
        main->Show();
        shellui::WindowOpener previous = shellui::ReplaceWindowItem(c.item, [&](toolkit::Form&) {
            SampleManagerImpl::Instance().SetCurrent(sample);
            DistrManagerImpl::Instance()->SetCurrent(law);
        });
        driver.RunUntilIdle();
        driver.Click("Main", c.item);
        EXPECT_EQ(driver.PanelText("Main", "StatusBar", 0), c.samplePanel ? sample->FileName() : "Выборка") << c.item;
        EXPECT_EQ(driver.PanelText("Main", "StatusBar", 1), c.lawPanel ? law->GetName(0) : "Распределение")
            << c.item;
        shellui::ReplaceWindowItem(c.item, previous);
        delete main;
    }
}

// "Статистический анализ" shows the long-lived window of that name, the
// same one every time.
TEST_F(MainWindowTest, StatisticalAnalysisShowsTheLongLivedWindow) {
    auto* statAn = new toolkit::Form("StatAn");
    statAn->SetCaption("Статистический анализ");
    app.Own(statAn);
    auto* main = new TMain;
    main->Show();
    EXPECT_FALSE(statAn->Visible());
    driver.Click("Main", "StatAn");
    EXPECT_TRUE(statAn->Visible());
    statAn->Hide();
    driver.Click("Main", "StatAnButton");
    EXPECT_TRUE(statAn->Visible());
    EXPECT_EQ(app.FindForm("StatAn"), statAn);
}

// Three samples by filter 1 (the current one unchanged), laws by filter 2
// (a law file gives its laws only), and an ".ini" by filter 3: the laws
// replaced, the samples kept.
TEST_F(MainWindowTest, OpenRegistersSamplesAndReplacesLawsFromSettingsFiles) {
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) WriteFile(name, "A\n0 3\n1 2 3\n");
    WriteFile("laws.dst", "[Distributions]\nзакон1=D9(0,1)\n[Options]\nSignLevel=0.2\n");
    WriteFile("other.ini", "[Distributions]\nзакон2=D13(0,1)\n");
    auto* main = new TMain;
    main->Show();

    driver.ExpectFiles({folder_ + "/a.dat", folder_ + "/b.dat", folder_ + "/c.dat"}, 1);
    driver.Click("Main", "Open");
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 3);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);
    EXPECT_EQ(driver.PanelText("Main", "StatusBar", 0), "");
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_EQ(driver.FileRequests()[0].filter, "Выборки|*.dat|Распределения|*.dst|Файлы инициализации|*.ini");
    EXPECT_TRUE(driver.FileRequests()[0].multiSelect);

    driver.ExpectFiles({folder_ + "/laws.dst"}, 2);
    driver.Click("Main", "OpenButton");
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("закон1"), nullptr);
    EXPECT_EQ(GlobalOptions.SignLevel, 0.01);

    unsigned long listed = DistrManagerImpl::Instance()->ChangeNumber();
    driver.ExpectFiles({folder_ + "/other.ini"}, 3);
    driver.Click("Main", "Open");
    EXPECT_EQ(DistrManagerImpl::Instance()->FindByName("закон1"), nullptr);
    Distribution* second = DistrManagerImpl::Instance()->FindByName("закон2");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(DistrManagerImpl::Instance()->ChangeNumber(), listed);
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 3);
    // "Echo" is on: the law panel names the current law.
    EXPECT_EQ(driver.PanelText("Main", "StatusBar", 1), second->GetName(0));

    // Cancelled: nothing changes.
    driver.ExpectFiles({});
    driver.Click("Main", "Open");
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 3);
}

// The reader is that of the file's extension whatever filter listed it: a
// sample chosen under "Распределения" is a sample, not an empty law list;
// a file of another kind is refused, and one that is not what its reader
// expects says so in the log.
TEST_F(MainWindowTest, OpenChoosesTheReaderByTheExtension) {
    WriteFile("x.DAT", "A\n0 3\n1 2 3\n");
    WriteFile("notes.txt", "[Distributions]\nчужой=D9(0,1)\n");
    WriteFile("sample.dst", "A\n0 3\n1 2 3\n");
    WriteFile("empty.ini", "1 2 3\n");
    WriteFile("laws.dst", "[Distributions]\nзакон1=D9(0,1)\n");
    WriteFile("laws.dat", "[Distributions]\nзакон2=D9(0,1)\n");
    auto* main = new TMain;
    main->Show();

    driver.ExpectFiles({folder_ + "/x.DAT", folder_ + "/laws.dst"}, 2);
    driver.Click("Main", "Open");
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 1);
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("закон1"), nullptr);

    driver.ExpectFiles({folder_ + "/laws.dat", folder_ + "/notes.txt", folder_ + "/sample.dst",
                        folder_ + "/empty.ini"},
                       2);
    driver.Click("Main", "Open");
    driver.RunUntilIdle();
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 1);
    EXPECT_EQ(DistrManagerImpl::Instance()->FindByName("закон2"), nullptr);
    EXPECT_EQ(DistrManagerImpl::Instance()->FindByName("чужой"), nullptr);
    const std::string log = driver.Text("Main", "Messages");
    for (const std::string& said :
         {"Выборка из файла \"" + folder_ + "/laws.dat\" не загружена",
          "Файл " + folder_ + "/notes.txt не открыт: открываются выборки (.dat, .obs), списки законов (.dst)",
          "Файл законов " + folder_ + "/sample.dst не содержит раздела [Distributions]",
          "Файл " + folder_ + "/empty.ini не содержит ни одного раздела файла инициализации"})
        EXPECT_NE(log.find(said), std::string::npos) << said << "\n" << log;
    // The ".ini" replaced the laws, as a settings file does.
    EXPECT_EQ(DistrManagerImpl::Instance()->FindByName("закон1"), nullptr);
}

// "Инициализация": a new engine object, the registries read again from
// "kest.ini" of the current directory, the options kept.
TEST_F(MainWindowTest, ReinitialisationReadsKestIniAgain) {
    WriteFile("kest.ini", "[Distributions]\nпрежний=D9(0,1)\n");
    DistrManagerImpl::Instance()->CreateAndAdd("D9(1,1)", "лишний", "");
    WriteFile("a.dat", "A\n0 3\n1 2 3\n");
    SampleManagerImpl::Instance().CreateAndAdd("a.dat", "", true, "");
    GlobalOptions.SignLevel = 0.2;
    auto* main = new TMain;
    main->Show();
    Ident* before = new Ident();
    SetIdent(before);
    driver.Click("Main", "Ini");
    EXPECT_NE(GetIdent(), nullptr);
    EXPECT_NE(GetIdent(), before);
    EXPECT_EQ(DistrManagerImpl::Instance()->FindByName("лишний"), nullptr);
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("прежний"), nullptr);
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
    EXPECT_EQ(GlobalOptions.SignLevel, 0.2);
    driver.Click("Main", "IniButton");
    delete GetIdent();
    SetIdent(nullptr);
}

// While the engine runs with messages let through, closing waits for the
// run's end and re-initialisation is refused: both would pull the windows,
// registries and tables from under it.
TEST_F(MainWindowTest, AnEngineRunPutsOffClosingAndRefusesReinitialisation) {
    auto* main = new TMain;
    main->Show();
    Ident* ident = new Ident();
    SetIdent(ident);
    {
        EngineBusyScope busy;
        driver.ExpectMessage();
        driver.Click("Main", "Ini");
        EXPECT_EQ(GetIdent(), ident);
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].text, "Инициализация невозможна, пока идут вычисления.");
        driver.Click("Main", "Exit");
        driver.RunUntilIdle();
        EXPECT_TRUE(main->Visible());
    }
    driver.RunUntil([&] { return !app.IsLive(main) || !main->Visible(); }, 5000, "the put-off close");
    delete GetIdent();
    SetIdent(nullptr);
}

// Lines logged from several threads at once reach the memo in the order of
// "main.log", each thread's in its own order, in few edits.
TEST_F(MainWindowTest, ABurstOfLogLinesFromThreadsArrivesInOrder) {
    auto* main = new TMain;
    main->Show();
    driver.RunUntilIdle();
    Logger::Instance();  // its session header first
    driver.RunUntilIdle();
    const int before = main->messages->LineCount();
    const std::size_t logBefore = LogFile().size();
    int edits = 0;
    main->messages->OnChange = [&] { ++edits; };
    constexpr int kThreads = 4, kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Logger::Instance()->Log("поток " + std::to_string(t) + " строка " + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
    Logger::Instance()->Log("последняя");
    driver.RunUntil([&] { return main->messages->LineCount() >= before + kThreads * kLines + 1; }, 10000,
                    "every line in the memo");
    main->messages->OnChange = nullptr;
    EXPECT_EQ(main->messages->LineCount(), before + kThreads * kLines + 1);
    // The file's order is the memo's.
    std::string logged = LogFile().substr(logBefore);
    std::string shown;
    for (int i = before; i < main->messages->LineCount(); ++i) shown += main->messages->Line(i) + "\n";
    EXPECT_TRUE(shown == logged) << "the memo's order differs from the file's";
    EXPECT_LT(edits, 100);
}

// Lines still on their way when the window goes are dropped, not written
// into freed controls; the file keeps them.
TEST_F(MainWindowTest, LinesOnTheirWayWhenTheWindowGoesAreDropped) {
    auto* main = new TMain;
    main->Show();
    Logger::Instance()->Log("из окна");
    std::thread([] { Logger::Instance()->Log("из потока"); }).join();
    EXPECT_EQ(GetUiSink(), &main->LogSink());
    main->Free();
    EXPECT_EQ(GetUiSink(), nullptr);
    driver.RunUntilIdle();
    EXPECT_NE(LogFile().find("из окна\nиз потока\n"), std::string::npos);
}

TEST_F(MainWindowTest, ClearingTheLogLeavesTheFileAndExitCloses) {
    auto* main = new TMain;
    main->Show();
    Logger::Instance()->Log("запись журнала");
    driver.RunUntilIdle();
    EXPECT_EQ(main->messages->Line(main->messages->LineCount() - 1), "запись журнала");
    driver.Click("Main", "btnClearLog");
    EXPECT_EQ(main->messages->LineCount(), 0);
    EXPECT_NE(LogFile().find("запись журнала\n"), std::string::npos);
    driver.Click("Main", "Exit");
    driver.RunUntilIdle();
    EXPECT_FALSE(app.IsLive(main) && main->Visible());
}

// The error report's link: the subject and body percent-encoded as UTF-8,
// the body's line breaks as given. Reference: Python 3.11
// urllib.parse.quote(text, safe='') of the subject and of each body part.
TEST(MainWindowReport, TheLinkIsPercentEncodedUtf8) {
    EXPECT_EQ(shellui::ErrorReportLink(),
              std::string("mailto:") + shellui::kReportAddress +
                  "?subject=bugreport%3A%20%D0%9E%D1%88%D0%B8%D0%B1%D0%BA%D0%B0%20%D0%B2%20Varko"
                  "&body=%D0%9E%D0%BF%D0%B8%D1%81%D0%B0%D0%BD%D0%B8%D0%B5%20%D0%BE%D1%88%D0%B8%D0%B1%D0%BA%D0%B8"
                  "%0D%0A%0D%0A%D0%A8%D0%B0%D0%B3%D0%B8%20%D0%B4%D0%BB%D1%8F%20%D0%B2%D0%BE%D1%81%D0%BF%D1%80%D0%BE"
                  "%D0%B8%D0%B7%D0%B2%D0%B5%D0%B4%D0%B5%D0%BD%D0%B8%D1%8F%0D%0A");
}

}  // namespace
