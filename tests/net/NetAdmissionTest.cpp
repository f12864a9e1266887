// Admission to the job server against connections that never prove the
// secret, the clients that connect again when cut before the proof, and a
// peer kept while it computes: all on loopback, asserting what was done,
// never how fast.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/TextUtils.h"
#include "tasks/CallBackAction.h"
#include "tasks/net/NetResourceFinder.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/TaskNet.h"
#include "tests/net/ExchangeFakes.h"
#include "tests/net/Holders.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/PeerFakes.h"

using namespace fakes;

namespace {

using varko::test::WaitFor;

// A job server on a free loopback port, stopped and joined at the end.
struct Server {
    std::unique_ptr<NetServerTaskLink> link;
    explicit Server(const NetServiceSettings& s) : link(new NetServerTaskLink(s)) {
        EXPECT_EQ(link->Start(), 0);
        WaitFor([&] { return link->Port() != 0; }, 5000);
    }
    ~Server() {
        link->Stop();
        EXPECT_TRUE(link->Wait(10000));
    }
    std::uint16_t Port() const { return link->Port(); }
};

// The client's proof, connecting from 127.0.0.1, each cut answered at once.
int ProveFromLoopback(NetSocket& socket, std::uint16_t port, int milliseconds, std::vector<int>* pauses = nullptr) {
    socket.SetAddress("127.0.0.1:" + std::to_string(port));
    std::string rest;
    return ProveAsClient(
        socket, kSecret, milliseconds, rest, [&] { return socket.Connect() == 0; },
        [&](int ms) {
            if (pauses) pauses->push_back(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return true;
        });
}

// A fake job server whose i-th connection gets the i-th script.
struct ScriptedServer {
    Listener listener;
    std::atomic<int> accepted{0};
    std::thread thread;
    explicit ScriptedServer(std::vector<std::function<void(NetSocket&)>> scripts) {
        thread = std::thread([this, scripts = std::move(scripts)] {
            for (const auto& script : scripts) {
                auto c = listener.Accept();
                if (!c) return;
                ++accepted;
                script(*c);
            }
        });
    }
    ~ScriptedServer() { thread.join(); }
};

void CutAtOnce(NetSocket& c) { c.Close(); }
void CutAfterItsNonce(NetSocket& c) {
    std::string sink;
    WaitFor([&] { c.Receive(sink); return sink.find("*:*^^^*:*") != std::string::npos; }, 3000);
    c.Send("AUTH");
    c.Close();
}
void ProveAndLinger(NetSocket& c) {
    std::string rest;
    if (ProveSharedSecret(c, kSecret, true, 3000, rest) == 0) ClosedWithin(c, 3000);
}

// The keep-alive timer of the loopback connection whose local port is
// given, as the system lists it: the seconds until its next probe, or -1
// when the connection has no such timer.
double KeepAliveDueSeconds(std::uint16_t localPort) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    char wanted[8];
    std::snprintf(wanted, sizeof wanted, ":%04X", localPort);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer;
        fields >> slot >> local >> remote >> state >> queues >> timer;
        if (local.size() < 5 || local.substr(local.size() - 5) != wanted || state != "01") continue;
        // "tr:when": 2 is the keep-alive timer, due in hundredths of a second.
        if (timer.rfind("02:", 0) != 0) return -1;
        return static_cast<double>(std::stoul(timer.substr(3), nullptr, 16)) / 100.0;
    }
    return -1;
}

}  // namespace

