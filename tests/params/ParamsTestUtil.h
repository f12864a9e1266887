#pragma once
// Printing and re-parsing parameter elements the way sets travel: one line,
// no indent, legacy encoding (bytes pass through unchanged).

#include <memory>
#include <string>

#include <tinyxml.h>

#include "params/Parameter.h"

namespace params_test {

inline std::string PrintOneLine(const TiXmlNode& node) {
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node.Accept(&printer);
    return printer.Str();
}

// WriteXml, print, parse, CreateParameterFromXml.
inline std::unique_ptr<Parameter> RoundTrip(Parameter& p, std::string* printed = nullptr) {
    std::unique_ptr<TiXmlElement> element(p.WriteXml());
    const std::string text = PrintOneLine(*element);
    if (printed) *printed = text;
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error() || doc.RootElement() == nullptr) return nullptr;
    return std::unique_ptr<Parameter>(CreateParameterFromXml(doc.RootElement()));
}

// Parses one element from text; the document keeps it alive.
inline const TiXmlElement* ParseElement(TiXmlDocument& doc, const std::string& text) {
    doc.Clear();
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return doc.RootElement();
}

}  // namespace params_test
