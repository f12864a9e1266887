#pragma once
// Outside input quoted in the log: a line of a settings file may be many
// megabytes, and the log takes a short prefix of it only.

#include <cstddef>
#include <string>
#include <string_view>

// The first characters of the text, and "..." with the full length when
// there were more.
std::string LogExcerpt(std::string_view text, std::size_t shown = 80);
