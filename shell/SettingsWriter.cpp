/*
 * Saves the settings by laying new values over the file already there. WriteSettingsFile loads it,
 * sets the options from GlobalOptions, the transforms from their registry and three more sections
 * from the caller, all in memory, and only then saves, so a failure before that leaves the disk
 * untouched. ReadIniSectionLines gives out a section's lines as they stand in the file.
 */
#include "shell/SettingsWriter.h"

#include <filesystem>
#include <initializer_list>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "params/GlobalOptions.h"
#include "platform/TextEncoding.h"
#include "shell/IniFile.h"
#include "transforms/TransformManager.h"

namespace {

// The word of a code among the words its key takes, by the numbers the
// reader gives the words; empty for any other code.
using Words = std::initializer_list<const char*>;

// Asks ParseOptionValue for each word's code instead of keeping the numbers here, so a word added
// to a list below must be one that it knows.
std::string WordOf(Words words, int code) {
    for (const char* word : words)
        if (ParseOptionValue(word) == code) return word;
    return std::string();
}

constexpr Words kEstimateMethods = {"OMP", "KOLM", "MISES", "MISES_B", "QUANTIL"};
constexpr Words kHypotheses = {"SIMPLE", "COMPLEX"};
constexpr Words kSearchMethods = {"VAR", "DIR", "MHG", "MGS", "SG1", "SG2"};
constexpr Words kGroupTypes = {"GR_NONE", "GR_AOG", "GR_EPG", "GR_EFG", "GR_EG0", "GR_EG1", "GR_OWN", "GR_MIN"};

std::string Flag(int value) { return value != 0 ? "ON" : "OFF"; }
// A weight keeps only on or off: 0.5 is saved as "1".
std::string Switch(double value) { return value != 0 ? "1" : "0"; }

void WriteOptions(IniFile& file) {
    const GlobalOptionsRecord& o = GlobalOptions;
    const std::string section = "[Options]";
    auto set = [&](const char* key, const std::string& value) { file.Set(section, key, value); };
    set("EstimateMethod", WordOf(kEstimateMethods, o.EstimateMethod));
    set("Robust", Flag(o.Robust));
    set("Nik", Flag(o.Nik));
    // Position i must hold Wi, as the key is built from the index.
    const double weights[] = {o.W0, o.W1, o.W2, o.W3, o.W4, o.W5, o.W6};
    for (int i = 0; i < 7; ++i) {
        const std::string w = "W" + ToString(i);
        set(w.c_str(), Switch(weights[i]));
        // "Ci" names the same switch; a stale one read after "Wi" would undo it.
        file.Remove(section, "C" + ToString(i));
    }
    set("NuclearEstimate", Flag(o.NuclearEstimate));
    // Written whatever NuclearEstimate says, so that the kernel chosen stays.
    set("NuclearFunction", o.NuclearFunction);
    set("SignLevel", SettingsReal(o.SignLevel));
    set("Hypothesis", WordOf(kHypotheses, o.Hypothesis));
    set("GenTestDistr", Flag(o.GenTestDistr));
    set("NumberSamples", ToString(o.NumberSamples));
    set("MaxSampleSize", ToString(o.MaxSampleSize));
    set("SearchMeth", WordOf(kSearchMethods, o.SearchMeth));
    set("EpsilonVariable", SettingsReal(o.EpsilonVariable));
    set("EpsilonFunction", SettingsReal(o.EpsilonFunction));
    set("MaxIteration", ToString(o.MaxIteration.load()));
    set("Trace", ToString(GetTraceLevel()));
    set("Newton", Flag(o.Newton));
    set("Approximate", Flag(o.Approximate));
    set("NetServiceDiscover", Flag(o.NetServiceDiscover));
    set("NetTaskService", Flag(o.NetTaskService));
    set("GroupNumb", ToString(o.GroupNumb));
    set("GroupType", WordOf(kGroupTypes, o.GroupType));
    set("GrLeft", SettingsReal(o.GrLeft));
    set("GrRight", SettingsReal(o.GrRight));
    set("GrDelta", SettingsReal(o.GrDelta));
}

}  // namespace

// 15 digits bring back a decimal typed with up to 15: 0.1 stays "0.1", where 17 would give
// "0.10000000000000001".
std::string SettingsReal(double value) { return FormatGeneral(value, 15); }

bool WriteSettingsFile(const std::string& path, const SettingsSectionsText& sections, std::string* error) {
    // Comes before WriteOptions formats its reals, which the file keeps with "." as the point.
    SetDecimalPoint();
    IniFile file;
    std::error_code ignored;
    std::string refused;
    // When the file is not there, the failed Load has left the content empty and the save makes a
    // new file. The error_code overload keeps exists from throwing on a file system error.
    if (!file.Load(path, &refused) && std::filesystem::exists(platform::ToOsPath(path), ignored)) {
        // A file that is there but cannot be read is not replaced by one
        // without its lines.
        const std::string reason = refused.empty() ? "Невозможно прочитать файл " + path : refused;
        Logger::Instance()->Log(reason);
        if (error != nullptr) *error = reason;
        return false;
    }
    WriteOptions(file);
    // An empty list empties its section, so the caller must pass the lines it wants kept.
    file.SetSectionLines("[Distributions]", sections.distributions);
    file.SetSectionLines("[Samples]", sections.samples);
    file.SetSectionLines("[Job]", sections.job);
    file.SetSectionLines("[Transform]", TransformManagerImpl::Instance()->SettingsLines());
    std::string reason;
    if (!file.Save(path, &reason)) {
        Logger::Instance()->Log(reason);
        if (error != nullptr) *error = reason;
        return false;
    }
    return true;
}

std::vector<std::string> ReadIniSectionLines(const std::string& path, const std::string& header) {
    IniFile file;
    // An empty result does not tell a missing section from a file that is missing or was refused.
    if (!file.Load(path)) return {};
    return file.SectionLines(header);
}
