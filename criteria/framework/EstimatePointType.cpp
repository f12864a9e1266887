// The one place where the framework reads the statistic options.

#include "core/Exceptions.h"
#include "criteria/framework/CriterionBase.h"
#include "params/ParameterKeys.h"
#include "params/StatOpt.h"

int EstimatePointType(const ParametersSet* request, int otherwise) {
    if (request == nullptr) return otherwise;
    Parameter* parameter = request->Get(ParamKey::StatisticOptions);
    if (parameter == nullptr) return otherwise;
    try {
        const StatOpt* options = parameter->GetStatisticOptions();
        return options != nullptr ? options->est_subj : otherwise;
    } catch (const IllegalOperationException&) {
        // A parameter of another kind under the key carries no point type.
        return otherwise;
    }
}
