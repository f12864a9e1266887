// Inversion tests: the pairs of observations in descending and in ascending
// order, their difference (Kendall's score against the recorded order) and
// the number of inversions standardised.
//
// The pairs are counted by a merge sort in O(n log n), which gives the very
// integers of the comparison of every pair: a merge adds, for each value
// taken from the right run, the values of the left run still waiting and
// strictly greater; equal values are then counted from the sorted values.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "criteria/randomness/RandomnessCriteria.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

// A value that is not a number is neither greater nor less than another;
// such samples take the comparison of every pair.
PairCounts CountPairsDirectly(const double* x, int n) {
    PairCounts c{0, 0};
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            c.descending += x[i] > x[j];
            c.ascending += x[i] < x[j];
        }
    }
    return c;
}

}  // namespace

PairCounts CountPairs(const double* x, int n) {
    for (int i = 0; i < n; ++i)
        if (std::isnan(x[i])) return CountPairsDirectly(x, n);
    Buffer<double> v(static_cast<std::size_t>(n)), scratch(static_cast<std::size_t>(n));
    std::copy(x, x + n, v.data());
    const std::int64_t inversions = MergeSortCountingInversions(v.data(), nullptr, n, scratch.data(), nullptr);
    const double* from = v.data();
    std::int64_t equalPairs = 0, run = 1;
    for (int i = 1; i < n; ++i) {
        run = from[i] == from[i - 1] ? run + 1 : 1;
        equalPairs += run - 1;
    }
    const std::int64_t pairs = static_cast<std::int64_t>(n) * (n - 1) / 2;
    return {inversions, pairs - inversions - equalPairs};
}

double Inversion(const double* x, int n) { return static_cast<double>(CountPairs(x, n).descending); }

double InversionT(const double* x, int n) { return static_cast<double>(CountPairs(x, n).ascending); }

double InversionK(const double* x, int n) {
    const PairCounts c = CountPairs(x, n);
    return static_cast<double>(c.ascending - c.descending);
}

double InversionNorm(const double* x, int n) {
    const double dn = n;
    const double e = dn * (dn - 1) / 4, v = dn * (dn - 1) * (2 * dn + 5) / 72;
    return v > 0 ? (static_cast<double>(CountPairs(x, n).descending) - e) / std::sqrt(v) : kNotStandardised;
}

}  // namespace randomness

// ---- Criterion_Inversion

Criterion_Inversion::Criterion_Inversion() {
    randomness::SetUpCriterion(*this, "Критерий инверсий", 1);
    DeclareParameters();
}

std::string Criterion_Inversion::GetName() const { return "Criterion_Inversion"; }

CriterionBase* Criterion_Inversion::Clone() const { return new Criterion_Inversion; }

void Criterion_Inversion::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Inversion::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Inversion);
}

int Criterion_Inversion::CriticalRegionKind() const { return kTwoTails; }

// ---- Criterion_InversionT

Criterion_InversionT::Criterion_InversionT() {
    randomness::SetUpCriterion(*this, "Критерий обратных инверсий", 1);
    DeclareParameters();
}

std::string Criterion_InversionT::GetName() const { return "Criterion_InversionT"; }

CriterionBase* Criterion_InversionT::Clone() const { return new Criterion_InversionT; }

void Criterion_InversionT::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_InversionT::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::InversionT);
}

int Criterion_InversionT::CriticalRegionKind() const { return kTwoTails; }

// ---- Criterion_InversionK

Criterion_InversionK::Criterion_InversionK() {
    randomness::SetUpCriterion(*this, "K-критерий инверсий", 1);
    DeclareParameters();
}

std::string Criterion_InversionK::GetName() const { return "Criterion_InversionK"; }

CriterionBase* Criterion_InversionK::Clone() const { return new Criterion_InversionK; }

void Criterion_InversionK::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_InversionK::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::InversionK);
}

int Criterion_InversionK::CriticalRegionKind() const { return kTwoTails; }

// ---- Criterion_InversionNorm

Criterion_InversionNorm::Criterion_InversionNorm() {
    randomness::SetUpCriterion(*this, "Критерий инверсий (Нормированный)", 1);
    DeclareParameters();
}

std::string Criterion_InversionNorm::GetName() const { return "Criterion_InversionNorm"; }

CriterionBase* Criterion_InversionNorm::Clone() const { return new Criterion_InversionNorm; }

void Criterion_InversionNorm::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_InversionNorm::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::InversionNorm);
}

int Criterion_InversionNorm::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_InversionNorm::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

