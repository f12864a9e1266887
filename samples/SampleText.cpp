// The sample text file ".dat": a title line, then white-space separated
// tokens laid out by sample type. Files made on Windows end their lines with
// CR LF; the reader takes either, and the writer writes CR LF.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "platform/FileIdentity.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/SampleFileFormat.h"
#include "samples/SampleFiles.h"
#include "samples/SampleNumberText.h"

using namespace sampletext;

namespace {

// Stands for an open end. The code below tests it with <= -kInf and >= kInf rather than by
// equality, so a bound beyond it counts as open too.
constexpr double kInf = Observation::Infinity;
constexpr std::size_t kMaxTitleLine = 1023;
// No number of the format is longer; a longer token is garbage, kept short.
constexpr std::size_t kMaxToken = 400;

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A read-only text file taken as a title line and then tokens.
class TokenFile {
public:
    explicit TokenFile(const std::string& name)
        : file_(platform::OpenFile(name, "rb")), buffer_(std::make_unique<char[]>(kBufferSize)) {}
    ~TokenFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    TokenFile(const TokenFile&) = delete;
    TokenFile& operator=(const TokenFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

    // Up to kMaxTitleLine characters of the first line, the rest of it
    // skipped; a CR before the line break is not part of it. False when the
    // file is empty.
    bool ReadLine(std::string& line) {
        line.clear();
        int c = Get();
        if (c == EOF) return false;
        // One character more than the limit is kept so that a CR can still be seen and dropped:
        // 1023 characters and CR LF give 1024 stored, then 1023 after the CR goes. Characters past
        // that are read but not stored, which leaves the position at the start of the next line.
        for (; c != EOF && c != '\n'; c = Get())
            if (line.size() < kMaxTitleLine + 1) line.push_back(static_cast<char>(c));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxTitleLine) line.resize(kMaxTitleLine);
        return true;
    }

    // The next token; false at the end of the file.
    bool Next(std::string& token) {
        token.clear();
        int c = Get();
        while (c != EOF && IsSpace(c)) c = Get();
        if (c == EOF) return false;
        // The white space that ends the token is consumed with it. A token longer than kMaxToken
        // is cut, but its tail is still read, so it cannot turn up as the next token.
        for (; c != EOF && !IsSpace(c); c = Get())
            if (token.size() < kMaxToken) token.push_back(static_cast<char>(c));
        return true;
    }

    // How many tokens follow, counting no further than limit; the position
    // stays where it was.
    std::int64_t CountTokens(std::int64_t limit) {
        // ftell gives the place after the last block read, so the bytes still unread in the buffer
        // are taken off: with 100 bytes read and pos_ at 20, at is 100 - 80 = 20. The "rb" mode
        // makes these plain byte offsets.
        const long at = std::ftell(file_) - static_cast<long>(end_ - pos_);
        std::int64_t count = 0;
        bool inToken = false;
        for (int c = Get(); c != EOF; c = Get()) {
            const bool space = IsSpace(c);
            // A token is counted at its first character, and the scan stops as soon as limit is
            // reached, so a long file is not read to its end just to be counted.
            if (!space && !inToken && ++count >= limit) break;
            inToken = !space;
        }
        // The buffer now holds bytes from further on; emptying it makes the next Get read from the
        // restored position.
        pos_ = end_ = 0;
        // With the position lost, nothing after this could be read correctly. The 0 makes ReadText
        // report too few data, since the number it needs is at least 1.
        if (at < 0 || std::fseek(file_, at, SEEK_SET) != 0) return 0;
        return count;
    }

private:
    int Get() {
        if (pos_ == end_) {
            // The buffer is refilled when all of it has been handed out. An end of file and a read
            // error both give 0 bytes and so both come out as EOF.
            end_ = std::fread(buffer_.get(), 1, kBufferSize, file_);
            pos_ = 0;
            if (end_ == 0) return EOF;
        }
        // The cast keeps a byte of 0xFF as 255; as a negative char it could be taken for EOF.
        // Titles may hold such bytes.
        return static_cast<unsigned char>(buffer_[pos_++]);
    }

