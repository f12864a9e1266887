// The sample XML: the "value" element of a sample inside a parameter set.
// Samples reach peers this way, so every count is checked against the
// elements actually present before storage is made, and reals are written
// in the shortest form that reads back to the same double.

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TextUtils.h"
#include "params/XmlText.h"
#include "samples/Sample.h"
#include "samples/SampleFiles.h"
#include "samples/SampleNumberText.h"

using namespace sampletext;

namespace {

constexpr double kInf = Observation::Infinity;

// Text of blanks alone comes back empty, which IntOf and RealOf take as 0. Once a first non-blank
// is found a last one exists too, so the length is at least 1.
std::string Trimmed(const TiXmlElement* element) {
    std::string text = params_xml::ElementText(element);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An element without text reads as 0.
bool IntOf(const TiXmlElement* element, std::int64_t& value) {
    // A missing element fails although a blank one passes as 0, so ReadXml can tell an absent
    // count from an empty one. Children::Next gives null past its end and so ends here as a
    // failure as well.
    if (element == nullptr) return false;
    const std::string text = Trimmed(element);
    value = 0;
    return text.empty() || ParseInt64(text, value);
}

bool RealOf(const TiXmlElement* element, double& value) {
    if (element == nullptr) return false;
    const std::string text = Trimmed(element);
    value = 0;
    return text.empty() || ParseReal(text, value);
}

// Counting stops at the limit, so a document with far more elements than announced costs no more
// than the announced number. A limit of 0 gives 0.
std::int64_t CountChildren(const TiXmlElement* parent, const char* tag, std::int64_t limit) {
    std::int64_t count = 0;
    for (const TiXmlElement* e = parent->FirstChildElement(tag); e != nullptr && count < limit;
         e = e->NextSiblingElement(tag))
        ++count;
    return count;
}

// The elements of one name in document order.
class Children {
public:
    // Holds the tag pointer and the document's elements without owning them, so both must outlive
    // the cursor.
    Children(const TiXmlElement* parent, const char* tag) : tag_(tag), next_(parent->FirstChildElement(tag)) {}
    const TiXmlElement* Next() {
        const TiXmlElement* e = next_;
        if (e != nullptr) next_ = e->NextSiblingElement(tag_);
        return e;
    }

private:
    const char* tag_;
    const TiXmlElement* next_;
};

void Add(TiXmlElement* parent, const char* tag, const std::string& text) {
    params_xml::AddTextElement(parent, tag, text);
}

std::string Int(std::int64_t value) { return ToString(static_cast<long long>(value)); }

}  // namespace

// Writes the layout that ReadXml expects for the type. A single observation has no weight in this
// format: it is repeated weight times and comes back as that many records of weight 1. Only groups
// and censoring points keep their weights, as "n_i". Each announced volume must equal the number
// of elements written, or ReadXml rejects the sample.
void Sample::WriteXml(TiXmlElement* element) const {
    const int n = header_.count;
    const int type = header_.type;
    Add(element, "title", std::string(header_.Title()));
    Add(element, "type", ToString(type));
    auto exact = [](const Observation& r) { return r.Kind() == Observation::KindExact; };
    auto finite = [](const Observation& r) { return r.Kind() == Observation::KindExact || r.Kind() == Observation::KindInterval; };
    // Sums of weights, not numbers of records. An exact record of weight 2, a finite interval of
    // weight 3 and a censored record of weight 1 give E = 2, weightOfOthers = 4, S = 6 and
    // finiteWeight = 5.
    std::int64_t E = 0, weightOfOthers = 0, S = 0, finiteWeight = 0;
    for (int i = 0; i < n; ++i) {
        const Observation r = xi(i);
        (exact(r) ? E : weightOfOthers) += r.weight;
        S += r.weight;
        if (finite(r)) finiteWeight += r.weight;
    }
    auto repeat = [](TiXmlElement* parent, const char* tag, const std::string& text, std::int64_t times) {
        for (std::int64_t w = 0; w < times; ++w) Add(parent, tag, text);
    };
    auto writeExact = [&]() {
        for (int i = 0; i < n; ++i) {
            const Observation r = xi(i);
            if (exact(r)) repeat(element, "observation", ToExactString(r.left), r.weight);
        }
    };

    switch (type) {
    case SampleType::Exact:
        Add(element, "volume_n", Int(E));
        writeExact();
        return;
    case SampleType::Interval:
        // Records with coinciding bounds are measured values as well.
        Add(element, "volume_k", Int(finiteWeight));
        Add(element, "abs_err", ToExactString(header_.abs_err));
        Add(element, "rel_err", ToExactString(header_.rel_err));
        // Only the midpoint is written, because ReadXml rebuilds the interval from it and the two
        // errors. Records with an open end have no midpoint; they are skipped here and left out of
        // volume_k.
        for (int i = 0; i < n; ++i) {
            const Observation r = xi(i);
            if (finite(r)) repeat(element, "observation", ToExactString((r.left + r.right) * 0.5), r.weight);
        }
        return;
    case SampleType::Segment:
        Add(element, "volume_k", Int(S));
        for (int i = 0; i < n; ++i) {
            const Observation r = xi(i);
            for (std::int64_t w = 0; w < r.weight; ++w) {
                // LinkEndChild takes ownership of the new element and returns it, so the pair must
                // not be deleted here.
                auto* pair = static_cast<TiXmlElement*>(element->LinkEndChild(new TiXmlElement("observation")));
                Add(pair, "a_i", ToExactString(r.left));
                Add(pair, "b_i", ToExactString(r.right));
            }
        }
        return;
    case SampleType::Cens_random_right:
        // Censoring points as "x_i", the exact values as "observation".
        Add(element, "volume_k", Int(weightOfOthers));
        Add(element, "volume_n", Int(E));
        for (int i = 0; i < n; ++i) {
            const Observation r = xi(i);
            if (!exact(r)) repeat(element, "x_i", ToExactString(r.left), r.weight);
        }
        writeExact();
        return;
    default:
        break;
    }

    // What remains are the grouped types and those censored at one or two common points. They are
    // written as parts, each with one "n_i"; the exact values of the types that have them follow
    // at the end.
    const std::vector<Observation> parts = CensoredOrGroupedRecords(*this);
    const std::int64_t N = static_cast<std::int64_t>(parts.size());
    const bool grouped = type == SampleType::Party || type == SampleType::Grouped || type == SampleType::Groupx;
    if (grouped) Add(element, "volume_k", Int(N));
    if (type == SampleType::Groupx) {
        Add(element, "abs_err", ToExactString(header_.abs_err));
        Add(element, "rel_err", ToExactString(header_.rel_err));
    }
    if (type == SampleType::Party || !grouped) Add(element, "volume_n", Int(E));
    for (const Observation& r : parts) Add(element, "n_i", Int(r.weight));
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Observation& r = parts[p];
        double bound;
        if (grouped) {
            // k groups have k - 1 inner bounds, so the last group writes none and ReadXml opens
            // its right end again.
            if (p + 1 == parts.size() || !FiniteBound(r.right)) continue;
            // ReadXml applies the errors of a Groupx sample to the bounds it reads, so they are
            // taken off here: with abs_err 0.5 and rel_err 0.1 a right end of 11.5 is written as
            // 10.
            bound = type == SampleType::Groupx ? (r.right - header_.abs_err) / (1 + header_.rel_err) : r.right;
        } else if (type == SampleType::Cens_I_left || type == SampleType::Cens_II_left) {
            bound = r.right;
        } else if (type == SampleType::Cens_I_right || type == SampleType::Cens_II_right) {
            bound = r.left;
        } else {
            // With two censoring points the first part is open to the left and has its point at
            // the right end; the second is the other way round. ReadXml takes the points in this
            // same order.
            bound = p == 0 ? r.right : r.left;
        }
        Add(element, "x_i", ToExactString(bound));
    }
    if (type != SampleType::Grouped && type != SampleType::Groupx) writeExact();
}