// Which unproven connection makes room for a newcomer: the oldest of the
// address that holds the most; the newcomer's own once it holds as many as
// any other, and then only one past its grace (else the newcomer waits);
// none while there is room.
TEST(NetAdmission, ANewcomerTakesThePlaceOfTheOldestOfTheAddressHoldingTheMost) {
    struct Case {
        const char* what;
        std::string held;  // oldest first: a letter per address, capital once past the grace
        char newcomer;
        std::size_t limit;
        int cut;
    };
    const Case cases[] = {
        {"room left", "bbb", 'a', 4, -1},
        {"a crowd of one address makes room for another at once", "bbbb", 'a', 4, 0},
        {"a crowd only replaces itself, the oldest past the grace", "AbBB", 'b', 4, 2},
        {"the larger of two crowds gives way", "bccbc", 'a', 5, 1},
        {"a newcomer holding as many as any gives way itself", "BABA", 'a', 4, 1},
        {"a tie among the others: the oldest of them", "acbcb", 'a', 5, 1},
        {"past the limit, still one place", "bbccc", 'a', 4, 2},
        {"a crowd whose own are within their grace waits", "Abbb", 'b', 4, -2},
        {"as does a newcomer holding as many", "BBaa", 'a', 4, -2},
        {"a slow client is the crowd's own address's to take last", "Aaaa", 'a', 4, 0},
    };
    for (const Case& k : cases) {
        std::vector<UnprovenPlace> held;
        for (const char c : k.held)
            held.push_back({std::string("127.0.0.") + static_cast<char>('1' + (std::tolower(c) - 'a')), std::isupper(c) != 0});
        const std::string newcomer = std::string("127.0.0.") + static_cast<char>('1' + (k.newcomer - 'a'));
        EXPECT_EQ(UnprovenToCut(held, newcomer, k.limit), k.cut) << k.what;
    }
}

// Whatever the holders send before a proof (nothing, one byte, part of a
// frame, a whole nonce, a wrong proof), holders from other addresses that
// fill every place, and keep coming back, never keep a client with the
// secret out: it proves at its first connection, pushing the oldest holder
// out. Holders from the client's own address, twice as many as the places,
// share them with it: it waits its turn and, once in, has the grace to
// prove before any newcomer may take its place (on a machine so slow that
// it needs longer, it is cut and connects again).
TEST(NetAdmission, HoldersOfEveryKindNeverKeepAClientWithTheSecretOut) {
    NetServiceSettings settings = LoopbackServerSettings(1, 5000, 1000);
    settings.maxUnproven = 4;
    settings.serverProofMs = 60000;  // no holder goes for lack of time
    auto proves = [](std::uint16_t port) {
        NetSocket client;
        client.SetAddress("127.0.0.1:" + std::to_string(port));
        std::string rest;
        return client.Connect() == 0 && ProveSharedSecret(client, kSecret, false, 5000, rest) == 0;
    };
    for (const holders::Kind kind : holders::kKinds) {
        SCOPED_TRACE(holders::KindName(kind));
        Server server(settings);
        {
            holders::Holders crowd(server.Port(), kind, 8, 2);
            ASSERT_TRUE(WaitFor([&] { return crowd.Connections() >= 12; }, 10000));  // holders pushed out
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(proves(server.Port())) << i;
        }
        holders::Holders own(server.Port(), kind, 8, 1, holders::kLoopback);
        ASSERT_TRUE(WaitFor([&] { return own.Connections() >= 12; }, 10000));
        for (int i = 0; i < 3; ++i) {
            NetSocket client;
            EXPECT_EQ(ProveFromLoopback(client, server.Port(), 20000), 0) << i;
        }
    }
}

// A close before the server's proof is a crowded server making room: the
// client connects again after 5, then 10 ms and proves; a server with
// another secret fails the proof at the first connection, and a server that
// keeps cutting is busy once the time is out.
TEST(NetAdmission, AClientCutBeforeTheProofConnectsAgainAndIsNeverToldTheSecretsDiffer) {
    {
        ScriptedServer server({CutAtOnce, CutAfterItsNonce, ProveAndLinger});
        NetSocket client;
        std::vector<int> pauses;
        EXPECT_EQ(ProveFromLoopback(client, server.listener.port, 10000, &pauses), 0);
        EXPECT_EQ(pauses, (std::vector<int>{5, 10}));
        client.Close();
    }
    {
        ScriptedServer server({[](NetSocket& c) {
            std::string rest;
            ProveSharedSecret(c, "another secret", true, 3000, rest);
        }});
        NetSocket client;
        std::vector<int> pauses;
        EXPECT_EQ(ProveFromLoopback(client, server.listener.port, 10000, &pauses), -1);
        EXPECT_TRUE(pauses.empty());
        EXPECT_EQ(server.accepted, 1);
    }
    {
        std::atomic<bool> done{false};
        Listener listener;
        std::thread cutter([&] {
            while (!done)
                if (auto c = listener.Accept(100)) c->Close();
        });
        NetSocket client;
        EXPECT_EQ(ProveFromLoopback(client, listener.port, 300), kNetProofBusy);
        done = true;
        cutter.join();
    }
}

