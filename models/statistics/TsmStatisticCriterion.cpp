/*
 * Ties the time-series criteria to the general model criterion: a derived class supplies its keys,
 * shortest length and formula, and ModelCriterion's helpers run them in turn. Statistic and
 * SettingsProblem both go through ReadSettings and SettingsError, so a request is judged by the
 * same rules in either.
 */
#include "models/statistics/TsmStatisticCriterion.h"

#include "core/TextUtils.h"
#include "models/SEM.h"
#include "models/TSM_Manager.h"

TsmStatisticCriterion::TsmStatisticCriterion(const char* caption) : ModelCriterion(caption, kCategoryTimeSeries) {}

bool TsmStatisticCriterion::ReadSettings(const ParametersSet&, Settings&) const { return true; }

std::string TsmStatisticCriterion::SettingsError(const SEM&, int n, const Settings&) const {
    if (n >= 0 && n < MinimumLength()) {
        return "Длина ряда меньше " + ToString(MinimumLength());
    }
    return std::string();
}

// The variable is numbered from 1 but the matrix rows from 0, so series[0] holds y_1.
std::vector<double> TsmStatisticCriterion::Series(const SEM& model) {
    const TMatrix y = model.DependentColumn(1);
    std::vector<double> series(static_cast<std::size_t>(y.Rows()));
    for (int t = 0; t < y.Rows(); ++t) {
        series[static_cast<std::size_t>(t)] = y.At(t, 0);
    }
    return series;
}

const SEM* TsmStatisticCriterion::CurrentModel() const { return TSM_Manager::Instance()->CurrentModel(); }

double TsmStatisticCriterion::Statistic(ParametersSet* request) {
    // The callbacks share this object by reference: the first fills it and the other two read it,
    // so the keys have to be read before the check and the computation.
    Settings settings;
    return ReplicateStatistic(
        request, [&](const ParametersSet& keys) { return ReadSettings(keys, settings); },
        [&](const SEM& model, int n) { return n >= 1 && SettingsError(model, n, settings).empty(); },
        [&](SEM& copy, int n) { return Compute(copy, n, settings); });
}

std::string TsmStatisticCriterion::SettingsProblem(const ParametersSet& request) const {
    Settings settings;
    return CheckedSettings(request, [&](const ParametersSet& keys) { return ReadSettings(keys, settings); },
                           "Нет текущей модели временного ряда",
                           [&](const SEM& model, int n, int) { return SettingsError(model, n, settings); });
}
