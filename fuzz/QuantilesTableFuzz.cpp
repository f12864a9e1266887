// Fuzz entry of the percentage-point table file ".qtx". A file is refused or
// stored table by table; the tables of the names it holds answer lookups for
// a few sample sizes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "criteria/framework/QuantilesTablesManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::Folder folder("qtx");
    fuzzsupport::TrimLog();
    const std::string_view bytes = fuzzsupport::Bytes(data, size);
    QuantilesTablesManager tables;
    tables.LoadFile(folder.Write("in.qtx", bytes));
    // The names the file gives its criteria.
    for (std::size_t at = bytes.find("name=\""); at != std::string_view::npos; at = bytes.find("name=\"", at + 1)) {
        const std::size_t end = bytes.find('"', at + 6);
        if (end == std::string_view::npos) break;
        const std::string name(bytes.substr(at + 6, end - at - 6));
        for (const VolumeList& sizes : {VolumeList{1}, VolumeList{10}, VolumeList{25}, VolumeList{3000}, VolumeList{5, 7}}) {
            svector* levels = nullptr;
            svector* points = nullptr;
            if (tables.Find(name, sizes, &levels, &points) == 0) {
                delete levels;
                delete points;
            }
        }
    }
    return 0;
}
