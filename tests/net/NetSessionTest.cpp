// The job server and its session against a fake client on loopback: the
// session of one worker, the order in which queued answers are taken, a
// second client told "BUSY", clients that break a rule or stall, the window
// of speculative requests, and a server that serves nothing without its
// switch and a secret.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "params/GlobalOptions.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/TaskNetManager.h"
#include "tests/net/ExchangeFakes.h"
#include "tests/net/NetTestSupport.h"

using namespace fakes;

namespace {

NetServiceSettings ServerSettings(int workers = 1, int idleMs = 400) {
    return LoopbackServerSettings(workers, idleMs, 1000);
}

// A server on a free loopback port, stopped and joined at the end.
struct Server {
    std::unique_ptr<NetServerTaskLink> link;
    explicit Server(const NetServiceSettings& s) : link(new NetServerTaskLink(s)) {
        EXPECT_EQ(link->Start(), 0);
        varko::test::WaitFor([&] { return link->Port() != 0; }, 5000);
    }
    ~Server() {
        link->Stop();
        EXPECT_TRUE(link->Wait(10000));
    }
    std::uint16_t Port() const { return link->Port(); }
};

// A client that has proved the secret.
std::unique_ptr<NetSocket> ProvenClient(std::uint16_t port, std::string& buffer) {
    auto c = Connect(port);
    if (!c || ProveSharedSecret(*c, kSecret, false, 3000, buffer) != 0) return nullptr;
    return c;
}

int IntOf(const std::string& body, const char* key) {
    ParametersSet set;
    if (!set.ReadText(body) || !set.Has(key)) return -12345;
    return set.Get(key)->GetInt();
}

}  // namespace

// One worker: the request split over three sends with pauses builds it and
// nothing is echoed; two answers queued at once are taken oldest first
// without a request of the worker's own; then the worker asks, is told
// every job is done, and a second client meanwhile is told "BUSY".
TEST(NetSession, OneWorkerTakesQueuedAnswersOldestFirst) {
    Server server(ServerSettings(1, 5000));
    std::string buffer;
    auto client = ProvenClient(server.Port(), buffer);
    ASSERT_NE(client, nullptr);

    // The answers are queued before the worker exists, so that it finds them.
    client->Send(Frame(kNetGetNewJob, JobSet(7, 30, 2)->ToText()) + Frame(kNetGetNewJob, JobSet(8, 40, 2)->ToText()));
    const std::string request = Frame(kNetModelParam, JobSet(0, 0, 3)->ToText());
    const std::size_t third = request.size() / 3 + 1;
    for (std::size_t at = 0; at < request.size(); at += third) {
        client->Send(request.substr(at, third));
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }

    std::vector<std::pair<int, int>> seen;  // word, job
    for (int i = 0; i < 4; ++i) {
        int word = -1;
        std::string body;
        ASSERT_TRUE(ReadFrame(*client, buffer, word, body, 5000)) << i;
        seen.emplace_back(word, IntOf(body, "JobNumber"));
        if (word == kNetReturnResult) {
            ParametersSet result;
            ASSERT_NE(result.ReadText(body), nullptr);
            const int n = result.Get("SampleNumber")->GetInt();
            EXPECT_EQ((*result.Get("samples")->GetSamples())[0]->Count(), n);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                        {kNetReturnResult, 0}, {kNetReturnResult, 7}, {kNetReturnResult, 8}, {kNetGetNewJob, 8}}));

    // A second client while this one is served.
    auto second = Connect(server.Port());
    ASSERT_NE(second, nullptr);
    std::string refusal;
    int word = -1;
    std::string body;
    ASSERT_TRUE(ReadFrame(*second, refusal, word, body));
    EXPECT_EQ(word, kNetBusy);
    EXPECT_EQ(body, " Try connect later");
    EXPECT_TRUE(ClosedWithin(*second, 3000));

    auto done = JobSet(0, 0, 0, 100);
    done->Set(NewParameterInt("NeedWaitTimeForNewJob", 0));
    client->Send(Frame(kNetGetNewJob, done->ToText()));
    client->Close();
}

