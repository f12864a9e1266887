// Two small operations of the engine object: anomalous observations of a
// sample under a fitted law, and fitting one law to another through an
// artificial sample of the source's quantiles.

#include <memory>
#include <new>
#include <vector>

#include "core/Log.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "samples/Stat.h"

namespace {

constexpr int kQuantileCount = 199;
constexpr double kQuantileStep = 0.005;

}  // namespace

std::int64_t Ident::DetectAnomaliesInCurrentSample() {
    return DetectAnomalies(SampleManagerImpl::Instance().GetCurrent(), DistrManagerImpl::Instance()->GetCurrent());
}

std::int64_t Ident::DetectAnomalies(Sample* sample, Distribution* law) {
    if (law == nullptr) {
        if (Logger::IsEnabled(3, first_.get())) Logger::Instance()->Log("Не задано распределение!");
        return 0;
    }
    if (sample == nullptr) {
        if (Logger::IsEnabled(3, first_.get())) Logger::Instance()->Log("Не задана выборка!");
        return 0;
    }
    EngineBusyScope busy;
    const StatOpt options;
    Stat stat(sample, law, &options);
    if (!stat.ready) return 0;
    return stat.DetectAnomalies();
}

void Ident::FitLawToLaw(Distribution* target, Distribution* source) {
    if (target == nullptr || source == nullptr) return;
    EngineBusyScope busy;
    const StatOpt options;
    std::unique_ptr<Sample> sample;
    try {
        std::vector<Observation> records;
        records.reserve(kQuantileCount);
        for (int i = 1; i <= kQuantileCount; ++i) {
            const double x = source->Quantile(i * kQuantileStep);
            records.emplace_back(i, x, x, 1);
        }
        const SampleHeader header(source->GetDescription(0), SampleType::Exact, kQuantileCount, kQuantileCount,
                                  source->GetLowerBound(), source->GetUpperBound(), 0, 0);
        sample = std::make_unique<Sample>(header, records, "h1.dat", true);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return;
    }
    if (!sample->IsLoaded()) return;
    // The range of the quantiles, not the source's support: truncation
    // points of the target go just outside the values fitted.
    sample->RefreshBoundsFromData();
    sample->Sort();
    sample->CreateKernel();
    sample->ComputeMoments();

    Stat stat(sample.get(), target, &options);
    if (!stat.ready) return;
    stat.logConfig = second_.get();
    stat.EstimateTestAndPlot();
}
