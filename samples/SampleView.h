#pragma once
// The common ground of the sample views: a sample seen through a map of its
// values (scaled, shifted or reflected) that is at the same time the
// composite law of that name over the source sample.
//
// The view is a real sample of the mapped values: its records hold them,
// so its sort order, moments, centres, kinds, quantiles, kernel law and
// empirical law are those of the mapped data, and ordered access is
// ascending (a reflection reverses the order of the source). Infinite
// bounds (+-1e100 and beyond) stay infinite. The view keeps the source's
// unmapped bounds beside the records, so that a change of its own
// parameter maps them again exactly, however often it changes.
//
// Both sides answer the bounds and SetParameter alike; SetParameter numbers
// the parameters as the composite law does (the source's first, then the
// view's own). Every other law operation of the composite side is the
// composite law's over the source; every other sample operation is the
// sample's own on the mapped records.

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "distributions/DReflection.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "samples/Sample.h"

template <class Law>
class SampleView : public Law, public Sample {
    static_assert(std::is_same_v<Law, DScale> || std::is_same_v<Law, DShift> || std::is_same_v<Law, DReflection>);

public:
    ~SampleView() override = default;

    void SetParameter(int i, double value) override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    // Both sides and the source.
    void SetLogConfig(LogConfig* config) override;

    // The setters take mapped values and keep their unmapped form.
    using Sample::xa;
    using Sample::xb;
    using Sample::xi;
    void xa(int i, double value) override;
    void xb(int i, double value) override;
    void xi(int i, const Observation& value) override;

    // The source as a sample (the composite law's inner law).
    const Sample& Source() const { return static_cast<const Sample&>(this->Inner()); }

protected:
    static constexpr bool kReflects = std::is_same_v<Law, DReflection>;

    // Takes the source into its ownership at once, also when the
    // construction throws. The sample side is the copy of the source; it is
    // not loaded when the source is not.
    template <class... LawArguments>
    explicit SampleView(Sample* source, LawArguments... arguments);

private:
    // A value and its inverse under the current parameter; infinite values
    // map to themselves (a reflection negates them).
    double Map(double x) const;
    double Unmap(double y) const;
    double OwnValue() const;
    // Writes every record mapped, then the header, the sort indexes, the
    // moments and the kernel.
    void Present();
    void RefreshHeader();
    bool Held(int i) const { return i >= 0 && i < Count() && static_cast<std::size_t>(i) < unmapped_.size(); }

    // The bounds of each record as the source gives them.
    std::vector<std::pair<double, double>> unmapped_;
    double unmappedLower_ = -kInfiniteBound;
    double unmappedUpper_ = kInfiniteBound;
    double unmappedAbsErr_ = 0;
    std::int32_t unmappedType_ = SampleType::Exact;
    double presented_ = 0;  // the own parameter the records are mapped with
};

// The sample type of the reflection of a sample of the given type: left and
// right censoring change places; random right censoring, which has no left
// form, becomes arbitrary intervals.
std::int32_t ReflectedSampleType(std::int32_t type);

template <class Law>
template <class... LawArguments>
SampleView<Law>::SampleView(Sample* source, LawArguments... arguments)
    : Law(source, arguments...), Sample(*source, false, -kInfiniteBound, kInfiniteBound, 0) {
    if (!IsLoaded()) return;
    const SampleHeader& h = Header();
    unmappedLower_ = h.lower;
    unmappedUpper_ = h.upper;
    unmappedAbsErr_ = h.abs_err;
    unmappedType_ = h.type;
    unmapped_.reserve(static_cast<std::size_t>(Count()));
    ForEachRecord([this](int, const Observation& r) { unmapped_.emplace_back(r.left, r.right); });
    Present();
}

extern template class SampleView<DScale>;
extern template class SampleView<DShift>;
extern template class SampleView<DReflection>;
