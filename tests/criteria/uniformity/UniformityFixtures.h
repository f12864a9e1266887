/*
 * Turns plain lists of numbers into the input a registered criterion reads, and finds criteria by
 * their registry names. MakeSample builds one sample, Request hands a list of them to a parameter
 * set, and Statistic joins that with Create to get a single number from a name and some values.
 * The name constants and AllNames give the tests one spelling of the registry names to pick from
 * or loop over. Nothing here registers a criterion, so a name works only if the registry already
 * knows it.
 */
#pragma once
// Requests over exact samples for the uniformity criteria, and the statistic
// of a registered criterion on given values.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace unitest {

// An exact sample holding the values in the given (storage) order.
inline Sample* MakeSample(const std::vector<double>& values) {
    // Both bounds of a record are the value itself, its weight is 1 and its number starts from 1:
    // {0.2, 0.2, 0.7} gives records 1, 2 and 3, so a tie stays two records.
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], 1);
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    return new Sample(header, records);
}

inline ParametersSet Request(const std::vector<std::vector<double>>& samples) {
    // The list and its samples are raw heap objects that pass to the parameter, so callers must
    // not delete them. No test index is set here, which leaves the first sample as the tested one.
    auto* list = new std::vector<Sample*>;
    for (const auto& values : samples) list->push_back(MakeSample(values));
    ParametersSet request;
    request.Set(new ParameterSamplesList("SamplesList", list));
    return request;
}

// Null for a name the registry lacks; otherwise a new object owned by the caller, separate from
// the registry's prototype.
inline std::unique_ptr<CriterionBase> Create(const std::string& name) {
    return std::unique_ptr<CriterionBase>(TestManager::Instance()->CreateByName(name));
}

// The statistic of the registered criterion on one sample; NaN when no
// criterion has the name.
inline double Statistic(const std::string& name, const std::vector<double>& values) {
    const std::unique_ptr<CriterionBase> criterion = Create(name);
    // NaN equals nothing, not even itself, so a misspelt name fails an equality or tolerance check
    // instead of crashing on a null pointer.
    if (criterion == nullptr) return std::numeric_limits<double>::quiet_NaN();
    ParametersSet request = Request({values});
    return criterion->Statistic(&request);
}

// The thirty-three registry names.
inline constexpr const char* kDPlus = "Criterion_UniformityKolSm";
inline constexpr const char* kD = "Criterion_UniformityKolmogorovSmirnov";
inline constexpr const char* kDMinus = "Criterion_UniformityKolmogorovSmirnov2";
inline constexpr const char* kV = "Criterion_UniformityKolmogorovSmirnovKuper";
inline constexpr const char* kADMod = "Criterion_UniformityAndersonDarlingMod";
inline constexpr const char* kFrocini = "Criterion_UniformityFrocini";
inline constexpr const char* kHG01 = "Criterion_UniformityHegaziGreen01";
inline constexpr const char* kHG02 = "Criterion_UniformityHegaziGreen02";
inline constexpr const char* kHG1 = "Criterion_UniformityHegaziGreen1";
inline constexpr const char* kHG2 = "Criterion_UniformityHegaziGreen2";
inline constexpr const char* kN2 = "Criterion_UniformityNamemanBartonN2";
inline constexpr const char* kN3 = "Criterion_UniformityNamemanBartonN3";
inline constexpr const char* kN4 = "Criterion_UniformityNamemanBartonN4";
inline constexpr const char* kSK = "Criterion_UniformitySarkadiKosik";
inline constexpr const char* kHR = "Criterion_UniformityHermansRasson";
inline constexpr const char* kCS = "Criterion_UniformityChengSpiring";
inline constexpr const char* kYang = "Criterion_UniformityYang";
inline constexpr const char* kG = "Criterion_UniformityGreenwood";
inline constexpr const char* kGQM = "Criterion_UniformityGreenwoodQuesenberryMiller";
inline constexpr const char* kM1 = "Criterion_UniformityMoran1";
// The second Moran form is registered without a digit while the first ends in 1, so one name is
// the start of the other and lookups must compare whole names.
inline constexpr const char* kM2 = "Criterion_UniformityMoran";
inline constexpr const char* kK = "Criterion_UniformityKimball";
inline constexpr const char* kW = "Criterion_UniformitySherman";
inline constexpr const char* kSwartz = "Criterion_UniformitySwartz";
inline constexpr const char* kDM1 = "Criterion_UniformityDudewiczMeulen1";
inline constexpr const char* kDM2 = "Criterion_UniformityDudewiczMeulen2";
inline constexpr const char* kDM3 = "Criterion_UniformityDudewiczMeulen3";
inline constexpr const char* kDM = "Criterion_UniformityDudewiczMeulen";
inline constexpr const char* kL = "Criterion_UniformityCressieLTest";
inline constexpr const char* kS = "Criterion_UniformityCressieSTest";
inline constexpr const char* kPardo = "Criterion_UniformityPardo";
inline constexpr const char* kHY2 = "Criterion_UniformityYousefzadehArghami";
inline constexpr const char* kHY1 = "Criterion_UniformityZamanzade";

inline const std::vector<std::string>& AllNames() {
    // Built once, on the first call, and shared by reference afterwards. A newly registered
    // uniformity criterion needs an entry here, or the comparison with category 12 fails.
    static const std::vector<std::string> names = {
        kDPlus, kD,  kDMinus, kV,  kADMod, kFrocini, kHG01, kHG02,   kHG1, kHG2, kN2,
        kN3,    kN4, kSK,     kHR, kCS,    kYang,    kG,    kGQM,    kM1,  kM2,  kK,
        kW,     kSwartz, kDM1, kDM2, kDM3, kDM,      kL,    kS,      kPardo, kHY2, kHY1};
    return names;
}

}  // namespace unitest
