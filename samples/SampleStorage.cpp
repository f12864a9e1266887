// Where a sample's records and sort indexes live: memory, the store file
// ".obs" and the index file ".ord".

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "core/Log.h"
#include "core/SortReals.h"
#include "core/TextUtils.h"
#include "platform/BinaryFile.h"
#include "samples/Sample.h"
#include "samples/SampleFileFormat.h"

using platform::BinaryFile;

namespace {

// Creates a file that did not exist: the name after base with the extension
// replaced, or with "_1", "_2", ... before the extension when that is taken.
// name receives the file's name (the first candidate when none could be made).
std::unique_ptr<BinaryFile> CreateUniqueFile(const std::string& base, const std::string& extension,
                                             std::string& name) {
    const std::string stem = ChangeExtension(base.empty() ? std::string("sample") : base, "");
    name = stem + extension;
    for (int k = 0; k < 100000; ++k) {
        const std::string candidate = k == 0 ? stem + extension : stem + "_" + ToString(k) + extension;
        auto file = BinaryFile::Open(candidate, BinaryFile::Mode::CreateNew);
        if (file != nullptr) {
            name = candidate;
            return file;
        }
        if (!platform::FileExists(candidate)) return nullptr;  // not a name clash: give up
    }
    return nullptr;
}

// An unsigned key in the order of the reals: -0 ties with +0 and every value
// that is not a number comes after +infinity.
std::uint64_t OrderKey(double value) {
    constexpr std::uint64_t sign = std::uint64_t(1) << 63;
    constexpr std::uint64_t infinity = 0x7ff0000000000000;
    const std::uint64_t raw = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = raw & ~sign;
    // Selections rather than branches, all of them: -0 taken as +0, and
    // negative values flip every bit, others only the sign.
    const std::uint64_t bits = magnitude == 0 ? 0 : raw;
    const std::uint64_t flip = (std::uint64_t(0) - (bits >> 63)) | sign;
    return magnitude > infinity ? ~std::uint64_t(0) : bits ^ flip;
}

// The low bits of a packed sort word that hold the position.
constexpr std::uint64_t kPackedPositionMask = 4095;

// Words sorted by (high bits of the key, position): each run of words with
// the same high bits is put in order by the whole key (key[position]),
// positions ascending among equal keys, by insertion, which keeps the
// positions' order. Runs are rare (values within 4096 units in the last
// place of each other) and short.
void OrderRunsByWholeKeys(std::uint64_t* w, std::size_t n, const std::uint64_t* key) {
    for (std::size_t p = 1; p < n; ++p) {
        if (((w[p] ^ w[p - 1]) & ~kPackedPositionMask) != 0) continue;
        const std::uint64_t word = w[p];
        const std::uint64_t whole = key[word & kPackedPositionMask];
        std::size_t q = p;
        while (q > 0 && ((w[q - 1] ^ word) & ~kPackedPositionMask) == 0 && key[w[q - 1] & kPackedPositionMask] > whole) {
            w[q] = w[q - 1];
            --q;
        }
        w[q] = word;
    }
}

}  // namespace

void SortReals(double* A, int first, int last) {
    if (A == nullptr || first >= last) return;
    double* end = std::partition(A + first, A + last + 1, [](double v) { return !std::isnan(v); });
    SortAscending(A + first, static_cast<std::size_t>(end - (A + first)));
}

int Sample::CreateStorage(bool inMemory, bool overwritten) {
    SettleKernel();
    Log(2, "Создание выборки");
    const std::int64_t n = header_.count;
    if (n < 0) return 0;
    inMemory_ = false;
    const bool fits = inMemory && n < SampleMemoryLimit();
    // A sample simulated again keeps the array it has room in; otherwise the
    // old array goes before a new one is had.
    if (!fits || observations_.capacity() < static_cast<std::size_t>(n)) {
        observations_.clear();
        observations_.shrink_to_fit();
    }
    if (fits) {
        try {
            if (overwritten)
                observations_.resize(static_cast<std::size_t>(n));
            else
                observations_.assign(static_cast<std::size_t>(n), Observation());
            inMemory_ = true;
        } catch (const std::exception&) {
            observations_ = {};
        }
    }
    if (inMemory && !inMemory_) Log(4, "Выборка не может находиться в оперативной памяти");
    if (AllocateIndexes() == 0) return 0;
    if (inMemory_) return 1;
    return CreateStore();
}