// The job exchange's client and the peer finder's probe both connect again
// when cut before the proof: the study's job is computed by the peer, and
// the peer is found.
TEST(NetAdmission, TheExchangeAndTheProbeConnectAgainWhenCut) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    {
        NetServiceSettings settings;
        settings.secret = kSecret;
        settings.handshakeMs = 5000;
        settings.idleMs = 300;  // the peer holds no job once its result is in
        SetNetServiceSettings(settings);
        auto source = Source(200, 50);
        TaskNet client;
        std::string firstJob;
        ScriptedServer server({CutAtOnce, [&](NetSocket& c) {
                                   std::string buffer;
                                   ASSERT_EQ(ProveSharedSecret(c, kSecret, true, 3000, buffer), 0);
                                   int word = -1;
                                   ASSERT_TRUE(ReadFrame(c, buffer, word, firstJob));
                                   ParametersSet set;
                                   set.ReadText(firstJob);
                                   c.Send(Frame(kNetReturnResult, ResultText(set, 0, 0, 50, 50)));
                                   ClosedWithin(c, 10000);
                               }});
        GiveFirstJob(client, *source, server.listener.port);
        EXPECT_EQ(client.Start(), 0);
        EXPECT_EQ(server.accepted, 2);
        EXPECT_EQ(source->Jobs()[0].state, TaskGenerator::kStateDone);
        source->Stop();
    }
    {
        ScriptedServer server({CutAtOnce, ProveAndLinger});
        FakeResponder responder({"127.0.0.1:" + ToFixedWidthString(server.listener.port)});
        struct Done : CallBackAction {
            std::atomic<int>& calls;
            explicit Done(std::atomic<int>& c) : calls(c) {}
            void Do() override { ++calls; }
        };
        std::atomic<int> calls{0};
        NetResourceFinder finder(responder.socket.BoundPort(), "127.0.0.1");
        finder.SetOnFinished(new Done(calls))->RequireProof(kSecret, 5000);
        ASSERT_EQ(finder.Start(), 0);
        EXPECT_TRUE(WaitFor([&] { return calls == 1; }, 15000));
        EXPECT_EQ(finder.GetHosts(), std::vector<std::string>{"127.0.0.1:" + std::to_string(server.listener.port)});
    }
}

// With an idle limit of 300 ms, a peer that holds a job and says nothing for
// five times as long, computing, is kept and its result taken; the
// connection is probed by the system meanwhile (a vanished peer is noticed
// in 25 s). Once the peer holds no job, its silence ends the exchange at
// the limit.
TEST(NetAdmission, APeerComputingPastTheIdleLimitIsKeptAndASilentOneWithoutJobsIsNot) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    NetServiceSettings settings;
    settings.secret = kSecret;
    settings.handshakeMs = 5000;
    settings.idleMs = 300;
    SetNetServiceSettings(settings);
    auto source = Source(200, 50);
    double keepAliveDue = -2;
    bool closedWhileComputing = true, closedAfter = false;
    {
        TaskNet client;
        ScriptedServer server({[&](NetSocket& c) {
            std::string buffer, body;
            ASSERT_EQ(ProveSharedSecret(c, kSecret, true, 3000, buffer), 0);
            int word = -1;
            ASSERT_TRUE(ReadFrame(c, buffer, word, body));
            // Once what the client sent is acknowledged, the next timer due is the probe's.
            WaitFor([&] { return (keepAliveDue = KeepAliveDueSeconds(c.Port())) > 0; }, 1000);
            closedWhileComputing = ClosedWithin(c, 1500);
            if (closedWhileComputing) return;
            ParametersSet set;
            set.ReadText(body);
            c.Send(Frame(kNetReturnResult, ResultText(set, 0, 0, 50, 50)));
            closedAfter = ClosedWithin(c, 10000);
        }});
        GiveFirstJob(client, *source, server.listener.port);
        EXPECT_EQ(client.Start(), 0);
    }
    EXPECT_FALSE(closedWhileComputing);
    EXPECT_EQ(source->Jobs()[0].state, TaskGenerator::kStateDone);
    EXPECT_TRUE(closedAfter);
    EXPECT_GT(keepAliveDue, 0);
    EXPECT_LE(keepAliveDue, NetSocket::kKeepAliveIdleS);
    source->Stop();
}
