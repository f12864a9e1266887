#pragma once
// The log lines of a Stat pass its own threshold; a Stat without one writes
// none.

#include <string>

#include "core/Log.h"
#include "samples/Stat.h"

namespace statlog {

inline bool Enabled(const Stat& s, int level) { return Logger::IsEnabled(level, s.logConfig); }

inline void Log(const Stat& s, int level, const std::string& text) {
    if (Enabled(s, level)) Logger::Instance()->Log(text);
}

}  // namespace statlog