int Sample::AllocateIndexes() {
    SettleKernel();
    orderPending_ = false;
    const std::size_t n = header_.count > 0 ? static_cast<std::size_t>(header_.count) : 0;
    orderXa_ = orderXb_ = orderXc_ = nullptr;
    indexArrays_ = false;
    try {
        indexXa_.assign(n, 0);
        if (header_.type == SampleType::Exact) {
            indexXb_ = {};
            indexXc_ = {};
        } else {
            indexXb_.assign(n, 0);
            indexXc_.assign(n, 0);
        }
    } catch (const std::exception&) {
        ReportOutOfMemory("для индексов\n");
        return 0;
    }
    orderXa_ = indexXa_.data();
    orderXb_ = header_.type == SampleType::Exact ? orderXa_ : indexXb_.data();
    orderXc_ = header_.type == SampleType::Exact ? orderXa_ : indexXc_.data();
    indexArrays_ = true;
    return 1;
}

int Sample::CreateStore() {
    std::string name;
    auto file = CreateUniqueFile(fileName_, ".obs", name);
    if (file == nullptr) {
        Log(4, "Не могу открыть файл " + name);
        store_.reset();
        storeName_.clear();
        return 0;
    }
    store_ = std::move(file);
    storeName_ = name;
    storePosition_ = -1;
    WriteHeader();
    Log(2, "\nЗапись выборки в файл " + name);
    // Default records, written a block at a time.
    constexpr std::int64_t kBlock = 4096;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(kBlock * samplefile::RecordBytes));
    for (std::int64_t k = 0; k < kBlock; ++k)
        samplefile::EncodeRecord(Observation(), bytes.data() + k * samplefile::RecordBytes);
    if (!store_->Seek(samplefile::HeaderBytes)) {
        Log(4, "Ошибка поиска в файле");
        return 0;
    }
    for (std::int64_t first = 0; first < header_.count; first += kBlock) {
        const std::int64_t count = std::min<std::int64_t>(kBlock, header_.count - first);
        const std::size_t size = static_cast<std::size_t>(count * samplefile::RecordBytes);
        if (store_->Write(bytes.data(), size) != size) {
            Log(4, "Ошибка записи в файл");
            storePosition_ = -1;
            return 0;
        }
    }
    storePosition_ = -1;
    return 1;
}

int Sample::OpenStore(const std::string& name) {
    auto file = BinaryFile::Open(name, BinaryFile::Mode::ReadOnly);
    if (file == nullptr) {
        Log(4, "\nНе могу открыть файл " + name);
        return 0;
    }
    store_ = std::move(file);
    storeName_ = name;
    storePosition_ = -1;
    cachedIndex_ = -1;
    return 1;
}

bool Sample::StoreForWriting() {
    if (store_ == nullptr) return false;
    if (!store_->IsReadOnly()) return true;
    if (inMemory_) return false;  // the array holds the records; the file stays as it was
    // A user's file is never changed: the store becomes a copy of it.
    std::string name;
    auto copy = CreateUniqueFile(fileName_.empty() ? storeName_ : fileName_, ".obs", name);
    if (copy == nullptr) {
        Log(4, "Не могу открыть файл " + name);
        return false;
    }
    std::vector<unsigned char> buffer(1 << 20);
    bool ok = store_->Seek(0);
    while (ok) {
        const std::size_t got = store_->Read(buffer.data(), buffer.size());
        if (got == 0) break;
        ok = copy->Write(buffer.data(), got) == got;
    }
    storePosition_ = -1;
    if (!ok || !copy->Flush()) {
        Log(4, "Ошибка записи в файл");
        return false;
    }
    store_ = std::move(copy);
    storeName_ = name;
    return true;
}

void Sample::WriteHeader() {
    if (store_ == nullptr) {
        Log(4, "Не могу сохранить заголовок");
    } else if (StoreForWriting()) {
        unsigned char bytes[samplefile::HeaderBytes];
        samplefile::EncodeHeader(header_, bytes);
        if (!store_->Seek(0) || store_->Write(bytes, sizeof bytes) != sizeof bytes) {
            Log(4, "Ошибка записи в файл");
            storePosition_ = -1;
        } else {
            storePosition_ = samplefile::HeaderBytes;
        }
    }
    cachedIndex_ = -1;
}

