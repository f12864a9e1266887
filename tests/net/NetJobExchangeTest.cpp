// A simulation whose jobs go to a copy of the job server in another process
// over loopback: the statistic samples are the very bits of a local run,
// whether the peer computes every job, shares them with a local worker, or
// is killed in the middle of the run.

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThreadManager.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/TaskNet.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/PeerProcess.h"
#include "transforms/ListParameters.h"

namespace {

using varko::test::PeerProcess;
using Bits = std::vector<std::vector<std::uint64_t>>;

constexpr char kSecret[] = "loopback test secret";

void UseSecret(const std::string& secret, int idleMs = 120000) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    RegisterNetClient();
    NetServiceSettings settings;
    settings.secret = secret;
    settings.idleMs = idleMs;
    SetNetServiceSettings(settings);
}

std::unique_ptr<ParametersSet> Request(int localWorkers, const std::vector<std::string>& peers, int samples) {
    auto request = std::make_unique<ParametersSet>();
    auto* criteria = new CriteriaVector{TestManager::Instance()->CreateByName("Criterion_CoxStuartMean"),
                                        TestManager::Instance()->CreateByName("Criterion_Bartels")};
    request->Set(new ParameterCriteriaList("CriteriaList", criteria));
    request->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9}));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{30}));
    request->Set(NewParameterInt("SampleNumber", samples));
    request->Set(NewParameterInt("RNGSeed", 100));
    request->Set(NewParameterInt("ElementsPerThread", 50));
    request->Set(NewParameterInt("NumberOfThreads", localWorkers));
    request->Set(NewParameterInt("DoNotUseCentralHost", localWorkers == 0 ? 1 : 0));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    if (!peers.empty()) request->Set(NewParameterVectorString("NetIpList", new std::vector<std::string>(peers)));
    return request;
}

// Runs the request on the calling thread; the statistic samples as bits,
// and whether every job came back.
Bits Simulate(ParametersSet& request, bool* finished = nullptr) {
    auto* generator = new TaskGenerator(new TaskMath);
    TaskThreadManager manager(generator);
    manager.Prepare(&request);
    manager.Run();
    if (finished) *finished = generator->IsFinished() != 0;
    Bits bits;
    for (const Sample* s : generator->StatisticSamples()) {
        bits.emplace_back();
        for (int k = 0; k < s->Count(); ++k) bits.back().push_back(std::bit_cast<std::uint64_t>(s->xa(k)));
    }
    return bits;
}

constexpr char kAnswerCame[] = "Пришел пакет с данными ReturnJob";

}  // namespace

TEST(NetJobExchange, APeerGivesTheBitsOfALocalRun) {
    UseSecret(kSecret);
    const int samples = 1500;
    const Bits local = Simulate(*Request(2, {}, samples));
    ASSERT_EQ(local.size(), 2u);
    ASSERT_EQ(local[0].size(), static_cast<std::size_t>(samples));

    struct Case {
        const char* what;
        int localWorkers;
        int peerWorkers;
    };
    for (const Case& c : {Case{"the peer alone", 0, 2}, Case{"a local worker and the peer", 1, 3}}) {
        PeerProcess peer(std::string("peer-") + std::to_string(c.localWorkers), kSecret, c.peerWorkers);
        ASSERT_NE(peer.Port(), 0) << c.what;
        bool finished = false;
        const Bits remote = Simulate(*Request(c.localWorkers, {peer.Address()}, samples), &finished);
        EXPECT_TRUE(finished) << c.what;
        EXPECT_EQ(remote, local) << c.what;
        // The peer took part: alone it finished jobs and asked again; beside
        // a local worker it served the request (how much it did depends on
        // the machine's load).
        if (c.localWorkers == 0)
            EXPECT_GT(peer.CountInLog(kAnswerCame), 0) << c.what;
        else
            EXPECT_TRUE(varko::test::WaitFor(
                [&] { return peer.CountInLog(" Начинаем обработку нового соединения") == 1; }, 3000))
                << c.what;
    }
}

// The peer is killed as soon as it serves the client, which then holds the
// first job for it; the run is long enough for a local worker to be still
// at work then.
TEST(NetJobExchange, APeerKilledMidRunLeavesItsJobsToTheLocalWorkers) {
    UseSecret(kSecret);
    const int samples = 40000;
    const Bits local = Simulate(*Request(2, {}, samples));
    PeerProcess peer("killed", kSecret, 2);
    ASSERT_NE(peer.Port(), 0);
    auto request = Request(1, {peer.Address()}, samples);
    bool finished = false;
    std::atomic<bool> ended{false};
    Bits remote;
    std::thread run([&] {
        remote = Simulate(*request, &finished);
        ended = true;
    });
    const bool serving = varko::test::WaitFor(
        [&] { return peer.CountInLog(" Начинаем обработку нового соединения") == 1 || ended; }, 20000);
    const bool endedBeforeKill = ended;
    peer.Kill();
    run.join();
    EXPECT_TRUE(serving);
    EXPECT_FALSE(endedBeforeKill);
    EXPECT_TRUE(finished);
    EXPECT_EQ(remote, local);
}

// A simulation on peers alone, the run's length in milliseconds; the peer
// `killed`, when given, is killed as soon as it holds jobs.
long long RunOnPeers(const std::vector<std::string>& peers, int samples, const Bits& expected,
                     PeerProcess* killed = nullptr) {
    auto request = Request(0, peers, samples);
    bool finished = false;
    std::atomic<bool> ended{false};
    Bits remote;
    const auto start = std::chrono::steady_clock::now();
    std::thread run([&] {
        remote = Simulate(*request, &finished);
        ended = true;
    });
    if (killed) {
        EXPECT_TRUE(varko::test::WaitFor([&] { return killed->CountInLog(kAnswerCame) > 0 || ended; }, 20000));
        EXPECT_FALSE(ended);
        killed->Kill();
    }
    run.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(remote, expected);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Two peers alone, one killed while it holds jobs: they go to the other at
// once, and the run takes about as long as on one peer, not a time-out more.
TEST(NetJobExchange, APeerKilledBesideAnotherCostsNoTimeOut) {
    UseSecret(kSecret);
    const int samples = 10000;
    const Bits local = Simulate(*Request(2, {}, samples));
    PeerProcess alive("alive", kSecret, 2), killed("killed-beside", kSecret, 2);
    ASSERT_NE(alive.Port(), 0);
    ASSERT_NE(killed.Port(), 0);
    const long long one = RunOnPeers({alive.Address()}, samples, local);
    const long long two = RunOnPeers({alive.Address(), killed.Address()}, samples, local, &killed);
    // The generator's first time-out alone is 30 s.
    EXPECT_LT(two, 3 * one + 3000);
}
