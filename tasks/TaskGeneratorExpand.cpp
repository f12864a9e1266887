// The expansion of a simulation request into named statistic samples and a
// job table, and the files the statistic samples are saved to.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "tasks/SimulationRequest.h"
#include "tasks/TaskGenerator.h"

namespace {

constexpr int kDefaultJobSize = 200;
// From this many laws on, the names only say "very long".
constexpr int kLawsNamedAtMost = 9;
constexpr int kGoodnessOfFitCategory = 4;

// ---- reading the request; a missing key or a value of another kind is
// refused (the typed getters throw IllegalOperationException) ----

Parameter* Required(const ParametersSet& request, const char* key) {
    Parameter* p = request.Get(key);
    if (p == nullptr) throw IllegalOperationException();
    return p;
}

int RequiredInt(const ParametersSet& request, const char* key) { return Required(request, key)->GetInt(); }

// ---- the pieces of the names ----

std::string Dec(int value) { return ToString(value); }

std::string Fixed(int value) { return ToFixedWidthString(static_cast<double>(value)); }

std::string GroupingWord(int type) {
    static const char* const words[] = {"NONGROUP", "AOG", "EPG", "EFG", "EG0", "EG1", "OWN", "MIN"};
    return type >= 0 && type < 8 ? words[type] : "NONGROUP";
}

std::string MethodSuffix(int method) {
    switch (method) {
        case 0: return " OMP";
        case 6: return " QUANTIL";
        case 11: return " MD";
        default: return "";
    }
}

std::string HypothesisPrefix(int index) {
    switch (index) {
        case 0: return "G(SlH0) ";
        case 1: return "G(SlH1) ";
        default: return "";
    }
}

// The tokens of the parameters to be estimated, by their kind.
std::string EstimatedParameters(const Distribution& law) {
    std::string tokens;
    for (int j = 0; j < law.GetParameterCount(); ++j) {
        if (law.GetEstimated(j) == 0) continue;
        switch (law.GetParameterKind(j)) {
            case 1: tokens += "SH "; break;
            case 2: tokens += "SC "; break;
            case 4: tokens += "L "; break;
            case 8: tokens += "R "; break;
            case 16: tokens += "M "; break;
            case 32: tokens += "F" + Fixed(j) + " "; break;
            case 64: tokens += "SHL "; break;
            case 128: tokens += "SHR "; break;
            case 256: tokens += "SCR "; break;
            default: break;
        }
    }
    return tokens;
}

// " N=..." and everything after the criterion's own name: the simulated
// situation, the same for every criterion of the request.
std::string Tail(const ParametersSet& request, const DistributionsList& laws, const std::vector<int>& volumes, int n,
                 int seed, bool goodnessOfFit) {
    std::string group;
    if (request.Has(ParamKey::GroupingSettings)) {
        const GroupingSettings* grouping = request.Get(ParamKey::GroupingSettings)->GetGroupingSettings();
        if (grouping == nullptr) throw IllegalOperationException();
        group = GroupingWord(grouping->Type());
        if (grouping->Type() != 0) group += " k=" + Dec(grouping->Intervals());
    }

    const int count = static_cast<int>(laws.size());
    std::string list;
    if (count > kLawsNamedAtMost) {
        list = "very long";
    } else {
        for (int i = 0; i < count; ++i) {
            const Distribution& law = *laws[i];
            const std::string name = count >= 3 ? law.GetName(1) : law.GetDescription(1);
            if (goodnessOfFit) list += "H" + Dec(i) + " ";
            list += name + " " + EstimatedParameters(law) + " n=" + Dec(volumes[i]) + " ";
        }
    }

    std::string lawsPart = list;
    if (goodnessOfFit) {
        int method = 0;
        if (request.Has(ParamKey::StatisticOptions)) {
            const StatOpt* options = request.Get(ParamKey::StatisticOptions)->GetStatisticOptions();
            if (options == nullptr) throw IllegalOperationException();
            method = options->est_meth;
        }
        lawsPart = HypothesisPrefix(ParametersSet::GetInt(request, ParamKey::SampleToTestIndex, 0)) + list +
                   MethodSuffix(method);
    }
    return " N=" + Dec(n) + " " + lawsPart + " " + group + " ГСЧ=" + Dec(seed);
}

// Every file stays in the current directory.
std::string WithoutSeparators(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\\', '_');
    return name;
}

// The file names of the criteria's statistic samples, one each: criteria
// that share a full name add their registry name, and the same criterion
// twice its position, so that no file is written over another.
std::vector<std::string> FileNames(const CriteriaVector& criteria, const std::string& tail) {
    std::vector<std::string> stems;
    for (const CriterionBase* c : criteria) stems.push_back(WithoutSeparators(c->info.filename));
    std::vector<std::string> names;
    std::set<std::string> used;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        std::string stem = stems[i];
        if (std::count(stems.begin(), stems.end(), stems[i]) > 1) stem += " " + WithoutSeparators(criteria[i]->GetName());
        std::string name = stem + WithoutSeparators(tail) + ".dat";
        while (used.count(name) != 0) {
            stem += " " + ToString(i);
            name = stem + WithoutSeparators(tail) + ".dat";
        }
        used.insert(name);
        names.push_back(name);
    }
    return names;
}

}  // namespace

