/*
 * Applies a position-dependent shift and scale to the finite bounds of a sample's records. All
 * fourteen parameters live in one array, p_, and the constructors, the index enum and kKinds must
 * agree on its order. Apply turns the start and end percentages into a range of weight, walks the
 * records in order and passes each finite bound in that range through TrendValue. ParamValid only
 * reports on the values: neither SetParam nor Apply consults it.
 */
#include "transforms/T1Trend.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/TextUtils.h"
#include "params/Observation.h"
#include "samples/Sample.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Indices into p_. The order is also the public parameter numbering used by GetParam and SetParam,
// so a new entry must be added at the same place in kKinds and in both constructors' input.
enum : int {
    kStart, kEnd,
    kMeanShift, kMeanLinear, kMeanQuadratic, kMeanPeriodic, kMeanPeriods, kMeanPhase,
    kScaleShift, kScaleLinear, kScaleQuadratic, kScalePeriodic, kScalePeriods, kScalePhase,
};

constexpr int kKinds[TTrend::kParamCount] = {
    Transform::KindStart,     Transform::KindEnd,        Transform::KindMeanShift,
    Transform::KindLinear,    Transform::KindQuadratic,  Transform::KindPeriodic,
    Transform::KindPeriods,   Transform::KindPhase,      Transform::KindScaleShift,
    Transform::KindLinear,    Transform::KindQuadratic,  Transform::KindPeriodic,
    Transform::KindPeriods,   Transform::KindPhase,
};

// The whole part toward zero, held inside the 64-bit range; not a number
// gives 0. Parameters are not checked before applying, and a cast out of
// range is undefined.
std::int64_t WholePart(double y) {
    // Only NaN differs from itself. It has to be caught first, because it fails both range tests
    // below and would reach the cast.
    if (!(y == y)) return 0;
    if (y >= 9.2e18) return static_cast<std::int64_t>(9.2e18);
    if (y <= -9.2e18) return -static_cast<std::int64_t>(9.2e18);
    return static_cast<std::int64_t>(y);
}

// The limits are inclusive, so the marks themselves count as infinite, not just values beyond
// them.
bool Infinite(double x) { return x <= -Observation::Infinity || x >= Observation::Infinity; }

}  // namespace

TTrend::TTrend(double start, double end, double meanShift, double meanLinear, double meanQuadratic,
               double meanPeriodic, double meanPeriods, double meanPhase, double scaleShift,
               double scaleLinear, double scaleQuadratic, double scalePeriodic, double scalePeriods,
               double scalePhase)
    : p_{start,      end,         meanShift,      meanLinear,    meanQuadratic,
         meanPeriodic, meanPeriods, meanPhase,    scaleShift,    scaleLinear,
         scaleQuadratic, scalePeriodic, scalePeriods, scalePhase} {
    SetClassCode("T1");
}

TTrend::TTrend(const double (&values)[kParamCount]) {
    std::memcpy(p_, values, sizeof p_);
    SetClassCode("T1");
}

Transform* TTrend::Clone() const { return new TTrend(p_); }

std::string TTrend::Name(int brief) const { return brief != 0 ? "Тр1" : "Тренд1"; }

std::string TTrend::Description(int brief) const {
    std::string text = Name(brief) + "(";
    for (int i = 0; i < kParamCount; ++i) {
        text += FormatDouble("%6.4", p_[i]);
        if (i == 1)
            text += ",";
        else if (i + 1 < kParamCount)
            text += ", ";
    }
    return text + ")";
}

double TTrend::GetParam(int i) const { return i >= 0 && i < kParamCount ? p_[i] : 0; }

void TTrend::SetParam(int i, double value) {
    if (i >= 0 && i < kParamCount) p_[i] = value;
}

int TTrend::ParamKind(int i) const { return i >= 0 && i < kParamCount ? kKinds[i] : 0; }

