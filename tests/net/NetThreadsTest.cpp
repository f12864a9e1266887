// The network objects own their threads: deleting a server in the middle of
// a session, a discovery responder or a finder while it runs, or stopping a
// simulation whose client talks to a peer, returns within a second, and the
// process then has no more threads than before (counted by the system, in
// /proc/self/task). All traffic stays on loopback.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/Log.h"
#include "tasks/TaskThreadManager.h"
#include "tasks/net/NetManager.h"
#include "tasks/net/NetResourceFinder.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/NetSocketUdpBcast.h"
#include "tasks/net/TaskNet.h"
#include "tests/net/ExchangeFakes.h"
#include "tests/net/NetTestSupport.h"

using namespace fakes;
using varko::test::CountLogLines;
using varko::test::WaitFor;

namespace {

using Clock = std::chrono::steady_clock;

// The threads of this process as the system lists them.
int LiveThreads() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// The count before a case. A sanitizer's runtime starts a thread of its own
// with the first thread of the process: one is started and joined first.
int ThreadsBefore() {
    std::thread([] {}).join();
    return LiveThreads();
}

// A joined thread leaves the system's list a moment after the join returns.
bool BackTo(int threads) {
    return WaitFor([&] { return LiveThreads() <= threads; }, 200);
}

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A handshake longer than a deleting owner may wait.
NetServiceSettings ServerSettings() {
    NetServiceSettings s = LoopbackServerSettings(2, NetServiceSettings().idleMs, 5000);
    s.serverProofMs = 5000;
    return s;
}

const char kSessionBegun[] = " Начинаем обработку нового соединения";
const char kAccepted[] = " Входящее соединение по TCP установлено...";

}  // namespace

// The server waits for the proof of the secret, which the client never
// answers, or a session serves a worker that waits for the client's answer to its request.
TEST(NetThreads, ADeletedServerJoinsItsSessionAndWorkersAtOnce) {
    struct Case {
        const char* what;
        std::function<void(NetSocket&)> client;
        bool proves;
    };
    const Case cases[] = {
        {"in the proof", [](NetSocket&) {}, false},
        {"a worker waits for a job",
         [](NetSocket& c) {
             std::string buffer;
             ASSERT_EQ(ProveSharedSecret(c, kSecret, false, 3000, buffer), 0);
             c.Send(Frame(kNetModelParam, JobSet(0, 0, 3)->ToText()));
             // The worker returns its first job and asks for the next.
             for (int word = -1; word != kNetGetNewJob;) {
                 std::string body;
                 ASSERT_TRUE(ReadFrame(c, buffer, word, body, 5000));
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Logger::Instance()->Log(c.what);  // the log's first line is written before the count
        const int before = ThreadsBefore();
        const int begun = CountLogLines(kSessionBegun);
        auto* server = new NetServerTaskLink(ServerSettings());
        ASSERT_EQ(server->Start(), 0);
        ASSERT_TRUE(WaitFor([&] { return server->Port() != 0; }, 5000));
        const int accepted = CountLogLines(kAccepted);
        auto client = Connect(server->Port());
        ASSERT_NE(client, nullptr);
        ASSERT_TRUE(WaitFor([&] { return CountLogLines(kAccepted) > accepted; }, 5000));
        c.client(*client);
        if (c.proves) {
            ASSERT_TRUE(WaitFor([&] { return CountLogLines(kSessionBegun) > begun; }, 5000));
        }
        // The server, the proof (started just after the accept) or the
        // session and its worker.
        EXPECT_TRUE(WaitFor([&] { return LiveThreads() > before + 1; }, 2000));

        const auto start = Clock::now();
        delete server;
        EXPECT_LT(MsSince(start), 1000);
        EXPECT_TRUE(BackTo(before)) << LiveThreads() << " threads, " << before << " before";
        EXPECT_TRUE(ClosedWithin(*client, 1000));
    }
}

TEST(NetThreads, ADeletedResponderOrFinderJoinsItsThreadAtOnce) {
    const std::uint16_t port = varko::test::FreeLoopbackPort(true);
    ASSERT_NE(port, 0);
    Logger::Instance()->Log("responder and finder");
    const int before = ThreadsBefore();

    auto* responder = new NetManager(port, true, "127.0.0.1");
    ASSERT_EQ(responder->Start(), 0);
    ASSERT_TRUE(WaitFor([&] { return responder->IsRunning() != 0; }, 2000));
    // The finder asks the responder four times, 100 ms apart.
    auto* finder = new NetResourceFinder(port, "127.0.0.1");
    ASSERT_EQ(finder->Start(), 0);
    ASSERT_TRUE(WaitFor([&] { return finder->IsRunning() != 0; }, 2000));
    EXPECT_EQ(LiveThreads(), before + 2);

    auto start = Clock::now();
    delete finder;
    EXPECT_LT(MsSince(start), 1000);
    start = Clock::now();
    delete responder;
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_TRUE(BackTo(before)) << LiveThreads() << " threads, " << before << " before";
}

// A simulation whose only worker is the client of a peer on loopback is
// stopped while the peer computes: its run returns, the client hangs up, and
// once the server is deleted no thread of the exchange is left.
TEST(NetThreads, AStoppedSimulationEndsItsClientAndThePeersSession) {
    NetServiceSettings settings = ServerSettings();
    SetNetServiceSettings(settings);
    RegisterNetClient();
    Logger::Instance()->Log("simulation");
    const int before = ThreadsBefore();
    const char answerCame[] = "Пришел пакет с данными ReturnJob 0";
    const int answers = CountLogLines(answerCame);
    auto* server = new NetServerTaskLink(settings);
    ASSERT_EQ(server->Start(), 0);
    ASSERT_TRUE(WaitFor([&] { return server->Port() != 0; }, 5000));

    auto request = Request(1000000, 20);
    request->Set(NewParameterInt("NumberOfThreads", 0));
    request->Set(NewParameterInt("DoNotUseCentralHost", 1));
    request->Set(NewParameterVectorString(
        "NetIpList", new std::vector<std::string>{"127.0.0.1:" + std::to_string(server->Port())}));
    auto* generator = new TaskGenerator(new TaskMath);
    auto manager = std::make_unique<TaskThreadManager>(generator);
    manager->Prepare(request.get());
    std::atomic<bool> ended{false};
    std::thread run([&] {
        manager->Run();
        ended = true;
    });
    // The peer's workers compute and ask for more.
    const bool served = WaitFor([&] { return CountLogLines(answerCame) > answers; }, 10000);
    EXPECT_TRUE(served);
    EXPECT_FALSE(ended);

    manager->Stop();
    EXPECT_TRUE(WaitFor([&] { return ended.load(); }, 2000));
    while (!ended) {  // a failure above must not hang the suite
        manager->Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.join();
    EXPECT_FALSE(generator->IsFinished());
    manager.reset();

    delete server;
    EXPECT_TRUE(BackTo(before)) << LiveThreads() << " threads, " << before << " before";
}
