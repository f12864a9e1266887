#pragma once
// A one-dimensional sample of exact, interval, grouped or censored records.
//
// A sample is also a law: it answers the law operations with the
// kernel-smoothed empirical law of its records, so it can stand wherever a
// law is expected.
//
// Records live in an array in memory or, when the sample is too large or
// memory is not asked for, in a store file of the binary sample format
// ".obs". Three sort indexes give the records in ascending order of left
// bound, right bound and centre; above the memory limit they live in an
// index file ".ord". A user's own ".obs" file is only ever read: a store that
// must change is first copied to a file of its own. Store and index files
// of new samples take unused names, never truncating an existing file.
//
// A sample is used by one thread at a time: even reads of a sample on disk
// move the store's position, fill the record cache and may compute the
// moments or make the kernel law.
//
// The mean and variance are cached: computed on the first read after the
// records last changed. Every record setter (xa, xb, xs, xi), a new
// simulation and a sort of a sample that is not exact mark them stale, so a
// read after any of these computes them again from the records as they are.
// A simulated sample makes its kernel law only when first asked for it,
// from its records as they were simulated: whatever changes the records or
// the header first makes the kernel of the unchanged sample. The kernel's
// width, and the header's volume, follow later changes of the records.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "distributions/Distribution.h"
#include "params/Observation.h"
#include "samples/SampleHeader.h"

namespace platform {
class BinaryFile;
}
class TiXmlElement;

// Records are kept in memory only below this number, and sort indexes only
// up to it; larger samples live in their store and index files. Process-wide,
// 67000000 unless set otherwise.
std::int64_t SampleMemoryLimit();
void SetSampleMemoryLimit(std::int64_t limit);
inline constexpr std::int64_t DefaultSampleMemoryLimit = 67000000;

// Sorts A[first..last] (inclusive) ascending in place: O(n log n) at worst,
// recursion only O(log n) deep, and without data-dependent branches up to
// kBranchlessSortMax values. Values that are not numbers go to the end.
void SortReals(double* A, int first, int last);

class Sample : public Distribution {
public:
    // A sample of the given records: the header's count and volume are taken
    // from them, its other fields (title, type, bounds, errors) as given.
    // Records go to memory when inMemory is set and the limit allows, else
    // to the store named after fileName. The log threshold, when given,
    // already gates the messages of the construction. IsLoaded() tells
    // success.
    Sample(const SampleHeader& header, std::span<const Observation> records,
           const std::string& fileName = std::string(), bool inMemory = true,
           LogConfig* log = nullptr);

    // The constructors below leave the sample not loaded, with a log line,
    // when they fail. The log threshold, when given, already gates the
    // messages of the construction.

    // A binary sample file when the name ends in "obs" (opened read-only),
    // else a text sample file ".dat". A missing or unreadable file gives a
    // sample that is not loaded.
    Sample(const std::string& fileName, bool inMemory, LogConfig* log = nullptr);
    // Type 3 from k frequencies and the k - 1 ascending inner boundaries;
    // each weight and the running volume are truncated toward zero.
    Sample(const double* boundaries, const double* frequencies, int k, LogConfig* log = nullptr);
    // A censored sample of header's type (4, 5, 7, 8 with scheme 2 and
    // censoring[0] the point or count; 12 with the censoring law) built from
    // the first header.volume exact values of source. For type 12
    // censoring[0] receives the number censored.
    Sample(const Sample& source, const std::string& fileName, const SampleHeader& header, bool inMemory,
           double* censoring, int scheme, bool sort, Distribution* censoringLaw, LogConfig* log = nullptr);
    // Without restrict: a copy in which each run of empty records joins the
    // next record (a run at the end is dropped). With restrict: the records
    // of positive weight that meet [a, b]; the volume less removed.
    Sample(const Sample& source, bool restrict, double a, double b, std::int64_t removed);
    // A simulated sample of header's type and size drawn from law (or all 0
    // without one), see Simulate.
    Sample(const std::string& fileName, const SampleHeader& header, Distribution* law, bool inMemory,
           double* bounds, int boundCount, bool sort, Distribution* censoringLaw, LogConfig* log = nullptr);
    // Records first..last of source: in storage order (mode 0), or positions
    // of the order by left (1) or right bound (2).
    Sample(const Sample& source, const std::string& fileName, int first, int last, int orderMode, bool inMemory,
           LogConfig* log = nullptr);
    // From the child "value" of the element (the sample XML).
    explicit Sample(const TiXmlElement* element, LogConfig* log = nullptr);
    ~Sample() override;

