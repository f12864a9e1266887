/*
 * Turns "abcdef" with shown 4 into "abcd... (6 символов)" and leaves short text whole.
 */
#include "core/LogExcerpt.h"

std::string LogExcerpt(std::string_view text, std::size_t shown) {
    if (text.size() <= shown) return std::string(text);
    return std::string(text.substr(0, shown)) + "... (" + std::to_string(text.size()) + " символов)";
}
