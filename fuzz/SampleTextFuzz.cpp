// Fuzz entry of the sample text file ".dat". A file is refused (a sample not
// loaded) or read; what is read saves to the binary file and reads back with
// the same records, and its text save reads back too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "samples/Sample.h"
#include "samples/SampleFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::Folder folder("dat");
    fuzzsupport::TrimLog();
    Sample s(folder.Write("in.dat", fuzzsupport::Bytes(data, size)), true);
    if (!s.IsLoaded()) return 0;
    if (s.Count() < 0 || s.Volume() < 0 || !s.HasRecordsInMemory()) std::abort();
    s.Mean();
    s.Variance();
    s.IntervalQuantile(0.5);
    if (!SaveSampleFile(s, folder.File("out.obs"), 1, 0, 0)) std::abort();
    Sample binary(folder.File("out.obs"), true);
    if (!binary.IsLoaded() || binary.Count() != s.Count() || binary.Volume() != s.Volume()) std::abort();
    for (int i = 0; i < s.Count(); ++i)
        if (!Observation::SameBounds(binary.xi(i), s.xi(i)) || binary.xs(i) != s.xs(i)) std::abort();
    // A sample of no records (every value 2e100, which the reader drops)
    // has no text form: the save refuses it, and whatever it writes reads.
    if (SampleTextLines(s, 0) <= 100000 && SaveSampleFile(s, folder.File("out.dat"), 0, 0, 0)) {
        Sample text(folder.File("out.dat"), true);
        if (!text.IsLoaded()) std::abort();
    }
    return 0;
}