// Fills the sample from the "value" child of the element. Returns 0 on success, 2 for an unknown
// type code, 3 for missing or inconsistent content and 4 when no storage could be made. The header
// changes as reading goes on and is not restored on failure, so after any other result than 0 the
// sample must not be taken for the former one.
int Sample::ReadXml(const TiXmlElement* element) {
    SettleKernel();
    // The bounds start inverted, so that the first record read replaces both.
    header_.lower = kInf;
    header_.upper = -kInf;
    auto fail = [this](int result, const std::string& what) {
        Log(4, "Ошибка в XML выборки: " + what);
        return result;
    };
    const TiXmlElement* V = element != nullptr ? element->FirstChildElement("value") : nullptr;
    if (V == nullptr) return fail(3, "нет элемента value");
    const TiXmlElement* title = V->FirstChildElement("title");
    if (title == nullptr) return fail(3, "нет элемента title");
    header_.SetTitle(params_xml::ElementText(title));
    std::int64_t code = 0;
    const TiXmlElement* typeElement = V->FirstChildElement("type");
    if (typeElement == nullptr) return fail(3, "нет элемента type");
    if (!IntOf(typeElement, code) || code < 0 || code > 12) return fail(2, "неверный тип выборки");
    const int type = static_cast<int>(code);
    header_.type = type;

    // k counts groups, intervals or censoring points, and m the exact observations. A count that
    // the type does not use stays 0, so k + m works for every type.
    std::int64_t k = 0, m = 0;
    double absErr = 0, relErr = 0;
    bool ok = true;
    auto count = [&](const char* tag, std::int64_t& value) { return IntOf(V->FirstChildElement(tag), value); };
    switch (type) {
    case SampleType::Exact: ok = count("volume_n", m); break;
    case SampleType::Interval:
    case SampleType::Groupx:
        ok = count("volume_k", k) && RealOf(V->FirstChildElement("abs_err"), absErr) &&
             RealOf(V->FirstChildElement("rel_err"), relErr);
        break;
    case SampleType::Party:
    case SampleType::Cens_random_right: ok = count("volume_k", k) && count("volume_n", m); break;
    case SampleType::Grouped:
    case SampleType::Segment: ok = count("volume_k", k); break;
    case SampleType::Cens_I_two:
    // Two-sided censoring has no volume_k in the file: the type itself implies two points, as the
    // default case implies one.
    case SampleType::Cens_II_two: k = 2; ok = count("volume_n", m); break;
    default: k = 1; ok = count("volume_n", m); break;  // 4, 5, 7, 8
    }
    if (!ok) return fail(3, "неверное число наблюдений");
    if (absErr < 0 || relErr < 0) return fail(3, "отрицательная погрешность");
    // The sum is tested last, when both counts are known to fit 32 bits, so k + m cannot overflow
    // its 64 bits. It must fit as well, because it becomes the 32-bit record count.
    constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    // No records at all is a sample too: the writer writes an empty one so.
    if (k < 0 || m < 0 || k > kMaxCount || m > kMaxCount || k + m > kMaxCount)
        return fail(3, "неверное число наблюдений");
    const bool grouped = type == SampleType::Party || type == SampleType::Grouped || type == SampleType::Groupx;
    if (grouped && k < 1) return fail(3, "нет интервалов группирования");
    header_.abs_err = absErr;
    header_.rel_err = relErr;

    // The elements the counts announce must be there before storage is made.
    std::int64_t weights = 0, points = 0, values = 0;
    if (grouped) {
        weights = k;
        // Cannot go negative, since a grouped sample with k below 1 has already been refused.
        points = k - 1;
        values = type == SampleType::Party ? m : 0;
    } else if (type >= SampleType::Cens_I_left && type <= SampleType::Cens_II_two) {
        // The range test above relies on the numeric order of the type codes: a type placed
        // between Cens_I_left and Cens_II_two would be read as a censored one.
        weights = points = k;
        values = m;
    } else if (type == SampleType::Cens_random_right) {
        points = k;
        values = m;
    } else {
        values = type == SampleType::Exact ? m : k;
    }
    if (CountChildren(V, "n_i", weights) < weights || CountChildren(V, "x_i", points) < points ||
        CountChildren(V, "observation", values) < values)
        return fail(3, "элементов меньше, чем объявлено");

    // One record for each announced group, point or value. Fewer may be filled, so the count is
    // set again from j at the end.
    header_.count = static_cast<std::int32_t>(k + m);
    if (CreateStorage(true) == 0) return 4;

    // Each cursor follows its own tag, so elements of different names may be mixed freely; only
    // the order within one name matters.
    Children nItems(V, "n_i"), xItems(V, "x_i"), observations(V, "observation");
    std::int64_t volume = 0;
    int j = 0;
    // Also adds the weight to volume, so the branches that use it must not add it again. A weight
    // of 0 is accepted.
    auto nextWeight = [&](std::int64_t& w) {
        return IntOf(nItems.Next(), w) && w >= 0 && w <= kMaxObservationWeight && AddWeight(volume, w, volume);
    };
    auto nextPoint = [&](double& x) { return RealOf(xItems.Next(), x); };
    // The header gets the smallest right end and the largest left end. For exact values these are
    // minimum and maximum, but the intervals [1, 4] and [2, 3] give lower = 3 and upper = 2.
    auto put = [&](double left, double right) {
        xi(j, Observation(j + 1, left, right, 1));
        ++j;
        ++volume;
        if (right < header_.lower) header_.lower = right;
        if (left > header_.upper) header_.upper = left;
    };

    if (grouped) {
        std::vector<std::int64_t> w(static_cast<std::size_t>(k));
        for (auto& weight : w)
            if (!nextWeight(weight)) return fail(3, "неверная частота");
        // Keeps the bound as read, not widened, because each inner bound is used twice: as the
        // right end of one group and as the left end of the next. Widening it in place would apply
        // the errors twice.
        double previous = -kInf;
        for (std::int64_t i = 0; i < k; ++i) {
            double b = kInf;
            if (i < k - 1 && !nextPoint(b)) return fail(3, "неверная граница");
            // Written as a negation so that a NaN would be refused too.
            if (i < k - 1 && !(b > previous)) return fail(3, "границы интервалов не возрастают");
            if (i < k - 1 && !InnerBoundWithinOpenEnds(b, absErr, relErr))
                return fail(3, "граница с погрешностью вне допустимых границ");
            // The open ends stay open, whatever the errors.
            const double left = previous <= -kInf ? -kInf : WidenedBound(previous, true, absErr, relErr);
            const double right = b >= kInf ? kInf : WidenedBound(b, false, absErr, relErr);
            xi(j, Observation(j, left, right, w[static_cast<std::size_t>(i)]));
            ++j;
            previous = b;
        }
        // The same rule as in put. A single group is open on both sides and leaves the bounds
        // inverted.
        header_.lower = xb(0);
        header_.upper = xa(static_cast<int>(k - 1));
    } else if (type >= SampleType::Cens_I_left && type <= SampleType::Cens_II_two) {
        const bool two = type == SampleType::Cens_I_two || type == SampleType::Cens_II_two;
        const bool right = type == SampleType::Cens_I_right || type == SampleType::Cens_II_right;
        std::int64_t h1 = 0, h2 = 0;
        double c1 = 0, c2 = 0;
        // Both weights enter volume here, before the records are made.
        if (!nextWeight(h1) || (two && !nextWeight(h2))) return fail(3, "неверное число цензурированных");
        if (!nextPoint(c1) || (two && !nextPoint(c2))) return fail(3, "неверная точка цензурирования");
        // A point at an open end would make its censored records values.
        if (!FiniteBound(c1) || (two && !FiniteBound(c2)))
            return fail(3, "точка цензурирования вне допустимых границ");
        PutCensoringPoints(j, two, right, c1, h1, c2, h2);
    } else if (type == SampleType::Cens_random_right) {
        for (std::int64_t i = 0; i < k; ++i) {
            double c = 0;
            if (!nextPoint(c)) return fail(3, "неверная точка цензурирования");
            if (!FiniteBound(c)) return fail(3, "точка цензурирования вне допустимых границ");
            // Not through put, whose lower bound looks at the right end: that is infinite here,
            // and the censoring point would be missed.
            xi(j, Observation(j + 1, c, kInf, 1));
            ++j;
            ++volume;
            header_.lower = std::min(header_.lower, c);
            header_.upper = std::max(header_.upper, c);
        }
    }

    if (type == SampleType::Interval) {
        for (std::int64_t i = 0; i < k; ++i) {
            double x = 0;
            if (!RealOf(observations.Next(), x)) return fail(3, "неверное значение");
            // The absolute value keeps d from going negative: x = -10 with errors 0.5 and 0.1
            // gives d = 1.5 and the interval from -11.5 to -8.5.
            const double d = absErr + std::abs(x) * relErr;
            // An error that reaches the open ends leaves no measured value.
            if (!(x - d > -kInf && x + d < kInf)) return fail(3, "значение с погрешностью вне допустимых границ");
            put(x - d, x + d);
        }
    } else if (type == SampleType::Segment) {
        for (std::int64_t i = 0; i < k; ++i) {
            const TiXmlElement* pair = observations.Next();
            // The pair is not null, because the k "observation" elements were counted before.
            double a = 0, b = 0;
            if (!RealOf(pair->FirstChildElement("a_i"), a) || !RealOf(pair->FirstChildElement("b_i"), b))
                return fail(3, "неверный интервал");
            if (a > b) return fail(3, "левая граница интервала больше правой");
            put(a, b);
        }
    } else if (type != SampleType::Grouped && type != SampleType::Groupx) {
        for (std::int64_t i = 0; i < m; ++i) {
            double x = 0;
            if (!RealOf(observations.Next(), x)) return fail(3, "неверное значение");
            if (type == SampleType::Exact && x == 2e100) continue;  // a missing observation
            put(x, x);
        }
    }
    // Missing observations were announced but got no record: five values with one missing leave j
    // = 4.
    header_.count = j;
    header_.volume = volume;
    // Widening by the errors can pass the largest number or turn an interval.
    if (const std::string fault = SampleRecordsFault(*this); !fault.empty()) return fail(3, fault);
    // Reached only after the records have passed the check, so a rejected sample's header is not
    // written to the store from here.
    if (store_ != nullptr) WriteHeader();
    return 0;
}
