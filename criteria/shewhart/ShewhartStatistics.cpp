#include "criteria/shewhart/ShewhartStatistics.h"

#include <cmath>

#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

namespace shewhart {

namespace {

// The mean as the criteria define it (stored order, one division), and
// whether every value is the same.
struct Centre {
    double mean;
    bool constant;
};

Centre CentreOf(const Sample& sample) {
    const int n = sample.Count();
    const double first = sample.xa(0);
    double sum = 0;
    bool constant = true;
    for (int i = 0; i < n; ++i) {
        const double x = sample.xa(i);
        sum += x;
        constant = constant && x == first;
    }
    return {sum / n, constant};
}

// A ratio that came out as no number (an overflow of the powers, say) is not
// a statistic either. Unlike ComputedOrNot, an overflow to infinity stays
// infinite: a chart shows the point it made beyond every limit, and the
// decisions and the job engine refuse it all the same.
double Checked(double value) { return std::isnan(value) ? kStatisticNotComputed : value; }

TestingResult* NotCharted(const char* message) {
    return NewFailedResult(Observation(0, kNotCharted, kNotCharted, 1), 0, message);
}

// m_power / s^power with the central moments of divisor n; powers 3 and 4.
double StandardisedMoment(const Sample& sample, int power) {
    const Centre centre = CentreOf(sample);
    if (centre.constant) return kStatisticNotComputed;
    const int n = sample.Count();
    double moment = 0, squares = 0;
    for (int i = 0; i < n; ++i) {
        const double d = sample.xa(i) - centre.mean;
        const double d2 = d * d;
        moment += power == 4 ? d2 * d2 : d2 * d;
        squares += d2;
    }
    moment /= n;
    const double s = std::sqrt(squares / n);
    // Values so close that their squared deviations underflow.
    if (!(s > 0)) return kStatisticNotComputed;
    return Checked(power == 4 ? moment / (s * s * s * s) : moment / (s * s * s));
}

}  // namespace

void SetUpCriterion(CriterionBase& criterion, const char* title) {
    criterion.info.name = title;
    criterion.info.note = title;
    criterion.info.group = kCategoryControlCharts;
    criterion.info.nonparametric = 1;
}

void DeclareOneSample(ParametersSet& declared) { declared.Set(NewParameterInt(ParamKey::SamplesList, 1)); }

TestingResult* RefuseWeightedSample(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    return sample != nullptr && sample->Volume() != sample->Count() ? NotCharted(kWeightedSampleMessage) : nullptr;
}

TestingResult* RefuseSeveralRecords(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    return sample != nullptr && sample->Count() != 1 ? NotCharted(kNotSingleRecordMessage) : nullptr;
}

double MeanOfRecords(const Sample& sample) { return CentreOf(sample).mean; }

double MedianOfRecords(const Sample& sample) {
    const int n = sample.Count();
    if (sample.Volume() != n) return kNotCharted;
    if (n % 2 == 1) return sample.OrderedXa(n / 2);
    return (sample.OrderedXa(n / 2 - 1) + sample.OrderedXa(n / 2)) * 0.5;
}

double FirstRecord(const Sample& sample) { return sample.xa(0); }

double IndividualRecord(const Sample& sample) { return sample.Count() == 1 ? sample.xa(0) : kNotCharted; }

double RangeOfRecords(const Sample& sample) {
    const int n = sample.Count();
    double max = sample.xa(0), min = max;
    for (int i = 0; i < n; ++i) {
        const double x = sample.xa(i);
        if (x > max) max = x;
        if (x < min) min = x;
    }
    return max - min;
}

double StandardDeviationOfRecords(const Sample& sample) {
    const int n = sample.Count();
    if (n < 2) return kStatisticNotComputed;
    const double m = MeanOfRecords(sample);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double d = sample.xa(i) - m;
        sum += d * d;
    }
    return Checked(std::sqrt(sum / (n - 1)));
}

double SortedRange(const Sample& sample) { return sample.OrderedXa(sample.Count() - 1) - sample.OrderedXa(0); }

double KurtosisOfRecords(const Sample& sample) { return StandardisedMoment(sample, 4); }

double SkewnessOfRecords(const Sample& sample) { return StandardisedMoment(sample, 3); }

double DeviationOfRecords(const Sample& sample) {
    const int n = sample.Count();
    const double m = MeanOfRecords(sample);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double d = sample.xa(i) - m;
        sum += d * d / n;
    }
    return Checked(std::sqrt(sum));
}

double VariationOfRecords(const Sample& sample) {
    const int n = sample.Count();
    const double m = MeanOfRecords(sample);
    if (m == 0) return kStatisticNotComputed;
    double q = 0;
    for (int i = 0; i < n; ++i) {
        const double y = sample.OrderedXa(i);
        q += (y * y - m * m) / n;
    }
    // Equal values leave q a rounding error either side of 0; below 0 it
    // would have no root.
    if (q < 0) q = 0;
    return Checked(std::sqrt(q) / m);
}

}  // namespace shewhart
