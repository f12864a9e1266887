#include "criteria/framework/CompositeLimitingLaw.h"

#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/StatOpt.h"
#include "platform/WholeFile.h"

namespace {

// The folder setting and the parsed copy of the table. Lookups come from
// decisions on any thread; each holds the lock for one read, compare and
// walk of the tree, a matter of microseconds once the table is parsed.
struct TableCache {
    std::mutex mutex;
    std::string folder;
    std::string path;
    std::string bytes;
    std::unique_ptr<TiXmlDocument> document;  // null: the bytes did not parse
};

TableCache& Cache() {
    static TableCache cache;
    return cache;
}

// The parsed table for the current bytes of the file, or null. Called with
// the lock held.
const TiXmlDocument* Table(TableCache& cache) {
    const std::string path =
        (cache.folder.empty() ? GetExeFolder() : cache.folder) + kCompositeLimitingLawsFile;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        cache.path.clear();
        cache.bytes.clear();
        cache.document.reset();
        return nullptr;
    }
    if (path == cache.path && bytes == cache.bytes && !cache.path.empty()) return cache.document.get();
    auto document = std::make_unique<TiXmlDocument>();
    // Byte by byte: the table is code page 1251, and the reader's UTF-8 mode
    // runs past the end of a text whose lead bytes lie.
    document->Parse(bytes.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document->Error()) document.reset();
    cache.path = path;
    cache.bytes = std::move(bytes);
    cache.document = std::move(document);
    return cache.document.get();
}

// The flag sum of the estimated parameters and the value of the first shape
// parameter. "Form1" marks the second of two consecutive shape parameters.
int FlagSum(const Distribution& law, double& formValue) {
    formValue = 0;
    int w = 0, shift = 0, scale = 0, shape = 0, secondShape = 0;
    const int n = law.GetParameterCount();
    for (int i = 0; i < n; ++i) {
        if (law.GetParameterKind(i) == kShapeKind) {
            if (w == 0) {
                formValue = law.GetParameter(i);
                if (law.GetEstimated(i) != 0) w = 1;
            }
            if (i + 1 < n && law.GetParameterKind(i + 1) == kShapeKind && law.GetEstimated(i + 1) != 0) {
                w += 2;
                ++i;
            }
        }
        if (law.GetEstimated(i) == 0) continue;
        switch (law.GetParameterKind(i)) {
            case kShiftKind:
            case kLowerThresholdKind:
            case kUpperThresholdKind:
                shift = 1;
                break;
            case kScaleKind:
            case kBoundedScaleKind:
                scale = 2;
                break;
            case kShapeKind:
                shape = 4;
                if (w == 2) {
                    shape = 0;
                    secondShape = 8;
                } else if (w == 3) {
                    secondShape = 8;
                }
                break;
            default:
                break;
        }
    }
    return shift + scale + shape + secondShape;
}

const char* Text(const TiXmlElement* element) {
    const char* text = element->GetText();
    return text != nullptr ? text : "";
}

// The entry nearest to formValue among the entries of the key, the first one
// on a tie; null when one of them does not carry "Form" (the table is then
// not what it claims to be, and no entry is trusted).
const TiXmlElement* NearestForm(const TiXmlElement* first, const std::string& key, double formValue) {
    const TiXmlElement* best = first;
    double bestDistance = std::fabs(ToDouble(first->Attribute("Form")) - formValue);
    for (const TiXmlElement* entry = first->NextSiblingElement(key.c_str()); entry != nullptr;
         entry = entry->NextSiblingElement(key.c_str())) {
        const char* form = entry->Attribute("Form");
        if (form == nullptr) return nullptr;
        const double distance = std::fabs(ToDouble(form) - formValue);
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::string CompositeLawElementName(const Distribution& law) {
    // The full display name with blanks and brackets after the first
    // character made "_", as XML names allow.
    std::string name = law.GetName(0);
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] == ' ' || name[i] == '(' || name[i] == ')') name[i] = '_';
    return name;
}

bool BoundaryRuleApplies(const Distribution& law, int fixed, int estimationMethod) {
    return fixed != 0 && estimationMethod == 0 && law.GetDomainKind() != kRealLine;
}

