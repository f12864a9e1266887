/*
 * Shows a loaded sample through a scaling, a shift or a reflection. The bounds before the mapping
 * are kept in unmapped_, and Present computes the shown records from them, so repeated parameter
 * changes do not pile up rounding errors. SetParameter calls Present when the law's own value has
 * changed and otherwise refreshes just the header. The setters store a new bound in both forms, so
 * the next Present does not lose it.
 */
#include "samples/SampleView.h"

#include <cmath>

namespace {

constexpr double kInf = kInfiniteBound;

bool Infinite(double x) { return x <= -kInf || x >= kInf; }

}  // namespace

// Negation swaps the censored side. A record open on the right becomes one open on the left, which
// type 12 cannot describe, so it becomes a Segment with two free ends. Two-sided and grouped types
// keep their type.
std::int32_t ReflectedSampleType(std::int32_t type) {
    switch (type) {
    case SampleType::Cens_I_left: return SampleType::Cens_I_right;
    case SampleType::Cens_I_right: return SampleType::Cens_I_left;
    case SampleType::Cens_II_left: return SampleType::Cens_II_right;
    case SampleType::Cens_II_right: return SampleType::Cens_II_left;
    case SampleType::Cens_random_right: return SampleType::Segment;
    default: return type;
    }
}

// A reflection has no value that changes its mapping; the constant 0 makes SetParameter skip
// Present once the sample has been presented.
template <class Law>
double SampleView<Law>::OwnValue() const {
    if constexpr (kReflects) return 0;
    else return this->Own();
}

template <class Law>
double SampleView<Law>::Map(double x) const {
    if constexpr (kReflects) {
        return -x;
    } else {
        // An open end must stay at the mark: scaled by 0.5 it would look like a finite bound.
        if (Infinite(x)) return x;
        if constexpr (std::is_same_v<Law, DScale>) return this->Own() * x;
        else return x + this->Own();
    }
}

template <class Law>
double SampleView<Law>::Unmap(double y) const {
    if constexpr (kReflects) {
        return -y;
    } else {
        if (Infinite(y)) return y;
        if constexpr (std::is_same_v<Law, DScale>) return y / this->Own();
        else return y - this->Own();
    }
}

template <class Law>
double SampleView<Law>::GetLowerBound() const {
    // Negation swaps the ends: unmapped bounds 2 and 5 become -5 and -2.
    if constexpr (kReflects) return unmappedUpper_ >= kInf ? -kInf : -unmappedUpper_;
    else return unmappedLower_ <= -kInf ? -kInf : Map(unmappedLower_);
}

template <class Law>
double SampleView<Law>::GetUpperBound() const {
    if constexpr (kReflects) return unmappedLower_ <= -kInf ? kInf : -unmappedLower_;
    else return unmappedUpper_ >= kInf ? kInf : Map(unmappedUpper_);
}

template <class Law>
void SampleView<Law>::RefreshHeader() {
    SampleHeader& h = MutableHeader();
    h.lower = GetLowerBound();
    h.upper = GetUpperBound();
    if constexpr (std::is_same_v<Law, DScale>) {
        // The absolute error of measured values scales with them.
        const double s = std::fabs(this->Own());
        // Computed from the unmapped error, so calling this again does not scale it twice: 0.1 at
        // scale -2 gives 0.2 each time.
        h.abs_err = std::isfinite(s) ? unmappedAbsErr_ * s : unmappedAbsErr_;
    }
}

template <class Law>
void SampleView<Law>::Present() {
    const int n = Count();
    for (int i = 0; i < n && static_cast<std::size_t>(i) < unmapped_.size(); ++i) {
        Observation r = Sample::xi(i);
        const auto [a, b] = unmapped_[static_cast<std::size_t>(i)];
        if constexpr (kReflects) {
            r.left = -b;
            r.right = -a;
        } else {
            r.left = Map(a);
            r.right = Map(b);
        }
        // The call is qualified because the class's own xi would also overwrite unmapped_, the
        // source of this loop.
        Sample::xi(i, r);
    }
    if constexpr (kReflects) MutableHeader().type = ReflectedSampleType(unmappedType_);
    RefreshHeader();
    presented_ = OwnValue();
    // Indexes moved to their file are made anew in memory first.
    if (IndexesInFile()) AllocateIndexes();
    // Order, moments and kernel depend on the mapped records, so they are redone after the loop.
    Sort();
    ComputeMoments();
    CreateKernel();
}

template <class Law>
void SampleView<Law>::SetParameter(int i, double value) {
    // The law takes the value first, so OwnValue below gives the new one.
    Law::SetParameter(i, value);
    if (!IsLoaded()) return;
    const double own = OwnValue();
    // NaN never equals itself: such a value is mapped again each time.
    if (!(own == presented_)) Present();
    else RefreshHeader();
}

template <class Law>
void SampleView<Law>::SetLogConfig(LogConfig* config) {
    Law::SetLogConfig(config);
    Sample::SetLogConfig(config);
}

template <class Law>
void SampleView<Law>::xa(int i, double value) {
    Sample::xa(i, value);
    if (!Held(i)) return;
    auto& [a, b] = unmapped_[static_cast<std::size_t>(i)];
    // The shown left end is the negated right end of the unmapped record, hence b.
    if constexpr (kReflects) b = -value;
    else a = Unmap(value);
}

template <class Law>
void SampleView<Law>::xb(int i, double value) {
    Sample::xb(i, value);
    if (!Held(i)) return;
    auto& [a, b] = unmapped_[static_cast<std::size_t>(i)];
    if constexpr (kReflects) a = -value;
    else b = Unmap(value);
}

template <class Law>
void SampleView<Law>::xi(int i, const Observation& value) {
    Sample::xi(i, value);
    if (!Held(i)) return;
    auto& [a, b] = unmapped_[static_cast<std::size_t>(i)];
    if constexpr (kReflects) {
        a = -value.right;
        b = -value.left;
    } else {
        a = Unmap(value.left);
        b = Unmap(value.right);
    }
}

// The member bodies are visible in this source file alone, so a further law needs its own line
// here to link.
template class SampleView<DScale>;
template class SampleView<DShift>;
template class SampleView<DReflection>;