int TaskGenerator::Expand(ParametersSet* request) {
    if (request == nullptr) return 0;
    {
        syscore::AutoLock lock(lock_);
        if (running_.Get() != 0 || !state_.empty() || !samples_.Get()->empty()) {
            LogLine("Генератор заданий: запрос уже развёрнут; отказано");
            return 0;
        }
    }
    try {
        return ExpandRequest(*request);
    } catch (const IllegalOperationException&) {
        LogLine("Генератор заданий: в запросе моделирования нет нужного ключа или значение нельзя использовать");
    } catch (const std::bad_alloc&) {
        LogLine("Генератор заданий: нет памяти для выборок статистик");
    }
    return 0;
}

int TaskGenerator::ExpandRequest(const ParametersSet& request) {
    SetParameters(request.Clone());
    const ParametersSet& own = *parameters_;
    // Criteria, laws and sizes by the rule every peer applies too: a run
    // that breaks it is refused, never run with values bent to fit.
    if (const std::string fault = SimulationRequestFault(own); !fault.empty()) {
        LogLine(" Моделирование отвергнуто: " + fault);
        return 0;
    }

    const CriteriaVector* criteria = Required(own, ParamKey::CriteriaList)->GetCriteria();
    const DistributionsList* laws = Required(own, ParamKey::DistributionsList)->GetDistributions();
    const int n = RequiredInt(own, ParamKey::SampleNumber);
    const std::vector<int>* volumes = Required(own, ParamKey::sampleVolumeList)->GetVectorInt();
    const int seed = RequiredInt(own, ParamKey::RNGSeed);
    const int threads = RequiredInt(own, ParamKey::NumberOfThreads);
    const int jobSize = ParametersSet::GetInt(own, ParamKey::ElementsPerThread, kDefaultJobSize);
    const bool freeSamples = RequiredInt(own, ParamKey::FreeSamplesOnDestroy) != 0;
    std::size_t hosts = 0;
    if (own.Has(ParamKey::NetIpList)) {
        const std::vector<std::string>* list = own.Get(ParamKey::NetIpList)->GetVectorString();
        hosts = list != nullptr ? list->size() : 0;
    }
    // The generator's own counts: the samples to simulate and the job size.
    if (n < 0 || jobSize < 1) throw IllegalOperationException();

    // Every configuration with a worker gives at least 1; a job must be
    // able to age back to free in any other.
    const long long penalty = 11LL * threads + 6LL * static_cast<long long>(hosts);
    const bool goodnessOfFit = (*criteria)[0]->info.group == kGoodnessOfFitCategory;
    const std::string tail = Tail(own, *laws, *volumes, n, seed, goodnessOfFit);
    const std::vector<std::string> fileNames = FileNames(*criteria, tail);

    std::vector<Sample*>& statistics = *samples_.Get();
    for (std::size_t c = 0; c < criteria->size(); ++c) {
        const SampleHeader header((*criteria)[c]->info.name + tail, 0, n, n, -1e100, 1e100, 0, 0);
        auto sample = std::make_unique<Sample>(fileNames[c], header, nullptr, true, nullptr, 0, false, nullptr,
                                               logConfig_);
        if (!sample->IsLoaded()) {
            LogLine("Генератор заданий: выборку статистик \"" + fileNames[c] + "\" нельзя создать");
            return 0;
        }
        statistics.push_back(sample.release());
    }

    syscore::AutoLock lock(lock_);
    penalty_ = static_cast<int>(std::clamp(penalty, 1LL, static_cast<long long>(INT_MAX)));
    jobSize_ = jobSize;
    freeSamplesOnDestroy_ = freeSamples;
    SplitJobs(n, jobSize);
    failedCounts_.assign(statistics.size(), 0);
    markers_.assign(state_.size(), JobMarkers());
    expanded_ = true;
    running_.Set(1);
    return 1;
}

void TaskGenerator::SplitJobs(int n, int e) {
    const std::int64_t N = n, E = e;
    // Up to four tail jobs share the remainder with the samples of as many
    // full jobs.
    const std::int64_t tail = N % E == 0 ? 0 : std::min<std::int64_t>((E + N - 1) / E, 4);
    const std::int64_t full = std::max<std::int64_t>(N / E - tail, 0);
    std::int64_t s = 0;
    auto append = [&](std::int64_t size) {
        first_.push_back(static_cast<int>(s));
        size_.push_back(static_cast<int>(size));
        state_.push_back(0);
        s += size;
    };
    for (std::int64_t j = 0; j < full; ++j) append(E);
    if (tail > 0) {
        const std::int64_t left = N - full * E;
        const std::int64_t each = (left + tail - 1) / tail;
        while (s < N) append(std::min(each, N - s));
    }
}

int TaskGenerator::SaveResults() {
    const std::vector<Sample*>& statistics = *samples_.Get();
    if (statistics.empty()) return 1;
    for (Sample* sample : statistics)
        if (sample != nullptr) sample->Save(0, 0);
    return 0;
}