    // A copy (empty records merged), owned by the caller.
    Sample* Clone() const override;

    bool IsLoaded() const { return loaded_ != 0; }
    const SampleHeader& Header() const { return header_; }
    std::int32_t Count() const { return header_.count; }
    std::int64_t Volume() const { return header_.volume; }
    std::int32_t Type() const { return header_.type; }
    const std::string& FileName() const { return fileName_; }
    const std::string& ResultsFileName() const { return resultsFileName_; }

    // ---- the law operations a sample answers itself ----
    // The title.
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    // 1: a sample reports itself as a discrete law.
    int GetType() const override;
    // The parameter operations are the kernel law's.
    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    // From the header's bounds.
    int GetDomainKind() const override;
    int GetParameterCount() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    // The kernel-smoothed empirical law; 0 for a sample of volume 0 or
    // without a kernel law.
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;

    // ---- operations a sample adds to the law's ----
    virtual double AbsoluteError() const;
    // Mean of the p-quantile of the left bounds and that of the right bounds,
    // weights counted; for exact data the ordinary sample quantile.
    virtual double IntervalQuantile(double p) const;

    // Record accessors. A bad record number is logged and answered with 0
    // (6 for xt, the record cache for xi); a setter then does nothing. The
    // setters of bounds and weights (all but xm) mark the cached moments
    // stale. Reads of records in memory are inline: statistics read every
    // value of millions of simulated samples.
    double xa(int i) const {
        const Observation* r = InMemory(i);
        return r != nullptr ? r->left : StoredXa(i);
    }
    virtual void xa(int i, double value);
    double xb(int i) const {
        const Observation* r = InMemory(i);
        return r != nullptr ? r->right : StoredXb(i);
    }
    virtual void xb(int i, double value);
    double xc(int i) const {
        const Observation* r = InMemory(i);
        return r != nullptr ? (r->left + r->right) * 0.5 : StoredXc(i);
    }
    std::int64_t xs(int i) const {
        const Observation* r = InMemory(i);
        return r != nullptr ? r->weight : StoredXs(i);
    }
    virtual void xs(int i, std::int64_t value);
    std::int32_t xm(int i) const {
        const Observation* r = InMemory(i);
        return r != nullptr ? r->order : StoredXm(i);
    }
    virtual void xm(int i, std::int32_t value);
    int xt(int i) const {
        const Observation* r = InMemory(i);
        return r != nullptr ? r->Kind() : StoredXt(i);
    }
    // For a sample on disk the record cache, valid until the next access.
    const Observation& xi(int i) const {
        const Observation* r = InMemory(i);
        return r != nullptr ? *r : StoredXi(i);
    }
    virtual void xi(int i, const Observation& value);

    // Ordered access: position i (0..n-1, not checked) of the order by left
    // bound, right bound or centre. Valid after Sort.
    double OrderedXa(int i) const { return xa(IndexByXa(i)); }
    std::int64_t OrderedXaWeight(int i) const { return xs(IndexByXa(i)); }
    double OrderedXb(int i) const { return xb(IndexByXb(i)); }
    std::int64_t OrderedXbWeight(int i) const { return xs(IndexByXb(i)); }
    double OrderedXc(int i) const { return xc(IndexByXc(i)); }
    std::int64_t OrderedXcWeight(int i) const { return xs(IndexByXc(i)); }
    int OrderedXcKind(int i) const { return xt(IndexByXc(i)); }

