#pragma once

#include "samples/SampleView.h"

// A sample with the shift m added to every value, its own parameter after
// the source's.
class SShift : public SampleView<DShift> {
public:
    // Takes the source (not null) into its ownership.
    SShift(Sample* source, double shift, int estimated);
};
