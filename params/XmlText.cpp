#include "params/XmlText.h"

#include <memory>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "core/TextUtils.h"

namespace params_xml {

std::string ElementText(const TiXmlElement* element) {
    if (element == nullptr) return std::string();
    const char* text = element->GetText();
    if (text == nullptr) return std::string();
    // The parser condenses the blanks it reads, but not a space that an
    // entity makes (or one left beside a bare '&' it drops), and the printer
    // writes spaces as they are: condensing here too makes a text read once
    // read back the same.
    std::string condensed;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == ' ' && (condensed.empty() || condensed.back() == ' ')) continue;
        condensed += *c;
    }
    if (!condensed.empty() && condensed.back() == ' ') condensed.pop_back();
    return condensed;
}

const TiXmlElement* RequireChild(const TiXmlElement* parent, const char* tag) {
    const TiXmlElement* child = parent ? parent->FirstChildElement(tag) : nullptr;
    if (child == nullptr) throw IllegalOperationException();
    return child;
}

TiXmlElement* AddTextElement(TiXmlElement* parent, const char* tag, const std::string& text) {
    auto element = std::make_unique<TiXmlElement>(tag);
    element->LinkEndChild(new TiXmlText(text));
    return static_cast<TiXmlElement*>(parent->LinkEndChild(element.release()));
}

TiXmlElement* NewParameterElement(const std::string& name, int typeCode, TiXmlElement*& value) {
    auto parameter = std::make_unique<TiXmlElement>("parameter");
    AddTextElement(parameter.get(), "name", name);
    auto valueElement = std::make_unique<TiXmlElement>("value");
    valueElement->SetAttribute("type", typeCode);
    value = static_cast<TiXmlElement*>(parameter->LinkEndChild(valueElement.release()));
    return parameter.release();
}

namespace {

// The white space that the runtime's number conversions skip in the C locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Unsigned>
Unsigned AccumulateDigits(const std::string& text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    Unsigned value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = static_cast<Unsigned>(value * 10u + static_cast<Unsigned>(text[i] - '0'));
    }
    return negative ? static_cast<Unsigned>(0u - value) : value;
}

}  // namespace

int ReadInt(const std::string& text) {
    bool negative = false;
    return static_cast<int>(AccumulateDigits<std::uint32_t>(text, negative));
}

std::int64_t ReadInt64(const std::string& text) {
    bool negative = false;
    return static_cast<std::int64_t>(AccumulateDigits<std::uint64_t>(text, negative));
}

}  // namespace params_xml
