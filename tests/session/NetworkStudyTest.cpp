// A study spread over two copies of the program, through the program's own
// start-up and the study window only: the peer is the program itself in
// another process on loopback, serving jobs as its settings say, and this
// copy finds its network client where the start-up put it. The peer's part is read from its own log; the statistic
// sample it gives is the very file a run on this machine alone writes, also
// when the peer is killed in the middle of the run.

#include <fcntl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/Thread.h"
#include "criteria/framework/TestManager.h"
#include "platform/Sockets.h"
#include "platform/TextEncoding.h"
#include "tests/net/Holders.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/session/ProgramSteps.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Startup.h"
#include "ui/simulation/CompleteModelingForm.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/TreeView.h"

namespace {

using toolkit::Form;

// A second copy of the program, started by hand as a user starts it on the
// other computer: in a folder of its own whose "kest.ini" switches the job
// service on for a free loopback port, off the display. Killed at the end.
class ProgramPeer : public varko::test::ChildProcess {
public:
    ProgramPeer(const std::string& folder, const std::string& secret) : ChildProcess(folder) {
        port_ = varko::test::FreeLoopbackPort(false);
        shelltest::WriteFile(folder_ + "/kest.ini", "[Options]\nTrace=2\nNetTaskService=ON\nNetListenAddress=127.0.0.1\nPort=" +
                                                        std::to_string(port_) + "\nNetSecret=" + secret + "\n");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, (folder_ + "/output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        Spawn(VARKO_PROGRAM, {}, actions, envp.data());
        posix_spawn_file_actions_destroy(&actions);
    }

    // Its job server listens.
    bool Serving() const { return Log().find("Ожидаем соединения по TCP...") != std::string::npos; }

};

constexpr char kForm[] = "CompleteModelingFormF";
constexpr char kSecret[] = "two-computers-one-study";
constexpr char kCriterion[] = "Критерий Харке-Бера";
// 400 jobs of the window's 100 samples: long enough for the peer to be
// killed while the local worker still computes.
constexpr int kSamples = 40000;
constexpr int kJobs = kSamples / 100;

class NetworkStudyTest : public shelltest::ShellWindowTest {
protected:
    NetworkStudyTest() {
        shelltest::WriteFile("kest.ini", std::string("[Options]\nTrace=2\nNetSecret=") + kSecret + "\n");
        shelltest::WriteFile("laws.dst", "[Distributions]\nНормальное=Normal(0,1)\n");
    }

    void Retype(const std::string& control, const std::string& text) { WindowTest::Retype(kForm, control, text); }

    // The study of both tests: the criterion, the laws of "laws.dst", samples
    // of 50, `samples` of them, seed 17.
    void SetUpStudy(Form& shown, int samples) {
        auto& window = static_cast<TCompleteModelingFormF&>(shown);
        std::unique_ptr<CriterionBase> jarqueBera(TestManager::Instance()->CreateByName("Criterion_NormalityB1B2"));
        ASSERT_NE(jarqueBera, nullptr);
        driver.Choose(kForm, "GroupListBox", jarqueBera->info.group);
        const int criterion = window.CriterionCheckListBox->IndexOf(kCriterion);
        ASSERT_GE(criterion, 0);
        driver.Check(kForm, "CriterionCheckListBox", criterion);
        driver.ExpectFiles({folder_ + "/laws.dst"});
        driver.Click(kForm, "DistrLoad");
        Retype("Volume", "50");
        driver.Click(kForm, "AddDistributionBtn");
        Retype("Number", std::to_string(samples));
        Retype("RandomInit", "17");
    }

    // Starts the study as set and waits for the queue's end; the one
    // statistic sample it saved, renamed to `keep`, and the job's line in
    // the tree.
    std::string Study(const std::string& keep, const std::function<void()>& meanwhile = {}) {
        driver.Click(kForm, "Simulate");
        if (meanwhile) meanwhile();
        driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 240000, "the end of the study");
        auto* tree = static_cast<TCompleteModelingFormF&>(driver.FormNamed(kForm)).JobsListView;
        const std::string line = tree->TopCount() > 0 ? tree->Top(0)->Text() : std::string();
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".dat" && name.find(platform::Cp1251ToUtf8("ГСЧ=")) != std::string::npos)
                std::filesystem::rename(entry.path(), folder_ + "/" + keep);
        }
        return line;
    }
};

