// The ways a sample comes into being besides from records in hand: a file,
// grouped frequencies, a censored copy, a copy or restriction, simulation,
// a sub-range and XML; and cloning. A constructor that fails logs why and
// leaves the sample not loaded.

#include <cmath>
#include <limits>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "platform/BinaryFile.h"
#include "samples/Sample.h"
#include "samples/SampleKernel.h"
#include "samples/SampleFileFormat.h"
#include "samples/SampleFiles.h"

namespace {

constexpr double kInf = Observation::Infinity;

const char* const kSourceNotLoaded = "Исходная выборка не загружена";

// The match is on the last three characters and is case-sensitive: "a.obs" goes to the binary
// reader, "a.OBS" to the text reader.
bool EndsInObs(const std::string& name) {
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "obs") == 0;
}

}  // namespace

// The ending of the name picks the reader. Mind the return codes: ReadText reports failure by a
// nonzero value, OpenStore and AllocateIndexes by zero. Each failed check returns before Finish is
// reached.
Sample::Sample(const std::string& fileName, bool inMemory, LogConfig* log) {
    SetLogConfig(log);
    SetFileName(fileName);
    SetResultsFileName(ChangeExtension(fileName_, ".res"));
    if (!EndsInObs(fileName_)) {
        if (ReadText(inMemory) != 0) return;
        Finish();
        return;
    }
    // A binary sample file, only ever read: a change goes to a copy.
    if (OpenStore(fileName_) == 0) return;
    ReadHeader();
    const std::int64_t size = store_->Size();
    const std::int64_t n = header_.count;
    // The count comes from the file, so it is held against the file's real size before anything is
    // reserved for it. Dividing the size avoids an overflowing product: 240 bytes leave 64 after
    // the header, room for 2 records, so a count of 3 is refused.
    if (!SampleType::IsValid(header_.type) || n < 0 || size < samplefile::HeaderBytes ||
        n > (size - samplefile::HeaderBytes) / samplefile::RecordBytes) {
        Log(4, "Файл " + fileName_ + " повреждён: в нём нет " + ToString(header_.count) + " наблюдений");
        return;
    }
    // The negated comparisons catch NaN as well as negative errors, since NaN fails every
    // comparison. The bounds may be infinite but not NaN; the errors must be finite too.
    if (std::isnan(header_.lower) || std::isnan(header_.upper) || !(header_.abs_err >= 0) ||
        !(header_.rel_err >= 0) || !std::isfinite(header_.abs_err) || !std::isfinite(header_.rel_err)) {
        Log(4, "Ошибка в файле " + fileName_ + ": неверная граница или погрешность в заголовке");
        return;
    }
    // A sample at or above the limit stays in the store and is read a record at a time through the
    // cache.
    if (inMemory && n < SampleMemoryLimit()) {
        try {
            observations_.reserve(static_cast<std::size_t>(n));
        } catch (const std::exception&) {
            ReportOutOfMemory("для открытия выборки\n");
            return;
        }
        if (n > 0 && ReadStoreBlock(0, n, observations_) != n) return;
        // Set only after the whole block has been read, because from here on Record takes records
        // from observations_ and no longer from the store.
        inMemory_ = true;
    }
    // The check reads through xi, so it serves both storage modes, but it has to follow the choice
    // of mode above. It precedes the indexes because a NaN bound would have no place in a sorted
    // order.
    if (const std::string fault = SampleRecordsFault(*this); !fault.empty()) {
        Log(4, "Ошибка в файле " + fileName_ + ": " + fault);
        return;
    }
    if (AllocateIndexes() == 0) return;
    Finish();
}

