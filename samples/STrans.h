#pragma once

#include "samples/SampleView.h"

// A sample with every value negated: a record [a, b] reads [-b, -a], so
// left and right censoring change places. It has no parameter of its own.
class STrans : public SampleView<DReflection> {
public:
    // Takes the source (not null) into its ownership.
    explicit STrans(Sample* source);
};
