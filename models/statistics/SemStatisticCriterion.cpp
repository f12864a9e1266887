#include "models/statistics/SemStatisticCriterion.h"

#include "core/Exceptions.h"
#include "core/Parser.h"
#include "core/Random15.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "params/Parameter.h"
#include "samples/Sample.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <span>

namespace {

// The smallest size of "sampleVolumeList"; false when it is absent or empty.
bool SmallestVolume(const ParametersSet& request, int& n) {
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

// Puts the copy's true coefficients back however the computation ends.
class KeepCoefficients {
public:
    explicit KeepCoefficients(SEM& model) : model_(model), values_(model.ParameterValues()) {}
    KeepCoefficients(const KeepCoefficients&) = delete;
    KeepCoefficients& operator=(const KeepCoefficients&) = delete;
    ~KeepCoefficients() { model_.SetParameters(values_); }

private:
    SEM& model_;
    std::vector<double> values_;
};

}  // namespace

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

SemStatisticCriterion::SemStatisticCriterion(const char* caption)
    : ModelCriterion(caption, kCategoryEquationModels) {}

bool SemStatisticCriterion::ReadInt(const ParametersSet& request, const char* key, int& value) {
    Parameter* p = request.Get(key);
    if (p == nullptr) {
        return false;
    }
    value = p->GetInt();
    return true;
}

bool SemStatisticCriterion::ReadDouble(const ParametersSet& request, const char* key, double& value) {
    Parameter* p = request.Get(key);
    if (p == nullptr) {
        return false;
    }
    value = p->GetDouble();
    return true;
}

bool SemStatisticCriterion::ReadText(const ParametersSet& request, const char* key, std::string& value) {
    Parameter* p = request.Get(key);
    if (p == nullptr) {
        return false;
    }
    value = p->GetString();
    return true;
}

bool SemStatisticCriterion::ReadMethod(const ParametersSet& request, int& method) {
    std::string key;
    if (!ReadText(request, "method", key)) {
        return false;
    }
    method = SEM_Manager::MethodIndex(key);
    return true;
}

std::string SemStatisticCriterion::EquationOutOfRange(const SEM& model, int equation) {
    if (equation < 1 || equation > model.EndogenousCount()) {
        return "Номер уравнения num_eq вне 1.." + ToString(model.EndogenousCount());
    }
    return std::string();
}

std::string SemStatisticCriterion::ParameterOutOfRange(const SEM& model, int parameter) {
    const int count = static_cast<int>(model.ParameterNames().size());
    if (parameter < 1 || parameter > count) {
        return "Номер параметра num_param вне 1.." + ToString(count);
    }
    return std::string();
}

SEM* SemStatisticCriterion::FreshCopy() {
    syscore::AutoLock lock(ModelStatisticsLock());
    const SEM* current = SEM_Manager::Instance()->CurrentModel();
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

double SemStatisticCriterion::Statistic(ParametersSet* request) {
    if (request == nullptr) {
        return kNoStatistic;
    }
    try {
        int n = 0;
        if (!SmallestVolume(*request, n)) {
            return kNoStatistic;
        }
        Parameter* list = request->Get("SamplesList");
        const std::vector<Sample*>* samples = list != nullptr ? list->GetSamples() : nullptr;
        if (samples == nullptr) {
            return kNoStatistic;
        }
        Settings settings;
        if (!ReadSettings(*request, settings)) {
            return kNoStatistic;
        }
        SEM* model = FreshCopy();
        if (model == nullptr) {
            return kNoStatistic;
        }
        const int equations = model->EndogenousCount();
        if (static_cast<int>(samples->size()) < equations || !SettingsError(*model, n, settings).empty()) {
            return kNoStatistic;
        }
        Random15 exogenous(ReplicateSeed(ParametersSet::GetInt(*request, "RNGSeed", 0), *samples, equations, n));
        model->SimulateExogenous(n, &exogenous, SEM::Progress::Silent);
        const std::span<const Sample* const> noise(samples->data(), static_cast<std::size_t>(equations));
        model->SimulateEndogenousFromSamples(noise, SEM::Progress::Silent);
        KeepCoefficients keep(*model);
        return Compute(*model, n, settings);
    } catch (const ModelError&) {
    } catch (const TError&) {
    } catch (const IllegalOperationException&) {
    } catch (const std::exception&) {
    }
    return kNoStatistic;
}

std::string SemStatisticCriterion::SettingsProblem(const ParametersSet& request) const {
    Settings settings;
    try {
        if (!ReadSettings(request, settings)) {
            return "Не заданы параметры критерия";
        }
    } catch (const IllegalOperationException&) {
        return "Параметр критерия другого типа";
    }
    int n = 0;
    const bool hasSize = SmallestVolume(request, n);
    syscore::AutoLock lock(ModelStatisticsLock());
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (model == nullptr) {
        return "Нет текущей модели";
    }
    if (hasSize) {
        const std::vector<int>* sizes = request.Get("sampleVolumeList")->GetVectorInt();
        if (static_cast<int>(sizes->size()) < model->EndogenousCount()) {
            return "Законов ошибок меньше, чем уравнений модели";
        }
    }
    // Without sizes only the checks that need no n are made.
    return SettingsError(*model, hasSize ? n : -1, settings);
}
