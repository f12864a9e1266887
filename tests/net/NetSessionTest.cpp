// The job server and its session against a fake client on loopback: the
// session of one worker, the order in which queued answers are taken, a
// second client told "BUSY", clients that break a rule or stall, the window
// of speculative requests, and a server that serves nothing without its
// switch and a secret.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "distributions/D22BetaThirdKind.h"
#include "params/GlobalOptions.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/TaskNet.h"
#include "tasks/net/TaskNetManager.h"
#include "platform/Sockets.h"
#include "tests/net/ExchangeFakes.h"
#include "tests/net/NetTestSupport.h"

using namespace fakes;

namespace {

NetServiceSettings ServerSettings(int workers = 1, int idleMs = 400, int sessions = 1) {
    NetServiceSettings s = LoopbackServerSettings(workers, idleMs, 1000);
    s.maxSessions = sessions;
    return s;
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

// Connections that take the server's nonce, never say a word and connect
// again as soon as the server closes them, each on a thread of its own,
// until the object goes; they come from 127.0.0.1 and the next loopback
// addresses, `addresses` of them in turn.
class SilentCrowd {
public:
    SilentCrowd(std::uint16_t port, int size, int addresses = 1) {
        for (int i = 0; i < size; ++i)
            threads_.emplace_back([this, port, from = 0x7F000001u + static_cast<std::uint32_t>(i % addresses)] {
                while (!stop_) {
                    const platform::SocketHandle s = platform::OpenStreamSocket();
                    if (platform::BindSocket(s, {from, 0}) == 0 &&
                        platform::ConnectSocketWithin(s, {0x7F000001u, port}, 2000) == 0) {
                        ++connections_;
                        char sink[256];
                        while (!stop_) {
                            const int ready = platform::WaitReadable(s, 50);
                            if (ready < 0 || (ready > 0 && platform::ReceiveSome(s, sink, sizeof sink) <= 0)) break;
                        }
                    }
                    platform::CloseSocket(s);
                }
            });
    }
    ~SilentCrowd() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    int Connections() const { return connections_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<std::thread> threads_;
};

// A client of the job exchange with the first of the source's jobs, run on a
// thread of its own; the source's jobs all done at the end.
struct ExchangeClient {
    std::unique_ptr<TaskGenerator> source = Source(200, 50);
    TaskNet client;
    std::thread thread;
    std::atomic<bool> ended{false};
    int result = 99;
    explicit ExchangeClient(std::uint16_t port) {
        NetServiceSettings settings;
        settings.secret = kSecret;
        settings.handshakeMs = 1000;
        SetNetServiceSettings(settings);
        GiveFirstJob(client, *source, port);
        thread = std::thread([this] {
            result = client.Start();
            ended = true;
        });
    }
    bool Finished(int ms) {
        return varko::test::WaitFor([&] { return source->IsFinished() != 0; }, ms);
    }
    ~ExchangeClient() {
        source->Stop();
        thread.join();
    }
};

const char kAccepted[] = " Входящее соединение по TCP установлено...";

int IntOf(const std::string& body, const char* key) {
    ParametersSet set;
    if (!set.ReadText(body) || !set.Has(key)) return -12345;
    return set.Get(key)->GetInt();
}

}  // namespace

// One worker: the request split over three sends with pauses builds it and
// nothing is echoed; two answers queued at once are taken oldest first
// without a request of the worker's own; then the worker asks, is told
// every job is done, and a second client meanwhile is told "BUSY" after its
// proof, the server serving one session.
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

    // A second client while this one is served: told only once it has
    // proved the secret.
    std::string refusal;
    auto second = ProvenClient(server.Port(), refusal);
    ASSERT_NE(second, nullptr);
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
    // A session for every case: "BUSY" comes only after the proof, so a
    // session still ending would take the next case's request unread.
    Server server(ServerSettings(2, 400, 16));
    auto tooLarge = JobSet(0, 0, 3);
    tooLarge->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{2000000000}));
    auto noLaws = JobSet(0, 0, 3);
    noLaws->Remove("DistributionsList");
    auto invalidLaw = JobSet(0, 0, 3);
    invalidLaw->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D22(100, 0, 0, 0, 2.5, 0)}));
    const std::string good = JobSet(0, 0, 3)->ToText();
    const std::size_t logFrom = varko::test::LogLinesFrom().size();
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
        {"a law its own check refuses", true, Frame(kNetModelParam, invalidLaw->ToText())},
        {"a word that does not belong", true, Frame(kNetReturnResult, good)},
        {"an answer nobody can use", true, Frame(kNetGetNewJob, JobSet(0, 0, -5)->ToText())},
        {"an oversized frame", true, "MODELPARAM*:*:*" + std::string(100000, 'x')},
        {"a stalled frame", true, "MODELPARAM*:*:*<parameters>"},
    };
    for (const Case& c : cases) {
        std::string buffer;
        std::unique_ptr<NetSocket> client;
        if (c.prove) {
            client = ProvenClient(server.Port(), buffer);
        } else {
            client = Connect(server.Port());
        }
        ASSERT_NE(client, nullptr) << c.what;
        client->Send(c.send);
        EXPECT_TRUE(ClosedWithin(*client, 4000)) << c.what;
    }
    // A request whose values break the rule is refused by name.
    const int refused = varko::test::CountLogLinesWhere(
        [](const std::string& line) {
            return line.rfind(" TaskNetManager: клиент 127.0.0.1:", 0) == 0 &&
                   line.ends_with(
                       " нарушил протокол (объем выборки 1 равен 2000000000, а допустимы 1..1000000); "
                       "соединение закрыто");
        },
        logFrom);
    EXPECT_EQ(refused, 1);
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
        EXPECT_EQ(CheckPeerRequest(*set, limits), c.sound ? "" : "задание вне допустимых пределов") << c.code << " " << c.from << " " << c.count;
        if (c.code == 0) {
            EXPECT_EQ(PeerJobIsSound(*set, limits), c.sound) << c.from << " " << c.count;
        }
    }
    // A law built past the readers with parameters its own check refuses.
    auto invalidLaw = JobSet(3, 0, 10);
    invalidLaw->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D22(100, 0, 0, 0, 2.5, 0)}));
    EXPECT_EQ(CheckPeerRequest(*invalidLaw, limits),
              "закон D22(100.000000000000000000,0.000000000000000000,2.500000000000000000): "
              "недопустимые значения параметров 1 (100), 2 (0)");
    auto wrongKind = JobSet(3, 0, 10);
    wrongKind->Set(NewParameterString("SampleNumber", "10"));
    EXPECT_EQ(CheckPeerRequest(*wrongKind, limits), "значение не того типа");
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

