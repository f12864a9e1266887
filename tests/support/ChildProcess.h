#pragma once
// A program a test starts in a child process, working in a folder of its own
// and logging to "main.log" there, serving on a loopback port; killed when
// it is still running at the end.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace varko::test {

class ChildProcess {
public:
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    void Kill() {
        if (pid_ == 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    std::uint16_t Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Log() const { return ReadFileBytes(folder_ + "/main.log"); }
    int CountInLog(const std::string& text) const { return CountOccurrences(Log(), text); }

protected:
    explicit ChildProcess(const std::string& folder) : folder_(folder) {
        std::filesystem::create_directories(folder_);
    }

    // Starts the program (its name in code page 1251) with the arguments;
    // pid_ stays 0 when it could not be started.
    void Spawn(const std::string& program, std::vector<std::string> arguments, const posix_spawn_file_actions_t& actions,
               char* const* environment = environ) {
        std::string path = platform::ToOsPath(program);
        std::vector<char*> argv = {path.data()};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environment) != 0) pid_ = 0;
    }

    std::string folder_;
    pid_t pid_ = 0;
    std::uint16_t port_ = 0;
};

}  // namespace varko::test
