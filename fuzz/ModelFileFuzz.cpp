// Fuzz entry of the model file reader. A file is either refused with
// ModelError or read into a model that writes the very same bytes; any other
// exception, a crash or a sanitizer report is a fault.

#include "models/ModelError.h"
#include "models/SEM.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    try {
        const SEM model(bytes);
        const std::vector<unsigned char> written = model.FileBytes();
        if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) {
            std::abort();
        }
    } catch (const ModelError&) {
    }
    return 0;
}
