#pragma once
// Writes percentage-point tables in the "*.qtx" form that
// QuantilesTablesManager::LoadFile reads: one criterion element per table,
// one table element per number of samples, one row per combination of
// sizes. Every point and level is written in the fewest digits that read
// back to the very same double, so that a table survives the round trip bit
// for bit.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "criteria/framework/QuantilesTable.h"

using NamedQuantilesTable = std::pair<std::string, const QuantilesTable*>;
// A note written as an XML comment before a row (how it was made, say);
// none when it gives empty text. The reader skips comments.
using QuantilesRowNote = std::function<std::string(const std::string& name, const VolumeList& sizes)>;

// The document text. Rows whose number of points differs from their levels
// (left behind when a later element replaced the levels) cannot be read
// back and are left out.
std::string QuantilesTablesToText(const std::vector<NamedQuantilesTable>& tables,
                                  const QuantilesRowNote& note = nullptr);

// Writes the document to the file; false when it cannot be written.
bool WriteQuantilesTablesFile(const std::string& path, const std::vector<NamedQuantilesTable>& tables,
                              const QuantilesRowNote& note = nullptr);
