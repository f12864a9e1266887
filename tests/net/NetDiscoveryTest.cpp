#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/TextUtils.h"
#include "tasks/CallBackAction.h"
#include "tasks/net/NetManager.h"
#include "tasks/net/NetResourceFinder.h"
#include "tasks/net/NetSocketUdpBcast.h"
#include "tests/net/PeerFakes.h"
#include "tests/net/NetTestSupport.h"

namespace {

using varko::test::CountLogLines;
using varko::test::LogLinesFrom;
using varko::test::WaitFor;

const std::string B = "*:*:*";
const std::string E = "*:*^^^*:*";

std::uint16_t FreeUdpPort() { return varko::test::FreeLoopbackPort(true); }

struct CountingCallback : CallBackAction {
    explicit CountingCallback(std::atomic<int>& calls) : calls_(calls) {}
    void Do() override { ++calls_; }
    std::atomic<int>& calls_;
};

int CountBinds() {
    return varko::test::CountLogLinesWhere(
        [](const std::string& line) { return line.rfind("Ожидаем запросов по UDP на ", 0) == 0; });
}

// A responder for a job server on the address that has bound its port.
struct Responder {
    std::uint16_t port;
    std::string address;
    NetManager manager;

    explicit Responder(std::uint16_t p = FreeUdpPort(), const std::string& listen = "127.0.0.1")
        : port(p), address(listen), manager(p, true, listen) {
        const int bound = CountBinds();
        EXPECT_EQ(manager.Start(), 0);
        EXPECT_TRUE(WaitFor([&] { return CountBinds() > bound; }, 2000));
    }
    ~Responder() {
        NetManager::StopAll();
        EXPECT_TRUE(WaitFor([&] { return !manager.IsRunning(); }, 2000));
    }
    std::string Answer() const { return address + ":" + ToFixedWidthString(port); }
    // As the finder lists it.
    std::string Listed() const { return address + ":" + std::to_string(port); }
};

// A client that sends datagrams to the responder and hears its answers.
struct Client {
    NetSocketUdpBcast socket;
    explicit Client(std::uint16_t port) : socket(port) {
        EXPECT_TRUE(socket.SetBroadcastAddress("127.0.0.1"));
        EXPECT_EQ(socket.OpenBroadcast(), 0);
    }
    // Whatever arrives within the time.
    std::string Hear(int milliseconds) {
        std::string heard;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < deadline) socket.Receive(heard);
        return heard;
    }
};

TEST(NetManager, AnswersDiscoveryRequestsOnly) {
    NetManager off(FreeUdpPort(), false, "127.0.0.1");
    EXPECT_EQ(off.Start(), 1);  // "NetServiceDiscover" off: never runs
    EXPECT_FALSE(off.IsRunning());
    NetManager badAddress(FreeUdpPort(), true, "localhost");
    EXPECT_EQ(badAddress.Start(), -1);

    Responder responder;
    Client client(responder.port);
    const std::string answer = "REPLAYBC" + B + responder.Answer() + E;
    const std::string answered = " NetManager: Получено входящее соединение.";
    const std::string unknown = " NetManager: получена неизвестная команда - ";
    struct Case {
        std::string datagram;
        std::string answer;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"BCDISCOVER" + B + " need CPU resource " + E, answer, {answered}},
        {"BCDISCOVER" + B + E, answer, {answered}},
        {"REPLAYBC" + B + "127.0.0.9:     18999" + E, "", {}},
        // Job messages are never read on UDP.
        {"MODELPARAM" + B + "<set/>" + E, "", {unknown + "<set/>" + E + " - "}},
        {"GETNEWJOB" + B + "x" + E, "", {unknown + "x" + E + " - "}},
        // No marker: kept, so the next request's word is not recognised.
        {"junk", "", {}},
        {"BCDISCOVER" + B + E, "", {unknown + "junkBCDISCOVER" + B + E + " - "}},
        // An end marker before any begin marker is dropped, not kept for ever.
        {"ab" + E + "BCDISCOVER" + B + E, answer, {unknown + "ab" + E + " - ", answered}},
        {"BCDISCOVER" + B + "again" + E, answer, {answered}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datagram);
        const std::size_t linesBefore = LogLinesFrom().size();
        EXPECT_EQ(client.socket.SendToTarget(c.datagram), static_cast<long>(c.datagram.size()));
        EXPECT_EQ(client.Hear(c.answer.empty() ? 250 : 400), c.answer);
        const std::vector<std::string> lines = LogLinesFrom();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(linesBefore), lines.end()), c.logged);
    }
}

