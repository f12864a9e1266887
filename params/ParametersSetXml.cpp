// The set's element tree and its one-line text, the body of every network
// message: the reader treats the text as outside input.

#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "params/ParametersSet.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// TinyXML parses nested elements by recursion, and a tree costs far more
// than its text, so the nesting and the elements are measured on the raw
// text before any parsing. Comments, CDATA, declarations and quoted
// attribute values are skipped as the parser skips them, so that no quoting
// trick hides a level or an element. False for a construct left open,
// nesting too deep or too many elements.
bool MarkupWithin(const std::string& text, int maxDepth, std::size_t maxElements) {
    const std::size_t n = text.size();
    int depth = 0;
    std::size_t elements = 0;
    std::size_t i = 0;
    auto skipPast = [&](const char* end, std::size_t from) {
        const std::size_t at = text.find(end, from);
        if (at == std::string::npos) return false;
        i = at + std::strlen(end);
        return true;
    };
    while (i < n) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            if (!skipPast("-->", i + 4)) return false;
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            if (!skipPast("]]>", i + 9)) return false;
        } else if (i + 1 < n && (text[i + 1] == '?' || text[i + 1] == '!')) {
            if (!skipPast(">", i + 2)) return false;
        } else if (i + 1 < n && text[i + 1] == '/') {
            --depth;
            if (!skipPast(">", i + 2)) return false;
        } else {
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < n; ++j) {
                const char c = text[j];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j == n || ++elements > maxElements) return false;
            if (text[j - 1] != '/' && ++depth > maxDepth) return false;
            i = j + 1;
        }
    }
    return true;
}

}  // namespace

TiXmlElement* ParametersSet::ToXml() {
    auto root = std::make_unique<TiXmlElement>("parameters");
    for (const auto& entry : entries) root->LinkEndChild(entry.second->WriteXml());
    return root.release();
}

std::string ParametersSet::ToText() {
    std::unique_ptr<TiXmlElement> root(ToXml());
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    root->Accept(&printer);
    return printer.Str();
}

ParametersSet* ParametersSet::ReadXml(const TiXmlElement* element) {
    if (element == nullptr) throw IllegalOperationException();
    // Everything is read before anything joins the set, so a failure leaves
    // the set as it was.
    std::vector<std::unique_ptr<Parameter>> read;
    for (const TiXmlElement* child = element->FirstChildElement("parameter"); child != nullptr;
         child = child->NextSiblingElement("parameter")) {
        read.emplace_back(CreateParameterFromXml(child));
    }
    for (auto& p : read) Add(p.release());
    return this;
}

ParametersSet* ParametersSet::ReadText(const std::string& text, std::size_t maxElements) {
    if (text.size() > kMaxTextLength || text.find('\0') != std::string::npos) return nullptr;
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    // One element and nothing else: no declaration, comment or text ahead.
    if (start + 1 >= text.size() || text[start] != '<') return nullptr;
    const char first = text[start + 1];
    if (first == '?' || first == '!' || first == '/' || IsBlank(first)) return nullptr;
    if (!MarkupWithin(text, kMaxTextDepth, maxElements)) return nullptr;

    TiXmlDocument document;
    const char* end = document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) return nullptr;
    // The parser stops quietly at anything that is not markup; what follows
    // the element may only be blanks (null: it ended at the text's end).
    if (end != nullptr) {
        while (*end != '\0' && IsBlank(*end)) ++end;
        if (*end != '\0') return nullptr;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || document.FirstChild() != root || document.LastChild() != root) return nullptr;
    try {
        ReadXml(root);
    } catch (const IllegalOperationException&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return this;
}