TEST_F(NetworkStudyTest, APeerOfTheListComputesTheStudyAndItsLossCostsNothing) {
    ProgramPeer peer(folder_ + "/other", kSecret);
    ASSERT_TRUE(varko::test::WaitFor([&] { return peer.Serving(); }, 60000)) << peer.Log();
    std::string alone, onPeer, killedMidRun;
    bool endedBeforeKill = true;
    int status = -1;
    {
        shellui::Program program(app);
        auto steps = [&] {
            driver.ExpectModal(kForm, [&](Form& shown) {
                ASSERT_NO_FATAL_FAILURE(SetUpStudy(shown, kSamples));

                // This computer alone.
                Retype("ThreadsNumber", "2");
                alone = Study("alone.dat");

                // The peer alone: every job is its.
                driver.Click(kForm, "UseNetwork");
                driver.Type(kForm, "IpList", peer.Address());
                driver.Click(kForm, "cbDoNotUseThisHost");
                onPeer = Study("peer.dat");

                // A local worker beside the peer, which is killed as soon as
                // it serves this copy.
                driver.RunUntil([&] { return peer.CountInLog("заданий выполнено: ") == 1; }, 30000,
                                "the end of the peer's session");
                driver.Click(kForm, "cbDoNotUseThisHost");
                Retype("ThreadsNumber", "1");
                const int sessions = peer.CountInLog(" Начинаем обработку нового соединения");
                killedMidRun = Study("killed.dat", [&] {
                    driver.RunUntil(
                        [&] {
                            return peer.CountInLog(" Начинаем обработку нового соединения") > sessions ||
                                   simui::GetWorkerThread() == nullptr;
                        },
                        60000, "the peer's second session");
                    endedBeforeKill = simui::GetWorkerThread() == nullptr;
                    peer.Kill();
                });
                shown.Close();
            });
            driver.Click("Main", "N35");
        };
        status = sessiontest::RunSteps(program, driver, steps);
    }
    EXPECT_EQ(status, 0);
    for (const std::string* line : {&alone, &onPeer, &killedMidRun}) EXPECT_EQ(*line, "Задача 1 Завершена ");

    // The peer served every job of the run on it alone.
    std::smatch served;
    const std::string peerLog = peer.Log();
    ASSERT_TRUE(std::regex_search(peerLog, served, std::regex("заданий выполнено: ([0-9]+)"))) << peerLog.substr(0, 2000);
    EXPECT_GE(std::stoi(served[1]), kJobs);

    const std::string expected = varko::test::ReadFileBytes(folder_ + "/alone.dat");
    EXPECT_GT(expected.size(), static_cast<std::size_t>(kSamples));
    EXPECT_EQ(varko::test::ReadFileBytes(folder_ + "/peer.dat"), expected);
    EXPECT_FALSE(endedBeforeKill);
    EXPECT_EQ(varko::test::ReadFileBytes(folder_ + "/killed.dat"), expected);

    const std::string log = LogFile();
    EXPECT_NE(log.find(" TaskNet: удаленный хост " + peer.Address() + " подключен к моделированию"), std::string::npos);
    EXPECT_NE(log.find(" TaskNet: связь с удаленным хостом " + peer.Address() + " потеряна"), std::string::npos)
        << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
}

// Two copies on one computer share a study while sixteen connections from
// four other loopback addresses each send one byte to the peer's job server
// and go silent, connecting again as soon as they are closed: the study
// runs on the peer alone and gives the sample of a run on this computer.
TEST_F(NetworkStudyTest, TwoCopiesShareAStudyWhileConnectionsThatSendOneByteCrowdThePeer) {
    ProgramPeer peer(folder_ + "/other", kSecret);
    ASSERT_TRUE(varko::test::WaitFor([&] { return peer.Serving(); }, 60000)) << peer.Log();
    constexpr int kCrowdedSamples = 10000;
    std::string alone, onPeer;
    int crowdBefore = 0, crowdAfter = 0;
    int status = -1;
    {
        holders::Holders crowd(peer.Port(), holders::Kind::OneByte, 16, 4);
        ASSERT_TRUE(varko::test::WaitFor([&] { return crowd.Connections() >= 32; }, 30000));
        shellui::Program program(app);
        auto steps = [&] {
            driver.ExpectModal(kForm, [&](Form& shown) {
                ASSERT_NO_FATAL_FAILURE(SetUpStudy(shown, kCrowdedSamples));
                Retype("ThreadsNumber", "2");
                alone = Study("alone.dat");

                driver.Click(kForm, "UseNetwork");
                driver.Type(kForm, "IpList", peer.Address());
                driver.Click(kForm, "cbDoNotUseThisHost");
                crowdBefore = crowd.Connections();
                onPeer = Study("peer.dat");
                crowdAfter = crowd.Connections();
                shown.Close();
            });
            driver.Click("Main", "N35");
        };
        status = sessiontest::RunSteps(program, driver, steps);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(alone, "Задача 1 Завершена ");
    EXPECT_EQ(onPeer, "Задача 1 Завершена ");
    EXPECT_GT(crowdAfter, crowdBefore);  // the crowd kept coming back meanwhile

    std::smatch served;
    const std::string peerLog = peer.Log();
    ASSERT_TRUE(std::regex_search(peerLog, served, std::regex("заданий выполнено: ([0-9]+)"))) << peerLog.substr(0, 2000);
    EXPECT_GE(std::stoi(served[1]), kCrowdedSamples / 100);
    const std::string expected = varko::test::ReadFileBytes(folder_ + "/alone.dat");
    EXPECT_GT(expected.size(), static_cast<std::size_t>(kCrowdedSamples));
    EXPECT_EQ(varko::test::ReadFileBytes(folder_ + "/peer.dat"), expected);
    EXPECT_EQ(LogFile().find("не подтвердил общий секрет"), std::string::npos);
}

}  // namespace