TEST(NetManager, GivesUpOnATakenPort) {
    const std::size_t mark = LogLinesFrom().size();
    NetSocketUdpBcast holder(0);
    ASSERT_TRUE(holder.SetBindAddress("127.0.0.1"));
    ASSERT_EQ(holder.Bind(), 0);
    NetManager manager(holder.BoundPort(), true, "127.0.0.1");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(manager.Start(), 0);
    ASSERT_TRUE(
        WaitFor([&] { return CountLogLines("Сетевой демон UDP: порт занят! Отключаюсь... ", mark) == 1; }, 6000));
    EXPECT_TRUE(WaitFor([&] { return !manager.IsRunning(); }, 1000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));  // a second apart
    EXPECT_EQ(manager.Result(), 1);

    std::vector<std::string> attempts;
    for (const std::string& line : LogLinesFrom(mark))
        if (line.rfind(" Попытка", 0) == 0 || line.rfind("Сетевой демон UDP", 0) == 0) attempts.push_back(line);
    EXPECT_EQ(attempts, (std::vector<std::string>{" Попытка 1 не удалась!", " Попытка 2 не удалась!",
                                                  " Попытка 3 не удалась!",
                                                  "Сетевой демон UDP: порт занят! Отключаюсь... "}));
    EXPECT_EQ(CountLogLines(" bind не выполнен", mark), 3);
}

TEST(NetResourceFinder, ListsEachResponderOnce) {
    const std::size_t mark = LogLinesFrom().size();
    Responder responder;
    std::atomic<int> calls{0};
    NetResourceFinder finder(responder.port, "127.0.0.1");
    finder.SetOnFinished(new CountingCallback(calls));
    ASSERT_EQ(finder.Start(), 0);
    EXPECT_TRUE(WaitFor([&] { return calls == 1; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return !finder.IsRunning(); }, 1000));
    // Four requests, four answers, one entry.
    EXPECT_EQ(finder.GetHosts(), std::vector<std::string>{responder.Listed()});
    EXPECT_EQ(CountLogLines(" NetManager: Получено входящее соединение.", mark), 4);
}

TEST(NetResourceFinder, IgnoresOversizedAndMalformedAnswers) {
    // A stand-in responder that answers every request with a mix of datagrams.
    NetSocketUdpBcast fake(0);
    ASSERT_TRUE(fake.SetBindAddress("127.0.0.1"));
    ASSERT_EQ(fake.Bind(), 0);
    const std::string a = "127.0.0.2:     18999";
    const std::string b = "127.0.0.3:     18999";
    const std::vector<std::string> answers = {
        "REPLAYBC" + B + "127.0.0.4:     18999" + E + std::string(2000, ' '),  // longer than a datagram
        "REPLAYBC" + B + a + E,
        "REPLAYBC" + B + a + E,
        "replaybc" + B + "127.0.0.5:     18999" + E,
        "MODELPARAM" + B + "<set/>" + E,
        "BCDISCOVER" + B + E,
        "REPLAYBC" + B + b + E,
    };
    std::atomic<bool> done{false};
    std::atomic<int> requests{0};
    std::thread server([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            std::string heard;
            if (fake.Receive(heard) < 1 || heard.rfind("BCDISCOVER" + B, 0) != 0) continue;
            ++requests;
            for (const std::string& answer : answers) fake.Reply(answer);
        }
    });
    std::atomic<int> calls{0};
    NetResourceFinder finder(fake.BoundPort(), "127.0.0.1");
    finder.SetOnFinished(new CountingCallback(calls));
    ASSERT_EQ(finder.Start(), 0);
    EXPECT_TRUE(WaitFor([&] { return calls == 1; }, 60000));
    done = true;
    server.join();
    EXPECT_EQ(requests, 4);
    EXPECT_EQ(finder.GetHosts(), (std::vector<std::string>{"127.0.0.2:18999", "127.0.0.3:18999"}));
}

