// Fuzz entry of the checkpoint file of a statistics simulation: refused with
// a reason, or read into its fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/SimulationCheckpoint.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::Folder folder("datsr");
    Checkpoint c;
    std::string error;
    const bool read = ReadCheckpoint(folder.Write("in.datsr", fuzzsupport::Bytes(data, size)), c, error);
    if (read != error.empty()) std::abort();
    return 0;
}
