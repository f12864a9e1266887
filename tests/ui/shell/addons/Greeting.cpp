// An add-on that waits for the test's go (the file "addon-go") and then
// leaves the number of the thread it ran on in "addon-ran.txt". Without the
// go within ten seconds it gives up with status 7, so a run that blocks the
// GUI thread fails instead of hanging.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "ui/shell/AddonsApi.h"

extern "C" void _GetCaption(char* caption, size_t size) { std::snprintf(caption, size, "%s", "Приветствие"); }

extern "C" int _Execute(VarkoAddonThread* thread) {
    for (int i = 0; i < 1000 && access("addon-go", F_OK) != 0; ++i) usleep(10000);
    if (access("addon-go", F_OK) != 0) return 7;
    std::FILE* out = std::fopen("addon-ran.tmp", "w");
    if (!out) return 8;
    std::fprintf(out, "%ld %d", static_cast<long>(syscall(SYS_gettid)), thread != nullptr);
    std::fclose(out);
    // Whole or not at all, for the test that polls for it.
    return std::rename("addon-ran.tmp", "addon-ran.txt") == 0 ? 0 : 9;
}