    // Null when the file could not be opened. The reading methods do not test it, so IsOpen must
    // be asked first.
    std::FILE* file_;
    // On the heap: worker threads have small stacks.
    static constexpr std::size_t kBufferSize = 1 << 16;
    std::unique_ptr<char[]> buffer_;
    // The unread bytes are those from pos_ up to end_; equal values mean an empty buffer.
    std::size_t pos_ = 0, end_ = 0;
};

// Output gathered in blocks.
class TextOut {
public:
    // Keeps a reference, so the file must outlive this object. There is no flush on destruction:
    // text gathered but not followed by Close is never written.
    explicit TextOut(platform::ReplacingFile& file) : file_(file) {}
    void Put(const std::string& text) {
        block_ += text;
        if (block_.size() >= (1u << 16)) Flush();
    }
    void Line() { Put("\r\n"); }
    // Writes what is gathered and replaces the file.
    bool Close() {
        Flush();
        return file_.Commit();
    }

private:
    void Flush() {
        if (!block_.empty()) file_.Write(block_);
        block_.clear();
    }
    platform::ReplacingFile& file_;
    std::string block_;
};

// Whether the counts a text save announces leave the reader a record to
// read: it takes no count of 0 and no grouped sample without a group. The
// censored types always name their points.
bool HasTextRecords(const Sample& sample) {
    const int type = sample.Type();
    // ReadText sets k to 1 or 2 for these types by itself, so its check that k + m is at least 1
    // passes even when there are no exact values.
    if (type >= SampleType::Cens_I_left && type <= SampleType::Cens_II_two) return true;
    const bool grouped = type == SampleType::Party || type == SampleType::Grouped || type == SampleType::Groupx;
    for (int i = 0; i < sample.Count(); ++i) {
        const Observation r = sample.xi(i);
        const int kind = r.Kind();
        bool counted;
        // A group counts even with weight 0, because the reader asks for at least one group, not
        // for a filled one. In the other types a weight of 0 writes no line and adds nothing to
        // the announced count.
        if (grouped)
            counted = kind != Observation::KindExact;
        else if (type == SampleType::Exact)
            counted = kind == Observation::KindExact && r.weight > 0;
        else if (type == SampleType::Interval)
            counted = (kind == Observation::KindExact || kind == Observation::KindInterval) && r.weight > 0;
        else
            counted = r.weight > 0;  // 10, 12: every record
        if (counted) return true;
    }
    return false;
}

// The boundaries the text of a grouped sample (types 2, 3, 11) names: every
// finite right end but the last group's, with the errors of type 11 taken off
// again.
std::vector<double> GroupBoundaries(const std::vector<Observation>& parts, const SampleHeader& header) {
    std::vector<double> bounds;
    // The last group is left out because its right end is open in the file: k groups name k - 1
    // boundaries. Writing p + 1 < size() rather than p < size() - 1 keeps an empty list from
    // wrapping around.
    for (std::size_t p = 0; p + 1 < parts.size(); ++p) {
        const double right = parts[p].right;
        if (!sampletext::FiniteBound(right)) continue;
        // Undoes b * (1 + rel_err) + abs_err: with errors 0.5 and 0.1, a right end of 11.5 gives
        // (11.5 - 0.5) / 1.1 = 10.
        bounds.push_back(header.type == SampleType::Groupx ? (right - header.abs_err) / (1 + header.rel_err) : right);
    }
    return bounds;
}

}  // namespace

