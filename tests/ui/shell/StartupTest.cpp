// Start-up and shut-down of the whole program around the main window: what
// a fresh start has, what the settings file changes, the network services
// the options switch on, and the engine's questions answered by windows.

#include "ui/shell/Startup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/TreeCriterion.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "samples/Sample.h"
#include "samples/SampleKernel.h"
#include "params/ParametersSet.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "tasks/TaskJobManager.h"
#include "tasks/TaskThreadManager.h"
#include "tasks/net/NetManager.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/NetSocket.h"
#include "tests/net/NetTestSupport.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/GuiThread.h"

namespace {

using namespace shelltest;
using shellui::Program;

// Two long-lived windows registered out of order, as windows of different
// libraries register: they are made in start-up order, after the main window.
std::vector<std::string> made;
toolkit::Form* MakeNamed(const char* name) {
    made.push_back(name);
    return new toolkit::Form(name);
}
shellui::StartupWindowRegistrar late(30, "ShellTestLate", [](toolkit::Form&) { return MakeNamed("ShellTestLate"); });
shellui::StartupWindowRegistrar early(2, "ShellTestEarly", [](toolkit::Form&) { return MakeNamed("ShellTestEarly"); });

const char kNoTables[] = "Частично или полностью не удалось загрузить таблицы процентных точек.";

using StartupTest = ShellWindowTest;

TEST_F(StartupTest, AnEmptyFolderGivesDefaultsEmptyRegistriesAndTheTablesLineOnlyInTheFile) {
    GlobalOptions.SignLevel = 0.3;
    made.clear();
    {
        Program program(app);
        shellui::TMain* main = program.MainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(app.MainForm(), main);
        EXPECT_EQ(app.FindForm("Main"), main);
        EXPECT_EQ(app.Title(), "Varko для Windows");
        EXPECT_EQ(GlobalOptions.SignLevel, 0.01);
        EXPECT_EQ(DistrManagerImpl::Instance()->Begin(), DistrManagerImpl::Instance()->End());
        EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
        EXPECT_NE(GetIdent(), nullptr);
        EXPECT_EQ(main->JobServer(), nullptr);
        // The registered windows, in start-up order, hidden, found by name.
        EXPECT_EQ(made, (std::vector<std::string>{"ShellTestEarly", "ShellTestLate"}));
        for (const char* name : {"ShellTestEarly", "ShellTestLate"}) {
            ASSERT_NE(app.FindForm(name), nullptr) << name;
            EXPECT_FALSE(app.FindForm(name)->Visible());
        }
        main->Show();
        driver.RunUntilIdle();
        EXPECT_EQ(main->messages->Text().find(kNoTables), std::string::npos);
        EXPECT_NE(LogFile().find(kNoTables), std::string::npos);
        driver.Shot(*main);
    }
    // Shut down: windows, engine and log gone.
    EXPECT_EQ(shellui::Main, nullptr);
    EXPECT_EQ(app.FindForm("ShellTestEarly"), nullptr);
    EXPECT_EQ(GetIdent(), nullptr);
}

TEST_F(StartupTest, BesideAQuantilesFolderTheTablesAreLoadedWithoutALine) {
    std::filesystem::create_directory("quantiles");
    WriteFile("quantiles/a.qtx",
              "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<criterion name=\"Criterion_ShellTest\">\n"
              "<table volumes_count=\"1\" probabilities=\"0.5 0.9\">\n<row volumes=\"3\" data=\"1 2\" />\n"
              "</table>\n</criterion>\n");
    Program program(app);
    EXPECT_NE(QuantilesTablesManager::Instance()->Get("Criterion_ShellTest"), nullptr);
    EXPECT_EQ(LogFile().find(kNoTables), std::string::npos);
}

// "Trace", "NuclearFunction" and a formula criterion of "kest.ini" hold in
// the engine once the window is up; the laws and samples are registered.
TEST_F(StartupTest, TheSettingsFileTakesEffectInTheEngine) {
    WriteFile("a b.dat", "A\n0 3\n1 2 3\n");
    WriteFile("kest.ini",
              "[Options]\nTrace=3\nNuclearFunction=D9()\nSignLevel=0.1\n"
              "[Distributions]\nмой=D9(0,1)\n[Samples]\nвыборка=a b.dat\n"
              "[Criteria]\nстартовый#x[0]+x[1]\n");
    Program program(app);
    EXPECT_EQ(GlobalOptions.SignLevel, 0.1);
    EXPECT_EQ(DistrManagerImpl::Instance()->GetLogConfig()->GetLevel(), 3);
    std::unique_ptr<Distribution> kernel = MakeKernelLaw();
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(kernel->GetText().rfind("Scale(D9(", 0), 0u) << kernel->GetText();
    EXPECT_TRUE(TreeCriterionRegistered("стартовый#x[0]+x[1]"));
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("мой"), nullptr);
    EXPECT_NE(SampleManagerImpl::Instance().FindByName("выборка"), nullptr);
}