// Builds a grouped sample of k adjoining intervals from k - 1 inner boundaries; the outer two
// intervals are open-ended. With k = 3 and boundaries 1 and 2 the records are (-kInf, 1), (1, 2)
// and (2, kInf). With k = 1 no boundary is read, so a null pointer is accepted.
Sample::Sample(const double* boundaries, const double* frequencies, int k, LogConfig* log) {
    SetLogConfig(log);
    if (k < 1 || frequencies == nullptr || (k > 1 && boundaries == nullptr)) {
        Log(4, "Нет интервалов группирования");
        return;
    }
    for (int i = 0; i < k; ++i) {
        // Written as a negation so that NaN is refused too. The limit 9e18 lies just under the
        // largest 64-bit integer, which keeps the cast to a weight in range.
        if (!(frequencies[i] >= 0) || frequencies[i] > 9e18) {
            Log(4, "Неверная частота интервала " + ToString(i + 1));
            return;
        }
    }
    header_.type = SampleType::Grouped;
    header_.count = k;
    if (CreateStorage(true) == 0) return;
    double volume = 0;
    for (int i = 0; i < k; ++i) {
        const double left = i == 0 ? -kInf : boundaries[i - 1];
        const double right = i == k - 1 ? kInf : boundaries[i];
        xi(i, Observation(i + 1, left, right, static_cast<std::int64_t>(frequencies[i])));
        // Truncating at each step keeps the volume equal to the sum of the truncated weights:
        // frequencies 1.5 and 1.5 give weights 1 and 1 and volume 2, not 3.
        volume = std::trunc(volume + frequencies[i]);
    }
    // Frequencies that pass one by one may still add up beyond 64 bits, so the sum is capped
    // before the cast.
    header_.volume = static_cast<std::int64_t>(std::min(volume, 9e18));
    if (store_ != nullptr) WriteHeader();
    Finish();
}

// Makes a censored copy. The header's volume is the number of observations taken from the source,
// its count the number of records to build; they differ because one record can stand for several
// censored observations. What censoring[0] means depends on the type: a threshold, a number of
// observations, or a place for a result.
Sample::Sample(const Sample& source, const std::string& fileName, const SampleHeader& header, bool inMemory,
               double* censoring, int scheme, bool sort, Distribution* censoringLaw, LogConfig* log) {
    SetLogConfig(log);
    SetFileName(fileName);
    SetResultsFileName(ChangeExtension(fileName_, ".res"));
    header_ = header;
    header_.SetTitle(header.Title());
    if (!source.IsLoaded()) {
        Log(4, kSourceNotLoaded);
        return;
    }
    const std::int64_t n = header_.volume;
    if (n < 0 || n > source.Count() || header_.count < 0) {
        Log(4, "В исходной выборке меньше " + ToString(static_cast<long long>(n)) + " наблюдений");
        return;
    }
    if (CreateStorage(inMemory) == 0) return;
    const int count = header_.count;
    int next = 0;
    // Records beyond the header's count are not built.
    auto put = [&](double left, double right, std::int64_t weight) {
        if (next < count) xi(next, Observation(next + 1, left, right, weight));
        ++next;
    };
    const int type = header_.type;
    const bool scheme2 = censoring != nullptr && scheme == 2;
    const int N = static_cast<int>(n);
    if (type == SampleType::Cens_I_left && scheme2) {
        const double c = censoring[0];
        // The header's count allows for one censored record, so the other count - 1 are exact and
        // the rest of the volume is censored. With n = 10 and count = 8 the first record weighs 3
        // and seven exact ones follow. A value equal to c counts as censored.
        if (n > count - 1) put(-kInf, c, n - count + 1);
        for (int j = 0; j < N; ++j)
            if (const double x = source.xa(j); x > c) put(x, x, 1);
    } else if (type == SampleType::Cens_I_right && scheme2) {
        const double c = censoring[0];
        for (int j = 0; j < N; ++j)
            if (const double x = source.xa(j); x < c) put(x, x, 1);
        if (n > count - 1) put(c, 5e100, n - count + 1);
    } else if (type == SampleType::Cens_II_left && scheme2) {
        // Here censoring[0] is how many of the smallest values are censored. With h = 3 and n = 10
        // one record of weight 3 reaches up to the third smallest value, and sorted positions 3 to
        // 9 follow as exact records.
        const double h = std::trunc(censoring[0]);
        if (h >= 1 && h <= n) {
            const int m = static_cast<int>(h);
            put(-kInf, source.OrderedXa(m - 1), m);
            for (int j = m; j < N; ++j) put(source.OrderedXa(j), source.OrderedXa(j), 1);
        }
    } else if (type == SampleType::Cens_II_right && scheme2) {
        // The mirror case: with c = 3 and n = 10 the seven smallest values stay exact, and a
        // record of weight 3 starts at the seventh, position 6.
        const double c = std::trunc(censoring[0]);
        if (c >= 1 && c <= n) {
            const int m = static_cast<int>(c);
            for (int j = 0; j < N - m; ++j) put(source.OrderedXa(j), source.OrderedXa(j), 1);
            if (N - m >= 1) put(source.OrderedXa(N - m - 1), 5e100, m);
        }
    } else if (type == SampleType::Cens_random_right && censoringLaw != nullptr && censoring != nullptr) {
        // Each observation meets a censoring time drawn from the censoring
        // law by its own seeded generator; it is censored when that time
        // comes first.
        std::vector<double> censored, complete;
        censored.reserve(static_cast<std::size_t>(N));
        complete.reserve(static_cast<std::size_t>(N));
        for (int j = 0; j < N; ++j) {
            const double x = source.xa(j);
            const double t = censoringLaw->Random();
            // A tie counts as complete. The two lists let the censored records be stored first
            // while the times are still drawn in the order of the source.
            if (t < x) censored.push_back(t);
            else complete.push_back(x);
            // Hands the number of censored observations back to the caller through the array.
            censoring[0] = static_cast<double>(censored.size());
        }
        for (const double t : censored) put(t, header_.upper, 1);
        for (const double x : complete) put(x, x, 1);
    }
    if (store_ != nullptr) WriteHeader();
    if (sort) Sort();
    ComputeMoments();
    CreateKernel();
    loaded_ = 1;
}

