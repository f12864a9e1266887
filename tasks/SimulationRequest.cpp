/*
 * Checks a simulation request and words the first broken rule as a Russian clause. Laws come
 * first, then criteria, then sample sizes, and the check stops at the first fault. Values are read
 * through Typed, so a missing key and a value of another kind both arrive as null and get the same
 * message as an empty list.
 */
#include "tasks/SimulationRequest.h"

#include <vector>

#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "tasks/SetReaders.h"

using setread::Typed;

std::string SimulationRequestFault(const ParametersSet& request) {
    const DistributionsList* laws = Typed(request, ParamKey::DistributionsList, &Parameter::GetDistributions);
    if (laws == nullptr || laws->empty()) return "не задан ни один закон";
    for (const Distribution* law : *laws) {
        if (law == nullptr) return "в списке законов пустое место";
        if (const std::string fault = InvalidParametersText(*law); !fault.empty())
            return "закон " + law->GetText() + ": " + fault;
    }
    const CriteriaVector* criteria = Typed(request, ParamKey::CriteriaList, &Parameter::GetCriteria);
    if (criteria == nullptr || criteria->empty()) return "не задан ни один критерий";
    for (const CriterionBase* c : *criteria)
        if (c == nullptr) return "в списке критериев пустое место";
    const std::vector<int>* sizes = Typed(request, ParamKey::sampleVolumeList, &Parameter::GetVectorInt);
    const std::size_t count = sizes != nullptr ? sizes->size() : 0;
    if (count < laws->size())
        return "объемов выборок " + ToString(count) + ", а законов " + ToString(laws->size());
    // Sizes beyond the number of laws are allowed but still checked: with 2 laws and 3 sizes, the
    // third must lie in the range too.
    for (std::size_t i = 0; i < count; ++i) {
        const int n = (*sizes)[i];
        if (n < 1 || n > kMaxSimulatedSampleSize)
            return "объем выборки " + ToString(i + 1) + " равен " + ToString(n) + ", а допустимы 1.." +
                   ToString(kMaxSimulatedSampleSize);
    }
    return std::string();
}
