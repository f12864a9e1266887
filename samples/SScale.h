#pragma once

#include "samples/SampleView.h"

// A sample with every value multiplied by the scale s, its own parameter
// after the source's; a scale not above 0 becomes 0.9, as for the law.
class SScale : public SampleView<DScale> {
public:
    // Takes the source (not null) into its ownership.
    SScale(Sample* source, double scale, int estimated);
};
