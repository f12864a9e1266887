// Fuzz entry of the settings file reader: the bytes as a settings file, all
// sections applied over fresh registries, and as a grouping-points file.
// The file reads back to the same text it writes, and the own grouping
// stays one its users can take points from.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "distributions/DistrManager.h"
#include "fuzz/FuzzSupport.h"
#include "params/GlobalOptions.h"
#include "samples/SampleManager.h"
#include "shell/IniFile.h"
#include "shell/SettingsReader.h"
#include "transforms/TransformManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    const std::string_view bytes = fuzzsupport::Bytes(data, size);
    IniFile file;
    file.Parse(bytes);
    const std::string text = file.Text();
    IniFile again;
    again.Parse(text);
    if (again.Text() != text) std::abort();

    SetDefaultOptions();
    ApplySettings(file, SettingsScope::Everything, "fuzz.ini");
    DistrManagerImpl::Instance()->Clear();
    SampleManagerImpl::Instance().Clear();
    TransformManagerImpl::Instance()->Clear();

    ReadGroupingPoints(bytes);
    const GlobalOptionsRecord& o = GlobalOptions;
    if (o.OwnGroupNumb < 1 || static_cast<std::size_t>(o.OwnGroupNumb) > o.OwnGroupPoints.size() + 1) std::abort();
    return 0;
}