// Copies the source or, with restrict, keeps the records of positive weight that meet [a, b].
// Intervals are kept whole, not clipped: for a = 4 and b = 9 the record (1, 5) stays as it is.
Sample::Sample(const Sample& source, bool restrict, double a, double b, std::int64_t removed) {
    SetLogConfig(source.GetLogConfig());
    if (!source.IsLoaded()) {
        Log(4, kSourceNotLoaded);
        return;
    }
    header_ = source.header_;
    if (!restrict) {
        SetFileName(source.fileName_);
        SetResultsFileName(source.resultsFileName_);
    }
    // The records kept, counted first so that storage fits them.
    std::int64_t kept = 0;
    bool anyPositive = false;
    source.ForEachRecord([&](int, const Observation& r) {
        if (r.weight > 0) anyPositive = true;
        // This condition must agree with the copying pass below: storage is sized by the count
        // found here, and xi refuses an index beyond it.
        if (restrict ? (r.weight > 0 && r.right >= a && r.left <= b) : r.weight != 0) ++kept;
    });
    header_.count = static_cast<std::int32_t>(kept);
    if (restrict && anyPositive) header_.volume = source.header_.volume - removed;
    if (CreateStorage(true) == 0) return;
    int k = 0;
    bool pending = false;
    Observation joined;
    source.ForEachRecord([&](int, const Observation& r) {
        if (restrict) {
            if (r.weight > 0 && r.right >= a && r.left <= b) xi(k++, r);
            return;
        }
        // A run of empty records joins the next record: from the run's
        // first left bound to that record's right bound.
        if (r.weight == 0) {
            if (!pending) joined.left = r.left;
            pending = true;
            return;
        }
        if (pending) {
            // Records (0, 1) and (1, 2) of weight 0 before (2, 3) of weight 5 become (0, 3) of
            // weight 5. A run at the very end has no record to join and is dropped.
            xi(k++, Observation(r.order, joined.left, r.right, r.weight));
            pending = false;
        } else {
            xi(k++, r);
        }
    });
    if (store_ != nullptr) WriteHeader();
    // A plain copy with nothing joined reuses the source's sort indexes.
    const bool sameRecords = !restrict && kept == source.header_.count;
    // Equal counts mean that no record was dropped, so each position names the same record in both
    // samples. A pending order of the source is settled first, or stale indexes would be copied.
    if (sameRecords && source.indexArrays_ && indexArrays_) {
        if (source.orderPending_) source.SettleOrder();
        indexXa_ = source.indexXa_;
        if (header_.type != SampleType::Exact) {
            indexXb_ = source.indexXb_;
            indexXc_ = source.indexXc_;
        }
        // The pointers must refer to this sample's own vectors, as the source may be destroyed
        // first. An exact sample uses one index for all three orders.
        orderXa_ = indexXa_.data();
        orderXb_ = header_.type == SampleType::Exact ? orderXa_ : indexXb_.data();
        orderXc_ = header_.type == SampleType::Exact ? orderXa_ : indexXc_.data();
        ComputeMoments();
        CreateKernel();
        loaded_ = 1;
        return;
    }
    Finish();
}

// The range and the removed volume are not read when restrict is false. The caller owns the
// result.
Sample* Sample::Clone() const { return new Sample(*this, false, -kInf, kInf, 0); }

Sample::Sample(const std::string& fileName, const SampleHeader& header, Distribution* law, bool inMemory,
               double* bounds, int boundCount, bool sort, Distribution* censoringLaw, LogConfig* log) {
    SetLogConfig(log);
    SetFileName(fileName);
    SetResultsFileName(ChangeExtension(fileName_, ".res"));
    header_ = header;
    header_.SetTitle(header.Title());
    SimulateAndFinish(law, inMemory, bounds, boundCount, sort, censoringLaw);
}