TEST(NetSession, AClientThatBreaksARuleIsDisconnectedAndTheServerServesOn) {
    Server server(ServerSettings(2, 400));
    auto tooLarge = JobSet(0, 0, 3);
    tooLarge->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{2000000000}));
    auto noLaws = JobSet(0, 0, 3);
    noLaws->Remove("DistributionsList");
    const std::string good = JobSet(0, 0, 3)->ToText();
    struct Case {
        const char* what;
        bool prove;
        std::string send;
    };
    const std::vector<Case> cases = {
        {"no proof", false, Frame(kNetModelParam, good)},
        {"truncated XML", true, Frame(kNetModelParam, good.substr(0, good.size() / 2))},
        {"sizes past the limit", true, Frame(kNetModelParam, tooLarge->ToText())},
        {"no laws", true, Frame(kNetModelParam, noLaws->ToText())},
        {"a word that does not belong", true, Frame(kNetReturnResult, good)},
        {"an answer nobody can use", true, Frame(kNetGetNewJob, JobSet(0, 0, -5)->ToText())},
        {"an oversized frame", true, "MODELPARAM*:*:*" + std::string(100000, 'x')},
        {"a stalled frame", true, "MODELPARAM*:*:*<parameters>"},
    };
    for (const Case& c : cases) {
        std::string buffer;
        std::unique_ptr<NetSocket> client;
        if (c.prove) {
            // The session before may still be ending: "BUSY" until it has.
            varko::test::WaitFor([&] { return (client = ProvenClient(server.Port(), buffer)) != nullptr; }, 3000);
        } else {
            client = Connect(server.Port());
        }
        ASSERT_NE(client, nullptr) << c.what;
        client->Send(c.send);
        EXPECT_TRUE(ClosedWithin(*client, 4000)) << c.what;
    }
    // A wrong secret is refused too, and a good client is still served.
    auto wrong = Connect(server.Port());
    std::string rest;
    EXPECT_NE(ProveSharedSecret(*wrong, "another secret", false, 3000, rest), 0);
    std::string buffer;
    EXPECT_TRUE(varko::test::WaitFor([&] { return ProvenClient(server.Port(), buffer) != nullptr; }, 3000));
}

// The session checks the job of a request and of an answer alike: its number
// present, its first sample and its count within the limits; a set that
// gives no job (another code) is not held to them.
TEST(NetSession, AJobIsCheckedAgainstTheLimitsInARequestAndInAnAnswer) {
    NetServiceSettings limits = ServerSettings();
    limits.maxSamplesPerJob = 100;
    struct Case {
        int code, from, count;
        bool numbered, sound;
    };
    const Case cases[] = {
        {0, 0, 100, true, true},  {0, 7, 0, true, true},    {0, 0, 101, true, false}, {0, 0, -1, true, false},
        {0, -1, 10, true, false}, {0, 0, 10, false, false}, {50, -1, 101, false, true},
    };
    for (const Case& c : cases) {
        auto set = JobSet(3, c.from, c.count, c.code);
        if (!c.numbered) set->Remove("JobNumber");
        EXPECT_EQ(CheckPeerRequest(*set, limits), c.sound ? "" : "the job") << c.code << " " << c.from << " " << c.count;
        if (c.code == 0) {
            EXPECT_EQ(PeerJobIsSound(*set, limits), c.sound) << c.from << " " << c.count;
        }
    }
    auto wrongKind = JobSet(3, 0, 10);
    wrongKind->Set(NewParameterString("SampleNumber", "10"));
    EXPECT_EQ(CheckPeerRequest(*wrongKind, limits), "a value of the wrong kind");
}

TEST(NetSession, SpeculationOnlyStrictlyBetween30And50PercentWithEveryWorkerAndRoomInTheQueue) {
    struct Case {
        int workers, processors, queued;
        double progress;
        bool due;
    };
    const Case cases[] = {
        {4, 4, 0, 30.0, false}, {4, 4, 0, 30.001, true}, {4, 4, 0, 49.999, true}, {4, 4, 0, 50.0, false},
        {3, 4, 0, 40.0, false}, {4, 4, 3, 40.0, true},   {4, 4, 4, 40.0, false}, {0, 0, 0, 40.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskNetManager::SpeculationDue(c.workers, c.processors, c.queued, c.progress), c.due)
            << c.workers << " " << c.processors << " " << c.queued << " " << c.progress;
}

TEST(NetSession, TheServerServesOnlyWhenSwitchedOnWithASecret) {
    NetServiceSettings off = ServerSettings();
    off.serve = false;
    NetServiceSettings noSecret = ServerSettings();
    noSecret.secret.clear();
    NetServiceSettings badAddress = ServerSettings();
    badAddress.listenAddress = "every interface";
    EXPECT_EQ(NetServerTaskLink(off).Start(), 1);
    EXPECT_EQ(NetServerTaskLink(noSecret).Start(), 1);
    EXPECT_EQ(NetServerTaskLink(badAddress).Start(), -1);
}

TEST(NetSession, TheOptionsGiveTheServiceItsSwitchSecretAndAddress) {
    GlobalOptionsRecord options;
    EXPECT_EQ(NetServiceSettingsFromOptions(options).listenAddress, "127.0.0.1");  // loopback unless told
    EXPECT_FALSE(NetServiceSettingsFromOptions(options).serve);
    options.NetTaskService = 1;
    options.Port = 19001;
    options.NetSecret = "s3cret";
    options.NetListenAddress = "*";
    const NetServiceSettings s = NetServiceSettingsFromOptions(options);
    EXPECT_TRUE(s.serve);
    EXPECT_EQ(s.port, 19001);
    EXPECT_EQ(s.secret, "s3cret");
    EXPECT_EQ(s.listenAddress, "");  // every interface, as asked
}
