/*
 * Turns a settings or law file into live program state. ReadInitializationFile loads it into an
 * IniFile, ApplySettings walks the sections in file order through a Reader, and the Reader sends
 * each line, by the section it stands in, to a registry, the options, the job echo or the
 * criteria. A faulty law or transform line is logged and reading goes on. The own grouping points
 * come last, from their own file, so a failure there leaves the sections already applied.
 */
#include "shell/SettingsReader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/Log.h"
#include "core/LogExcerpt.h"
#include "core/TextUtils.h"
#include "criteria/gof/TreeCriterion.h"
#include "distributions/DistrManager.h"
#include "distributions/LawText.h"
#include "params/GlobalOptions.h"
#include "params/OptionsSection.h"
#include "platform/WholeFile.h"
#include "samples/SampleManager.h"
#include "shell/EngineSettings.h"
#include "shell/IniFile.h"
#include "transforms/TransformManager.h"

namespace {

// The values index kHeaders, skipped_ and seen_, and the loops and array sizes end at kTransform:
// a new section needs its header at the same position, and the last value must stay the one they
// name.
enum Section { kNone, kDistributions, kSamples, kOptions, kJob, kCriteria, kTransform };

constexpr const char* kHeaders[] = {"", "[Distributions]", "[Samples]", "[Options]", "[Job]", "[Criteria]",
                                    "[Transform]"};
constexpr std::size_t kMaxNameLength = 25;
// The most of a line of the file that a log line quotes.
constexpr std::size_t kLogQuote = 200;

// Starts past kNone, whose header is the empty string, and compares with case: "[samples]" gives
// kNone.
Section SectionOf(const std::string& header) {
    for (int s = kDistributions; s <= kTransform; ++s)
        if (header == kHeaders[s]) return static_cast<Section>(s);
    return kNone;
}

void Log(const std::string& text) { Logger::Instance()->Log(text); }

void MissingFile(const std::string& path) { Log("Инициализационный файл " + path + " отсутствует!"); }

void DefaultOwnGrouping() {
    GlobalOptions.OwnGroupNumb = 2;
    GlobalOptions.OwnGroupPoints.assign(1, 0.0);
}

// Everything after the line's first "=", outer blanks trimmed: a secret
// keeps its blanks and any "//" in it.
std::string WholeValue(const std::string& raw) {
    // Line calls this only after finding "=" ahead of any "//", so equals is a real position here;
    // "NetSecret= a b//c " gives "a b//c".
    const std::size_t equals = raw.find('=');
    const std::size_t first = raw.find_first_not_of(" \t", equals + 1);
    if (first == std::string::npos) return std::string();
    return raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
}

bool IsLawFile(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dst";
}

// Keeps the current section between calls, so headers and lines must come in file order and the
// reports after the last of them. It holds the path by reference: the string must outlive the
// Reader.
class Reader {
public:
    Reader(SettingsScope scope, const std::string& path) : scope_(scope), path_(path) {}

    void Line(const std::string& raw, int number) {
        if (raw.empty() || raw.front() == '*') return;
        const std::string clean = IniFile::CleanLine(raw);
        if (clean.empty() || section_ == kNone) return;
        // Counted only after blank lines, comments and lines before the first known header have
        // been dropped, so ReportSkipped gives the number of real entries.
        if (scope_ == SettingsScope::LawsOnly && section_ != kDistributions) {
            ++skipped_[section_];
            return;
        }
        if (section_ == kCriteria) return ReadCriteriaLine(clean);
        std::string name, value;
        const std::size_t equals = clean.find('=');
        if (equals != std::string::npos && equals > 0) {
            name = clean.substr(0, std::min(equals, kMaxNameLength));
            value = clean.substr(equals + 1);
            // A file name keeps the blanks inside it.
            std::string key;
            // The cleaned line has lost its inner blanks, so the raw one is split again: "s = my
            // data.txt" gives "my data.txt", not "mydata.txt". The name stays the one cut above.
            if (section_ == kSamples) IniFile::SplitLine(raw, key, value);
            if (section_ == kOptions && name == "NetSecret") value = WholeValue(raw);
        } else {
            name = "#" + ToString(number);
            value = section_ == kSamples ? IniFile::BareValue(raw) : clean;
        }
        Apply(name, value, number);
    }

    void Header(Section section, const std::string& headerLine, int number) {
        if (section != kNone) {
            section_ = section;
            seen_[section] = true;
            return;
        }
        Line(headerLine, number);
    }

    // A file that is not what its reader expects (a sample or any other
    // text opened as a law list or a settings file) gives nothing, and says
    // so.
    void ReportForeign() const {
        if (scope_ == SettingsScope::LawsOnly) {
            if (!seen_[kDistributions])
                Log("Файл законов " + path_ + " не содержит раздела [Distributions]: законы не прочитаны");
            return;
        }
        for (int s = kDistributions; s <= kTransform; ++s)
            if (seen_[s]) return;
        Log("Файл " + path_ + " не содержит ни одного раздела файла инициализации: ничего не прочитано");
    }