// The options that switch the job server on, with a secret and a free port.
std::string ServingOptions() {
    return "[Options]\nNetTaskService=ON\nNetSecret=секрет сети\nPort=" +
           std::to_string(varko::test::FreeLoopbackPort(false)) + "\n";
}

// The job server runs only when the options say so, and closing the window
// stops and joins it before anything else goes.
TEST_F(StartupTest, TheJobServerRunsPerTheOptionsAndIsJoinedAtClose) {
    WriteFile("kest.ini", ServingOptions());
    Program program(app);
    shellui::TMain* main = program.MainWindow();
    ASSERT_NE(main->JobServer(), nullptr);
    NetServerTaskLink* server = main->JobServer();
    EXPECT_NE(server->Port(), 0);  // listening once started
    main->Show();
    driver.Click("Main", "Exit");
    driver.RunUntilIdle();
    EXPECT_EQ(main->JobServer(), nullptr);
}

// The discovery responder runs only beside a job server that serves: a copy
// that serves nothing (switched off, no secret, its port taken) does not
// answer the search. A job server that could not start says why in the log
// and the main window's status. The responder is stopped and joined at close.
TEST_F(StartupTest, TheDiscoveryResponderRunsOnlyBesideAServingJobServer) {
    const std::uint16_t port = varko::test::FreeLoopbackPort(false);
    NetSocket holder(port);  // another program on the port
    const std::string taken = "[Options]\nNetServiceDiscover=ON\nNetTaskService=ON\nNetSecret=секрет сети\nPort=" +
                              std::to_string(port) + "\n";
    struct Case {
        std::string options;
        bool responder;
        std::string status;  // of the main window
    };
    const Case cases[] = {
        {ServingOptions(), false, ""},
        {ServingOptions() + "NetServiceDiscover=ON\n", true, ""},
        {"[Options]\nNetServiceDiscover=ON\n", false, ""},
        {"[Options]\nNetServiceDiscover=ON\nNetTaskService=ON\n", false,
         "Сетевой сервис заданий не запущен: не задан общий секрет (ключ NetSecret раздела [Options] в kest.ini)"},
        {taken, false,
         "Сетевой сервис заданий не запущен: порт " + std::to_string(port) +
             " занят другой программой или недоступен (ключ Port раздела [Options] в kest.ini)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        if (&c == &cases[4]) {
            ASSERT_TRUE(holder.SetListenAddress("127.0.0.1"));
            ASSERT_EQ(holder.Listen(), 0);
        }
        WriteFile("kest.ini", c.options);
        const std::size_t from = varko::test::LogSize();
        Program program(app);
        EXPECT_EQ(shellui::CurrentNetManager() != nullptr, c.responder);
        EXPECT_EQ(driver.PanelText("Main", "StatusBar", 2), c.status);
        const std::string log = varko::test::LogGrowth(from);
        if (!c.status.empty()) {
            EXPECT_NE(log.find(" " + c.status + "\n"), std::string::npos) << log;
        }
        const bool discover = c.options.find("NetServiceDiscover=ON") != std::string::npos;
        EXPECT_EQ(log.find(" Поиск соседей: на запросы не отвечаем, сетевой сервис заданий не запущен") !=
                      std::string::npos,
                  discover && !c.responder)
            << log;
        program.MainWindow()->Show();
        driver.Click("Main", "Exit");
        driver.RunUntilIdle();
        EXPECT_EQ(shellui::CurrentNetManager(), nullptr);
        GlobalOptions.NetSecret.clear();
    }
}

