#include "ui/shell/AddonsThread.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/Thread.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/GuiThread.h"

namespace shellui {

AddonThread::AddonThread(platform::DynamicLibrary library, VarkoAddonExecute execute)
    : library_(std::move(library)), execute_(execute) {}

void AddonThread::Launch(const std::string& libraryPath) {
    platform::DynamicLibrary library;
    if (!library.Load(libraryPath)) {
        toolkit::ShowMessage("Не удалось загрузить библиотеку расширения!");
        return;
    }
    auto execute = library.EntryAs<VarkoAddonExecute>("_Execute");
    if (!execute) {
        toolkit::ShowMessage("Не опеределить точку входа у библиотеки расширения!");
        return;  // the library is released here
    }
    auto* run = new AddonThread(std::move(library), execute);
    // Once started, the thread owns the run and may have freed it already;
    // the handle is let go at once (the thread is not waited for).
    if (!BeginThread(&AddonThread::Entry, kThreadStackSize, run)) {
        Logger::Instance()->Log("Не удалось запустить поток расширения " + libraryPath);
        delete run;
    }
}

unsigned AddonThread::Entry(void* run) {
    std::unique_ptr<AddonThread>(static_cast<AddonThread*>(run))->Run();
    return 0;
}

void AddonThread::Run() {
    int status = 0;
    try {
        status = execute_(reinterpret_cast<VarkoAddonThread*>(this));
    } catch (...) {
        // The add-on's failure is its own; the program carries on.
        Logger::Instance()->Log("Расширение завершилось исключением");
    }
    library_.Release();
    if (status != 0) {
        toolkit::TheGuiThread().Post(
            [status] { toolkit::ShowMessage("Не нулевой код возврата: " + std::to_string(status)); });
    }
}

}  // namespace shellui
