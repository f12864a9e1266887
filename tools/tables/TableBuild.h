#pragma once
// The rows of a criterion simulated in rounds until the 5% points are
// precise enough, the resumable store of finished rows, and the table files
// assembled from them.

#include <cstdint>
#include <string>
#include <vector>

#include "criteria/framework/QuantilesTable.h"

class CriterionBase;

namespace tables {

struct RowResult {
    VolumeList sizes;
    svector points;
    std::uint32_t seed = 0;
    int replications = 0;
    int failures = 0;
    double error = 0;
};

struct RoundSettings {
    int firstReplications = 20000;
    int maxReplications = 1280000;
    // Relative Monte Carlo error of the 5% points to reach.
    double targetError = 0.005;
    // A row is left out when more of its statistics than this share fail.
    double maxFailureShare = 0.01;
    // Rows simulated side by side, each on one engine worker.
    int threads = 1;
    // Workers that share the replicates of one row, each a part of every
    // round; the row comes out the same for any count.
    int rowWorkers = 1;
};

// Simulates the row, doubling the replications from the first count (or
// from twice those of an earlier, less precise run of the row) until the
// error of the 5% points is below the target or the most replications are
// reached. A probe of a few hundred statistics first leaves out a size at
// which the statistic fails. False, with the reason, when the row cannot be
// made.
bool BuildRow(const CriterionBase& criterion, const std::string& law, const VolumeList& sizes,
              const RoundSettings& settings, RowResult& row, std::string& message, int earlierReplications = 0);
// A stored row that a run with these settings would simulate further.
bool NeedsMoreReplications(const RowResult& row, const RoundSettings& settings);

// The stored form of a finished row, and its reading; false on a text that
// is not a row of this many points.
std::string RowText(const RowResult& row);
bool ReadRowText(const std::string& text, std::size_t pointCount, RowResult& row);
// The store's file of a row: <folder>/<criterion>/<sizes joined by "_">.row
std::string RowPath(const std::string& folder, const std::string& name, const VolumeList& sizes);

// The file stem of a category's tables ("normality", "homogeneity", ...).
std::string FamilyOf(int category);

struct CriterionRows {
    std::string name;
    int kind = 0;
    std::vector<RowResult> rows;
};
// The "*.qtx" text of a family: each criterion with its rows, by name, each
// row after a comment with its seed, replications and error.
std::string FamilyText(std::vector<CriterionRows> criteria);

}  // namespace tables