// Stands in for a simulation study that runs until it is stopped.
class HeldStudy : public TaskThreadManager {
public:
    HeldStudy(std::shared_ptr<std::atomic<int>> state) : state_(std::move(state)) {}
    Task* Clone() override { return new HeldStudy(state_); }
    int Setup(ParametersSet*) override { return 0; }
    int Start() override {
        state_->store(1);
        while (state_->load() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }
    int Stop() override {
        state_->store(2);
        return 0;
    }

private:
    std::shared_ptr<std::atomic<int>> state_;
};

// Closing in the middle of a study: the study is aborted and the job server
// joined at the close, before start-up's services are taken down.
TEST_F(StartupTest, ClosingMidStudyAbortsTheStudyAndJoinsTheServer) {
    WriteFile("kest.ini", ServingOptions());
    auto state = std::make_shared<std::atomic<int>>(0);
    TaskJobManager queue(new HeldStudy(state));
    ParametersSet job;
    queue.AddJob(&job);
    std::thread study([&] { queue.Start(); });
    while (state->load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        Program program(app);
        shellui::TMain* main = program.MainWindow();
        ASSERT_NE(main->JobServer(), nullptr);
        main->Show();
        driver.Click("Main", "Exit");
        driver.RunUntilIdle();
        EXPECT_EQ(state->load(), 2);
        EXPECT_EQ(main->JobServer(), nullptr);
        study.join();
    }
}

// The removal question: Cancel ends it; OK then the asking window's own
// "SaveClr" dialog, or one with the engine's title and filter.
TEST_F(StartupTest, ConfirmRemovalAsksThenShowsTheAskingWindowsSaveDialog) {
    Program program(app);
    EngineUi& ui = GetEngineUi();
    ASSERT_NE(&ui, &GetNullEngineUi());
    std::string file;
    int filter = 0;
    driver.ExpectMessage(toolkit::idCancel);
    EXPECT_FALSE(ui.ConfirmRemoval("Обнаружено 2 аномальных наблюдений. Удалить их?", file, filter));
    EXPECT_TRUE(driver.FileRequests().empty());
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Обнаружено 2 аномальных наблюдений. Удалить их?");
    EXPECT_EQ(driver.Messages()[0].buttons, toolkit::mbOKCancel);

    driver.ExpectMessage(toolkit::idOK);
    driver.ExpectFiles({folder_ + "/clean.obs"}, 2);
    EXPECT_TRUE(ui.ConfirmRemoval("Удалить?", file, filter));
    EXPECT_EQ(file, folder_ + "/clean.obs");
    EXPECT_EQ(filter, 2);
    EXPECT_EQ(driver.FileRequests().back().title, "Сохранение чистой выборки");
    EXPECT_EQ(driver.FileRequests().back().filter,
              "Выборка в текстовом формате|*.dat|Выборка в двоичном формате|*.obs|Все файлы|*.*");

    auto* asking = new toolkit::Form("Asking");
    auto* own = new toolkit::SaveDialog(asking, "SaveClr");
    own->Title = "Своя выборка";
    own->Filter = "Текст|*.dat";
    asking->Show();
    driver.ActivateWindow("Asking");
    driver.ExpectMessage(toolkit::idOK);
    driver.ExpectFiles({});
    EXPECT_FALSE(ui.ConfirmRemoval("Удалить?", file, filter));
    EXPECT_EQ(driver.FileRequests().back().title, "Своя выборка");
}

// The engine runs on the GUI thread; what other threads post meanwhile is
// served from inside the run, through the window's message processing.
TEST_F(StartupTest, APostedCallIsServedDuringAnEngineRun) {
    Program program(app);
    bool servedBusy = false, served = false;
    std::thread([&] {
        toolkit::TheGuiThread().Post([&] {
            served = true;
            servedBusy = EngineBusy();
        });
    }).join();
    std::vector<double> values = {10.0, 10.6, 9.45, 8.22, 9.09, 8.02, 10.12, 12.68, 9.02, 8.76};
    SampleHeader header;
    header.SetTitle("posted.dat");
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], 1);
    Sample sample(header, records, "posted.dat");
    sample.RefreshBoundsFromData();
    std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create("Shift(Scale(D9(),2),10)"));
    ASSERT_NE(law, nullptr);
    EXPECT_FALSE(served);
    GetIdent()->WriteIdentificationReport({&sample}, {law.get()});
    EXPECT_TRUE(served);
    EXPECT_TRUE(servedBusy);
}

// Until a graph window registers for it, a fit is logged; then it opens.
TEST_F(StartupTest, AFitOpensTheRegisteredGraphWindowOrIsLogged) {
    Program program(app);
    shellui::FitWindowOpener previous = shellui::ReplaceFitWindow({});
    std::vector<Observation> records = {Observation(1, 1.0, 1.0, 1), Observation(2, 2.0, 2.0, 1)};
    Sample sample(SampleHeader(), records, "fit.dat");
    std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create("D9()"));
    GetEngineUi().ShowFit(sample, *law, true);
    EXPECT_NE(LogFile().find("не показан: окна графиков в программе нет"), std::string::npos);
    int shown = 0;
    bool intervals = false;
    shellui::ReplaceFitWindow([&](Sample& s, Distribution& d, bool lawIntervals) {
        shown += (&s == &sample && &d == law.get());
        intervals = lawIntervals;
    });
    GetEngineUi().ShowFit(sample, *law, true);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(intervals);
    shellui::ReplaceFitWindow(previous);
}

// The start-up itself makes a save past a file-size limit fail instead of
// ending the program: the child starts with the signal's default action.
TEST_F(StartupTest, ASaveUnderAFileSizeLimitFailsAndTheProgramLives) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteFile("kept.dat", "old");
    auto save = [&] {
        std::signal(SIGXFSZ, SIG_DFL);
        Program program(app);
        const rlimit limit{100, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        platform::ReplacingFile file("kept.dat");
        file.Write(std::string(100000, 'n'));
        std::_Exit(file.Commit() ? 1 : 0);
    };
    EXPECT_EXIT(save(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(varko::test::ReadFileBytes("kept.dat"), "old");
}

// Qt would abort with advice over several lines.
TEST(ProgramWithoutDisplay, SaysSoInOneLineAndFails) {
    std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + platform::ToOsPath(VARKO_PROGRAM) +
        "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // In Russian, as the terminal reads it.
    EXPECT_EQ(output.rfind(platform::Cp1251ToUtf8("varko: нет экрана для окон"), 0), 0u) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}

}  // namespace
