/*
 * Loads percentage-point tables from XML files into a catalogue by criterion name and answers
 * lookups from it. LoadFolder gathers and sorts the file names and passes each to LoadFile, which
 * fills a table through ReadTable and hands it to Store. Parsing happens outside the lock; Store
 * and Clear hold it exclusively only while they change the map, and Find shares it while copying a
 * result. A later table under the same name replaces the earlier one whole.
 */
#include "criteria/framework/QuantilesTablesManager.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "platform/TextEncoding.h"

namespace {

QuantilesTablesManager* instance = nullptr;

// The loader's messages are always written: their level is tested against a
// threshold of 0.
void LogAlways(int level, const std::string& text) {
    const LogConfig config;
    if (Logger::IsEnabled(level, &config)) Logger::Instance()->Log(text);
}

// A missing attribute reads as empty text. Where the two must differ, as for a criterion's name,
// the caller asks the element itself.
std::string Attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool HasTableExtension(const std::string& name) {
    // The search pattern "*.qtx"; Windows matched it without regard to case.
    static const char kExtension[] = ".qtx";
    // sizeof counts the terminating zero, so n is 4.
    const std::size_t n = sizeof kExtension - 1;
    // A name that is nothing but the extension is refused too.
    if (name.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = name[name.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kExtension[i]) return false;
    }
    return true;
}

}  // namespace

QuantilesTablesManager::~QuantilesTablesManager() = default;

QuantilesTablesManager* QuantilesTablesManager::Instance() {
    if (instance == nullptr) instance = new QuantilesTablesManager();
    return instance;
}

// Pointers obtained earlier from Instance or Get dangle after this. Calling it with no catalogue
// does no harm.
int QuantilesTablesManager::Destroy() {
    delete instance;
    instance = nullptr;
    return 0;
}

// The names are collected before any file is read, because a directory iterator promises no order
// and the order decides which table wins for a repeated name.
int QuantilesTablesManager::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(fs::path(platform::ToOsPath(folder)), error);
    if (error) return error.value() != 0 ? error.value() : ENOENT;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        // A separate error code keeps a failed query about one entry from ending the whole scan;
        // such an entry is kept as a possible file.
        std::error_code kindError;
        if (it->is_directory(kindError)) continue;
        const std::string name = platform::Utf8ToCp1251(it->path().filename().string());
        if (HasTableExtension(name)) names.push_back(name);
    }
    // A scan that breaks off midway still loads the names found so far; its error is returned only
    // when there are none.
    if (error && names.empty()) return error.value();
    if (names.empty()) return ENOENT;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // A file that fails is logged and the next one is tried, without changing the result of 0.
        if (LoadFile(folder + "\\" + name) != 0) LogAlways(4, "Ошибка при загрузке файла " + name);
    }
    return 0;
}

int QuantilesTablesManager::LoadFile(const std::string& path) {
    TiXmlDocument document;
    // Byte by byte: the tables are code page 1251, and the reader's UTF-8
    // mode runs past the end of a text whose lead bytes lie.
    if (!document.LoadFile(platform::ToOsPath(path).c_str(), TIXML_ENCODING_LEGACY)) {
        LogAlways(6, std::string(document.ErrorDesc()) + " at line " +
                         ToFixedWidthString(document.ErrorRow()) + " column " +
                         ToFixedWidthString(document.ErrorCol()));
        return -1;
    }
    for (const TiXmlElement* criterion = document.FirstChildElement("criterion"); criterion != nullptr;
         criterion = criterion->NextSiblingElement("criterion")) {
        // The table stays private until all its elements are read, so Find cannot meet a
        // half-filled one, and a failure discards it.
        auto table = std::make_unique<QuantilesTable>();
        for (const TiXmlElement* element = criterion->FirstChildElement("table"); element != nullptr;
             element = element->NextSiblingElement("table")) {
            if (!ReadTable(element, *table)) {
                LogAlways(6, "Ошибка в LoadTable(" + Attribute(criterion, "name") + ")");
                return -1;
            }
        }
        const char* name = criterion->Attribute("name");
        // Checked on the raw attribute, since a null pointer must not become a std::string key. An
        // empty name passes.
        if (name == nullptr) {
            LogAlways(6, "В таблице не задано имя критерия");
            return -1;
        }
        Store(name, std::move(table));
    }
    return 0;
}

