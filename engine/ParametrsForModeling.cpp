/*
 * Keeps the settings of a run and copies them deeply, so that two records share no law, option set
 * or sample type. The copy constructor passes each entry through AddDistribution, which clones the
 * law, and CloneDistributions hands out a further independent set without changing the list.
 */
#include "engine/ParametrsForModeling.h"

#include <algorithm>

#include "distributions/Distribution.h"
#include "params/StatOpt.h"

ModDistrCont::ModDistrCont(Distribution* law_, int number_, double real_, std::int64_t further_)
    : law(law_), number(number_), real(real_), further(further_) {}

ModDistrCont::~ModDistrCont() { delete law; }

MPSampleType::MPSampleType(const MPSampleType& other) { *this = other; }

// The self-assignment test must come first, as points is released before the source array is read.
// A count of 3 copies 2 points, 1 leaves an empty array and 0 leaves none; if the source has no
// array, the new points are zeros.
MPSampleType& MPSampleType::operator=(const MPSampleType& other) {
    if (this == &other) return *this;
    type = other.type;
    count = other.count;
    absError = other.absError;
    relError = other.relError;
    lower = other.lower;
    upper = other.upper;
    points.reset();
    if (count > 0) {
        const int size = count - 1;
        points = std::make_unique<double[]>(static_cast<std::size_t>(std::max(size, 0)));
        if (other.points != nullptr) std::copy(other.points.get(), other.points.get() + size, points.get());
    }
    return *this;
}

// Defined here because the header only forward-declares StatOpt, and destroying its unique_ptr
// needs the complete type.
ParametrsForModeling::ParametrsForModeling() = default;
ParametrsForModeling::~ParametrsForModeling() = default;

ParametrsForModeling::ParametrsForModeling(const ParametrsForModeling& other)
    : trueHypothesis(other.trueHypothesis), sampleSize(other.sampleSize), sampleCount(other.sampleCount),
      seed(other.seed), checkpoints(other.checkpoints), resume(other.resume), startNumber(other.startNumber) {
    if (other.checkpointName) checkpointName = std::make_unique<std::string>(*other.checkpointName);
    if (other.sampleType) sampleType = std::make_unique<MPSampleType>(*other.sampleType);
    if (other.options) options = std::make_unique<StatOpt>(*other.options);
    // Only the laws come across: number, real and further of a copied entry fall back to 0, 1.0
    // and 0.
    for (const auto& entry : other.distributions) AddDistribution(*entry);
}

void ParametrsForModeling::Clear() {
    sampleType.reset();
    options.reset();
    checkpointName.reset();
    distributions.clear();
}

void ParametrsForModeling::AddDistribution(const ModDistrCont& entry) {
    distributions.push_back(std::make_unique<ModDistrCont>(entry.law != nullptr ? entry.law->Clone() : nullptr));
}

std::vector<std::unique_ptr<ModDistrCont>> ParametrsForModeling::CloneDistributions(int* count) const {
    const int size = static_cast<int>(distributions.size());
    int take = count != nullptr ? *count : 0;
    // With 5 laws, a count of 3 takes the first 3; 0 or 9 takes all 5 and writes 5 back.
    if (take <= 0 || take > size) {
        take = size;
        if (count != nullptr) *count = size;
    }
    std::vector<std::unique_ptr<ModDistrCont>> out;
    out.reserve(static_cast<std::size_t>(take));
    for (int i = 0; i < take; ++i) {
        const Distribution* law = distributions[static_cast<std::size_t>(i)]->law;
        out.push_back(std::make_unique<ModDistrCont>(law != nullptr ? law->Clone() : nullptr));
    }
    return out;
}
