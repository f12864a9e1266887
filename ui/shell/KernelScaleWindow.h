#pragma once
// The window that shows and sets the smoothing parameter of the current
// sample's kernel density estimate. It lives with the analysis windows,
// which the graph window cannot reach, so it registers its opener here and
// the graph window's "Размытость" finds it.

#include <functional>

namespace toolkit {
class Form;
}

namespace shellui {

// Shows the window modally over the owner and returns its modal result.
using KernelScaleOpener = std::function<int(toolkit::Form* owner)>;

// Registered once; a second or empty opener throws std::logic_error.
void RegisterKernelScaleWindow(KernelScaleOpener open);
// Null until one is registered.
const KernelScaleOpener* FindKernelScaleWindow();
// Sets or (empty) removes it and returns the one before: for tests.
KernelScaleOpener ReplaceKernelScaleWindow(KernelScaleOpener open);

}  // namespace shellui