void Sample::ReadHeader() {
    SettleKernel();
    if (store_ == nullptr) {
        Log(4, "Не могу прочитать заголовок");
    } else {
        unsigned char bytes[samplefile::HeaderBytes];
        if (!store_->Seek(0) || store_->Read(bytes, sizeof bytes) != sizeof bytes) {
            Log(4, "Ошибка чтения");
            storePosition_ = -1;
        } else {
            samplefile::DecodeHeader(bytes, header_);
            storePosition_ = samplefile::HeaderBytes;
        }
    }
    cachedIndex_ = -1;
}

int Sample::SeekRecord(int i) const {
    if (i < 0 || i > header_.count - 1) {
        Log(4, "Попытка выйти за границы БД");
        return 0;
    }
    if (store_ == nullptr) {
        Log(4, "Файл *.obs не открыт");
        return 0;
    }
    const std::int64_t offset = samplefile::RecordOffset(i);
    if (storePosition_ == offset) return 1;
    if (!store_->Seek(offset) || store_->Tell() != offset) {
        Log(4, "Ошибка поиска в файле");
        storePosition_ = -1;
        return 0;
    }
    storePosition_ = offset;
    return 1;
}

void Sample::ReadRecord(int i) const {
    if (SeekRecord(i) == 0) return;
    unsigned char bytes[samplefile::RecordBytes];
    if (store_->Read(bytes, sizeof bytes) != sizeof bytes) {
        Log(4, "Ошибка чтения");
        storePosition_ = -1;
        cachedIndex_ = -1;  // the cache holds no whole record
        return;
    }
    samplefile::DecodeRecord(bytes, cache_);
    cachedIndex_ = i;
    storePosition_ += samplefile::RecordBytes;
}

void Sample::ReadNextRecord() const {
    if (store_ == nullptr) return;
    unsigned char bytes[samplefile::RecordBytes];
    ++cachedIndex_;
    if (store_->Read(bytes, sizeof bytes) != sizeof bytes) {
        Log(4, "Ошибка чтения");
        storePosition_ = -1;
        cachedIndex_ = -1;
        return;
    }
    samplefile::DecodeRecord(bytes, cache_);
    if (storePosition_ >= 0) storePosition_ += samplefile::RecordBytes;
}

std::int64_t Sample::ReadStoreBlock(std::int64_t first, std::int64_t count, std::vector<Observation>& out) const {
    if (SeekRecord(static_cast<int>(first)) == 0) return 0;
    const std::size_t size = static_cast<std::size_t>(count * samplefile::RecordBytes);
    std::vector<unsigned char> bytes(size);
    const std::size_t got = store_->Read(bytes.data(), size);
    const std::int64_t whole = static_cast<std::int64_t>(got) / samplefile::RecordBytes;
    if (got != size) {
        Log(4, "Ошибка чтения");
        storePosition_ = -1;
    } else {
        storePosition_ += static_cast<std::int64_t>(size);
    }
    out.resize(static_cast<std::size_t>(whole));
    for (std::int64_t k = 0; k < whole; ++k)
        samplefile::DecodeRecord(bytes.data() + k * samplefile::RecordBytes, out[static_cast<std::size_t>(k)]);
    return whole;
}

void Sample::WriteRecord(int i, const Observation& observation) {
    SettleKernel();
    if (store_ != nullptr && !StoreForWriting()) return;
    if (SeekRecord(i) == 0) return;
    unsigned char bytes[samplefile::RecordBytes];
    samplefile::EncodeRecord(observation, bytes);
    if (store_->Write(bytes, sizeof bytes) != sizeof bytes) {
        Log(4, "Ошибка записи в файл");
        storePosition_ = -1;
        return;
    }
    storePosition_ += samplefile::RecordBytes;
    if (cachedIndex_ == i) cache_ = observation;  // the cache never holds a stale copy
}

void Sample::WriteCachedRecord() {
    const Observation record = cache_;
    WriteRecord(cachedIndex_, record);
}

