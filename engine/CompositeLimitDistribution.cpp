/*
 * Finds a law text by walking an XML tree one element name at a time. A lookup turns its arguments
 * and the global estimation method into names first, and gives up with an empty text before
 * touching the table if one has no name. It then takes the lock, has the file parsed if that was
 * not yet tried, descends and picks the entry nearest in shape. The two setters only clear the
 * shared state, so the cost of reading falls on the next lookup.
 */
#include "engine/CompositeLimitDistribution.h"

#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "criteria/framework/CompositeLimitingLaw.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "platform/WholeFile.h"

namespace {

// The mutex guards the other three members; nodes of the document may be used only while it is
// held, since a setter on another thread can free the tree.
struct Table {
    std::mutex mutex;
    std::string folder;
    // True once a read was tried, even a failed one, so a missing or broken file is not opened
    // again at every lookup.
    bool loaded = false;
    std::unique_ptr<TiXmlDocument> document;  // null: missing or not XML
};

Table& TheTable() {
    static Table table;
    return table;
}

// The parsed table, read on first use. Called with the lock held.
const TiXmlDocument* Document(Table& table) {
    if (!table.loaded) {
        table.loaded = true;
        table.document.reset();
        std::string bytes;
        const std::string path =
            (table.folder.empty() ? GetExeFolder() : table.folder) + kCompositeLimitDistributionsFile;
        if (platform::ReadWholeFile(path, bytes)) {
            auto document = std::make_unique<TiXmlDocument>();
            // Byte by byte: the table is code page 1251, and the reader's
            // UTF-8 mode runs past the end of a text whose lead bytes lie.
            document->Parse(bytes.c_str(), nullptr, TIXML_ENCODING_LEGACY);
            // The tree is handed over only when it parsed without error; otherwise the pointer
            // stays null and lookups return an empty text.
            if (!document->Error()) table.document = std::move(document);
        }
    }
    return table.document.get();
}

const char* StatisticElement(int statistic) {
    switch (statistic) {
    case 2:
        return "Kolm";
    case 3:
        return "Smirn";
    case 4:
        return "KramMisSmir";
    case 5:
        return "AndrDarl";
    default:
        return nullptr;
    }
}

// "OMP" under maximum likelihood, "MD" under the minimum-distance method of
// the statistic itself; none otherwise.
const char* MethodElement(int statistic) {
    // Method 4 with statistic 4 gives "MD", method 4 with statistic 5 gives null. Method 3 is not
    // accepted, so statistic 3 has entries under "OMP" only.
    const int method = GlobalOptions.EstimateMethod;
    if (method == 0) return "OMP";
    if ((method == 2 || method == 4 || method == 5) && method == statistic) return "MD";
    return nullptr;
}

std::string LawElement(const Distribution& law) {
    std::string name = law.GetName(0);
    // One underscore for each character, neighbours not merged: "A (b)" becomes "A__b_".
    for (char& c : name)
        if (c == ' ' || c == '(' || c == ')') c = '_';
    return name;
}

// Attribute gives null when "Form" is absent, so callers test for it first.
double FormOf(const TiXmlElement& entry) { return ToDouble(entry.Attribute("Form")); }

}  // namespace

void SetCompositeLimitDistributionFolder(const std::string& folder) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.folder = folder;
    table.loaded = false;
    table.document.reset();
}

void ReloadCompositeLimitDistributions() {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.loaded = false;
    table.document.reset();
}

std::string LookupCompositeLimitDistribution(const Distribution& law, int statistic, const LogConfig* logConfig) {
    const char* statisticName = StatisticElement(statistic);
    if (statisticName == nullptr) return std::string();
    const char* method = MethodElement(statistic);
    if (method == nullptr) return std::string();
    // The key and the shape value are those of the table of the criteria.
    double phi = 0;
    const char* key = CompositeLawKey(law, phi);
    if (key == nullptr || *key == '\0') return std::string();
    SetDecimalPoint();
    const std::string lawName = LawElement(law);

    Table& table = TheTable();
    std::string text;
    bool missing = false;
    try {
        std::lock_guard<std::mutex> lock(table.mutex);
        const TiXmlDocument* document = Document(table);
        if (document == nullptr) return std::string();
        // This is the root, whose own name is not checked; the names below are matched from its
        // children down.
        const TiXmlElement* entry = document->FirstChildElement();
        for (const char* name : {statisticName, method, lawName.c_str(), key}) {
            if (entry == nullptr) break;
            entry = entry->FirstChildElement(name);
        }
        if (entry == nullptr) {
            missing = true;
        } else {
            // Siblings are compared only when the first entry has a shape. For phi 1.3 and shapes
            // 1, 1.5 and 2 the distances are 0.3, 0.2 and 0.7, so the second entry is taken.
            if (entry->Attribute("Form") != nullptr) {
                const TiXmlElement* best = entry;
                double distance = std::fabs(FormOf(*entry) - phi);
                for (const TiXmlElement* other = entry->NextSiblingElement(key); other != nullptr;
                     other = other->NextSiblingElement(key)) {
                    if (other->Attribute("Form") == nullptr) continue;
                    const double d = std::fabs(FormOf(*other) - phi);
                    if (d < distance) {
                        best = other;
                        distance = d;
                    }
                }
                entry = best;
            }
            // Null for an entry without text: the result is then empty, but nothing is logged
            // because the entry exists.
            const char* content = entry->GetText();
            if (content != nullptr) text = content;
        }
    } catch (const std::exception&) {
        return std::string();
    }
    // Logging waits until the lock is released, so other lookups are not held up by it.
    if (missing && Logger::IsEnabled(3, logConfig)) {
        Logger::Instance()->Log(law.GetDescription(0));
        Logger::Instance()->Log(kNoCompositeLimitingLawMessage);
    }
    return text;
}