int TTrend::ParamValid(int i) const {
    const double start = p_[kStart], end = p_[kEnd];
    switch (i) {
        // A zero end lifts the order test for start, and a zero start lifts it for end. With start
        // 50 and end 0, start passes but end fails, so the set as a whole is still rejected.
        case kStart: return 0 <= start && start <= 100 && (end == 0 || start < end);
        case kEnd: return 0 <= end && end <= 100 && (start == 0 || start < end);
        case kMeanPeriods: return p_[kMeanPeriods] > 0;
        case kMeanPhase: return -kPi < p_[kMeanPhase] && p_[kMeanPhase] < kPi;
        case kScaleShift:
        case kScaleLinear:
        case kScaleQuadratic:
        case kScalePeriodic: {
            // The four scale amplitudes are judged together: one bad value makes all four indices
            // invalid. A sum above -1 keeps 1 + sum positive, which is the scale factor at t = 1
            // when the sine is 1.
            const double sum = p_[kScaleShift] + p_[kScaleLinear] + p_[kScaleQuadratic] + p_[kScalePeriodic];
            return sum > -1 && p_[kScaleShift] > -1 && p_[kScaleLinear] > -1 && p_[kScaleQuadratic] > -1 &&
                   p_[kScalePeriodic] > -1;
        }
        case kScalePeriods: return p_[kScalePeriods] > 0;
        case kScalePhase: return -kPi < p_[kScalePhase] && p_[kScalePhase] < kPi;
        default: return 1;
    }
}

// With every shift and amplitude 0, m is 0 and s is 1, so x comes back unchanged. For a mean shift
// of 1, a mean slope of 2, a scale shift of 0.5 and the rest 0, x = 10 at t = 0.5 gives m = 2, s =
// 1.5 and a result of 17.
double TTrend::TrendValue(double x, double t) const {
    const double q = t * t;
    const double s = std::sin(2 * p_[kScalePeriods] * kPi * t + p_[kScalePhase]) * p_[kScalePeriodic] +
                     (1 + p_[kScaleShift] + p_[kScaleLinear] * t + p_[kScaleQuadratic] * q);
    const double m = std::sin(2 * p_[kMeanPeriods] * kPi * t + p_[kMeanPhase]) * p_[kMeanPeriodic] +
                     (p_[kMeanLinear] * t + p_[kMeanShift] + p_[kMeanQuadratic] * q);
    return m + x * s;
}

bool TTrend::Apply(Sample* sample) const {
    const int n = sample->Count();
    const std::int64_t volume = sample->Volume();
    if (n <= 0 || volume <= 0) return true;
    const double v = static_cast<double>(volume);
    // The stretch in units of weight: a record belongs to it when the weight
    // before it lies in [first, last).
    const std::int64_t first = WholePart(v * (0.01 * p_[kStart]));
    // Weights 3, 3, 4 with start 0 and end 50 give first = 0 and last = 5. The records with 0 and
    // 3 ahead of them are changed, at t = 0.3 and 0.6; the third has 6 ahead and ends the loop.
    const std::int64_t last = WholePart(v * (0.01 * p_[kEnd]));
    if (first >= last) return true;
    std::int64_t before = 0;  // weight of the records ahead of r
    std::int64_t cum = 0;     // weight of the stretch up to and including r
    for (int r = 0; r < n && before < last; ++r) {
        Observation o = sample->xi(r);
        const std::int64_t weight = o.weight;
        if (before >= first) {
            // Added before t is computed, so a record's own weight counts towards its position.
            cum += weight;
            const double t = static_cast<double>(cum) / v;
            const bool exact = o.Kind() == Observation::KindExact;
            double left = Infinite(o.left) ? o.left : TrendValue(o.left, t);
            // An exact observation has one value, so the right bound copies the new left one and
            // the two stay equal.
            double right = exact ? left : (Infinite(o.right) ? o.right : TrendValue(o.right, t));
            if (left > right) {
                const double swap = left;
                left = right;
                right = swap;
            }
            o.left = left;
            o.right = right;
            // o is a local copy; the new bounds reach the sample only through this call.
            sample->xi(r, o);
        }
        // Counted for skipped records too, otherwise the walk would never reach a stretch that
        // starts later.
        before += weight;
    }
    return true;
}
