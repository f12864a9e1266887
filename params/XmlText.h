#pragma once
// Building blocks of the parameters' XML forms: element text, required
// children, and the number texts every value form uses.

#include <cstdint>
#include <string>

class TiXmlElement;

namespace params_xml {

// The element's text: that of its first child when it is a text node,
// otherwise empty (an empty text child does not survive parsing).
std::string ElementText(const TiXmlElement* element);

// The first child element with the tag; throws IllegalOperationException
// when there is none, so that a malformed value never reads as garbage.
const TiXmlElement* RequireChild(const TiXmlElement* parent, const char* tag);

// A new element whose only child is a text node holding `text` (also when
// empty), linked as the last child of `parent`; returns the new element.
TiXmlElement* AddTextElement(TiXmlElement* parent, const char* tag, const std::string& text);

// A new "parameter" element with its "name" child and an empty "value" child
// whose "type" attribute holds the code; `value` receives the latter.
TiXmlElement* NewParameterElement(const std::string& name, int typeCode, TiXmlElement*& value);

// Integers in plain decimal.
std::string IntText(std::int64_t value);
// Reals with the fewest significant digits (at most 17) that read back to the
// very same double, in the notation that printf's %.<precision>g would choose:
// plain for decimal exponents -4 .. precision-1, exponent form otherwise.
// "." is the decimal point.
std::string RealText(double value, int precision = 16);

// Leading blanks skipped, optional sign, digits up to the first non-digit,
// wrapping modulo 2^32; 0 when there are no digits.
int ReadInt(const std::string& text);
// As ReadInt, in 64 bits (observation weights).
std::int64_t ReadInt64(const std::string& text);
// The longest real prefix in the classic locale; 0 when there is none.
double ReadReal(const std::string& text);

}  // namespace params_xml