    // The counts grow only under LawsOnly and never for kDistributions, so a settings file logs
    // nothing here and the loop can start at kSamples.
    void ReportSkipped() const {
        for (int s = kSamples; s <= kTransform; ++s)
            if (skipped_[s] > 0)
                Log("Файл законов " + path_ + ": раздел " + kHeaders[s] + " пропущен (строк: " +
                    ToString(skipped_[s]) + ")");
    }

private:
    void Apply(const std::string& name, const std::string& value, int number) {
        switch (section_) {
            case kDistributions: {
                DistrManagerImpl* laws = DistrManagerImpl::Instance();
                if (!laws->NameAllowed(name))
                    Log("Строка " + ToString(number) + ": имя закона " + name + " недопустимо");
                else if (laws->CreateAndAdd(value, name, std::string()) == nullptr)
                    Log("Строка " + ToString(number) + ": " + LogExcerpt(LawTextFault(value), kLogQuote));
                break;
            }
            case kSamples:
                SampleManagerImpl::Instance().CreateAndAdd(value, name, false, std::string());
                break;
            case kOptions:
                ReadOptionsSection(name, value);
                if (name == "NuclearFunction") ApplyKernelLawOption();
                break;
            case kJob:
                EchoJobLine(name, value);
                break;
            case kTransform: {
                TransformManagerImpl* transforms = TransformManagerImpl::Instance();
                if (!transforms->NameAllowed(name))
                    Log("Строка " + ToString(number) + ": имя преобразования " + name + " недопустимо");
                else if (transforms->CreateAndAdd(value, name, std::string()) == nullptr)
                    Log("Строка " + ToString(number) + ": преобразование " + LogExcerpt(value) + " не распознано");
                break;
            }
            default:
                break;
        }
    }

    SettingsScope scope_;
    const std::string& path_;
    Section section_ = kNone;
    int skipped_[kTransform + 1] = {};
    bool seen_[kTransform + 1] = {};
};

// Folder and name are joined as they are, so a given folder must end with its separator.
std::string GroupingPointsPath(const std::string& programFolder) {
    return (programFolder.empty() ? GetExeFolder() : programFolder) + kGroupingPointsFileName;
}

}  // namespace

// The three slots go with the limit of three arguments. Only the success of the split matters: its
// parts are dropped, and the job is not run here.
void EchoJobLine(const std::string& name, const std::string& job) {
    std::string call;
    std::vector<std::string> slots(3);
    int count = 0;
    if (SplitCall(job, call, slots, count)) {
        Log("");
        Log(">" + LogExcerpt(job, kLogQuote));
    } else {
        Log("Строка " + name + ": ошибка инициализации!");
    }
}

void ReadCriteriaLine(const std::string& line) {
    // Registering checks first that neither the formula nor the name is
    // registered; a formula that does not parse is logged by the criterion.
    RegisterTreeCriterion(line);
}

void ApplySettings(const IniFile& file, SettingsScope scope, const std::string& path) {
    ConnectSettingsToEngine();
    SampleManagerImpl::Instance().SetCurrent(nullptr);
    DistrManagerImpl::Instance()->SetCurrent(nullptr);
    Reader reader(scope, path);
    // GrLeft and GrRight stand on separate lines, so the pair is judged only after the whole file:
    // on the way from 0..1 to 5..10 it can be 5..1 for a moment. The old bounds are kept for
    // KeepOrderedGroupingBounds.
    const double left = GlobalOptions.GrLeft, right = GlobalOptions.GrRight;
    for (const IniFile::Section& section : file.Sections()) {
        if (!section.name.empty()) reader.Header(SectionOf(section.name), section.headerLine, section.firstLine - 1);
        for (std::size_t i = 0; i < section.lines.size(); ++i)
            reader.Line(section.lines[i], section.firstLine + static_cast<int>(i));
    }
    reader.ReportSkipped();
    reader.ReportForeign();
    KeepOrderedGroupingBounds(left, right);
}

bool ReadGroupingPoints(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Done before the test for emptiness, so that an empty line of a CR LF file is skipped
        // too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() != '*') lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        DefaultOwnGrouping();
        return false;
    }
    // The number line is counted as well, so n equals the intervals that n - 1 points make: the
    // lines "5", "0", "1.5" give n = 3, the points 0 and 1.5, and 5 cut down to 3 intervals.
    const int n = static_cast<int>(lines.size());
    // Fewer than one interval would leave the users of the own grouping
    // a negative count of points.
    GlobalOptions.OwnGroupNumb = std::max(1, std::min(ToInt(lines.front()), n));
    GlobalOptions.OwnGroupPoints.clear();
    GlobalOptions.OwnGroupPoints.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) GlobalOptions.OwnGroupPoints.push_back(ToDouble(lines[i]));
    return true;
}

int ReadInitializationFile(const std::string& path, const std::string& programFolder) {
    IniFile file;
    std::string error;
    if (!file.Load(path, &error)) {
        if (error.empty())
            MissingFile(path);
        else
            Log(error);
        return -1;
    }
    ApplySettings(file, IsLawFile(path) ? SettingsScope::LawsOnly : SettingsScope::Everything, path);
    const std::string pointsPath = GroupingPointsPath(programFolder);
    std::string points;
    if (!platform::ReadWholeFile(pointsPath, points)) {
        MissingFile(pointsPath);
        DefaultOwnGrouping();
        return -1;
    }
    // A points file without entries is logged but still counts as read: the result is 0, unlike
    // that of an unreadable one.
    if (!ReadGroupingPoints(points)) Log("Файл " + pointsPath + " не содержит точек группирования");
    return 0;
}

int ReadSettingsFile(const std::string& programFolder) {
    return ReadInitializationFile(kSettingsFileName, programFolder);
}