    // Adds the weight of each record to the nearest earlier record of the
    // left-bound order with the same bounds, leaving it 0; returns the number
    // of distinct records. Records keep their places and the volume stays.
    int MergeRepeated();
    int CountNonExact() const;
    // lower := the smallest right bound, upper := the largest left bound.
    void RefreshBoundsFromData();

    // The cached moments, computed first when stale.
    double Mean();
    double Variance();
    // Mean and variance by sample type, each record counted by its weight,
    // computed now and cached.
    void ComputeMoments() const;
    // out[i-1] := IntervalQuantile(i / (k + 1)) for i = 1..k; returns k + 1.
    int FillQuantiles(double* out, int k) const;
    // The kernel law: the kernel of the options scaled to the sample's
    // standard deviation times V^(-1/5).
    void CreateKernel();
    const Distribution* Kernel() const { return KernelLaw(); }

    // ---- storage ----
    // Storage for the header's count of records and the index arrays: 1 when
    // both exist. With overwritten the caller writes every record next: an
    // array in memory is only sized, not filled with default records.
    int CreateStorage(bool inMemory, bool overwritten = false);
    int AllocateIndexes();
    // A new store file named after the file name, holding the header and
    // count default records. 1 on success.
    int CreateStore();
    // Opens an existing binary sample file as the store, read-only; the
    // header is not read. 1 on success.
    int OpenStore(const std::string& name);
    void WriteHeader();
    void ReadHeader();
    int SeekRecord(int i) const;
    void ReadRecord(int i) const;
    void ReadNextRecord() const;
    void WriteRecord(int i, const Observation& observation);
    void WriteCachedRecord();
    // Builds the three sort indexes from the current records; above the
    // memory limit moves them to the index file.
    void Sort();
    int IndexByXa(int i) const {
        if (orderPending_) SettleOrder();
        return orderXa_ ? orderXa_[i] : IndexFromFile(i, 0);
    }
    int IndexByXb(int i) const {
        if (orderPending_) SettleOrder();
        return orderXb_ ? orderXb_[i] : IndexFromFile(i, 1);
    }
    int IndexByXc(int i) const {
        if (orderPending_) SettleOrder();
        return orderXc_ ? orderXc_[i] : IndexFromFile(i, 2);
    }

    void SetFileName(const std::string& text);
    void SetResultsFileName(const std::string& text);
    void SetTitle(const std::string& text);

    bool HasRecordsInMemory() const { return inMemory_; }
    // The Count() records when all are in memory, else null; valid until the
    // records change. For loops over every value of a simulated sample.
    const Observation* RecordsInMemory() const {
        return inMemory_ && header_.count >= 0 && static_cast<std::size_t>(header_.count) <= observations_.size()
                   ? observations_.data()
                   : nullptr;
    }
    bool HasStore() const { return store_ != nullptr; }
    bool IndexesInFile() const { return ordFile_ != nullptr; }
    // Names of the store and index files in use; empty when there is none.
    const std::string& StoreFileName() const { return storeName_; }
    const std::string& IndexFileName() const { return ordName_; }

    // ---- the text file ".dat" and the sample XML ----
    // Reads the text file named by FileName() into a sample under
    // construction. 0 read; 1 the file cannot be opened or has no title
    // line; 2 a type code outside 0..12 or not a number; 3 a count, error,
    // weight, value or pair missing, malformed or invalid, or fewer values
    // than the counts announce; 4 no storage.
    int ReadText(bool inMemory);
    void Save(int binary, int sorted) { SaveToFile(fileName_, binary, sorted, 0); }
    // binary 1: the binary sample file; otherwise text (a non-zero value
    // still names it ".obs"). sorted: with title mode 0, exact values in
    // ascending order. titleMode 0 plain title, 1 ascending listing, 2
    // descending listing, other: no title line and no values of types 0..11.
    void SaveToFile(const std::string& name, int binary, int sorted, int titleMode);
    // Appends the children of the sample XML to the element named "value".
    void WriteXml(TiXmlElement* element) const;
    // Reads from the child "value" of the element into a sample under
    // construction: 0 read; 2 type outside 0..12; 3 a missing element, bad
    // count, error, number or pair, or fewer elements than the counts
    // announce; 4 no storage.
    int ReadXml(const TiXmlElement* element);

