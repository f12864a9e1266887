// The one place where the framework reads the statistic options.

#include "criteria/framework/CriterionBase.h"
#include "core/Exceptions.h"
#include "params/ParameterKeys.h"
#if __has_include("params/StatOpt.h")
#include "params/StatOpt.h"
#define VARKO_HAS_STATOPT 1
#endif

int EstimatePointType(const ParametersSet* request, int otherwise) {
    if (request == nullptr) return otherwise;
    Parameter* parameter = request->Get(ParamKey::StatisticOptions);
    if (parameter == nullptr) return otherwise;
#ifdef VARKO_HAS_STATOPT
    try {
        const StatOpt* options = parameter->GetStatisticOptions();
        return options != nullptr ? options->est_subj : otherwise;
    } catch (const IllegalOperationException&) {
        // A parameter of another kind under the key carries no point type.
        return otherwise;
    }
#else
    return otherwise;
#endif
}