void Sample::BuildOrder(int which, const std::int32_t* start, std::int32_t* out, SortScratch& scratch) const {
    // A stable sort of the records' keys taken in the start order (record
    // order, or the left-bound order for the other two indexes), so that
    // ties keep that order. Least-significant-digit radix sort above a few
    // thousand records: linear time, no recursion; a comparison sort below,
    // where the digit tables would cost more than the sort.
    const std::size_t n = static_cast<std::size_t>(header_.count);
    auto keyOf = [which](const Observation& r) {
        return OrderKey(which == 0 ? r.left : which == 1 ? r.right : (r.left + r.right) * 0.5);
    };
    if (n <= kPackedPositionMask + 1) {
        // The key's high bits and the start position in one 64-bit word,
        // sorted as plain integers, and then the runs whose words share the
        // high bits (equal or nearly equal values) put in order by the whole
        // key: the stable order of the whole keys, at the cost of a sort of
        // plain values. The scratch stays with the thread: a simulation
        // sorts millions of samples and allocates for none after the first.
        thread_local std::vector<std::uint64_t> words, scratchWords, keys;
        if (words.size() < n) {
            words.resize(n);
            scratchWords.resize(n);
            keys.resize(n);
        }
        std::uint64_t* w = words.data();
        std::uint64_t* k = keys.data();
        if (start == nullptr) {
            // Keys and words in one pass; the records read are the first
            // ones, and those that could not be read (a short store) sort last.
            std::size_t visited = 0;
            ForEachRecord([&](int i, const Observation& r) {
                const std::uint64_t key = keyOf(r);
                k[static_cast<std::size_t>(i)] = key;
                w[static_cast<std::size_t>(i)] = (key & ~kPackedPositionMask) | static_cast<std::uint64_t>(i);
                ++visited;
            });
            for (std::size_t p = visited; p < n; ++p) {
                k[p] = ~std::uint64_t(0);
                w[p] = ~kPackedPositionMask | p;
            }
        } else {
            // Records that could not be read (a short store) sort last.
            std::fill(k, k + n, ~std::uint64_t(0));
            std::int32_t* position = out;  // out serves as the inverse of start until the end
            for (std::size_t p = 0; p < n; ++p) position[start[p]] = static_cast<std::int32_t>(p);
            ForEachRecord([&](int i, const Observation& r) { k[static_cast<std::size_t>(position[i])] = keyOf(r); });
            for (std::size_t p = 0; p < n; ++p) w[p] = (k[p] & ~kPackedPositionMask) | p;
        }
        SortAscending(w, n, scratchWords.data());
        // Neighbours sharing their high bits are looked for while the order
        // is written out; only then are their runs ordered and the order
        // written again.
        bool runs = false;
        for (std::size_t p = 0; p < n; ++p) {
            const auto position = static_cast<std::size_t>(w[p] & kPackedPositionMask);
            out[p] = start == nullptr ? static_cast<std::int32_t>(position) : start[position];
            runs |= p > 0 && ((w[p] ^ w[p - 1]) & ~kPackedPositionMask) == 0;
        }
        if (!runs) return;
        OrderRunsByWholeKeys(w, n, k);
        for (std::size_t p = 0; p < n; ++p) {
            const auto position = static_cast<std::size_t>(w[p] & kPackedPositionMask);
            out[p] = start == nullptr ? static_cast<std::int32_t>(position) : start[position];
        }
        return;
    }
    // Work arrays are left uninitialised, every element being written first,
    // and serve all the orders of one sort.
    if (scratch.keys == nullptr) {
        scratch.keys = std::make_unique_for_overwrite<std::uint64_t[]>(n);
        scratch.keys2 = std::make_unique_for_overwrite<std::uint64_t[]>(n);
        scratch.records = std::make_unique_for_overwrite<std::int32_t[]>(n);
    }
    std::uint64_t* keys = scratch.keys.get();
    std::uint64_t* keys2 = scratch.keys2.get();
    std::int32_t* records = scratch.records.get();
    std::int32_t* records2 = out;  // the result array serves as the second buffer
    // Records that could not be read (a short store) sort last.
    std::size_t visited = 0;
    if (start == nullptr) {
        ForEachRecord([&](int i, const Observation& r) {
            keys[static_cast<std::size_t>(i)] = keyOf(r);
            records[static_cast<std::size_t>(i)] = i;
            ++visited;
        });
        for (std::size_t i = visited; i < n; ++i) {
            keys[i] = ~std::uint64_t(0);
            records[i] = static_cast<std::int32_t>(i);
        }
    } else {
        ForEachRecord([&](int i, const Observation& r) {
            keys2[static_cast<std::size_t>(i)] = keyOf(r);
            ++visited;
        });
        std::fill(keys2 + visited, keys2 + n, ~std::uint64_t(0));
        for (std::size_t p = 0; p < n; ++p) {
            keys[p] = keys2[static_cast<std::size_t>(start[p])];
            records[p] = start[p];
        }
    }
    constexpr int kBits = 11, kPasses = 6, kBuckets = 1 << kBits;
    std::vector<std::size_t> counts(static_cast<std::size_t>(kPasses * kBuckets), 0);
    for (std::size_t i = 0; i < n; ++i)
        for (int pass = 0; pass < kPasses; ++pass)
            ++counts[static_cast<std::size_t>(pass * kBuckets) + ((keys[i] >> (pass * kBits)) & (kBuckets - 1))];
    for (int pass = 0; pass < kPasses; ++pass) {
        std::size_t* count = counts.data() + pass * kBuckets;
        if (std::find(count, count + kBuckets, n) != count + kBuckets) continue;  // one digit for all
        std::size_t sum = 0;
        for (int b = 0; b < kBuckets; ++b) {
            const std::size_t c = count[b];
            count[b] = sum;
            sum += c;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t to = count[(keys[i] >> (pass * kBits)) & (kBuckets - 1)]++;
            keys2[to] = keys[i];
            records2[to] = records[i];
        }
        std::swap(keys, keys2);
        std::swap(records, records2);
    }
    if (records != out) std::copy(records, records + n, out);
}