// Each row must have k sizes and one point per level. On a mismatch the rows added before it
// remain in the table, and the caller is expected to drop it, as LoadFile does.
bool QuantilesTablesManager::ReadTable(const TiXmlElement* element, QuantilesTable& table) {
    int k = 0;
    // A negative count can match no row; it is refused like a missing one.
    if (element->QueryIntAttribute("volumes_count", &k) != TIXML_SUCCESS || k < 0) {
        LogAlways(4, "Не удалось прочитать volumes_count");
        return false;
    }
    svector levels;
    ParseDoubleList(Attribute(element, "probabilities"), levels);
    const std::size_t m = levels.size();
    // Without levels there is nothing for the points of a row to belong to.
    if (m == 0) {
        LogAlways(4, "Количество вероятностей меньше единицы");
        return false;
    }
    int index = 0;
    VolumeList sizes;
    svector points;
    for (const TiXmlElement* row = element->FirstChildElement("row"); row != nullptr;
         row = row->NextSiblingElement("row"), ++index) {
        const std::string volumesText = Attribute(row, "volumes");
        ParseVolumeList(volumesText, sizes);
        ParseDoubleList(Attribute(row, "data"), points);
        if (sizes.size() != static_cast<std::size_t>(k) || points.size() != m) {
            LogAlways(4,
                      "В таблице не совпадают заданное и фактическое количества выборок, или количество "
                      "квантилей не соответствует количеству вероятностей (row_index=" +
                          ToString(index) + ")");
            LogAlways(4, "volumes=\"" + volumesText + "\", volumes.size()=" + ToString(sizes.size()) +
                             ", n_samples=" + ToString(k) + ", quantiles.size()=" + ToString(points.size()) +
                             ", n_probabilities=" + ToString(m));
            return false;
        }
        // The levels go in with the first valid row and before it, because AddRow refuses sizes
        // whose count has no levels. An element without rows therefore changes nothing, and a
        // later element with the same k replaces the levels.
        if (index == 0) table.SetProbabilities(k, levels);
        table.AddRow(sizes, points);
    }
    return true;
}

// The lists are copied while the shared lock is held, so the caller may use them after the table
// is replaced or cleared.
int QuantilesTablesManager::Find(const std::string& name, const VolumeList& sizes, svector** levels,
                                 svector** points) const {
    const std::shared_lock<std::shared_mutex> lock(mutex_);
    const auto found = tables_.find(name);
    if (found == tables_.end()) return 1;
    return found->second->Lookup(sizes, levels, points) ? 0 : 2;
}

void QuantilesTablesManager::Clear() {
    const std::unique_lock<std::shared_mutex> lock(mutex_);
    tables_.clear();
}

// Takes no lock and returns the stored object itself. The pointer lasts until Store replaces that
// name, Clear runs or the catalogue is destroyed.
const QuantilesTable* QuantilesTablesManager::Get(const std::string& name) const {
    const auto found = tables_.find(name);
    return found != tables_.end() ? found->second.get() : nullptr;
}

void QuantilesTablesManager::Store(const std::string& name, std::unique_ptr<QuantilesTable> table) {
    // The assignment below destroys the old table of that name, so no Find may be reading it at
    // that moment.
    const std::unique_lock<std::shared_mutex> lock(mutex_);
    tables_[name] = std::move(table);
}

int LoadQuantilesTablesFolder() {
    const int rc = QuantilesTablesManager::Instance()->LoadFolder("quantiles");
    // Files that were found but failed to load do not lead here, since LoadFolder still returns 0;
    // each has its own message.
    if (rc != 0) LogAlways(4, "Частично или полностью не удалось загрузить таблицы процентных точек.");
    return rc;
}
