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

// Leading blanks skipped, optional sign, digits up to the first non-digit,
// wrapping modulo 2^32; 0 when there are no digits.
int ReadInt(const std::string& text);
// As ReadInt, in 64 bits (observation weights).
std::int64_t ReadInt64(const std::string& text);

}  // namespace params_xml
