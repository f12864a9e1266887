// Fuzz entry of the sample XML: the element holding "value", as parameter
// sets carry it. A sample is refused or read; what is read writes XML that
// reads back to the same records.

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "samples/Sample.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    TiXmlDocument document;
    const std::string text(fuzzsupport::Bytes(data, size));
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return 0;
    Sample s(root);
    if (!s.IsLoaded()) return 0;
    if (s.Count() < 0 || s.Volume() < 0) std::abort();
    s.Mean();
    s.IntervalQuantile(0.5);
    TiXmlElement item("item");
    auto* value = new TiXmlElement("value");
    item.LinkEndChild(value);
    s.WriteXml(value);
    Sample back(&item);
    if (!back.IsLoaded() || back.Volume() != s.Volume() || back.Type() != s.Type()) std::abort();
    return 0;
}
