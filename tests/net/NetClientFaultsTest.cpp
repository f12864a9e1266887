// The network client against a fake peer on loopback that breaks the rules
// in one way each, or is slow: the client drops the peer, nothing crashes,
// nothing hangs, and every job the peer held is free again in the source at
// once. Then the Part's connection attempts, with the pauses recorded.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/Sockets.h"
#include "tasks/net/TaskNet.h"
#include "tests/net/ExchangeFakes.h"
#include "tests/tasks/TaskDoubles.h"

using namespace fakes;

namespace {

struct Peer {
    std::unique_ptr<NetSocket> conn;
    std::string buffer;
    std::string firstBody;  // the client's "MODELPARAM"
};

// The fake peer's part after accepting.
using Script = std::function<void(Peer&)>;

void Prove(Peer& p, const char* secret = kSecret) {
    ASSERT_EQ(ProveSharedSecret(*p.conn, secret, true, 3000, p.buffer), 0);
}

void ProveAndReadRequest(Peer& p) {
    Prove(p);
    int word = -1;
    ASSERT_TRUE(ReadFrame(*p.conn, p.buffer, word, p.firstBody));
    ASSERT_EQ(word, kNetModelParam);
}

std::string ResultOfFirstJob(Peer& p, int job, int records) {
    ParametersSet set;
    set.ReadText(p.firstBody);
    return Frame(kNetReturnResult, ResultText(set, job, 0, 50, records));
}

struct Outcome {
    int result = 99;
    long long ms = 0;
    int freeJobs = 0;
};

// Runs a client with job 0 of a four-job source against the scripted peer.
Outcome RunAgainst(const Script& script, int idleMs = 400, std::size_t maxBytes = 16u << 20) {
    NetServiceSettings settings;
    settings.secret = kSecret;
    settings.idleMs = idleMs;
    settings.handshakeMs = 1000;
    settings.maxMessageBytes = maxBytes;
    SetNetServiceSettings(settings);

    auto source = Source(200, 50);
    Listener listener;
    TaskNet client;
    GiveFirstJob(client, *source, listener.port);

    std::thread peer([&] {
        Peer p;
        p.conn = listener.Accept();
        if (!p.conn) return;
        script(p);
        ClosedWithin(*p.conn, 5000);  // until the client hangs up
    });
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    o.result = client.Start();
    o.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    peer.join();
    for (const auto& job : source->Jobs()) o.freeJobs += job.state == 0;
    EXPECT_EQ(client.JobsOut(), 0);
    return o;
}

}  // namespace

TEST(NetClientFaults, APeerThatBreaksARuleIsDroppedAndItsJobsAreFreeAtOnce) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    struct Case {
        const char* what;
        Script script;
        int result;  // -1: dropped before the exchange began
    };
    const std::string big(100000, 'x');
    const std::vector<Case> cases = {
        {"a wrong secret", [](Peer& p) { ProveSharedSecret(*p.conn, "another secret", true, 3000, p.buffer); }, -1},
        {"no proof at all",
         [](Peer& p) { p.conn->Send(Frame(kNetGetNewJob, JobSet(0, 0, 50)->ToText())); }, -1},
        {"truncated XML",
         [](Peer& p) {
             ProveAndReadRequest(p);
             const std::string text = ResultOfFirstJob(p, 0, 50);
             p.conn->Send(Frame(kNetReturnResult, text.substr(text.find("*:*:*") + 5, 200)));
         },
         0},
        {"a job number out of range", [](Peer& p) { ProveAndReadRequest(p); p.conn->Send(ResultOfFirstJob(p, 99, 50)); }, 0},
        {"a short sample", [](Peer& p) { ProveAndReadRequest(p); p.conn->Send(ResultOfFirstJob(p, 0, 49)); }, 0},
        {"an unknown word",
         [](Peer& p) {
             ProveAndReadRequest(p);
             p.conn->Send("HELLO*:*:*x*:*^^^*:*");
         },
         0},
        {"an oversized frame",
         [&big](Peer& p) {
             ProveAndReadRequest(p);
             p.conn->Send("GETNEWJOB*:*:*" + big);
         },
         0},
        {"a job given back that the peer does not hold",
         [](Peer& p) {
             ProveAndReadRequest(p);
             p.conn->Send(Frame(kNetReleaseJob, JobSet(2, 100, 50)->ToText()));
         },
         0},
        {"a peer that trickles bytes",
         [](Peer& p) {
             ProveAndReadRequest(p);
             p.conn->Send("GETNEWJOB*:*:*<parameters>");
             for (int i = 0; i < 100 && p.conn->Valid(); ++i) {
                 std::this_thread::sleep_for(std::chrono::milliseconds(30));
                 if (p.conn->Send(" ") < 0) break;
             }
         },
         0},
    };
    for (const Case& c : cases) {
        const Outcome o = RunAgainst(c.script, 400, 64 * 1024);
        EXPECT_EQ(o.result, c.result) << c.what;
        EXPECT_EQ(o.freeJobs, 4) << c.what;  // job 0 is back
        EXPECT_LT(o.ms, 4000) << c.what;
    }
}

