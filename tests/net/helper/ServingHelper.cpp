// A copy of the job server for the network tests, run as a child process:
//   net_serving_helper <folder> <secret> <workers> [idle ms]
// It works in the folder (its "main.log" lands there), serves on a free
// loopback port, writes that port on a line of its standard output, and
// stops and joins the server when its standard input ends.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "criteria/lists/ParameterCriteriaList.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetServerTaskLink.h"
#include "transforms/ListParameters.h"

int main(int argc, char** argv) {
    if (argc < 4 || chdir(argv[1]) != 0) return 2;
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    NetServiceSettings settings;
    settings.serve = true;
    settings.listenAddress = "127.0.0.1";
    settings.port = 0;
    settings.secret = argv[2];
    settings.sessionWorkers = std::atoi(argv[3]);
    if (argc > 4) settings.idleMs = std::atoi(argv[4]);
    SetNetServiceSettings(settings);

    auto* server = new NetServerTaskLink(settings);
    if (server->Start() != 0) return 3;
    for (int i = 0; i < 500 && server->Port() == 0 && server->Result() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (server->Port() == 0) return 4;
    std::printf("%u\n", static_cast<unsigned>(server->Port()));
    std::fflush(stdout);

    char c;
    while (read(0, &c, 1) > 0) {
    }
    server->Stop();
    server->Wait(10000);
    delete server;
    return 0;
}