    // ---- simulation ----
    // Fills a sample under construction from the header's type, count and
    // volume: draws of law (its own generator; without a law the previous
    // value again, from 0), grouped by bounds or censored as the type says.
    // 1 done (also for types not simulated: no records, volume 0), 0 when
    // the storage cannot be had.
    int Simulate(Distribution* law, bool inMemory, double* bounds, int boundCount, Distribution* censoringLaw);
    // Makes this sample what the simulating constructor would make of the
    // same arguments, reusing its storage: the same draws, records, order,
    // header, moments and kernel. For the replicates of a simulation, which
    // would otherwise build and free a sample each. False, the sample no
    // longer loaded, where the constructor would fail.
    bool SimulateAgain(const SampleHeader& header, Distribution* law, bool inMemory, double* bounds,
                       int boundCount, bool sort, Distribution* censoringLaw, LogConfig* log = nullptr);

    // ---- the results file ----
    // Appends the text to the results file, broken into lines of at most
    // 201 characters, and logs it.
    void AppendToResults(const std::string& text);
    // Appends the file name, the header summary and the kernel law to the
    // named text file.
    void WriteSummary(const std::string& fileName) const;

protected:
    // Common start of every construction: a default header and no storage.
    Sample();
    // For views that present records and bounds of their own.
    SampleHeader& MutableHeader() {
        SettleKernel();
        return header_;
    }
    Observation& RecordCache() const {
        SettleKernel();
        return cache_;
    }
    // Common end of every construction: sort, moments, kernel, loaded.
    void Finish();

    // Calls fn(i, record) for every record in storage order; reads a store
    // in large blocks.
    template <class F>
    void ForEachRecord(F&& fn) const;

private:
    // Record i when it is in memory and the number is good, else null.
    const Observation* InMemory(int i) const {
        return inMemory_ && i >= 0 && i < header_.count && static_cast<std::size_t>(i) < observations_.size()
                   ? &observations_[static_cast<std::size_t>(i)]
                   : nullptr;
    }
    // The checked reads for records not in memory or bad record numbers.
    double StoredXa(int i) const;
    double StoredXb(int i) const;
    double StoredXc(int i) const;
    std::int64_t StoredXs(int i) const;
    std::int32_t StoredXm(int i) const;
    int StoredXt(int i) const;
    const Observation& StoredXi(int i) const;
    // The simulating constructor's work after the header is set.
    bool SimulateAndFinish(Distribution* law, bool inMemory, double* bounds, int boundCount, bool sort,
                           Distribution* censoringLaw);
    // The kernel law, made first when it is still pending.
    Distribution* KernelLaw() const {
        SettleKernel();
        if (kernelWidthStale_) SetKernelWidth();
        return kernel_.get();
    }
    // Makes a pending order and a pending kernel law of the records and
    // header as they are; a change to them comes after this.
    void SettleKernel() const {
        if (orderPending_) SettleOrder();
        if (kernelPending_) MakeKernel(kernelMaker_);
    }
    // A simulated exact sample in memory leaves its order until it is first
    // read: many statistics (of models, of randomness) never read it. Its
    // bounds are set at once, as the sort would set them. True when the
    // order was left; false when the sample is not such a sample.
    bool SortWhenRead();
    // Builds the pending order, as Sort would have built it.
    void SettleOrder() const;
    void MakeKernel(std::unique_ptr<Distribution> (*maker)()) const;
    // Scales the kernel law to the records as they are now.
    void SetKernelWidth() const;
    void Log(int level, const std::string& text) const;
    void PutCensoringPoints(int& j, bool two, bool right, double c1, std::int64_t h1, double c2,
                            std::int64_t h2);
    bool BadIndex(int i, const char* operation) const;
    // Record i (checked already) in the array, or read into the cache; null
    // without storage or when the read fails.
    const Observation* Record(int i) const;
    // Writes record i of the array, or the changed cache, to a writable store.
    template <class Change>
    void SetField(int i, Change change);
    // The store ready for writing: false when records need not reach it (a
    // user's read-only file under an array) or it cannot be made writable.
    bool StoreForWriting();
    int IndexFromFile(int i, int which) const;
    // Reads up to count records from record first; returns how many whole
    // records were read.
    std::int64_t ReadStoreBlock(std::int64_t first, std::int64_t count, std::vector<Observation>& out) const;
    struct SortScratch {
        std::unique_ptr<std::uint64_t[]> keys, keys2;
        std::unique_ptr<std::int32_t[]> records;
    };
    void BuildOrder(int which, const std::int32_t* start, std::int32_t* out, SortScratch& scratch) const;
    double KernelSum(int operation, double x) const;
    bool WriteIndexFile();

