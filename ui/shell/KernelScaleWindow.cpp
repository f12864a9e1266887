/*
 * Holds the one opener of the program, which is registered from one side and looked up from the
 * other.
 */
#include "ui/shell/KernelScaleWindow.h"

#include <stdexcept>
#include <utility>

namespace shellui {

namespace {

// A local static is built on first use, so registering during static initialisation already finds
// it.
KernelScaleOpener& Opener() {
    static KernelScaleOpener open;
    return open;
}

}  // namespace

void RegisterKernelScaleWindow(KernelScaleOpener open) {
    if (!open || Opener()) throw std::logic_error("kernel scale window registered twice");
    Opener() = std::move(open);
}

const KernelScaleOpener* FindKernelScaleWindow() { return Opener() ? &Opener() : nullptr; }

KernelScaleOpener ReplaceKernelScaleWindow(KernelScaleOpener open) { return std::exchange(Opener(), std::move(open)); }

}  // namespace shellui
