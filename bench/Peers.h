#pragma once
// A benchmark whose peers (the same work in R or Python, scripts in this
// folder) run after it in the same process, so that the output carries both
// figures from one run on the same machine:
//   int main(int argc, char** argv) {
//       return benchsupport::RunWithPeers(argc, argv, {{"Rscript", "TimeSeriesCriteria.R"}});
//   }
// Each line a peer prints comes out as "peer <script>: <line>". --no-peers
// leaves them out; every other argument is Google Benchmark's.

#include <benchmark/benchmark.h>

#include "platform/TextEncoding.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace benchsupport {

struct Peer {
    const char* interpreter;  // "Rscript" or "/usr/bin/python3" (the one with numpy and scipy)
    const char* script;       // in this folder
};

inline void PrintPeer(const Peer& peer) {
    const std::string command = std::string(peer.interpreter) + " " + platform::ToOsPath(VARKO_BENCH_DIR) + "/" + peer.script + " 2>&1";
    std::fflush(stdout);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        std::printf("peer %s: could not be started\n", peer.script);
        return;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) std::printf("peer %s: %s", peer.script, line);
    const int status = pclose(pipe);
    if (status != 0) std::printf("peer %s: exit status %d\n", peer.script, status);
    std::fflush(stdout);
}

inline int RunWithPeers(int argc, char** argv, std::initializer_list<Peer> peers) {
    bool withPeers = true;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--no-peers") == 0)
            withPeers = false;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (withPeers)
        for (const Peer& peer : peers) PrintPeer(peer);
    return 0;
}

}  // namespace benchsupport
