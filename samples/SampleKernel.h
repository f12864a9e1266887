#pragma once
// The kernel law of a sample's smoothed empirical law: a law of unit
// variance under a scale, the bandwidth, which is its parameter 0.

#include <memory>

#include "distributions/Distribution.h"

// Makes the kernel law of a new sample, its scale (parameter 0) still to be
// set. The shell installs one built from the kernel text of its options
// ("Scale(" + text + ")"); the default is the standard normal law under a
// scale.
using KernelLawMaker = std::unique_ptr<Distribution> (*)();
// nullptr restores the default. Safe from any thread.
void SetKernelLawMaker(KernelLawMaker maker);
std::unique_ptr<Distribution> MakeKernelLaw();
// The maker installed now (nullptr: the default), and a kernel law by a maker
// taken earlier: a sample that makes its kernel on first use makes the one
// of the options it was built under.
KernelLawMaker CurrentKernelLawMaker();
std::unique_ptr<Distribution> MakeKernelLaw(KernelLawMaker maker);
