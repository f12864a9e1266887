/*
 * Fills the display record and declared inputs of a criterion and, at each call, turns its request
 * into samples, sorted values or a verdict on the laws. ReadFirstTwo takes the list from
 * RequestSamples, then ReadPair checks both samples and has ReadOrderedValues copy them. The work
 * arrays belong to the calling thread.
 */
#include "criteria/homogeneity/HomogeneityShape.h"

#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

void SetHomogeneityInfo(CriterionInfo& info, const char* name, const char* fullName, const char* note,
                        int category, int nonparametric) {
    info.name = name;
    info.filename = fullName;
    info.note = note;
    info.group = category;
    info.nonparametric = nonparametric;
}

void SetNormalisedInfo(CriterionInfo& info, const std::string& tableMemberName, int category) {
    info.name = tableMemberName + kNormNameSuffix;
    info.filename = info.name;
    info.note = tableMemberName + kNormNoteSuffix;
    info.group = category;
    info.nonparametric = 1;
}

void DeclareSamples(ParametersSet& declared, int count) {
    declared.Set(NewParameterInt(ParamKey::SamplesList, count));
}

void DeclareLaws(ParametersSet& declared, int count) {
    declared.Set(NewParameterInt(ParamKey::DistributionsList, count));
}

const std::vector<Sample*>& RequestSamples(const ParametersSet& request) {
    // Static because the function returns a reference, which would dangle if the empty list were a
    // local.
    static const std::vector<Sample*> none;
    Parameter* samples = request.Get(ParamKey::SamplesList);
    const std::vector<Sample*>* list = samples != nullptr ? samples->GetSamples() : nullptr;
    return list != nullptr ? *list : none;
}

bool HomogeneityLawsNormal(const ParametersSet& request) {
    Parameter* laws = request.Get(ParamKey::DistributionsList);
    const DistributionsList* list = laws != nullptr ? laws->GetDistributions() : nullptr;
    // Comes before the list test because a missing key also leaves list null, yet must give the
    // opposite answer.
    if (laws == nullptr) return false;
    if (list == nullptr) return true;
    for (const Distribution* law : *list)
        if (law == nullptr || law->GetName(0) != "Нормальное") return false;
    return true;
}

bool FirstSampleLarger(const ParametersSet& request) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    // Equal sizes give false: 6 and 5 records are true, 5 and 5 are not.
    return samples.size() >= 2 && samples[0] != nullptr && samples[1] != nullptr &&
           samples[0]->Count() > samples[1]->Count();
}

void ReadOrderedValues(const Sample& sample, std::vector<double>& out) {
    // A negative count becomes 0, since the cast to size_t would make it huge.
    const int n = sample.Count() > 0 ? sample.Count() : 0;
    out.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = sample.OrderedXa(i);
}

PairValues& ThreadPairValues() {
    // Every call in a thread returns this same object, so a second fill overwrites the first.
    thread_local PairValues values;
    return values;
}

bool ReadPair(const Sample* a, const Sample* b, PairValues& out) {
    // Both samples are checked before either is read, so a false return leaves out untouched.
    if (a == nullptr || b == nullptr || a->Count() <= 0 || b->Count() <= 0) return false;
    ReadOrderedValues(*a, out.x);
    ReadOrderedValues(*b, out.y);
    return true;
}

bool ReadFirstTwo(const ParametersSet& request, PairValues& out) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    return samples.size() >= 2 && ReadPair(samples[0], samples[1], out);
}
