// Runs tests: the runs of the signs of the first differences (runs up and
// down), and the runs above and below the median (Ramachandran-Ranganathan's
// sum of squared lengths, the returns to zero of the cumulative sum of the
// signs).
#include <cmath>
#include <cstdint>

#include "criteria/randomness/RandomnessCriteria.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

// Runs in the signs of the first differences. A step smaller than 1e-7 of
// the sample's range (or not a number) is flat, sign 0, and forms runs of
// its own; relative to the range, so that the units of the data do not
// decide what is flat.
int RunsUpAndDown(const double* x, int n) {
    const double tolerance = 1e-7 * RangeOf(x, n);
    int runs = 1, previous = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double d = x[i + 1] - x[i];
        const int sign = std::fabs(d) >= tolerance && d != 0 ? (d > 0 ? 1 : -1) : 0;
        runs += i > 0 && sign != previous;
        previous = sign;
    }
    return runs;
}

}  // namespace

double Runs(const double* x, int n) { return RunsUpAndDown(x, n); }

double RunsNorm(const double* x, int n) {
    const double dn = n;
    const double e = (2 * dn - 1) / 3, v = (16 * dn - 29) / 90;
    return v > 0 ? (RunsUpAndDown(x, n) - e) / std::sqrt(v) : kNotStandardised;
}

double RamachandranRanganathan(const double* x, int n) {
    const double m = Median(x, n);
    std::int64_t squares = 0, length = 1;
    for (int i = 1; i < n; ++i) {
        if ((x[i] >= m) == (x[i - 1] >= m)) {
            ++length;
        } else {
            squares += length * length;
            length = 1;
        }
    }
    return static_cast<double>(squares + length * length);
}

double CumulativeSum(const double* x, int n) {
    const double m = Median(x, n);
    int sum = 0, zeros = 0;
    for (int i = 0; i < n; ++i) {
        sum += x[i] >= m ? 1 : -1;
        zeros += sum == 0;
    }
    return zeros;
}

}  // namespace randomness

// ---- Criterion_Runs

Criterion_Runs::Criterion_Runs() {
    randomness::SetUpCriterion(*this, "Критерий числа серий знаков первых разностей", 1);
    DeclareParameters();
}

std::string Criterion_Runs::GetName() const { return "Criterion_Runs"; }

CriterionBase* Criterion_Runs::Clone() const { return new Criterion_Runs; }

void Criterion_Runs::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Runs::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Runs);
}

int Criterion_Runs::CriticalRegionKind() const { return kTwoTails; }

// ---- Criterion_RunsNorm

Criterion_RunsNorm::Criterion_RunsNorm() {
    randomness::SetUpCriterion(*this, "Критерий числа серий знаков (Нормированный)", 1);
    DeclareParameters();
}

std::string Criterion_RunsNorm::GetName() const { return "Criterion_RunsNorm"; }

CriterionBase* Criterion_RunsNorm::Clone() const { return new Criterion_RunsNorm; }

void Criterion_RunsNorm::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_RunsNorm::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::RunsNorm);
}

int Criterion_RunsNorm::CriticalRegionKind() const { return kTwoTails; }

// ---- Criterion_RamachandranRanganathan

Criterion_RamachandranRanganathan::Criterion_RamachandranRanganathan() {
    randomness::SetUpCriterion(*this, "Критерий Рамачандрана-Ранганатана", 1);
    DeclareParameters();
}

std::string Criterion_RamachandranRanganathan::GetName() const { return "Criterion_RamachandranRanganathan"; }

CriterionBase* Criterion_RamachandranRanganathan::Clone() const { return new Criterion_RamachandranRanganathan; }

void Criterion_RamachandranRanganathan::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_RamachandranRanganathan::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::RamachandranRanganathan);
}

int Criterion_RamachandranRanganathan::CriticalRegionKind() const { return kRightTail; }

// ---- Criterion_CumulativeSum

Criterion_CumulativeSum::Criterion_CumulativeSum() {
    randomness::SetUpCriterion(*this, "Критерий кумулятивной суммы", 1);
    DeclareParameters();
}

std::string Criterion_CumulativeSum::GetName() const { return "Criterion_CumulativeSum"; }

CriterionBase* Criterion_CumulativeSum::Clone() const { return new Criterion_CumulativeSum; }

void Criterion_CumulativeSum::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_CumulativeSum::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::CumulativeSum);
}

int Criterion_CumulativeSum::CriticalRegionKind() const { return kTwoTails; }