// A server that cannot serve says why, and never that it runs.
TEST(NetSession, TheServerServesOnlyWhenSwitchedOnWithASecret) {
    NetServiceSettings off = ServerSettings();
    off.serve = false;
    NetServiceSettings noSecret = ServerSettings();
    noSecret.secret.clear();
    NetServiceSettings badAddress = ServerSettings();
    badAddress.listenAddress = "every interface";
    struct Case {
        NetServiceSettings settings;
        int started;
        std::string why;
    };
    Server holder(ServerSettings());  // another program on the port
    NetServiceSettings taken = ServerSettings();
    taken.port = holder.Port();
    const Case cases[] = {
        {off, 1, ""},
        {noSecret, 1, "не задан общий секрет (ключ NetSecret раздела [Options] в kest.ini)"},
        {badAddress, -1,
         "адрес every interface не является адресом (ключ NetListenAddress раздела [Options] в kest.ini)"},
        {taken, -2,
         "порт " + std::to_string(holder.Port()) +
             " занят другой программой или недоступен (ключ Port раздела [Options] в kest.ini)"},
    };
    for (const Case& c : cases) {
        NetServerTaskLink link(c.settings);
        const std::size_t from = varko::test::LogLinesFrom().size();
        EXPECT_EQ(link.Start(), c.started) << c.why;
        EXPECT_EQ(link.StartFailure(), c.why);
        EXPECT_EQ(link.Port(), 0) << c.why;
        if (!c.why.empty())
            EXPECT_EQ(varko::test::CountLogLines(" Сетевой сервис заданий не запущен: " + c.why, from), 1);
        EXPECT_EQ(varko::test::CountLogLines("Сетевой демон запущен... ", from), 0) << c.why;
    }
}

