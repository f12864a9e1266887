#include "tasks/TaskMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "distributions/Distribution.h"
#include "distributions/Guarded.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/SetReaders.h"
#include "tasks/TaskClock.h"
#include "transforms/ListParameters.h"
#include "transforms/Transform.h"

using setread::IntOf;
using setread::Typed;

namespace {

constexpr int kJobGiven = 0;
constexpr int kJobWait = 50;

// Deletes the samples and empties the vector, keeping its storage.
void DeleteSamples(std::vector<Sample*>& samples) {
    for (Sample*& s : samples) {
        delete s;
        s = nullptr;
    }
}

// A vector of samples that owns them, so that a job that ends early or
// throws (a law that gives no number) leaves nothing behind.
struct SamplesDeleter {
    void operator()(std::vector<Sample*>* samples) const {
        DeleteSamples(*samples);
        delete samples;
    }
};
using OwnedSamples = std::unique_ptr<std::vector<Sample*>, SamplesDeleter>;

}  // namespace

TaskMath::TaskMath() : holdsJob_(0), stopRequested_(0), progress_(0.0) {}

TaskMath::~TaskMath() {
    // The job source belongs to whoever made this worker.
    inner_ = nullptr;
}

Task* TaskMath::Clone() { return new TaskMath(); }

int TaskMath::SetParameters(ParametersSet* set) { return Task::SetParameters(set != nullptr ? set->Clone() : nullptr); }

std::string TaskMath::StatisticTitle(const std::string& criterionName, int samples, int seed) {
    return criterionName + " N=" + ToString(samples) + " ГСЧ=" + ToString(seed);
}

int TaskMath::CensoringBounds(int type, const std::vector<double>& degrees, const Distribution& firstLaw,
                              int firstSize, std::vector<double>& bounds) {
    bounds.assign(std::max<std::size_t>(degrees.size(), 2), 0.0);
    std::copy(degrees.begin(), degrees.end(), bounds.begin());
    const double s0 = firstSize;
    switch (type) {
        case SampleType::Cens_I_left: bounds[0] = firstLaw.Quantile(bounds[0]); return 2;
        case SampleType::Cens_I_right: bounds[0] = firstLaw.Quantile(1 - bounds[0]); return 2;
        case SampleType::Cens_I_two:
            bounds[0] = firstLaw.Quantile(bounds[0]);
            bounds[1] = firstLaw.Quantile(1 - bounds[1]);
            return 3;
        case SampleType::Cens_II_left:
        case SampleType::Cens_II_right: bounds[0] = std::floor(bounds[0] * s0); return 2;
        case SampleType::Cens_II_two:
            bounds[0] = std::floor(s0 * bounds[0]);
            bounds[1] = std::floor(s0 * bounds[1]);
            return 3;
        default: return 0;
    }
}

void TaskMath::LogLine(const std::string& text) const {
    if (Logger::IsEnabled(2, logConfig_)) Logger::Instance()->Log(text);
}

int TaskMath::Stop() {
    // The request first: a Start that has raised the running flag either
    // sees it or has its flag cleared below.
    stopRequested_.Set(1);
    return Task::Stop();
}

