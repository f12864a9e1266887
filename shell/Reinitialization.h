#pragma once
// Re-initialisation from the settings file, less its windows: a new
// identification engine, empty registries of laws, samples and transforms,
// the percentage-point tables and the limiting laws of composite hypotheses
// read again, and "kest.ini" of the current directory read over the options
// as they are (not reset first). The same file as start-up and the settings
// window's save, so a saved change is what a re-initialisation reads.
// GUI thread only, with no run going.

#include <string>

// The result of ReadSettingsFile; programFolder as there.
int ReinitializeFromSettings(const std::string& programFolder = std::string());