TEST(NetSession, TheOptionsGiveTheServiceItsSwitchSecretAndAddresses) {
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
    EXPECT_EQ(s.discoveryAddress, "255.255.255.255");

    // The search's broadcast address, as "kest.ini" gives it.
    const std::string before = GlobalOptions.NetBroadcastAddress;
    ReadOptionsSection("NetBroadcastAddress", "127.255.255.255");
    EXPECT_EQ(NetServiceSettingsFromOptions(GlobalOptions).discoveryAddress, "127.255.255.255");
    GlobalOptions.NetBroadcastAddress = before;
}

// Eight connections that never prove anything and come back as soon as they
// are closed hold no session: a real client proves the secret beside them
// and gets every job of its simulation computed.
TEST(NetSession, SilentConnectionsThatReconnectDoNotLockARealClientOut) {
    NetServiceSettings settings = ServerSettings(2, 5000);
    settings.serverProofMs = 300;
    Server server(settings);
    SilentCrowd crowd(server.Port(), 8);
    ASSERT_TRUE(varko::test::WaitFor([&] { return crowd.Connections() >= 16; }, 5000));  // each came back
    ExchangeClient real(server.Port());
    EXPECT_TRUE(real.Finished(10000));
}

// 64 silent holders, from the client's own address or spread over eight
// loopback addresses, neither starve a client with the secret (served at its
// first or second try, every time) nor flood the log (a few lines a
// second, the rest counted).
TEST(NetSession, SixtyFourSilentHoldersNeitherStarveAClientNorFloodTheLog) {
    for (const int addresses : {1, 8}) {
        SCOPED_TRACE(addresses);
        Server server(ServerSettings(1, 5000, 4));
        SilentCrowd holders(server.Port(), 64, addresses);
        ASSERT_TRUE(varko::test::WaitFor([&] { return holders.Connections() >= 128; }, 20000));

        // The flood alone: two hundred more connections, each of which would
        // log a line unbounded, leave at most five lines and a count line for
        // each 10 s interval of the log they touch; the wait allows at most
        // 120 s, so 14 intervals, whatever the machine's load.
        const std::size_t from = varko::test::LogLinesFrom().size();
        const int flood = holders.Connections();
        ASSERT_TRUE(varko::test::WaitFor([&] { return holders.Connections() >= flood + 200; }, 120000));
        const std::size_t lines = varko::test::LogLinesFrom(from).size();
        EXPECT_LE(lines, 6u * 14u) << lines << " lines for " << holders.Connections() - flood << " connections";

        for (int client = 0; client < 5; ++client) {
            int tries = 0;
            bool served = false;
            while (!served && tries < 2) {
                ++tries;
                std::string rest;
                auto c = Connect(server.Port());
                served = c && ProveSharedSecret(*c, kSecret, false, 3000, rest) == 0;
            }
            EXPECT_TRUE(served) << "client " << client;
        }
        const int connections = holders.Connections();
        EXPECT_GT(connections, 128);  // the holders kept coming back meanwhile
    }
}

// Beyond the bound of unproven connections the oldest goes at once, long
// before its proof limit.
TEST(NetSession, TheOldestUnprovenConnectionIsDroppedFirst) {
    NetServiceSettings settings = ServerSettings();
    settings.maxUnproven = 2;
    settings.serverProofMs = 60000;
    Server server(settings);
    std::vector<std::unique_ptr<NetSocket>> silent;
    for (int i = 0; i < 3; ++i) {
        const int accepted = varko::test::CountLogLines(kAccepted);
        silent.push_back(Connect(server.Port()));
        ASSERT_NE(silent.back(), nullptr);
        // Accepted before the next one connects.
        ASSERT_TRUE(varko::test::WaitFor(
            [&] { return varko::test::CountLogLines(kAccepted) > accepted; }, 5000));
    }
    EXPECT_TRUE(ClosedWithin(*silent[0], 2000));
    EXPECT_FALSE(ClosedWithin(*silent[1], 300));
    EXPECT_FALSE(ClosedWithin(*silent[2], 10));
}

