/*
 * Runs one replicate of a model-based criterion: it checks the request, takes a private copy of
 * the current model, simulates data from the supplied noise and lets the derived class compute its
 * statistic through callbacks. The copy is reused between replicates until the source model
 * changes, so coefficients altered by a computation are put back afterwards. Settings checks take
 * a separate path that reads the current model directly under the lock. Failures in a replicate
 * become kNoStatistic, while failed settings checks come back as text.
 */
#include "models/statistics/ModelCriterion.h"

#include "core/Exceptions.h"
#include "core/Parser.h"
#include "core/Random15.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "params/Parameter.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <span>

ModelCriterion::ModelCriterion(const char* caption, int category) {
    info.name = caption;
    info.filename = caption;
    info.note = caption;
    info.group = category;
}

int ModelCriterion::CriticalRegionKind() const { throw IllegalOperationException(); }

double ModelCriterion::ReplicateStatistic(ParametersSet* request, FunctionRef<bool(const ParametersSet&)> read,
                                          FunctionRef<bool(const SEM&, int)> accepts,
                                          FunctionRef<double(SEM&, int)> compute) {
    if (request == nullptr) {
        return kNoStatistic;
    }
    try {
        int n = 0;
        const std::vector<Sample*>* samples = NoiseSamples(*request);
        if (!SmallestVolume(*request, n) || samples == nullptr || !read(*request)) {
            return kNoStatistic;
        }
        SEM* model = nullptr;
        {
            // The lock covers only the refresh of the copy. Simulation and computation work on the
            // copy, so they need not hold up other users of the current model.
            syscore::AutoLock lock(ModelStatisticsLock());
            model = copy_.Refresh(CurrentModel());
        }
        if (model == nullptr || static_cast<int>(samples->size()) < model->EndogenousCount() || !accepts(*model, n)) {
            return kNoStatistic;
        }
        SimulateReplicate(*model, n, *samples, *request);
        // Estimation inside compute may overwrite the coefficients of the reused copy. The guard
        // restores them on a normal return and during unwinding, before a handler below runs;
        // without it the next replicate would be simulated from estimates.
        KeepCoefficients keep(*model);
        return compute(*model, n);
    } catch (const ModelError&) {
    } catch (const TError&) {
    } catch (const IllegalOperationException&) {
    } catch (const std::exception&) {
    }
    return kNoStatistic;
}

std::string ModelCriterion::CheckedSettings(const ParametersSet& request, FunctionRef<bool(const ParametersSet&)> read,
                                            const char* noModel,
                                            FunctionRef<std::string(const SEM&, int, int)> check) const {
    try {
        if (!read(request)) {
            return "Не заданы параметры критерия";
        }
    } catch (const IllegalOperationException&) {
        return "Параметр критерия другого типа";
    }
    int n = 0;
    int sizes = 0;
    if (SmallestVolume(request, n)) {
        sizes = static_cast<int>(request.Get(ParamKey::sampleVolumeList)->GetVectorInt()->size());
    } else {
        // Marks the volume as unknown for the check callback, which can still examine settings
        // that do not depend on n.
        n = -1;
    }
    // Held until the return, since check reads the shared model itself rather than a copy.
    syscore::AutoLock lock(ModelStatisticsLock());
    const SEM* model = CurrentModel();
    if (model == nullptr) {
        return noModel;
    }
    return check(*model, n, sizes);
}

bool ModelCriterion::SmallestVolume(const ParametersSet& request, int& n) {
    Parameter* p = request.Get(ParamKey::sampleVolumeList);
    if (p == nullptr) {
        return false;
    }
    const std::vector<int>* sizes = p->GetVectorInt();
    if (sizes == nullptr || sizes->empty()) {
        return false;
    }
    // Sizes 50, 30 and 100 give 30.
    n = *std::min_element(sizes->begin(), sizes->end());
    return true;
}

const std::vector<Sample*>* ModelCriterion::NoiseSamples(const ParametersSet& request) {
    Parameter* p = request.Get(ParamKey::SamplesList);
    return p != nullptr ? p->GetSamples() : nullptr;
}