void Sample::Sort() {
    orderPending_ = false;
    if (!indexArrays_) {
        Log(4, "\nНет индексных массивов\n");
        return;
    }
    const std::int64_t n = header_.count;
    // Arrays made for another count or type than the header's now: made anew.
    const std::size_t size = static_cast<std::size_t>(n > 0 ? n : 0);
    const bool exact = header_.type == SampleType::Exact;
    // The moments of the other types read the orders.
    if (!exact) {
        SettleKernel();
        meanValid_ = varianceValid_ = false;
    }
    if (indexXa_.size() != size || (!exact && (indexXb_.size() != size || indexXc_.size() != size)) ||
        (exact && orderXb_ != orderXa_)) {
        if (AllocateIndexes() == 0) return;
    }
    if (n > 10000) Log(2, "Сортировка наблюдений");
    try {
        SortScratch scratch;
        BuildOrder(0, nullptr, indexXa_.data(), scratch);
        if (header_.type != SampleType::Exact) {
            BuildOrder(1, indexXa_.data(), indexXb_.data(), scratch);
            BuildOrder(2, indexXa_.data(), indexXc_.data(), scratch);
        }
    } catch (const std::exception&) {
        ReportOutOfMemory("для сортировки\n");
        return;
    }
    if (n <= SampleMemoryLimit()) return;
    WriteIndexFile();
}