// Reuses this object for a new sample, keeping its file names. Since loaded_ is cleared first, a
// failed simulation leaves the sample not loaded.
bool Sample::SimulateAgain(const SampleHeader& header, Distribution* law, bool inMemory, double* bounds,
                           int boundCount, bool sort, Distribution* censoringLaw, LogConfig* log) {
    // What a new sample starts without: this one's kernel (not made for
    // the old records now), store, index file and cached record.
    loaded_ = 0;
    kernelPending_ = false;
    orderPending_ = false;
    if (kernel_ != nullptr) kernel_->FreeResources();
    kernel_.reset();
    store_.reset();
    storeName_.clear();
    storePosition_ = -1;
    ordFile_.reset();
    ordName_.clear();
    ordPosition_ = -1;
    cache_ = Observation();
    // Record returns the cache whenever the index matches, so an index left over would pass off an
    // old record as a new one.
    cachedIndex_ = -1;
    SetLogConfig(log);
    header_ = header;
    header_.SetTitle(header.Title());
    return SimulateAndFinish(law, inMemory, bounds, boundCount, sort, censoringLaw);
}

// The moments and the kernel law wait until asked for: most statistics read
// neither, and a simulation makes millions of samples.
bool Sample::SimulateAndFinish(Distribution* law, bool inMemory, double* bounds, int boundCount, bool sort,
                               Distribution* censoringLaw) {
    if (Simulate(law, inMemory, bounds, boundCount, censoringLaw) == 0) return false;
    // When the sort is put off until the order is read, the header's bounds are left alone here,
    // since taking them would need that order.
    if (sort && !SortWhenRead()) {
        Sort();
        if (header_.count > 0) {
            header_.lower = OrderedXa(0);
            header_.upper = OrderedXb(header_.count - 1);
        }
    }
    // The maker is noted now because the law is made later, when another maker may be current.
    kernelMaker_ = CurrentKernelLawMaker();
    kernelPending_ = true;
    loaded_ = 1;
    return true;
}

// Copies positions first to last, both included: 2 to 5 gives four records. Mode 0 counts
// positions in stored order, 1 by left bound, 2 by right bound.
Sample::Sample(const Sample& source, const std::string& fileName, int first, int last, int orderMode, bool inMemory,
               LogConfig* log) {
    SetLogConfig(log);
    Log(2, "Усечение выборки");
    if (first > last) {
        Log(4, "Первый индекс больше второго");
        return;
    }
    if (!source.IsLoaded()) {
        Log(4, kSourceNotLoaded);
        return;
    }
    if (first < 0 || last >= source.Count()) {
        Log(4, "Индексы " + ToString(first) + ", " + ToString(last) + " вне выборки");
        return;
    }
    SetFileName(fileName);
    SetResultsFileName(ChangeExtension(fileName_, ".res"));
    header_ = source.header_;
    header_.count = last - first + 1;
    // Storage for every type: the records of grouped and censored samples
    // are copied as well as exact ones.
    if (CreateStorage(inMemory) == 0) return;
    std::int64_t volume = 0;
    if (orderMode >= 0 && orderMode <= 2) {
        for (int i = 0; i < header_.count; ++i) {
            const int p = first + i;
            const int from = orderMode == 0 ? p : orderMode == 1 ? source.IndexByXa(p) : source.IndexByXb(p);
            const Observation r = source.xi(from);
            xi(i, r);
            volume += r.weight;
        }
    }
    // The source's volume covers all its records, so it is replaced by the sum of the copied
    // weights.
    header_.volume = volume;
    if (store_ != nullptr) WriteHeader();
    // Sorting comes first: the bounds, and the moments of samples that are not exact, are read by
    // sorted position.
    Sort();
    RefreshBoundsFromData();
    ComputeMoments();
    CreateKernel();
    loaded_ = 1;
}

Sample::Sample(const TiXmlElement* element, LogConfig* log) {
    SetLogConfig(log);
    if (ReadXml(element) != 0) return;
    Finish();
}

// The title serves as the file name too, and count and volume are both n. The caller owns the
// result; a negative n gives null.
Sample* CreateExactSample(int n, const std::string& title) {
    if (n < 0) return nullptr;
    const SampleHeader header(title, SampleType::Exact, n, n, -kInf, kInf, 0, 0);
    return new Sample(title, header, nullptr, true, nullptr, 0, true, nullptr);
}
