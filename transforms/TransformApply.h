#pragma once
// The record loop shared by the roundings; included by their sources only.

#include "samples/Observation.h"
#include "samples/Sample.h"
#include "transforms/Transform.h"

template <class Round>
void TWrapper::RoundRecords(Sample* sample, Round round) {
    const int n = sample->Count();
    for (int r = 0; r < n; ++r) {
        Observation o = sample->xi(r);
        const bool exact = o.Kind() == Observation::KindExact;
        o.left = round(o.left);
        o.right = exact ? o.left : round(o.right);
        sample->xi(r, o);
    }
}