int TaskMath::Start() {
    // Whichever way Start returns, the stop it was given is used up.
    struct StopUsedUp {
        syscore::AtomicInt& flag;
        ~StopUsedUp() { flag.Set(0); }
    } stopUsedUp{stopRequested_};
    running_.Set(1);
    if (stopRequested_.Get() != 0) running_.Set(0);
    holdsJob_.Set(1);
    done_.Set(0);
    int first = -1;
    if (parameters_ == nullptr || !IntOf(*parameters_, ParamKey::ReturnGetNewJob, first) || first != kJobGiven)
        return 0;

    // Clones the criteria make of the set share this worker's criteria and
    // laws instead of copying them for every statistic.
    if (Parameter* p = parameters_->Get(ParamKey::CriteriaList)) p->SetDeepClone(0);
    if (Parameter* p = parameters_->Get(ParamKey::DistributionsList)) p->SetDeepClone(0);

    while (inner_ != nullptr && holdsJob_.Get() == 1 && running_.Get() != 0) {
        int done = -1;
        try {
            done = DoJob();
        } catch (const FloatingPointFault&) {
            // A law that gives no number for the job's parameters.
            LogLine("Вычислитель заданий: закон задания не дал числа; задание возвращено");
        }
        if (done < 0) {
            // A job this worker cannot run goes back to its source at once
            // (through a session, to the client), for another worker.
            if (running_.Get() != 0) inner_->ReleaseJob(parameters_);
            holdsJob_.Set(0);
            return -1;
        }
    }

    holdsJob_.Set(0);
    running_.Set(0);
    done_.Set(1);
    return 1;
}

