#pragma once
// Helpers of the network tests. All traffic stays on loopback.

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sockets.h"
#include "tests/support/TestSupport.h"

namespace varko::test {

// A port that was free on 127.0.0.1 a moment ago, for UDP or for TCP; 0
// when none could be had.
inline std::uint16_t FreeLoopbackPort(bool udp) {
    const platform::SocketHandle s = udp ? platform::OpenDatagramSocket() : platform::OpenStreamSocket();
    platform::Ipv4Endpoint endpoint{0x7F000001u, 0};
    std::uint16_t port = 0;
    if (platform::BindSocket(s, endpoint) == 0 && platform::LocalEndpoint(s, endpoint) == 0) port = endpoint.port;
    platform::CloseSocket(s);
    return port;
}

// The lines of "main.log" written so far by this test process, from line
// `from` on: a test that counts its own lines marks where it began, since
// the tests before it in the process wrote to the same log.
inline std::vector<std::string> LogLinesFrom(std::size_t from = 0) {
    const std::string text = ReadFileBytes(WorkDir() + "/main.log");
    std::vector<std::string> lines;
    std::size_t start = 0, index = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (index++ >= from) lines.push_back(text.substr(start, end - start));
    return lines;
}

// The lines from line `from` on for which keep(line) holds.
template <class Keep>
int CountLogLinesWhere(Keep keep, std::size_t from = 0) {
    int n = 0;
    for (const std::string& l : LogLinesFrom(from)) n += keep(l) ? 1 : 0;
    return n;
}

inline int CountLogLines(const std::string& line, std::size_t from = 0) {
    return CountLogLinesWhere([&](const std::string& l) { return l == line; }, from);
}

// Polls the condition every 10 ms for up to the time; its last answer.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace varko::test
