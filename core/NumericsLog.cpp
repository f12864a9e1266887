/*
 * Sends fault lines to the process log, creating it if needed.
 */
#include "core/NumericsLog.h"

#include "core/Log.h"

void LogNumericsFault(const std::string& text) {
    LogConfig config;
    if (Logger::IsEnabled(4, &config)) Logger::Instance()->Log(text);
}
