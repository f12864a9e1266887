/*
 * Shared helpers for simulation runs: restoring laws and global switches, building names and
 * messages, and preparing samples for results. A sample is first made at full size with
 * placeholder records by MakeStatisticSample, then SetExactValue overwrites them one by one.
 */
#include "engine/SimulationSupport.h"

#include <cstdarg>
#include <cstdio>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"

namespace simulation {

// Null laws are skipped and a law listed twice is saved once. The guard keeps plain pointers, so
// the laws must outlive it.
RunGuard::RunGuard(std::vector<Distribution*> laws)
    : echo_(GlobalOptions.Echo), nuclear_(GlobalOptions.NuclearEstimate) {
    for (Distribution* law : laws) {
        if (law == nullptr) continue;
        bool seen = false;
        for (const Saved& s : saved_) seen = seen || s.law == law;
        if (seen) continue;
        Saved s{law, {}, {}};
        for (int i = 0; i < law->GetParameterCount(); ++i) {
            s.values.push_back(law->GetParameter(i));
            s.flags.push_back(law->GetEstimated(i));
        }
        saved_.push_back(std::move(s));
    }
}

RunGuard::~RunGuard() {
    for (const Saved& s : saved_) {
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            s.law->SetEstimated(static_cast<int>(i), s.flags[i]);
            s.law->SetParameter(static_cast<int>(i), s.values[i]);
        }
    }
    GlobalOptions.Echo = echo_;
    GlobalOptions.NuclearEstimate = nuclear_;
}

std::string FileNamePart(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // and non-ASCII letters would turn into '_'.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') c = '_';
    }
    return out;
}

std::string Format(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the full length even when it cuts, so a 1500-character result is returned
    // as its first 1023; a negative return means a formatting error and gives an empty string.
    return written < 0 ? std::string() : std::string(buffer);
}

void LogAt(int level, const LogConfig* threshold, const std::string& text) {
    if (Logger::IsEnabled(level, threshold)) Logger::Instance()->Log(text);
}

// The count must not be negative and must fit in 32 bits, since the order numbers and the header
// narrow it.
std::unique_ptr<Sample> MakeStatisticSample(const std::string& title, const std::string& fileName,
                                            std::int64_t count, LogConfig* threshold) {
    std::vector<Observation> records;
    records.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) records.emplace_back(static_cast<std::int32_t>(i + 1), 0.0, 0.0, 1);
    const SampleHeader header(title, 0, static_cast<std::int32_t>(count), count, 0, 1e100, 0, 0);
    auto sample = std::make_unique<Sample>(header, records, fileName, true, threshold);
    if (!sample->IsLoaded()) return nullptr;
    sample->SetLogConfig(threshold);
    return sample;
}

// Here i counts from 0 while the stored number counts from 1, so i = 0 writes 1, as in
// MakeStatisticSample.
void SetExactValue(Sample& sample, std::int64_t i, double value) {
    const int at = static_cast<int>(i);
    sample.xa(at, value);
    sample.xb(at, value);
    sample.xs(at, 1);
    sample.xm(at, static_cast<std::int32_t>(i + 1));
}

}  // namespace simulation