// Only a peer whose job server proves the shared secret is listed: not one
// with another secret, a port nobody serves, a name to look up or a finder
// without a secret of its own. The outcome says why each answer is not
// listed, and names the key of the secret.
TEST(NetResourceFinder, ListsOnlyPeersThatProveTheSecret) {
    fakes::ProvingServer good(fakes::kSecret), wrong("another secret");
    NetSocket closed(0);  // a port that was free a moment ago
    ASSERT_EQ(closed.SetListenAddress("127.0.0.1") ? closed.Listen() : -1, 0);
    const std::uint16_t nobodyPort = closed.ListeningPort();
    const std::string nobody = "127.0.0.1:" + ToFixedWidthString(nobodyPort);
    closed.Close();
    const std::string named = "localhost:" + ToFixedWidthString(good.link->Port());
    fakes::FakeResponder responder({wrong.Answer(), nobody, named, good.Answer()});
    struct Case {
        const char* secret;
        std::vector<std::string> listed;
        std::string outcome;
    };
    const Case cases[] = {
        {fakes::kSecret, {good.Listed()},
         "Поиск соседей: найдено узлов: 1; ответили, но не используются: " + wrong.Listed() +
             " не подтвердил общий секрет: неверное подтверждение: секреты сторон различаются (сверьте ключ NetSecret "
             "раздела [Options] в kest.ini на обоих компьютерах); " +
             "127.0.0.1:" + std::to_string(nobodyPort) + " не принимает соединений по TCP; localhost:" +
             std::to_string(good.link->Port()) + " ответ не в виде адрес:порт"},
        {"", {},
         "Поиск соседей: вычислительных узлов не найдено; ответили узлов: 4, но общий секрет сети не задан (ключ "
         "NetSecret раздела [Options] в kest.ini)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secret);
        const std::size_t mark = LogLinesFrom().size();
        std::atomic<int> calls{0};
        NetResourceFinder finder(responder.socket.BoundPort(), "127.0.0.1");
        finder.SetOnFinished(new CountingCallback(calls))->RequireProof(c.secret, 2000);
        ASSERT_EQ(finder.Start(), 0);
        EXPECT_TRUE(WaitFor([&] { return calls == 1; }, 15000));
        EXPECT_EQ(finder.GetHosts(), c.listed);
        EXPECT_EQ(finder.Outcome(), c.outcome);
        EXPECT_EQ(CountLogLines(" " + c.outcome, mark), 1);
    }
}

// A stop cuts a proof short: a peer that accepts and then says nothing does
// not hold the finder, and so its deletion, for the proof's time.
TEST(NetResourceFinder, AStopCutsAProofShort) {
    NetSocket silent(0);
    ASSERT_TRUE(silent.SetListenAddress("127.0.0.1"));
    ASSERT_EQ(silent.Listen(), 0);
    std::atomic<bool> accepted{false}, done{false};
    std::thread acceptor([&] {
        std::unique_ptr<NetSocket> held;
        while (!done) {
            int error = 0;
            if (!held && (held = silent.Accept(error))) accepted = true;
            std::this_thread::yield();
        }
    });
    fakes::FakeResponder responder({"127.0.0.1:" + ToFixedWidthString(silent.ListeningPort())});
    std::atomic<int> calls{0};
    auto finder = std::make_unique<NetResourceFinder>(responder.socket.BoundPort(), "127.0.0.1");
    // A proof allowed a day: the deletion returns only because the stop cut it.
    finder->SetOnFinished(new CountingCallback(calls))->RequireProof(fakes::kSecret, 24 * 3600 * 1000);
    ASSERT_EQ(finder->Start(), 0);
    ASSERT_TRUE(WaitFor([&] { return accepted.load(); }, 30000));
    finder.reset();
    EXPECT_EQ(calls, 1);
    done = true;
    acceptor.join();
}

}  // namespace

// A job server on a loopback address, whose responder hears broadcasts on
// every address, is found by a search that broadcasts on loopback, and is
// listed as the list takes an address typed. Its log tells the search's
// good proof from a failed one.
TEST(NetResourceFinder, FindsAJobServerOnALoopbackAddress) {
    for (const std::string listen : {"127.0.0.1", "127.0.0.2"}) {
        SCOPED_TRACE(listen);
        const std::size_t mark = LogLinesFrom().size();
        NetServiceSettings settings = fakes::LoopbackServerSettings(1, 400, 1000);
        settings.listenAddress = listen;
        NetServerTaskLink server(settings);
        ASSERT_EQ(server.Start(), 0);
        ASSERT_TRUE(WaitFor([&] { return server.Port() != 0; }, 5000));
        Responder responder(server.Port(), listen);
        std::atomic<int> calls{0};
        NetResourceFinder finder(server.Port(), "127.255.255.255");
        finder.SetOnFinished(new CountingCallback(calls))->RequireProof(fakes::kSecret, 2000);
        ASSERT_EQ(finder.Start(), 0);
        EXPECT_TRUE(WaitFor([&] { return calls == 1; }, 10000));
        EXPECT_EQ(finder.GetHosts(), std::vector<std::string>{listen + ":" + std::to_string(server.Port())});
        auto count = [&](const std::string& text) {
            return varko::test::CountLogLinesWhere(
                [&](const std::string& line) { return line.find(text) != std::string::npos; }, mark);
        };
        EXPECT_TRUE(WaitFor([&] { return count("подтвердил общий секрет и отключился (проверка при поиске соседей)") == 1; },
                            3000));
        EXPECT_EQ(count("не пройдена"), 0);
        EXPECT_EQ(count(" Поиск соседей: найдено узлов: 1"), 1);
        server.Stop();
        EXPECT_TRUE(server.Wait(10000));
    }
}
