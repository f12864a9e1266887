/*
 * Starts programs directly through posix_spawnp, leaving a detached thread to wait for each one's
 * end, and reads this program's own path from /proc.
 */
#include "platform/Launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/TextEncoding.h"

extern char** environ;

namespace platform {

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts;
    texts.push_back(Cp1251ToUtf8(program));
    for (const std::string& argument : arguments) texts.push_back(Cp1251ToUtf8(argument));
    std::vector<char*> argv;
    // The pointers lead into texts, which must therefore be complete before this loop and outlive
    // the spawn call.
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reaped when it ends, so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string ExecutablePath() {
    char buf[4096];
    // readlink adds no terminating zero, so the text is bounded by n.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    return Utf8ToCp1251(std::string(buf, static_cast<std::size_t>(n)));
}

}  // namespace platform
