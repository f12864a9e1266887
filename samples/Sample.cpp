/*
 * Builds a sample from given records and keeps the process-wide memory limit. The constructor sets
 * names and header, obtains storage, writes the records while summing their weights, and ends in
 * Finish, which alone here sets loaded_. An early return therefore leaves the sample not loaded.
 */
#include "samples/Sample.h"

#include <atomic>
#include <limits>

#include "core/TextUtils.h"
#include "platform/BinaryFile.h"

namespace {

constexpr std::size_t kMaxFileNameLength = 2599;

// Relaxed order is enough: the limit is a single number and no other data is published through it.
std::atomic<std::int64_t> g_memoryLimit{DefaultSampleMemoryLimit};

}  // namespace

std::int64_t SampleMemoryLimit() { return g_memoryLimit.load(std::memory_order_relaxed); }

void SetSampleMemoryLimit(std::int64_t limit) { g_memoryLimit.store(limit, std::memory_order_relaxed); }

Sample::Sample() = default;

Sample::Sample(const SampleHeader& header, std::span<const Observation> records,
               const std::string& fileName, bool inMemory, LogConfig* log) {
    SetLogConfig(log);
    header_ = header;
    header_.SetTitle(header.Title());
    SetFileName(fileName);
    SetResultsFileName(fileName.empty() ? std::string() : ChangeExtension(fileName, ".res"));
    if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        Log(4, "Слишком много наблюдений: " + ToString(static_cast<unsigned long long>(records.size())));
        header_.count = 0;
        return;
    }
    // Set before the storage is made and the records written, since both go by the header's count.
    header_.count = static_cast<std::int32_t>(records.size());
    // The caller's volume is dropped and summed anew: weights 2 and 3 give 5.
    header_.volume = 0;
    if (CreateStorage(inMemory) == 0) return;
    for (std::size_t i = 0; i < records.size(); ++i) {
        xi(static_cast<int>(i), records[i]);
        header_.volume += records[i].weight;
    }
    if (store_ != nullptr) WriteHeader();  // the store carries the final volume
    Finish();
}

Sample::~Sample() {
    // Runs while kernel_ still owns the law; a kernel still pending is null and skipped.
    if (kernel_ != nullptr) kernel_->FreeResources();
}

// The moments come before the kernel, whose width follows the spread.
void Sample::Finish() {
    Sort();
    ComputeMoments();
    CreateKernel();
    loaded_ = 1;
}

void Sample::Log(int level, const std::string& text) const { LogMessage(level, text); }

// Longer names are cut without a message.
void Sample::SetFileName(const std::string& text) { fileName_ = text.substr(0, kMaxFileNameLength); }

void Sample::SetResultsFileName(const std::string& text) {
    resultsFileName_ = text.substr(0, kMaxFileNameLength);
}

void Sample::SetTitle(const std::string& text) { header_.SetTitle(text); }