namespace sampletext {

// Returns the records that are not exact, in the order the text lists them. Grouped types get all
// of them by right end. The censored types get exactly one record, or two for the two-sided ones,
// whatever the sample holds, because the reader expects that fixed number of weights and points.
std::vector<Observation> CensoredOrGroupedRecords(const Sample& sample) {
    const SampleHeader& h = sample.Header();
    std::vector<Observation> records;
    for (int i = 0; i < sample.Count(); ++i) {
        const Observation& r = sample.xi(i);
        if (r.Kind() != Observation::KindExact) records.push_back(r);
    }
    const int type = h.type;
    const bool byLeft = type == SampleType::Cens_I_two || type == SampleType::Cens_II_two;
    std::stable_sort(records.begin(), records.end(), [byLeft](const Observation& a, const Observation& b) {
        // Sorting by left end brings a record open on the left to the front of a two-sided sample.
        // The sort is stable, so records with equal keys keep their order in the sample.
        return byLeft ? a.left < b.left : a.right < b.right;
    });
    // Used when a censored record is absent. An open bound is replaced by 0, since ReadText
    // refuses a censoring point that is not finite.
    const double lowerPoint = FiniteBound(h.lower) ? h.lower : 0;
    const double upperPoint = FiniteBound(h.upper) ? h.upper : 0;
    switch (type) {
    case SampleType::Cens_I_left:
    case SampleType::Cens_II_left:
        // Keeps the first record, or adds one of weight 0 if there is none: with h.lower at 2.5
        // the file then gets the weight 0 and the point 2.5.
        records.resize(1, Observation(0, -kInf, lowerPoint, 0));
        break;
    case SampleType::Cens_I_right:
    case SampleType::Cens_II_right:
        records.resize(1, Observation(0, upperPoint, kInf, 0));
        break;
    case SampleType::Cens_I_two:
    case SampleType::Cens_II_two: {
        // The placeholders of weight 0 stay for a side that has no record. The first record found
        // for each side replaces its placeholder, later ones are ignored, and the left side is
        // returned first, as ReadText expects.
        Observation left(0, -kInf, lowerPoint, 0), right(0, upperPoint, kInf, 0);
        bool haveLeft = false, haveRight = false;
        for (const Observation& r : records) {
            if (!haveLeft && r.left <= -kInf) {
                left = r;
                haveLeft = true;
            } else if (!haveRight && r.right >= kInf) {
                right = r;
                haveRight = true;
            }
        }
        records = {left, right};
        break;
    }
    default:
        break;
    }
    return records;
}

}  // namespace sampletext

// Types 4 to 9 from either reader: one censored record at c1 (left or right),
// or both sides, at c1 on the left and c2 on the right; the points are the bounds.
void Sample::PutCensoringPoints(int& j, bool two, bool right, double c1, std::int64_t h1, double c2,
                                std::int64_t h2) {
    if (two) {
        // j is advanced past the records written, so the caller goes on with the exact values
        // right behind them. The censored records carry number 0.
        xi(j++, Observation(0, -kInf, c1, h1));
        xi(j++, Observation(0, c2, kInf, h2));
        // The points are the starting range; exact values read afterwards can lower header_.lower
        // or raise header_.upper but not narrow the range.
        header_.lower = c1;
        header_.upper = c2;
    } else {
        xi(j++, right ? Observation(0, c1, kInf, h1) : Observation(0, -kInf, c1, h1));
        header_.lower = header_.upper = c1;
    }
}