// A request split into parts with pauses longer than a receive wait is
// answered once whole; the job handed out goes back when the peer leaves.
TEST(NetClientFaults, AFrameSplitWithPausesIsAnsweredWhenWhole) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    int word = -1;
    std::string answer;
    const Outcome o = RunAgainst([&](Peer& p) {
        ProveAndReadRequest(p);
        const std::string frame = Frame(kNetGetNewJob, JobSet(0, 0, 50)->ToText());
        const std::size_t third = frame.size() / 3;
        for (std::size_t at = 0; at < frame.size(); at += third) {
            p.conn->Send(frame.substr(at, third));
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
        }
        ReadFrame(*p.conn, p.buffer, word, answer);
        p.conn->Close();
    }, 5000);
    EXPECT_EQ(word, kNetGetNewJob);
    ParametersSet set;
    ASSERT_NE(set.ReadText(answer), nullptr);
    EXPECT_EQ(set.Get("ReturnGetNewJob")->GetInt(), 0);
    EXPECT_EQ(set.Get("JobNumber")->GetInt(), 1);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.freeJobs, 4);  // jobs 0 and 1 both back
}

TEST(NetClientFaults, AnUnreachablePeerIsTriedEightTimesAndItsJobFreed) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    NetServiceSettings settings;
    settings.secret = kSecret;
    SetNetServiceSettings(settings);
    std::uint16_t port = 0;
    {
        Listener closed;  // a port that was free a moment ago
        port = closed.port;
    }
    varko::test::Journal journal;
    varko::test::RecordingClock clock(&journal);
    auto source = Source(200, 50);
    auto set = Request(200, 50);
    source->GetNewJob(set.get());
    set->Set(NewParameterString("ConnectToRemoteIp", "127.0.0.1:1"));
    set->Set(NewParameterInt("ConnectToRemotePort", port));  // wins over the address's port
    TaskNet client;
    client.SetInner(source.get());
    client.SetParameters(set.get());
    EXPECT_EQ(client.Start(), -1);
    EXPECT_EQ(journal.Lines(), std::vector<std::string>(8, "sleep 1000"));
    EXPECT_EQ(source->Jobs()[0].state, 0);

    // No job in the set: nothing is tried.
    auto waiting = Request(200, 50);
    waiting->Set(NewParameterInt("ReturnGetNewJob", 50));
    TaskNet idle;
    idle.SetInner(source.get());
    idle.SetParameters(waiting.get());
    EXPECT_EQ(idle.Start(), 0);
    EXPECT_EQ(journal.Lines().size(), 8u);
}

// A peer whose queue of connections is full never completes a connect:
// each attempt ends at the limit (the proof's time), not at the system's.
TEST(NetClientFaults, AConnectThatHangsEndsAtItsLimit) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    NetServiceSettings settings;
    settings.secret = kSecret;
    settings.handshakeMs = 200;
    SetNetServiceSettings(settings);
    const platform::SocketHandle full = platform::OpenStreamSocket();
    ASSERT_EQ(platform::BindSocket(full, {0x7f000001, 0}), 0);  // 127.0.0.1
    ASSERT_EQ(platform::ListenSocket(full, 0), 0);
    platform::Ipv4Endpoint endpoint;
    ASSERT_EQ(platform::LocalEndpoint(full, endpoint), 0);
    const platform::SocketHandle filler = platform::OpenStreamSocket();
    ASSERT_EQ(platform::ConnectSocket(filler, endpoint), 0);  // takes the only place

    varko::test::RecordingClock clock;  // the pauses between attempts cost nothing
    auto source = Source(200, 50);
    TaskNet client;
    GiveFirstJob(client, *source, endpoint.port);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Start(), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_EQ(source->Jobs()[0].state, 0);
    platform::CloseSocket(filler);
    platform::CloseSocket(full);
}

// A server that checks the proof inside its session answers "BUSY" in place
// of its nonce: the client gives the job back, asks again after its pause
// with a job of its own, and is served.
TEST(NetClientFaults, ABusyPeerIsAskedAgainLater) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    NetServiceSettings settings;
    settings.secret = kSecret;
    settings.handshakeMs = 1000;
    settings.idleMs = 2000;
    SetNetServiceSettings(settings);
    varko::test::Journal journal;
    varko::test::RecordingClock clock(&journal);

    auto source = Source(200, 50);
    Listener listener;
    TaskNet client;
    GiveFirstJob(client, *source, listener.port);

    int jobOffered = -1;
    std::thread peer([&] {
        auto busy = listener.Accept();
        if (!busy) return;
        busy->Send(Frame(kNetBusy, " Try connect later"));
        Peer p;
        p.conn = listener.Accept();
        if (!p.conn) return;
        ProveAndReadRequest(p);
        ParametersSet request;
        if (request.ReadText(p.firstBody)) jobOffered = request.Get("JobNumber")->GetInt();
        p.conn->Close();
    });
    EXPECT_EQ(client.Start(), 0);
    peer.join();
    EXPECT_EQ(jobOffered, 0);  // given back while the peer was busy, and offered again
    EXPECT_EQ(journal.Lines(), std::vector<std::string>(10, "sleep 100"));  // the first pause, 1 s
    for (const auto& job : source->Jobs()) EXPECT_EQ(job.state, 0);
}

// A peer that cannot run the job it holds says so: the job is free at once,
// and with the peer's only worker gone the exchange ends, long before the
// idle limit.
TEST(NetClientFaults, AJobThePeerCannotRunIsFreeAtOnce) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    const Outcome o = RunAgainst([](Peer& p) {
        ProveAndReadRequest(p);
        p.conn->Send(Frame(kNetReleaseJob, JobSet(0, 0, 50)->ToText()));
    }, 60000);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.freeJobs, 4);
    EXPECT_LT(o.ms, 3000);
}
