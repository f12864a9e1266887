/*
 * Passes settings on to the law and sample registries and supplies the kernel law.
 * ApplyKernelLawOption stores the parsed law in g_kernel, and CloneKernel, installed as the maker,
 * hands out copies; the mutex guards both sides.
 */
#include "shell/EngineSettings.h"

#include <memory>
#include <mutex>

#include "core/Log.h"
#include "core/LogExcerpt.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/SampleKernel.h"
#include "samples/SampleManager.h"

namespace {

// The kernel law parsed once on the GUI thread; samples made on worker
// threads take clones of it.
std::mutex g_kernelMutex;
std::unique_ptr<Distribution> g_kernel;

std::unique_ptr<Distribution> CloneKernel() {
    std::lock_guard<std::mutex> lock(g_kernelMutex);
    // Null until a kernel law has been stored.
    return std::unique_ptr<Distribution>(g_kernel ? g_kernel->Clone() : nullptr);
}

void SetLawThreshold(int threshold) { DistrManagerImpl::Instance()->SetLogLevel(threshold); }

}  // namespace

void ConnectSettingsToEngine() {
    SetLawLogThresholdSetter(&SetLawThreshold);
    SampleManagerImpl::Instance().SetLogConfig(DistrManagerImpl::Instance()->GetLogConfig());
}

bool ApplyKernelLawOption() {
    std::unique_ptr<Distribution> kernel(
        DistrManagerImpl::Instance()->Create("Scale(" + GlobalOptions.NuclearFunction + ")"));
    if (!kernel) {
        Logger::Instance()->Log("Тип ядерных функций " + LogExcerpt(GlobalOptions.NuclearFunction) + " не распознан");
        return false;
    }
    {
        // Parsing is done before the lock, so a thread in CloneKernel waits only for this
        // replacement.
        std::lock_guard<std::mutex> lock(g_kernelMutex);
        g_kernel = std::move(kernel);
    }
    // Installed after the store, so the maker finds a kernel from its first call.
    SetKernelLawMaker(&CloneKernel);
    return true;
}
