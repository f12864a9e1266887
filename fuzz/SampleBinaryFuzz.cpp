// Fuzz entry of the binary sample file ".obs". A file is refused (a sample
// not loaded) or read, in memory or as the store, and then every record is
// a finite pair in order with a weight the sums can bear; what is read
// saves and reads back alike.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "samples/Sample.h"
#include "samples/SampleFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::Folder folder("obs");
    fuzzsupport::TrimLog();
    const bool inMemory = size % 2 == 0;
    Sample s(folder.Write("in.obs", fuzzsupport::Bytes(data, size)), inMemory);
    if (!s.IsLoaded()) return 0;
    std::int64_t total = 0;
    for (int i = 0; i < s.Count(); ++i) {
        const Observation r = s.xi(i);
        if (!std::isfinite(r.left) || !std::isfinite(r.right) || r.left > r.right || r.weight < 0 ||
            r.weight > kMaxObservationWeight || __builtin_add_overflow(total, r.weight, &total))
            std::abort();
    }
    s.Mean();
    s.Variance();
    s.IntervalQuantile(0.25);
    s.Cdf(0.5);
    if (!SaveSampleFile(s, folder.File("out.obs"), 1, 0, 0)) std::abort();
    Sample back(folder.File("out.obs"), true);
    if (!back.IsLoaded() || back.Count() != s.Count() || back.Volume() != s.Volume()) std::abort();
    if (SampleTextLines(s, 0) <= 100000) SaveSampleFile(s, folder.File("out.dat"), 0, 0, 0);
    return 0;
}
