#pragma once
// The writer of the settings file: the settings window's save. The options
// it knows and the sections it is given are written over what the file
// holds; every other key, line and section stays as it was ("Port", "Echo",
// "[Criteria]", comments, ...). The file is replaced whole or not at all.
// GUI thread only.

#include <string>
#include <vector>

// The sections the settings window edits as text, one line an entry.
struct SettingsSectionsText {
    std::vector<std::string> distributions;
    std::vector<std::string> samples;
    std::vector<std::string> job;
};

// Writes the options, the three sections and "[Transform]" with the
// registered transforms as name=text. False, with the old file left as it
// was and the reason logged and given in error, when the file cannot be
// read or written.
bool WriteSettingsFile(const std::string& path, const SettingsSectionsText& sections, std::string* error);

// The lines of every section of the header in the file, unchanged and of any
// length; none when the file or the section is missing.
std::vector<std::string> ReadIniSectionLines(const std::string& path, const std::string& header);

// A real as the settings file keeps it: the shortest general form of at most
// 15 significant digits, "." as the point, "E" and no "+" or leading zeros
// in an exponent (0.01, 1E-11, -35, 100).
std::string SettingsReal(double value);