// Returns 0 on success, 1 for a file that cannot be opened or has no title, 2 for a bad sample
// type, 3 for bad counts or data and 4 when storage cannot be made. The header and records are
// filled while reading, so after a nonzero result they may be partly changed.
int Sample::ReadText(bool inMemory) {
    SettleKernel();
    // The range starts turned inside out, so the first record that is compared with it replaces
    // both ends.
    header_.lower = kInf;
    header_.upper = -kInf;
    Log(2, "Чтение выборки " + fileName_);
    TokenFile file(fileName_);
    if (!file.IsOpen()) {
        Log(4, "Не могу открыть файл " + fileName_);
        return 1;
    }
    std::string line;
    if (!file.ReadLine(line) || line.empty()) {
        Log(4, "Нет заголовка выборки в файле " + fileName_);
        return 1;
    }
    header_.SetTitle(line);

    auto fail = [this](int result, const std::string& what) {
        Log(4, "Ошибка в файле " + fileName_ + ": " + what);
        return result;
    };
    std::string token;
    std::int64_t code = 0;
    if (!file.Next(token) || !ParseInt64(token, code)) return fail(2, "нет типа выборки");
    header_.type = static_cast<std::int32_t>(static_cast<std::uint32_t>(code));
    // The unsigned comparison also refuses negative codes: -1 becomes 4294967295, which is above
    // 12.
    if (static_cast<std::uint32_t>(header_.type) > 12u) return fail(2, "неверный тип выборки " + token);
    const int type = header_.type;

    // Both readers leave the offending token in token, and the messages below append it. At the
    // end of the file it is empty.
    auto nextInt = [&](std::int64_t& value) { return file.Next(token) && ParseInt64(token, value); };
    auto nextReal = [&](double& value) { return file.Next(token) && ParseReal(token, value); };

    // k counts the records that come first, which are groups, censored records, intervals or
    // measured values with errors; m counts the exact values after them. A type without one of
    // them leaves it at 0.
    std::int64_t k = 0, m = 0;
    double absErr = 0, relErr = 0;
    bool ok = true;
    switch (type) {
    case SampleType::Exact: ok = nextInt(m); break;
    case SampleType::Interval:
    case SampleType::Groupx: ok = nextInt(k) && nextReal(absErr) && nextReal(relErr); break;
    case SampleType::Party:
    case SampleType::Cens_random_right: ok = nextInt(k) && nextInt(m); break;
    case SampleType::Grouped:
    case SampleType::Segment: ok = nextInt(k); break;
    case SampleType::Cens_I_two:
    case SampleType::Cens_II_two: k = 2; ok = nextInt(m); break;
    default: k = 1; ok = nextInt(m); break;  // 4, 5, 7, 8
    }
    if (!ok) return fail(3, "неверное число наблюдений");
    if (absErr < 0 || relErr < 0) return fail(3, "отрицательная погрешность");
    constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    // Each count is limited before the sum is tested, so k + m cannot overflow 64 bits, and the
    // sum is known to fit the 32-bit header_.count.
    if (k < 0 || m < 0 || k > kMaxCount || m > kMaxCount || k + m < 1 || k + m > kMaxCount)
        return fail(3, "неверное число наблюдений");
    const bool grouped = type == SampleType::Party || type == SampleType::Grouped || type == SampleType::Groupx;
    if (grouped && k < 1) return fail(3, "нет интервалов группирования");
    header_.abs_err = absErr;
    header_.rel_err = relErr;

    // The tokens the counts announce must all be there before any storage
    // is made for them: a lying count must not make a huge store.
    std::int64_t needed = 0;
    switch (type) {
    case SampleType::Party:
    case SampleType::Grouped:
    // There are k weights, k - 1 boundaries and m values: 3 groups with 10 values need 3 + 2 + 10
    // = 15 tokens.
    case SampleType::Groupx: needed = 2 * k - 1 + m; break;
    case SampleType::Cens_I_two:
    // Two weights and two points come before the values; the one-sided types below have one of
    // each.
    case SampleType::Cens_II_two: needed = 4 + m; break;
    case SampleType::Segment: needed = 2 * k; break;
    case SampleType::Cens_I_left:
    case SampleType::Cens_I_right:
    case SampleType::Cens_II_left:
    case SampleType::Cens_II_right: needed = 2 + m; break;
    default: needed = k + m; break;  // 0, 1, 12
    }
    // Tokens beyond the needed number are not an error; the reading below simply stops before
    // them.
    if (file.CountTokens(needed) < needed) return fail(3, "данных меньше, чем объявлено");

    header_.count = static_cast<std::int32_t>(k + m);
    if (CreateStorage(inMemory) == 0) return 4;

    std::int64_t volume = 0;
    int j = 0;  // the next record
    // Refuses a weight that is negative or above the limit before it is added; volume keeps the
    // running sum of the weights.
    auto addWeight = [&](std::int64_t w) { return w >= 0 && w <= kMaxObservationWeight && AddWeight(volume, w, volume); };
    auto widen = [&](double x, bool lowerEnd) { return WidenedBound(x, lowerEnd, absErr, relErr); };
    // A later record of weight 1.
    auto put = [&](double left, double right) {
        // The range runs from the smallest right end to the largest left end: [1, 3] and [4, 6]
        // give lower 3 and upper 4. For exact values, where both ends are equal, these are the
        // minimum and the maximum.
        xi(j, Observation(j + 1, left, right, 1));
        ++j;
        ++volume;
        if (right < header_.lower) header_.lower = right;
        if (left > header_.upper) header_.upper = left;
    };

    if (grouped) {
        // The file lists all weights before the first boundary, so they are held here until the
        // intervals can be built.
        std::vector<std::int64_t> weights;
        for (std::int64_t i = 0; i < k; ++i) {
            std::int64_t w = 0;
            if (!nextInt(w) || !addWeight(w)) return fail(3, "неверная частота " + token);
            weights.push_back(w);
        }
        double previous = -kInf;
        // k - 1 boundaries make k touching intervals: boundaries 1 and 2 give one up to 1, one
        // from 1 to 2 and one from 2 on. No token is read for the last interval, whose b stays at
        // kInf.
        for (std::int64_t i = 0; i < k; ++i) {
            double b = kInf;
            if (i < k - 1 && !nextReal(b)) return fail(3, "неверная граница " + token);
            // Written as a negation so that equal boundaries and a NaN are refused as well as
            // falling ones.
            if (i < k - 1 && !(b > previous)) return fail(3, "границы интервалов не возрастают");
            if (i < k - 1 && !InnerBoundWithinOpenEnds(b, absErr, relErr))
                return fail(3, "граница с погрешностью вне допустимых границ " + token);
            // The open ends stay open, whatever the errors.
            const double left = previous <= -kInf ? -kInf : widen(previous, true);
            const double right = b >= kInf ? kInf : widen(b, false);
            xi(j, Observation(j, left, right, weights[static_cast<std::size_t>(i)]));
            ++j;
            // The boundary is kept as read, not widened, so the errors are applied once to each of
            // the two intervals that share it.
            previous = b;
        }
        // The right end of the first group and the left end of the last one. A single group is
        // open on both sides, which gives the inside-out range again, and the values of type 2
        // then set it.
        header_.lower = xb(0);
        header_.upper = xa(static_cast<int>(k - 1));
    } else if (type >= SampleType::Cens_I_left && type <= SampleType::Cens_II_two) {
        const bool two = type == SampleType::Cens_I_two || type == SampleType::Cens_II_two;
        const bool right = type == SampleType::Cens_I_right || type == SampleType::Cens_II_right;
        std::int64_t h1 = 0, h2 = 0;
        double c1 = 0, c2 = 0;
        // Both weights come before both points in the file. Reading weight and point side by side
        // would mix them up in the two-sided types.
        if (!nextInt(h1) || !addWeight(h1) || (two && (!nextInt(h2) || !addWeight(h2))))
            return fail(3, "неверное число цензурированных " + token);
        if (!nextReal(c1) || (two && !nextReal(c2))) return fail(3, "неверная точка цензурирования " + token);
        // A point at an open end would make its censored records values.
        if (!FiniteBound(c1) || (two && !FiniteBound(c2)))
            return fail(3, "точка цензурирования вне допустимых границ " + token);
        PutCensoringPoints(j, two, right, c1, h1, c2, h2);
    } else if (type == SampleType::Cens_random_right) {
        for (std::int64_t i = 0; i < k; ++i) {
            double c = 0;
            if (!nextReal(c)) return fail(3, "неверная точка цензурирования " + token);
            if (!FiniteBound(c)) return fail(3, "точка цензурирования вне допустимых границ " + token);
            xi(j, Observation(j + 1, c, kInf, 1));
            ++j;
            ++volume;
            // The right end is open here, so the censoring point itself is used for both ends of
            // the range.
            header_.lower = std::min(header_.lower, c);
            header_.upper = std::max(header_.upper, c);
        }
    }

    std::int64_t dropped = 0;
    if (type == SampleType::Exact || type == SampleType::Party ||
        (type >= SampleType::Cens_I_left && type <= SampleType::Cens_II_two) || type == SampleType::Cens_random_right) {
        for (std::int64_t i = 0; i < m; ++i) {
            double x = 0;
            if (!nextReal(x)) return fail(3, "неверное значение " + token);
            // Such a value takes a token but no record, and in type 0 alone. With m = 5 and one
            // value of 2e100, four records are stored and both count and volume end up as 4.
            if (type == SampleType::Exact && (x == 2e100 || x < -2e100)) {
                ++dropped;
                continue;
            }
            put(x, x);
        }
    } else if (type == SampleType::Interval) {
        for (std::int64_t i = 0; i < k; ++i) {
            double x = 0;
            if (!nextReal(x)) return fail(3, "неверное значение " + token);
            // For x = 10 with errors 0.5 and 0.1, d is 0.5 + 10 * 0.1 = 1.5 and the record is
            // [8.5, 11.5]. SaveSampleFile gets 10 back as the midpoint.
            const double d = absErr + std::abs(x) * relErr;
            // An error that reaches the open ends leaves no measured value.
            if (!(x - d > -kInf && x + d < kInf)) return fail(3, "значение с погрешностью вне допустимых границ");
            put(x - d, x + d);
        }
    } else if (type == SampleType::Segment) {
        for (std::int64_t i = 0; i < k; ++i) {
            double a = 0, b = 0;
            if (!nextReal(a) || !nextReal(b)) return fail(3, "неверный интервал " + token);
            // Equal ends are accepted and make a record with coinciding bounds.
            if (a > b) return fail(3, "левая граница интервала больше правой");
            put(a, b);
        }
    }
    if (dropped > 0)
        Log(2, "В выборке содержалось " + ToFixedWidthString(static_cast<double>(dropped)) + " значений равных 2e100");
    // Until here count was the announced number, which sized the storage; j leaves out the dropped
    // values. It must be set before the check below, which looks at the sample as a whole.
    header_.count = j;
    header_.volume = volume;
    // Widening by the errors can pass the largest number or turn an interval.
    if (const std::string fault = SampleRecordsFault(*this); !fault.empty()) return fail(3, fault);
    // Comes after the last check, so a read that fails returns before this call.
    if (store_ != nullptr) WriteHeader();
    return 0;
}

