#pragma once
// A job server in a child process (net_serving_helper), serving on a free
// loopback port, for the tests of the job exchange.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace varko::test {

class PeerProcess {
public:
    PeerProcess(const std::string& name, const std::string& secret, int workers, int idleMs = 120000)
        : folder_(WorkDir() + "/" + name) {
        std::filesystem::create_directories(folder_);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string workersText = std::to_string(workers), idleText = std::to_string(idleMs);
        std::string helper = platform::ToOsPath(VARKO_SERVING_HELPER);
        std::vector<char*> argv = {helper.data(), const_cast<char*>(folder_.c_str()),
                                   const_cast<char*>(secret.c_str()), const_cast<char*>(workersText.c_str()),
                                   const_cast<char*>(idleText.c_str()), nullptr};
        if (posix_spawn(&pid_, helper.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        fcntl(input_, F_SETFD, FD_CLOEXEC);
        // The port line, within ten seconds.
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ != 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(out[0], &c, 1) != 1) break;
            line += c;
        }
        close(out[0]);
        if (!line.empty()) port_ = static_cast<std::uint16_t>(std::stoi(line));
    }

    // Ends the child: its input closes and it stops its server; killed when
    // it has not ended within ten seconds.
    ~PeerProcess() {
        if (input_ >= 0) close(input_);
        if (pid_ == 0) return;
        for (int i = 0; i < 1000; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Kill();
    }

    void Kill() {
        if (pid_ == 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    std::uint16_t Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Log() const { return ReadFileBytes(folder_ + "/main.log"); }
    int CountInLog(const std::string& text) const {
        const std::string log = Log();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

private:
    std::string folder_;
    pid_t pid_ = 0;
    int input_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace varko::test