void ModelCriterion::SimulateReplicate(SEM& model, int n, const std::vector<Sample*>& samples,
                                       const ParametersSet& request) {
    const int equations = model.EndogenousCount();
    // The seed hashes every noise value; a model without range variables
    // draws nothing from the generator and needs none.
    Random15 exogenous(model.DrawsExogenousValues()
                           ? ReplicateSeed(ParametersSet::GetInt(request, ParamKey::RNGSeed, 0), samples, equations, n)
                           : 1);
    // The exogenous values have to exist before the endogenous ones are solved from them and the
    // noise.
    model.SimulateExogenous(n, &exogenous, SEM::Progress::Silent);
    // One noise sample serves one equation; with 5 samples and 3 equations the last two are
    // ignored.
    const std::span<const Sample* const> noise(samples.data(), std::min(samples.size(), static_cast<std::size_t>(equations)));
    model.SimulateEndogenousFromSamples(noise, SEM::Progress::Silent);
}

// A missing key returns false and leaves value as it was.
bool ModelCriterion::ReadInt(const ParametersSet& request, const char* key, int& value) {
    Parameter* p = request.Get(key);
    if (p == nullptr) {
        return false;
    }
    value = p->GetInt();
    return true;
}

bool ModelCriterion::ReadDouble(const ParametersSet& request, const char* key, double& value) {
    Parameter* p = request.Get(key);
    if (p == nullptr) {
        return false;
    }
    value = p->GetDouble();
    return true;
}

bool ModelCriterion::ReadText(const ParametersSet& request, const char* key, std::string& value) {
    Parameter* p = request.Get(key);
    if (p == nullptr) {
        return false;
    }
    value = p->GetString();
    return true;
}

std::string ModelCriterion::ParameterOutOfRange(const SEM& model, int parameter) {
    const int count = model.ParameterCount();
    // Tested first, because the range message would otherwise read 1..0.
    if (count == 0) {
        return "У модели нет структурных параметров";
    }
    if (parameter < 1 || parameter > count) {
        return "Номер параметра num_param вне 1.." + ToString(count);
    }
    return std::string();
}

ModelCopy::ModelCopy() = default;

ModelCopy::~ModelCopy() = default;

// Recopies when either the address or the revision differs: the address catches a switch to
// another model, the revision an edit of the same one. The returned pointer is owned by this
// object and becomes invalid at the next recopy.
SEM* ModelCopy::Refresh(const SEM* current) {
    if (current == nullptr) {
        return nullptr;
    }
    if (!copy_ || source_ != current || revision_ != current->Revision()) {
        copy_ = current->Copy();
        source_ = current;
        revision_ = current->Revision();
    }
    return copy_.get();
}

KeepCoefficients::KeepCoefficients(SEM& model) : model_(model), values_(model.ParameterValues()) {}

KeepCoefficients::~KeepCoefficients() { model_.SetParameters(values_); }

// Hashes the user seed and the noise with 64-bit FNV-1a, so equal input repeats the same exogenous
// draws and different noise normally changes them. Null samples add nothing, and at most n values
// of each sample are used.
std::int32_t ReplicateSeed(int rngSeed, const std::vector<Sample*>& samples, int sampleCount, int n) {
    std::uint64_t h = 14695981039346656037ULL;
    auto mix = [&h](std::uint64_t word) {
        for (int b = 0; b < 8; ++b) {
            h ^= (word >> (8 * b)) & 0xFFU;
            h *= 1099511628211ULL;
        }
    };
    // Going through an unsigned 32-bit type avoids sign extension: -1 enters as
    // 0x00000000FFFFFFFF.
    mix(static_cast<std::uint32_t>(rngSeed));
    const int count = std::min(sampleCount, static_cast<int>(samples.size()));
    for (int s = 0; s < count; ++s) {
        const Sample* sample = samples[static_cast<std::size_t>(s)];
        const int values = sample != nullptr ? std::min(n, static_cast<int>(sample->Count())) : 0;
        for (int t = 0; t < values; ++t) {
            // The exact bit pattern is hashed, so 0.0 and -0.0 count as different values.
            mix(std::bit_cast<std::uint64_t>(sample->xa(t)));
        }
    }
    // Folds the high half into the low one and sets the lowest bit, so the seed is odd and never
    // zero. It can be negative after the conversion.
    const auto folded = static_cast<std::uint32_t>(h ^ (h >> 32)) | 1U;
    return static_cast<std::int32_t>(folded);
}

std::string ModelCriterionSettingsProblem(const CriterionBase& criterion, const ParametersSet& request) {
    const auto* model = dynamic_cast<const ModelCriterion*>(&criterion);
    // Criteria of other kinds fail the cast and yield an empty string, the same answer as for
    // valid settings.
    return model != nullptr ? model->SettingsProblem(request) : std::string();
}