void Sample::SaveToFile(const std::string& name, int binary, int sorted, int titleMode) {
    SaveSampleFile(*this, name, binary, sorted, titleMode);
}

// Returns false, after logging the reason, when nothing could be saved. A titleMode of 0 writes
// the title as it is, 1 and 2 write it with a note on ascending or descending order, and other
// values leave out the title line and the list of exact or measured values. The sorted flag
// matters with titleMode 0 alone.
bool SaveSampleFile(Sample& sample, const std::string& name, int binary, int sorted, int titleMode) {
    auto log = [&sample](int level, const std::string& text) {
        if (sample.GetLogConfig() != nullptr && Logger::IsEnabled(level, sample.GetLogConfig()))
            Logger::Instance()->Log(text);
    };
    const SampleHeader& header = sample.Header();
    const std::string out = ChangeExtension(name, binary != 0 ? ".obs" : ".dat");
    const int n = header.count;
    // Records that live only in the store cannot be written over it, under
    // whatever name or link it is reached.
    if (!sample.HasRecordsInMemory() && sample.HasStore() && platform::SameFile(out, sample.StoreFileName())) {
        log(5, "\nНе могу открыть файл " + out + ": в нём хранится выборка");
        return false;
    }
    if (binary == 1) {
        log(2, "Запись выборки в двоичном формате в файл " + out);
        platform::ReplacingFile file(out);
        std::vector<unsigned char> bytes(samplefile::HeaderBytes);
        samplefile::EncodeHeader(header, bytes.data());
        bool ok = file.Write(bytes.data(), bytes.size());
        bytes.assign(samplefile::RecordBytes * 4096, 0);
        // Records go out in blocks of 4096 through one reused buffer: 10000 records make blocks of
        // 4096, 4096 and 1808. The last write is cut to its count, so leftovers of the block
        // before are not written.
        for (int first = 0; ok && first < n; first += 4096) {
            const int count = std::min(4096, n - first);
            for (int i = 0; i < count; ++i)
                samplefile::EncodeRecord(sample.xi(first + i), bytes.data() + samplefile::RecordBytes * i);
            ok = file.Write(bytes.data(), static_cast<std::size_t>(samplefile::RecordBytes * count));
        }
        if (!file.Commit()) {
            log(5, "\n" + file.Error());
            return false;
        }
        return true;
    }

    // This and the two refusals after it come before the ReplacingFile is made, so a refused save
    // does not touch the output.
    if (!HasTextRecords(sample)) {
        log(5, "\nВыборка не записана в файл " + out + ": в ней нет наблюдений");
        return false;
    }
    // The text has no weights for single values: a record of weight w is written w times, so a few
    // heavy records could ask for an enormous file.
    const std::int64_t lines = SampleTextLines(sample, titleMode);
    if (lines > kMaxSavedTextLines) {
        log(5, "\nВыборка не записана в файл " + out + ": в текстовом виде она заняла бы " +
                   ToString(static_cast<long long>(lines)) + " строк, больше " +
                   ToString(static_cast<long long>(kMaxSavedTextLines)));
        return false;
    }
    const int type = header.type;
    const bool grouped = type == SampleType::Party || type == SampleType::Grouped || type == SampleType::Groupx;
    const std::vector<Observation> parts = grouped ? CensoredOrGroupedRecords(sample) : std::vector<Observation>();
    const std::vector<double> bounds = grouped ? GroupBoundaries(parts, header) : std::vector<double>();
    // Errors far larger than the boundaries make two of them one number once
    // taken off, and the reader refuses boundaries that do not grow.
    if (std::adjacent_find(bounds.begin(), bounds.end(), std::greater_equal<double>()) != bounds.end()) {
        log(5, "\nВыборка не записана в файл " + out + ": границы интервалов не возрастают");
        return false;
    }
    log(2, "Запись выборки в текстовом формате в файл " + out);
    platform::ReplacingFile file(out);
    TextOut text(file);
    // One line the reader takes back: line breaks become blanks, and an
    // empty title a blank, since an empty first line is no title.
    std::string title(header.Title());
    for (char& c : title)
        if (c == '\r' || c == '\n') c = ' ';
    if (title.empty()) title = " ";
    switch (titleMode) {
    case 0: text.Put(title); text.Line(); break;
    // ReadText takes the whole first line as the title, so a file saved in mode 1 or 2 comes back
    // with these added words in its title.
    case 1: text.Put("Выборка  \"" + title + "\",  упорядоченная по возрастанию"); text.Line(); break;
    case 2: text.Put("Выборка  \"" + title + "\",  упорядоченная по убыванию"); text.Line(); break;
    default: break;
    }
    const bool listValues = titleMode >= 0 && titleMode <= 2;
    auto real = [](double x) { return Scientific(x); };
    auto exact = [](const Observation& r) { return r.Kind() == Observation::KindExact; };
    auto finite = [](const Observation& r) { return r.Kind() == Observation::KindExact || r.Kind() == Observation::KindInterval; };

    // Each exact record's value once per weight, in the order the title says.
    auto writeExact = [&]() {
        if (!listValues) return;
        auto emit = [&](const Observation& r) {
            if (!exact(r)) return;
            const std::string value = real(r.left);
            for (std::int64_t w = 0; w < r.weight; ++w) {
                text.Put(value);
                text.Line();
            }
        };
        if ((titleMode == 0 && sorted == 1) || titleMode == 1) {
            for (int i = 0; i < n; ++i) emit(sample.xi(sample.IndexByXa(i)));
        } else if (titleMode == 2) {
            for (int i = n - 1; i >= 0; --i) emit(sample.xi(sample.IndexByXa(i)));
        } else {
            for (int i = 0; i < n; ++i) emit(sample.xi(i));
        }
    };

    // The total weight of the exact records, which the text announces as their number. It must
    // agree with the lines written: weights 3 and 2 give E = 5 and five lines.
    std::int64_t E = 0;
    for (int i = 0; i < n; ++i)
        if (exact(sample.xi(i))) E += sample.xi(i).weight;
    text.Put(ToString(type) + " ");

    if (type == SampleType::Interval) {
        // Records with coinciding bounds are measured values as well.
        std::int64_t S = 0;
        for (int i = 0; i < n; ++i)
            if (finite(sample.xi(i))) S += sample.xi(i).weight;
        text.Put(ToString(static_cast<long long>(S)) + " " + real(header.abs_err) + " " + real(header.rel_err));
        text.Line();
        if (listValues) {
            for (int p = 0; p < n; ++p) {
                // This type is listed in the order of the index in modes 0 and 1 and in the
                // reverse order in mode 2, whatever sorted says.
                const Observation& r = sample.xi(sample.IndexByXc(titleMode == 2 ? n - 1 - p : p));
                if (!finite(r)) continue;
                // The error was applied evenly to both sides, so the midpoint is the measured
                // value again. The errors themselves are on the line above and are applied anew on
                // reading.
                const std::string value = real((r.left + r.right) * 0.5);
                for (std::int64_t w = 0; w < r.weight; ++w) {
                    text.Put(value);
                    text.Line();
                }
            }
        }
    } else if (type == SampleType::Segment) {
        std::int64_t S = 0;
        for (int i = 0; i < n; ++i) S += sample.xi(i).weight;
        text.Put(ToString(static_cast<long long>(S)));
        text.Line();
        for (int i = 0; i < n; ++i) {
            const Observation r = sample.xi(i);
            const std::string pair = real(r.left) + " " + real(r.right);
            for (std::int64_t w = 0; w < r.weight; ++w) {
                text.Put(pair);
                text.Line();
            }
        }
    } else if (type == SampleType::Cens_random_right) {
        // Censoring points first, as the reader expects them; each record
        // once per weight.
        std::int64_t K = 0;
        for (int i = 0; i < n; ++i)
            if (!exact(sample.xi(i))) K += sample.xi(i).weight;
        text.Put(ToString(static_cast<long long>(K)) + " " + ToString(static_cast<long long>(E)));
        text.Line();
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < n; ++i) {
                const Observation r = sample.xi(i);
                // Pass 0 takes the censored records and pass 1 the exact ones, which gives the
                // order K, then E, announced above.
                if (exact(r) != (pass == 1)) continue;
                for (std::int64_t w = 0; w < r.weight; ++w) {
                    // The left end serves both passes: it is the censoring point of a record open
                    // on the right and the value of an exact one.
                    text.Put(real(r.left));
                    text.Line();
                }
            }
    } else if (type == SampleType::Exact) {
        text.Put(ToString(static_cast<long long>(E)));
        text.Line();
        writeExact();
    } else {
        const std::vector<Observation> records = grouped ? parts : CensoredOrGroupedRecords(sample);
        const long long N = static_cast<long long>(records.size());
        if (type == SampleType::Party) text.Put(ToString(N) + " " + ToString(static_cast<long long>(E)));
        else if (type == SampleType::Grouped) text.Put(ToString(N));
        else if (type == SampleType::Groupx) text.Put(ToString(N) + " " + real(header.abs_err) + " " + real(header.rel_err));
        else text.Put(ToString(static_cast<long long>(E)));
        text.Line();
        // All weights go on one line and all boundaries or points on the next, the order in which
        // ReadText asks for them.
        for (const Observation& r : records) text.Put(" " + ToString(static_cast<long long>(r.weight)));
        text.Line();
        // Grouped samples write the prepared boundaries, not an entry for each group, since the
        // last group has none.
        const std::size_t written = grouped ? bounds.size() : records.size();
        for (std::size_t p = 0; p < written; ++p) {
            const Observation& r = records[p];
            double bound;
            if (grouped) {
                bound = bounds[p];
            } else if (type == SampleType::Cens_I_left || type == SampleType::Cens_II_left) {
                bound = r.right;
            } else if (type == SampleType::Cens_I_right || type == SampleType::Cens_II_right) {
                bound = r.left;
            } else {
                // Two-sided samples hold the left record first, whose finite end is its right one;
                // the second record is finite on its left.
                bound = p == 0 ? r.right : r.left;
            }
            text.Put(" " + real(bound));
        }
        text.Line();
        // Types 3 and 11 announce no number of exact values, so the text ends with the boundaries.
        if (type != SampleType::Grouped && type != SampleType::Groupx) writeExact();
    }
    if (!text.Close()) {
        log(5, "\n" + file.Error());
        return false;
    }
    return true;
}

