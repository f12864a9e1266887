#pragma once
// A job server in a child process (net_serving_helper), serving on a free
// loopback port, for the tests of the job exchange.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace varko::test {

class PeerProcess : public ChildProcess {
public:
    PeerProcess(const std::string& name, const std::string& secret, int workers, int idleMs = 120000)
        : ChildProcess(WorkDir() + "/" + name) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        Spawn(VARKO_SERVING_HELPER, {folder_, secret, std::to_string(workers), std::to_string(idleMs)}, actions);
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
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Kill();
    }

private:
    int input_ = -1;
};

}  // namespace varko::test
