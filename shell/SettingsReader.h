#pragma once
// The reader of the settings file "kest.ini" and of the law files ".dst":
// one sectioned format (IniFile) whose sections fill the registries of laws,
// samples and transforms, set the program-wide options, echo jobs to the log
// and register formula criteria; and the reader of the own grouping points
// "grpoint.gp". GUI thread only.
//
// A line whose first character is "*" is a comment; any other line is read
// without its blanks and without what follows "//", and skipped when nothing
// is left. The headers are "[Distributions]", "[Samples]", "[Options]",
// "[Job]", "[Criteria]" and "[Transform]", exactly; any other bracketed line
// is an ordinary line of the section it stands in, and lines before the
// first header are ignored. An ordinary line is name=value (the name cut to
// 25 characters) or a bare value, named "#" and its line number. A sample's
// file name keeps its inner blanks; the value of "NetSecret" is the whole
// text after the first "=", outer blanks trimmed ("//" and inner blanks are
// part of the secret).

#include <string>
#include <string_view>

class IniFile;

// The settings file of start-up, re-initialisation and the settings
// window's save: in the current directory, for all three alike.
inline constexpr char kSettingsFileName[] = "kest.ini";
inline constexpr char kGroupingPointsFileName[] = "grpoint.gp";

enum class SettingsScope {
    Everything,  // a settings file
    LawsOnly     // a law file: "[Distributions]" only, the rest logged as skipped
};

// Reads the file (a ".dst" one, whatever the case of its extension, for its
// laws only), then the grouping points of "grpoint.gp" in programFolder
// (the executable's folder when empty). 0 when both were read; -1, logged,
// when the file cannot be opened (nothing else done) or "grpoint.gp" cannot
// (the default own grouping then: two intervals parted at 0).
int ReadInitializationFile(const std::string& path, const std::string& programFolder = std::string());

// Applies the sections of a file already read; the path names it in the log.
void ApplySettings(const IniFile& file, SettingsScope scope, const std::string& path);

// "kest.ini" of the current directory.
int ReadSettingsFile(const std::string& programFolder = std::string());

// The own grouping from the text of a grouping-points file: empty lines and
// lines starting with "*" skipped, the first line the number of intervals,
// each further line one point. Of n such lines, n - 1 points, and
// OwnGroupNumb the first line's number, at most n and at least 1. A text
// without such lines gives the default own grouping; false then.
bool ReadGroupingPoints(std::string_view text);

// Logs an empty line and ">" and the job text when it splits as a call of
// at most three arguments; else "Строка <name>: ошибка инициализации!".
void EchoJobLine(const std::string& name, const std::string& job);

// Registers the formula criterion name#formula unless one of the formula or
// the name is registered already.
void ReadCriteriaLine(const std::string& line);
