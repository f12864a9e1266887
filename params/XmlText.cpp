#include "params/XmlText.h"

#include <charconv>
#include <memory>
#include <system_error>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "core/TextUtils.h"

namespace params_xml {

std::string ElementText(const TiXmlElement* element) {
    if (element == nullptr) return std::string();
    const char* text = element->GetText();
    return text ? std::string(text) : std::string();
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

std::string IntText(std::int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// The shared ToString of a real keeps 16 digits, which changes about a
// quarter of all doubles in their last bit; sets cross to files and peers and
// must carry every bit. So the digits are the shortest that read back exactly,
// laid out as %.<precision>g lays them out: plain notation for decimal
// exponents from -4 to precision - 1 (100 stays "100", not "1e+02").
std::string RealText(double value, int precision) {
    char buf[64];
    auto shortest = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, shortest.ptr);
    const std::size_t e = sci.find('e');
    if (e == std::string::npos) return sci;  // inf, -inf, nan
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    if (exponent < -4 || exponent >= precision) return sci;

    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] >= '0' && sci[i] <= '9') digits += sci[i];
    }
    std::string out = sci[0] == '-' ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        out += '.';
        out += digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return out;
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

double ReadReal(const std::string& text) {
    return ToDouble(text);
}

}  // namespace params_xml
