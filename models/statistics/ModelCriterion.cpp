#include "models/statistics/ModelCriterion.h"

#include "core/Exceptions.h"
#include "core/Random15.h"
#include "core/TextUtils.h"
#include "models/SEM.h"
#include "params/Parameter.h"
#include "samples/Sample.h"

#include <algorithm>
#include <bit>
#include <span>

ModelCriterion::ModelCriterion(const char* caption, int category) {
    info.name = caption;
    info.filename = caption;
    info.note = caption;
    info.group = category;
}

int ModelCriterion::CriticalRegionKind() const { throw IllegalOperationException(); }

bool ModelCriterion::SmallestVolume(const ParametersSet& request, int& n) {
    Parameter* p = request.Get("sampleVolumeList");
    if (p == nullptr) {
        return false;
    }
    const std::vector<int>* sizes = p->GetVectorInt();
    if (sizes == nullptr || sizes->empty()) {
        return false;
    }
    n = *std::min_element(sizes->begin(), sizes->end());
    return true;
}

const std::vector<Sample*>* ModelCriterion::NoiseSamples(const ParametersSet& request) {
    Parameter* p = request.Get("SamplesList");
    return p != nullptr ? p->GetSamples() : nullptr;
}

void ModelCriterion::SimulateReplicate(SEM& model, int n, const std::vector<Sample*>& samples,
                                       const ParametersSet& request) {
    const int equations = model.EndogenousCount();
    Random15 exogenous(ReplicateSeed(ParametersSet::GetInt(request, "RNGSeed", 0), samples, equations, n));
    model.SimulateExogenous(n, &exogenous, SEM::Progress::Silent);
    const std::span<const Sample* const> noise(samples.data(), std::min(samples.size(), static_cast<std::size_t>(equations)));
    model.SimulateEndogenousFromSamples(noise, SEM::Progress::Silent);
}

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
    const int count = static_cast<int>(model.ParameterNames().size());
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

std::int32_t ReplicateSeed(int rngSeed, const std::vector<Sample*>& samples, int sampleCount, int n) {
    std::uint64_t h = 14695981039346656037ULL;
    auto mix = [&h](std::uint64_t word) {
        for (int b = 0; b < 8; ++b) {
            h ^= (word >> (8 * b)) & 0xFFU;
            h *= 1099511628211ULL;
        }
    };
    mix(static_cast<std::uint32_t>(rngSeed));
    const int count = std::min(sampleCount, static_cast<int>(samples.size()));
    for (int s = 0; s < count; ++s) {
        const Sample* sample = samples[static_cast<std::size_t>(s)];
        const int values = sample != nullptr ? std::min(n, static_cast<int>(sample->Count())) : 0;
        for (int t = 0; t < values; ++t) {
            mix(std::bit_cast<std::uint64_t>(sample->xa(t)));
        }
    }
    const auto folded = static_cast<std::uint32_t>(h ^ (h >> 32)) | 1U;
    return static_cast<std::int32_t>(folded);
}

std::string ModelCriterionSettingsProblem(const CriterionBase& criterion, const ParametersSet& request) {
    const auto* model = dynamic_cast<const ModelCriterion*>(&criterion);
    return model != nullptr ? model->SettingsProblem(request) : std::string();
}
