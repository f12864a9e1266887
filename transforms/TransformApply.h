#pragma once
// The record loop shared by the roundings; included by their sources only.

#include "params/Observation.h"
#include "samples/Sample.h"
#include "transforms/Transform.h"

template <class Round>
void TWrapper::RoundRecords(Sample* sample, Round round) {
    const int n = sample->Count();
    for (int r = 0; r < n; ++r) {
        Observation o = sample->xi(r);
        const bool exact = o.Kind() == Observation::KindExact;
        const double left = round(o.left);
        const double right = exact ? left : round(o.right);
        // A rounding kept off some values can cross an interval's bounds:
        // such a record keeps the bounds it has.
        if (left > right) continue;
        o.left = left;
        o.right = right;
        sample->xi(r, o);
    }
}
