#pragma once
// What the benchmarks of maximum-likelihood fits share: the sample to fit
// and the options of the fit.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Rng.h"
#include "distributions/Distribution.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/SampleHeader.h"

namespace benchsupport {

// n draws of the law, as an exact sample, or with the values above the
// censoring point censored on the right there, in one record as the
// censored samples of the system hold them.
inline std::unique_ptr<Sample> Draws(Distribution& law, int n, double censoring = 1e100) {
    law.GetRNG().SetSeed(11);
    std::vector<Observation> records;
    std::int64_t censored = 0;
    for (int i = 0; i < n; ++i) {
        const double x = law.Random();
        if (x > censoring)
            ++censored;
        else
            records.emplace_back(static_cast<std::int32_t>(records.size()) + 1, x, x, 1);
    }
    if (censored > 0) records.emplace_back(static_cast<std::int32_t>(records.size()) + 1, censoring, 1e100, censored);
    SampleHeader header;
    header.SetTitle("X");
    header.type = censoring < 1e100 ? SampleType::Cens_I_right : SampleType::Exact;
    auto sample = std::make_unique<Sample>(header, records);
    sample->RefreshBoundsFromData();
    return sample;
}

// Maximum likelihood, point estimates, no parameter fixed, to 1e-11.
inline StatOpt MlOptions() {
    StatOpt o;
    o.est_meth = 0;
    o.est_type = 0;
    o.est_subj = 0;
    o.approx = 0;
    o.search = 4;
    o.newton = 0;
    o.fixed = 0;
    o.eps = 1e-11;
    o.epsf = 1e-11;
    return o;
}

}  // namespace benchsupport
