#include "models/statistics/SemStatisticCriterion.h"

#include "core/Exceptions.h"
#include "core/Parser.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "params/Parameter.h"

#include <exception>

SemStatisticCriterion::SemStatisticCriterion(const char* caption)
    : ModelCriterion(caption, kCategoryEquationModels) {}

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

double SemStatisticCriterion::Statistic(ParametersSet* request) {
    if (request == nullptr) {
        return kNoStatistic;
    }
    try {
        int n = 0;
        const std::vector<Sample*>* samples = NoiseSamples(*request);
        Settings settings;
        if (!SmallestVolume(*request, n) || samples == nullptr || !ReadSettings(*request, settings)) {
            return kNoStatistic;
        }
        SEM* model = nullptr;
        {
            syscore::AutoLock lock(ModelStatisticsLock());
            model = copy_.Refresh(SEM_Manager::Instance()->CurrentModel());
        }
        if (model == nullptr || static_cast<int>(samples->size()) < model->EndogenousCount() ||
            !SettingsError(*model, n, settings).empty()) {
            return kNoStatistic;
        }
        SimulateReplicate(*model, n, *samples, *request);
        KeepCoefficients keep(*model);
        model->SaveTrueCoefficients();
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
    if (hasSize && static_cast<int>(request.Get("sampleVolumeList")->GetVectorInt()->size()) < model->EndogenousCount()) {
        return "Законов ошибок меньше, чем уравнений модели";
    }
    return SettingsError(*model, hasSize ? n : -1, settings);
}