bool Sample::SortWhenRead() {
    const std::int64_t n = header_.count;
    if (typeid(*this) != typeid(Sample) || header_.type != SampleType::Exact || !inMemory_ || store_ != nullptr ||
        !indexArrays_ || n <= 0 || n > static_cast<std::int64_t>(kPackedPositionMask + 1) ||
        n > SampleMemoryLimit() || indexXa_.size() != static_cast<std::size_t>(n) || orderXb_ != orderXa_ ||
        observations_.size() < static_cast<std::size_t>(n))
        return false;
    // The first record of the smallest key and the last of the largest:
    // those the stable sort puts first and last. Compared as doubles, which
    // order them as the keys do (-0 ties with +0) unless a value is not a
    // number: only then by the keys.
    // The extremes first (minsd and maxsd, in two chains each), then their
    // first and last records by two searches that each stop once.
    const std::size_t count = static_cast<std::size_t>(n);
    const double first = observations_[0].left;
    double low0 = first, low1 = first, high0 = first, high1 = first;
    bool unordered = first != first;
    std::size_t i = 1;
    for (; i + 1 < count; i += 2) {
        const double x = observations_[i].left, y = observations_[i + 1].left;
        unordered |= (x != x) | (y != y);
        low0 = x < low0 ? x : low0;
        high0 = x > high0 ? x : high0;
        low1 = y < low1 ? y : low1;
        high1 = y > high1 ? y : high1;
    }
    if (i < count) {
        const double x = observations_[i].left;
        unordered |= x != x;
        low0 = x < low0 ? x : low0;
        high0 = x > high0 ? x : high0;
    }
    const double smallest = low1 < low0 ? low1 : low0;
    const double largest = high1 > high0 ? high1 : high0;
    std::size_t low = 0, high = count - 1;
    if (!unordered) {
        while (observations_[low].left != smallest) ++low;
        while (observations_[high].left != largest) --high;
    } else {
        low = high = 0;
        std::uint64_t lowKey = OrderKey(observations_[0].left), highKey = lowKey;
        for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i) {
            const std::uint64_t key = OrderKey(observations_[i].left);
            low = key < lowKey ? i : low;
            lowKey = key < lowKey ? key : lowKey;
            high = key >= highKey ? i : high;
            highKey = key >= highKey ? key : highKey;
        }
    }
    header_.lower = observations_[low].left;
    header_.upper = observations_[high].right;
    orderPending_ = true;
    return true;
}

void Sample::SettleOrder() const {
    orderPending_ = false;
    try {
        SortScratch scratch;
        BuildOrder(0, nullptr, indexXa_.data(), scratch);
    } catch (const std::exception&) {
        ReportOutOfMemory("для сортировки\n");
    }
}

bool Sample::WriteIndexFile() {
    std::string name = ordName_;
    std::unique_ptr<BinaryFile> file;
    if (ordFile_ != nullptr && ordFile_->Seek(0)) {
        file = std::move(ordFile_);
    } else {
        ordFile_.reset();
        file = CreateUniqueFile(fileName_, ".ord", name);
    }
    Log(2, "Создание индексного файла " + name);
    if (file == nullptr) {
        Log(4, "Не могу открыть файл " + name);
        ordName_.clear();
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(header_.count);
    constexpr std::size_t kBlock = 8192;
    std::vector<unsigned char> bytes(kBlock * samplefile::IndexRecordBytes);
    for (std::size_t first = 0; first < n; first += kBlock) {
        const std::size_t count = std::min(kBlock, n - first);
        for (std::size_t k = 0; k < count; ++k) {
            const std::int32_t numbers[3] = {orderXa_[first + k], orderXb_[first + k], orderXc_[first + k]};
            samplefile::EncodeIndexRecord(numbers, bytes.data() + k * samplefile::IndexRecordBytes);
        }
        const std::size_t size = count * samplefile::IndexRecordBytes;
        if (file->Write(bytes.data(), size) != size) {
            Log(4, "Ошибка записи в файл");
            ordName_.clear();
            return false;  // the indexes stay in memory
        }
    }
    file->Flush();
    ordFile_ = std::move(file);
    ordName_ = name;
    ordPosition_ = -1;
    indexXa_ = {};
    indexXb_ = {};
    indexXc_ = {};
    orderXa_ = orderXb_ = orderXc_ = nullptr;
    indexArrays_ = false;
    return true;
}

int Sample::IndexFromFile(int i, int which) const {
    if (ordFile_ == nullptr) return 0;
    const std::int64_t offset = samplefile::IndexRecordBytes * static_cast<std::int64_t>(i);
    if (ordPosition_ != offset && (!ordFile_->Seek(offset) || ordFile_->Tell() != offset)) {
        Log(4, "Ошибка поиска в файле");
        ordPosition_ = -1;
        return 0;
    }
    unsigned char bytes[samplefile::IndexRecordBytes];
    if (ordFile_->Read(bytes, sizeof bytes) != sizeof bytes) {
        Log(4, "Ошибка чтения");
        ordPosition_ = -1;
        return 0;
    }
    ordPosition_ = offset + samplefile::IndexRecordBytes;
    std::int32_t numbers[3];
    samplefile::DecodeIndexRecord(bytes, numbers);
    return numbers[which];
}