// Two sessions at once; a third proven client is told "BUSY". A client told
// "BUSY" is not given up: it asks again and gets its jobs once a session
// has ended.
TEST(NetSession, SeveralSessionsAndABusyClientTriesAgain) {
    Server server(ServerSettings(1, 5000, 2));
    const std::size_t from = varko::test::LogLinesFrom().size();
    std::string buffers[2];
    std::unique_ptr<NetSocket> served[2];
    for (int i = 0; i < 2; ++i) {
        served[i] = ProvenClient(server.Port(), buffers[i]);
        ASSERT_NE(served[i], nullptr);
        served[i]->Send(Frame(kNetModelParam, JobSet(0, 0, 3)->ToText()));
    }
    for (int i = 0; i < 2; ++i) {  // each session built its worker, which computed
        int word = -1;
        std::string body;
        ASSERT_TRUE(ReadFrame(*served[i], buffers[i], word, body, 5000));
        EXPECT_EQ(word, kNetReturnResult);
    }
    std::string rest;
    auto third = ProvenClient(server.Port(), rest);
    ASSERT_NE(third, nullptr);
    int word = -1;
    std::string body;
    ASSERT_TRUE(ReadFrame(*third, rest, word, body));
    EXPECT_EQ(word, kNetBusy);
    EXPECT_TRUE(ClosedWithin(*third, 3000));

    ExchangeClient retrying(server.Port());
    EXPECT_TRUE(varko::test::WaitFor(
        [&] { return varko::test::CountLogLines(" Нет свободных ресурсов...", from) == 2; }, 3000));
    served[0]->Close();
    EXPECT_TRUE(retrying.Finished(15000));
}

// One message of 16 MiB of empty elements from a client that proved the
// secret is refused on its text, before a tree is built: the session closes
// the connection at once (the tree took 14.5 s and 936 MB before).
TEST(NetSession, AMessageOfMillionsOfEmptyElementsIsRefusedOnItsText) {
    NetServiceSettings settings = ServerSettings(1, 60000);
    settings.maxMessageBytes = 17u << 20;
    Server server(settings);
    std::string buffer;
    auto client = ProvenClient(server.Port(), buffer);
    ASSERT_NE(client, nullptr);
    std::string body = "<parameters>";
    while (body.size() < (16u << 20) - 20) body += "<a/>";
    body += "</parameters>";
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    const int slowdown = 20;
#else
    const int slowdown = 1;
#endif
    ASSERT_GT(client->Send(Frame(kNetModelParam, body)), 0);
    const auto sent = std::chrono::steady_clock::now();  // the session has taken most of it in
    EXPECT_TRUE(ClosedWithin(*client, 5000 * slowdown));
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2 * slowdown));
}

// A job a worker cannot run is reported to the client at once with its keys.
TEST(NetSession, AJobAWorkerCannotRunIsReportedToTheClient) {
    Listener listener;
    auto client = Connect(listener.port);
    ASSERT_NE(client, nullptr);
    auto accepted = listener.Accept();
    ASSERT_NE(accepted, nullptr);
    TaskNetManager session(std::move(accepted), ServerSettings(1, 5000));
    session.Start();
    auto job = JobSet(5, 250, 50);
    job->Set(NewParameterInt("netThreadIdJob", 0));
    // Refused until the session serves.
    EXPECT_TRUE(varko::test::WaitFor([&] { return session.ReleaseJob(job.get()) == 0; }, 2000));
    std::string buffer, body;
    int word = -1;
    ASSERT_TRUE(ReadFrame(*client, buffer, word, body));
    EXPECT_EQ(word, kNetReleaseJob);
    EXPECT_EQ(IntOf(body, "JobNumber"), 5);
    EXPECT_EQ(IntOf(body, "SampleNumberFrom"), 250);
    EXPECT_EQ(IntOf(body, "SampleNumber"), 50);
    EXPECT_EQ(IntOf(body, "CriteriaList"), -12345);  // the keys only
    session.Stop();
}