bool ExemptedBoundaryParameter(const Distribution& law, int i) {
    const int kind = law.GetParameterKind(i);
    return kind == kLowerThresholdKind || kind == kUpperThresholdKind ||
           (kind == kBoundedScaleKind && law.GetDomainKind() == kInterval);
}

const char* CompositeLawKey(const Distribution& law, double& formValue) {
    static const char* const keys[16] = {
        "",          "Shift",          "Scale",          "Both",
        "Form",      "ShiftForm",      "ScaleForm",      "All",
        "Form1",     "ShiftForm1",     "ScaleForm1",     "ShiftScaleForm1",
        "FormForm1", "ShiftFormForm1", "ScaleFormForm1", "AllForm1",
    };
    const int flagSum = FlagSum(law, formValue);
    return flagSum >= 0 && flagSum < 16 ? keys[flagSum] : "";
}

void SetCompositeLimitingLawsFolder(const std::string& folder) {
    TableCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.folder = folder;
}

std::string CompositeLimitingLawsFolder() {
    TableCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.folder.empty() ? GetExeFolder() : cache.folder;
}

void ForgetCompositeLimitingLaws() {
    TableCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.path.clear();
    cache.bytes.clear();
    cache.document.reset();
}

std::string FindCompositeLimitingLaw(const Distribution* law, const std::string& criterionName,
                                     const StatOpt* options, const LogConfig* logThreshold) {
    if (law == nullptr) return std::string();
    SetDecimalPoint();
    const char* method = options != nullptr && options->est_meth == 0 ? "OMP" : "MD";
    const std::string lawName = CompositeLawElementName(*law);
    double formValue = 0;
    const std::string key = CompositeLawKey(*law, formValue);
    if (key.empty()) return std::string();

    TableCache& cache = Cache();
    std::string text;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        const TiXmlDocument* table = Table(cache);
        if (table == nullptr) return std::string();
        const TiXmlElement* entry = table->FirstChildElement();
        for (const char* name : {criterionName.c_str(), method, lawName.c_str(), key.c_str()}) {
            if (entry == nullptr) break;
            entry = entry->FirstChildElement(name);
        }
        if (entry != nullptr && entry->Attribute("Form") != nullptr) entry = NearestForm(entry, key, formValue);
        if (entry != nullptr) {
            text = Text(entry);
            found = true;
        }
    }
    if (!found && Logger::IsEnabled(3, logThreshold)) {
        Logger::Instance()->Log(law->GetDescription(0));
        Logger::Instance()->Log(kNoCompositeLimitingLawMessage);
    }
    return text;
}

Distribution* CompositeLimitingLaw(ParametersSet* request, const std::string& criterionName) {
    if (request == nullptr || !request->Has(ParamKey::DistributionsList)) return nullptr;
    Distribution* law = request->GetDistributionAt(ParamKey::DistributionsList, 0);
    if (law == nullptr || law->EstimatedParameterCount() == 0) return nullptr;
    const StatOpt* options = request->GetStatisticOptions(ParamKey::StatisticOptions);

    // The flags are changed on a copy: the request's law may be shared with
    // the requests of other threads. A law without a copy is changed in place
    // and given its flags back.
    const std::unique_ptr<Distribution> copy(law->Clone());
    Distribution& work = copy != nullptr ? *copy : *law;
    const int n = work.GetParameterCount();
    std::vector<int> savedFlags(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) savedFlags[static_cast<std::size_t>(i)] = work.GetEstimated(i);

    const bool boundaryRule = options != nullptr && BoundaryRuleApplies(work, options->fixed, options->est_meth);
    if (boundaryRule)
        for (int i = 0; i < n; ++i)
            if (ExemptedBoundaryParameter(work, i)) work.SetEstimated(i, 0);

    const std::string text = FindCompositeLimitingLaw(&work, criterionName, options, nullptr);

    if (boundaryRule)
        for (int i = 0; i < n; ++i)
            if (ExemptedBoundaryParameter(work, i)) work.SetEstimated(i, savedFlags[static_cast<std::size_t>(i)]);
    return text.empty() ? nullptr : ParseDistribution(text, nullptr);
}