int TaskMath::DoJob() {
    progress_.store(0.0, std::memory_order_relaxed);
    ParametersSet& set = *parameters_;
    const CriteriaVector* criteria = Typed(set, ParamKey::CriteriaList, &Parameter::GetCriteria);
    DistributionsList* laws = Typed(set, ParamKey::DistributionsList, &Parameter::GetDistributions);
    const std::vector<int>* volumes = Typed(set, ParamKey::sampleVolumeList, &Parameter::GetVectorInt);
    const TransformsList* transforms = Typed(set, ParamKey::TransformsList, &Parameter::GetTransforms);
    int m = 0, seed = 0, from = 0;
    if (criteria == nullptr || laws == nullptr || volumes == nullptr || !IntOf(set, ParamKey::SampleNumber, m) ||
        !IntOf(set, ParamKey::RNGSeed, seed) || !IntOf(set, ParamKey::SampleNumberFrom, from) || m < 0 || from < 0 ||
        laws->empty() || volumes->size() < laws->size()) {
        LogLine("Вычислитель заданий: в задании нет нужного ключа или значение нельзя использовать");
        return -1;
    }
    for (const CriterionBase* c : *criteria)
        if (c == nullptr) return -1;
    for (const Distribution* law : *laws)
        if (law == nullptr) return -1;
    const std::size_t lawCount = laws->size();

    // The statistic samples, allocated once per job and filled in place.
    OwnedSamples statistics(new std::vector<Sample*>);
    statistics->reserve(criteria->size());
    for (const CriterionBase* c : *criteria) {
        const std::string title = StatisticTitle(c->info.name, m, seed);
        const SampleHeader header(title, SampleType::Exact, m, m, -1e100, 1e100, 0, 0);
        auto sample = std::make_unique<Sample>(title + ".dat", header, nullptr, true, nullptr, 0, false, nullptr,
                                               logConfig_);
        if (!sample->IsLoaded()) return -1;
        statistics->push_back(sample.release());
    }

    // The sample type and its censoring bounds, from the first law and size.
    int type = SampleType::Exact;
    std::vector<double> bounds;
    int boundCount = 0;
    if (IntOf(set, ParamKey::CensoringType, type)) {
        const std::vector<double>* degrees = Typed(set, ParamKey::CensoringDegrees, &Parameter::GetVectorDouble);
        boundCount = CensoringBounds(type, degrees != nullptr ? *degrees : std::vector<double>(), *(*laws)[0],
                                     (*volumes)[0], bounds);
    } else {
        type = SampleType::Exact;
    }
    const bool countsCensored =
        type == SampleType::Cens_II_left || type == SampleType::Cens_II_right || type == SampleType::Cens_II_two;

    // Every law's own bounds: censored counts of the first size clamped to
    // the size of that law's samples, so that no law is asked for more
    // censored values than it draws.
    std::vector<std::vector<double>> lawBounds(lawCount, bounds);
    if (countsCensored) {
        for (std::size_t i = 0; i < lawCount; ++i) {
            const double size = (*volumes)[i];
            std::vector<double>& b = lawBounds[i];
            b[0] = std::min(b[0], size);
            if (type == SampleType::Cens_II_two) b[1] = std::min(b[1], size - b[0]);
        }
    }

    // Law i's sample: made for the first replicate, simulated again into
    // the same storage for the others (into reuse, when given), with the
    // same draws and values as a new one.
    auto draw = [&](std::size_t i, LogConfig* log, Sample* reuse) -> Sample* {
        Distribution& law = *(*laws)[i];
        const int size = (*volumes)[i];
        const SampleHeader header("Test Sample", type, size, size, law.GetLowerBound(), law.GetUpperBound(), 0, 0);
        double* b = boundCount > 0 ? lawBounds[i].data() : nullptr;
        Sample* sample = reuse;
        if (sample != nullptr) {
            if (!sample->SimulateAgain(header, &law, true, b, boundCount, true, nullptr, log)) return nullptr;
        } else {
            auto made = std::make_unique<Sample>("Test.dat", header, &law, true, b, boundCount, true, nullptr, log);
            if (!made->IsLoaded()) return nullptr;
            sample = made.release();
        }
        if (transforms != nullptr && i < transforms->size() && (*transforms)[i] != nullptr)
            (*transforms)[i]->Apply(sample);
        return sample;
    };

    OwnedSamples drawn(new std::vector<Sample*>(lawCount, nullptr));
    for (std::size_t i = 0; i < lawCount; ++i) {
        RNG& rng = (*laws)[i]->GetRNG();
        rng.SetSeed(static_cast<std::uint32_t>(seed) + 7u * static_cast<std::uint32_t>(i));
        rng.Skip(static_cast<std::uint64_t>((*volumes)[i]) * static_cast<std::uint64_t>(from));
        (*drawn)[i] = draw(i, logConfig_, nullptr);
        if ((*drawn)[i] == nullptr) return -1;
    }
    // The set owns the simulated samples from here on; each is simulated
    // again in place for the next replicate.
    std::vector<Sample*>* simulated = drawn.get();
    set.Set(new ParameterSamplesList(ParamKey::SamplesList, drawn.release()));

    for (int k = 0; k < m && running_.Get() != 0; ++k) {
        for (std::size_t j = 0; j < criteria->size(); ++j) {
            const double s = (*criteria)[j]->Statistic(&set);
            Sample& target = *(*statistics)[j];
            target.xa(k, s);
            target.xb(k, s);
        }
        if (k + 1 < m && running_.Get() != 0) {
            for (std::size_t i = 0; i < lawCount; ++i) {
                Sample* next = draw(i, nullptr, (*simulated)[i]);
                if (next == nullptr) {
                    set.Remove(ParamKey::SamplesList);
                    return -1;
                }
                (*simulated)[i] = next;
            }
        }
        if ((k & 8) != 0) progress_.store(k / (m * 0.01), std::memory_order_relaxed);
    }
    progress_.store(100.0, std::memory_order_relaxed);
    set.Remove(ParamKey::SamplesList);

    holdsJob_.Set(0);
    if (inner_ != nullptr && running_.Get() != 0) {
        set.Set(new ParameterSamplesList(ParamKey::samples, statistics.release()));
        inner_->ReturnJob(&set);
        int r = inner_->GetNewJob(&set);
        while (r == kJobWait && running_.Get() != 0) {
            int seconds = 0;
            if (IntOf(set, ParamKey::NeedWaitTimeForNewJob, seconds)) {
                for (long long waited = 0; waited < seconds * 1000LL && running_.Get() != 0; waited += 100)
                    TaskSleep(100);
            }
            if (running_.Get() == 0) break;
            r = inner_->GetNewJob(&set);
        }
        if (r == kJobGiven) holdsJob_.Set(1);
    }
    // A job not taken back by its source (or never returned) is discarded.
    set.Remove(ParamKey::samples);
    return 0;
}
