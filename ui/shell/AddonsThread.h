#pragma once
// The run of one add-on: its library loaded again for the run, its entry
// "_Execute" called on a thread of its own, the library released after it.
// The thread owns the run and frees it when the add-on returns.

#include <string>

#include "platform/DynamicLibrary.h"
#include "ui/shell/AddonsApi.h"

namespace shellui {

class AddonThread {
public:
    // On the GUI thread: loads the library and finds "_Execute", telling the
    // user when either fails (then nothing runs); otherwise starts the
    // add-on's thread and returns at once, without touching the run again.
    // Failures of the run itself reach the user on the GUI thread.
    static void Launch(const std::string& libraryPath);

private:
    AddonThread(platform::DynamicLibrary library, VarkoAddonExecute execute);
    static unsigned Entry(void* run);
    void Run();

    platform::DynamicLibrary library_;
    VarkoAddonExecute execute_;
};

}  // namespace shellui
