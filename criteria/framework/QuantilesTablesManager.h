#pragma once
// The process-wide catalogue of percentage-point tables, keyed by criterion
// name, loaded from the "*.qtx" files of a folder. Loading, clearing and
// Get run on the GUI thread; Find, which copies what it finds, also runs on
// the threads of long checks, so it and the changes take a lock.

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

#include "criteria/framework/QuantilesTable.h"

class TiXmlElement;

class QuantilesTablesManager {
public:
    QuantilesTablesManager() = default;
    QuantilesTablesManager(const QuantilesTablesManager&) = delete;
    QuantilesTablesManager& operator=(const QuantilesTablesManager&) = delete;
    ~QuantilesTablesManager();

    // The one catalogue, created empty on the first call (and again on the
    // first call after Destroy).
    static QuantilesTablesManager* Instance();
    // Deletes the catalogue and its tables; returns 0.
    static int Destroy();

    // Loads every "*.qtx" file of the folder, in byte order of the names, so
    // that the file read last for a name is always the same one. 0 when at
    // least one file was found, whatever the files held; otherwise the
    // error number of the failed search (ENOENT when nothing matches).
    int LoadFolder(const std::string& folder);
    // Reads one file and stores one table per named criterion element,
    // replacing a table of the same name. 0, or -1 on the first failure;
    // the tables stored before it stay.
    int LoadFile(const std::string& path);
    // Adds the levels and rows of one table element to the table.
    bool ReadTable(const TiXmlElement* element, QuantilesTable& table);

    // 0 with two new lists owned by the caller (the levels, and the points
    // belonging to them); 1 when no table has the name; 2 when the table has
    // no points for these sizes. On 1 and 2 nothing is written.
    int Find(const std::string& name, const VolumeList& sizes, svector** levels, svector** points) const;
    // Deletes every table.
    void Clear();

    // The table stored under the name, or null.
    const QuantilesTable* Get(const std::string& name) const;
    std::size_t Size() const { return tables_.size(); }

private:
    void Store(const std::string& name, std::unique_ptr<QuantilesTable> table);

    // std::string compares as unsigned bytes, as the names must be ordered.
    std::map<std::string, std::unique_ptr<QuantilesTable>> tables_;
    mutable std::shared_mutex mutex_;
};

// Start-up and re-initialisation: loads the folder "quantiles" of the current
// directory into the catalogue and, when it holds no table file or cannot be
// searched, says so in the log. Returns the result of LoadFolder.
int LoadQuantilesTablesFolder();
