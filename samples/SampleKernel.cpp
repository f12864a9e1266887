/*
 * Keeps one process-wide kernel maker in an atomic pointer and builds kernel laws with it or with
 * a maker the caller passes.
 */
#include "samples/SampleKernel.h"

#include <atomic>

#include "distributions/D9Normal.h"
#include "distributions/DScale.h"

namespace {

std::atomic<KernelLawMaker> g_maker{nullptr};

}  // namespace

void SetKernelLawMaker(KernelLawMaker maker) { g_maker.store(maker); }

KernelLawMaker CurrentKernelLawMaker() { return g_maker.load(); }

std::unique_ptr<Distribution> MakeKernelLaw(KernelLawMaker maker) {
    // A maker's result is passed on unchecked, null included.
    if (maker != nullptr) return maker();
    return std::make_unique<DScale>(new D9(), 1.0, 1);
}

std::unique_ptr<Distribution> MakeKernelLaw() { return MakeKernelLaw(CurrentKernelLawMaker()); }