    int loaded_ = 0;
    SampleHeader header_;
    mutable Observation cache_;
    mutable std::int32_t cachedIndex_ = -1;
    std::string fileName_;
    std::string resultsFileName_;
    std::vector<Observation> observations_;
    bool inMemory_ = false;  // observations_ holds the records
    std::unique_ptr<platform::BinaryFile> store_;
    std::string storeName_;
    mutable std::int64_t storePosition_ = -1;  // where the store's next transfer happens; -1 unknown
    std::unique_ptr<platform::BinaryFile> ordFile_;
    std::string ordName_;
    mutable std::int64_t ordPosition_ = -1;
    // One array for an exact sample, three otherwise; the order pointers name
    // the array each order reads (null once the indexes are in the file).
    // The first is built on its first read when the order waits.
    mutable std::vector<std::int32_t> indexXa_;
    std::vector<std::int32_t> indexXb_, indexXc_;
    const std::int32_t* orderXa_ = nullptr;
    const std::int32_t* orderXb_ = nullptr;
    const std::int32_t* orderXc_ = nullptr;
    bool indexArrays_ = false;  // the index arrays exist (not yet moved to the file)
    mutable bool orderPending_ = false;  // the order of an exact sample waits for its first read
    // The cached moments and the kernel law are made on demand, also by
    // reads.
    mutable bool meanValid_ = false;
    mutable bool varianceValid_ = false;
    mutable double mean_ = -1;
    mutable double variance_ = -1;
    mutable std::unique_ptr<Distribution> kernel_;
    // The kernel law is still to be made, by kernelMaker_ (null: the default).
    mutable bool kernelPending_ = false;
    // A record changed since the kernel law's width was set.
    mutable bool kernelWidthStale_ = false;
    std::unique_ptr<Distribution> (*kernelMaker_)() = nullptr;
};

// n exact records of value 0 (weight 1, order numbers 1..n), sorted, named
// after the title, in memory; the caller fills the values and sorts again.
// Null when it cannot be made.
Sample* CreateExactSample(int n, const std::string& title);

template <class F>
void Sample::ForEachRecord(F&& fn) const {
    const std::int64_t n = header_.count;
    if (inMemory_) {
        const std::int64_t held = static_cast<std::int64_t>(observations_.size());
        for (std::int64_t i = 0; i < n && i < held; ++i)
            fn(static_cast<int>(i), observations_[static_cast<std::size_t>(i)]);
        return;
    }
    if (store_ == nullptr) return;
    constexpr std::int64_t kBlock = 8192;
    std::vector<Observation> block;
    for (std::int64_t first = 0; first < n; first += kBlock) {
        const std::int64_t count = n - first < kBlock ? n - first : kBlock;
        const std::int64_t got = ReadStoreBlock(first, count, block);
        for (std::int64_t k = 0; k < got; ++k)
            fn(static_cast<int>(first + k), block[static_cast<std::size_t>(k)]);
        if (got < count) return;  // a short store: the records present are all there is
    }
}
