#pragma once
// The one place where the numerical routines write to the log.

#include <string>

// Writes a fault of the numerical routines (level 4) through a fresh
// LogConfig of level 0, so the line is always written.
void LogNumericsFault(const std::string& text);
