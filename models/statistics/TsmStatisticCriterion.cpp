#include "models/statistics/TsmStatisticCriterion.h"

#include "core/Exceptions.h"
#include "core/Parser.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/TSM_Manager.h"

#include <exception>

TsmStatisticCriterion::TsmStatisticCriterion(const char* caption) : ModelCriterion(caption, kCategoryTimeSeries) {}

bool TsmStatisticCriterion::ReadSettings(const ParametersSet&, Settings&) const { return true; }

std::string TsmStatisticCriterion::SettingsError(const SEM&, int n, const Settings&) const {
    if (n >= 0 && n < MinimumLength()) {
        return "Длина ряда меньше " + ToString(MinimumLength());
    }
    return std::string();
}

std::vector<double> TsmStatisticCriterion::Series(const SEM& model) {
    const TMatrix y = model.DependentColumn(1);
    std::vector<double> series(static_cast<std::size_t>(y.Rows()));
    for (int t = 0; t < y.Rows(); ++t) {
        series[static_cast<std::size_t>(t)] = y.At(t, 0);
    }
    return series;
}

double TsmStatisticCriterion::Statistic(ParametersSet* request) {
    if (request == nullptr) {
        return kNoStatistic;
    }
    try {
        int n = 0;
        Settings settings;
        const std::vector<Sample*>* samples = NoiseSamples(*request);
        if (!SmallestVolume(*request, n) || samples == nullptr || !ReadSettings(*request, settings)) {
            return kNoStatistic;
        }
        SEM* model = nullptr;
        {
            syscore::AutoLock lock(ModelStatisticsLock());
            model = copy_.Refresh(TSM_Manager::Instance()->CurrentModel());
        }
        if (model == nullptr || static_cast<int>(samples->size()) < model->EndogenousCount() || n < 1 ||
            !SettingsError(*model, n, settings).empty()) {
            return kNoStatistic;
        }
        SimulateReplicate(*model, n, *samples, *request);
        KeepCoefficients keep(*model);
        return Compute(*model, n, settings);
    } catch (const ModelError&) {
    } catch (const TError&) {
    } catch (const IllegalOperationException&) {
    } catch (const std::exception&) {
    }
    return kNoStatistic;
}

std::string TsmStatisticCriterion::SettingsProblem(const ParametersSet& request) const {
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
    const SEM* model = TSM_Manager::Instance()->CurrentModel();
    if (model == nullptr) {
        return "Нет текущей модели временного ряда";
    }
    return SettingsError(*model, hasSize ? n : -1, settings);
}
