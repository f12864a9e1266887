/*
 * Connects the equation-model criteria to the shared course of a replicate and of a settings
 * check. Both entry points pass callbacks to the base class, which decides when they run; a local
 * Settings object carries the values from the reading step to the later ones. Derived classes
 * supply the reading, the checking and the computation.
 */
#include "models/statistics/SemStatisticCriterion.h"

#include "core/TextUtils.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

SemStatisticCriterion::SemStatisticCriterion(const char* caption)
    : ModelCriterion(caption, kCategoryEquationModels) {}

void SemStatisticCriterion::DeclareEstimation() {
    declaredParameters.Set(NewParameterString(ParamKey::method, "M_2SLS"));
    declaredParameters.Set(NewParameterDouble(ParamKey::xi1, 0.0));
    declaredParameters.Set(NewParameterDouble(ParamKey::xi2, 0.0));
}

bool SemStatisticCriterion::ReadEstimation(const ParametersSet& request, Settings& settings) {
    std::string key;
    if (!ReadText(request, ParamKey::method, key)) {
        return false;
    }
    settings.method = SEM_Manager::MethodIndex(key);
    return ReadDouble(request, ParamKey::xi1, settings.xi1) && ReadDouble(request, ParamKey::xi2, settings.xi2);
}

std::string SemStatisticCriterion::EquationOutOfRange(const SEM& model, int equation) {
    if (equation < 1 || equation > model.EndogenousCount()) {
        return "Номер уравнения num_eq вне 1.." + ToString(model.EndogenousCount());
    }
    return std::string();
}

const SEM* SemStatisticCriterion::CurrentModel() const { return SEM_Manager::Instance()->CurrentModel(); }

// The callbacks share settings by reference, so reading must succeed before the check or the
// computation uses it. The same SettingsError that explains a problem to the user here only
// accepts or refuses the replicate.
double SemStatisticCriterion::Statistic(ParametersSet* request) {
    Settings settings;
    return ReplicateStatistic(
        request, [&](const ParametersSet& keys) { return ReadSettings(keys, settings); },
        [&](const SEM& model, int n) { return SettingsError(model, n, settings).empty(); },
        [&](SEM& copy, int n) {
            // Saved before Compute, since an estimation there overwrites the coefficients that the
            // statistic may need as true values.
            copy.SaveTrueCoefficients();
            return Compute(copy, n, settings);
        });
}

std::string SemStatisticCriterion::SettingsProblem(const ParametersSet& request) const {
    Settings settings;
    return CheckedSettings(
        request, [&](const ParametersSet& keys) { return ReadSettings(keys, settings); }, "Нет текущей модели",
        [&](const SEM& model, int n, int sizes) {
            // A size count of 0 means no list was given and passes. With three equations, two
            // sizes are refused.
            if (sizes > 0 && sizes < model.EndogenousCount()) {
                return std::string("Законов ошибок меньше, чем уравнений модели");
            }
            return SettingsError(model, n, settings);
        });
}
