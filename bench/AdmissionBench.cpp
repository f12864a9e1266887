// Admission to the job server under connections that never prove the
// secret: 16, 32 and 64 holders from 1, 4 and 8 loopback addresses
// (127.0.0.2 on), of each kind (nothing, one byte, part of a frame, a whole
// nonce, a wrong proof), reconnecting as soon as they are closed; and the
// same crowds from the client's own address (addresses 0). A client with the
// secret connects from 127.0.0.1 and proves it as the job exchange does,
// connecting again when cut; each try counts as served when proven within
// half a second. The server has the program's default limits.
//
//   AdmissionBench_bench --benchmark_filter='one byte/64/8'
//
// Counters: served (percent of the tries), p50_ms, p95_ms, max_ms of the
// tries, and churn (holder connections a second while the client tried).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/NetSocket.h"
#include "tests/net/Holders.h"

namespace {

constexpr char kSecret[] = "admission benchmark secret";
constexpr int kTries = 40;
constexpr double kServedWithinMs = 500;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_Admission(benchmark::State& state, holders::Kind kind) {
    const int size = static_cast<int>(state.range(0));
    const int addresses = static_cast<int>(state.range(1));
    NetServiceSettings settings;
    settings.serve = true;
    settings.listenAddress = "127.0.0.1";
    settings.port = 0;
    settings.secret = kSecret;
    settings.sessionWorkers = 1;
    for (auto _ : state) {
        NetServerTaskLink server(settings);
        if (server.Start() != 0) {
            state.SkipWithError("the server did not start");
            return;
        }
        for (int i = 0; i < 500 && server.Port() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        holders::Holders crowd(server.Port(), kind, size, std::max(1, addresses),
                               addresses == 0 ? holders::kLoopback : holders::kLoopback + 1);
        // Every holder in, and the crowd churning, before the client comes.
        for (int i = 0; i < 500 && crowd.Connections() < size + 16; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int churnFrom = crowd.Connections();
        const auto start = Clock::now();
        std::vector<double> ms;
        int served = 0;
        for (int t = 0; t < kTries; ++t) {
            NetSocket client;
            client.SetAddress("127.0.0.1:" + std::to_string(server.Port()));
            client.SetConnectLimit(settings.handshakeMs);
            std::string rest;
            const auto tryStart = Clock::now();
            const int proof = ProveAsClient(
                client, kSecret, settings.handshakeMs, rest, [&] { return client.Connect() == 0; },
                [](int pause) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                    return true;
                });
            ms.push_back(Since(tryStart));
            if (proof == 0 && ms.back() <= kServedWithinMs) ++served;
            client.Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const double seconds = Since(start) / 1000;
        std::sort(ms.begin(), ms.end());
        state.counters["served"] = 100.0 * served / kTries;
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[static_cast<std::size_t>(0.95 * (ms.size() - 1))];
        state.counters["max_ms"] = ms.back();
        state.counters["churn"] = (crowd.Connections() - churnFrom) / seconds;
        server.Stop();
        server.Wait(10000);
    }
}

void Register() {
    for (const holders::Kind kind : holders::kKinds) {
        auto* b = benchmark::RegisterBenchmark(holders::KindName(kind), BM_Admission, kind);
        for (const int size : {16, 32, 64})
            for (const int addresses : {1, 4, 8, 0}) b->Args({size, addresses});
        b->ArgNames({"holders", "addresses"})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
