/*
 * Produces finished table rows, stores them as text and assembles the text of a table family.
 * BuildRow probes a row, then adds replicates in doubling rounds through SimulateShared until the
 * error is small enough or the limit is reached. RowText and ReadRowText are a matched pair for
 * the stored form, and NeedsMoreReplications tells whether a stored row falls short of the current
 * settings. FamilyText takes rows with their points already computed and simulates nothing.
 */
#include "tools/tables/TableBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/QuantilesTablesWriter.h"
#include "tools/tables/RowSimulation.h"
#include "tools/tables/TableRows.h"

namespace tables {

namespace {

// Adds the sorted values and failures of `more` to `all`, keeping it sorted.
void MergeRun(RowRun& all, const RowRun& more) {
    // The old size marks where the second sorted stretch begins; merging the two stretches avoids
    // sorting the whole study again after each round.
    const std::size_t middle = all.sorted.size();
    all.sorted.insert(all.sorted.end(), more.sorted.begin(), more.sorted.end());
    std::inplace_merge(all.sorted.begin(), all.sorted.begin() + static_cast<std::ptrdiff_t>(middle), all.sorted.end());
    all.failures += more.failures;
}

// Replicates from .. from + count - 1 split among the workers; replicate k
// depends only on the seed and k, so the merged values are the same.
RowRun SimulateShared(const CriterionBase& criterion, const std::string& law, const VolumeList& sizes, int from,
                      int count, std::uint32_t seed, int workers) {
    // Each worker gets at least 100 replicates: a count of 250 with 8 workers asked for is split
    // between 2, and a count below 200 stays on the calling thread.
    workers = std::clamp(workers, 1, std::max(1, count / 100));
    if (workers == 1) return SimulateRange(criterion, law, sizes, from, count, seed);
    std::vector<RowRun> parts(static_cast<std::size_t>(workers));
    std::vector<std::thread> running;
    for (int w = 0; w < workers; ++w) {
        // One worker's end is the next one's begin, so no replicate is lost or done twice: 1000
        // among 3 gives 0 to 333, 333 to 666 and 666 to 1000. The product is taken in long long
        // because count times workers can exceed an int.
        const int begin = from + static_cast<int>(static_cast<long long>(count) * w / workers);
        const int end = from + static_cast<int>(static_cast<long long>(count) * (w + 1) / workers);
        // The loop's own values are captured by copy, since they change or end before the thread
        // may run. The rest is shared by reference, which holds because all threads are joined
        // before the return, and each writes only its own element of parts.
        running.emplace_back([&, w, begin, end] {
            parts[static_cast<std::size_t>(w)] = SimulateRange(criterion, law, sizes, begin, end - begin, seed);
        });
    }
    for (std::thread& t : running) t.join();
    RowRun all = std::move(parts.front());
    // If the first part failed, the loop is skipped and that part is returned with its message;
    // otherwise the first failing part is returned in place of the merged run.
    for (std::size_t w = 1; w < parts.size() && all.ok; ++w) {
        if (!parts[w].ok) return std::move(parts[w]);
        MergeRun(all, parts[w]);
    }
    return all;
}

}  // namespace

bool BuildRow(const CriterionBase& criterion, const std::string& law, const VolumeList& sizes,
              const RoundSettings& settings, RowResult& row, std::string& message, int earlierReplications) {
    const std::string name = criterion.GetName();
    const int kind = criterion.CriticalRegionKind();
    row = RowResult();
    row.sizes = sizes;
    row.seed = RowSeed(name, sizes);
    // The probe is not thrown away: its values are replicates 0 to 399 of the study. With the
    // default share of 0.01 it tolerates 4 failures and gives the row up at 5.
    constexpr int kProbe = 400;
    RowRun all = SimulateRange(criterion, law, sizes, 0, kProbe, row.seed);
    if (!all.ok) {
        message = all.message;
        return false;
    }
    if (all.failures > settings.maxFailureShare * kProbe) {
        message = std::to_string(all.failures) + " of " + std::to_string(kProbe) + " statistics failed";
        return false;
    }
    int first = std::max(100, settings.firstReplications);
    // An earlier run was not precise enough at its count, so the first check waits for twice that
    // many. Its values are simulated again from replicate 0, because a stored row keeps only its
    // points.
    if (earlierReplications > 0) first = std::max(first, std::min(2 * earlierReplications, settings.maxReplications));
    // Each round adds the replicates the study lacks, the probe's first: the
    // first n of a longer study are those of the shorter one.
    for (int done = kProbe, n = std::max(first, kProbe);; n = std::min(2 * n, settings.maxReplications)) {
        const RowRun more = SimulateShared(criterion, law, sizes, done, n - done, row.seed, settings.rowWorkers);
        if (!more.ok) {
            message = more.message;
            return false;
        }
        MergeRun(all, more);
        done = n;
        // Checked again on the grown study, since a failure rate slightly above the share can slip
        // through the probe.
        if (all.failures > settings.maxFailureShare * n) {
            message = std::to_string(all.failures) + " of " + std::to_string(n) + " statistics failed";
            return false;
        }
        row.replications = n;
        row.failures = all.failures;
        row.error = FivePercentError(kind, all.sorted);
        // The limit ends the loop even when the target is missed; the row still counts as made,
        // and its error field shows how far it got.
        if (row.error <= settings.targetError || n >= settings.maxReplications) {
            row.points = RowPoints(kind, all.sorted);
            return true;
        }
    }
}

// The opposite of the stopping test in BuildRow, so a row that was finished under the same
// settings is not taken up again.
bool NeedsMoreReplications(const RowResult& row, const RoundSettings& settings) {
    return row.error > settings.targetError && row.replications < settings.maxReplications;
}

// Two lines, the labelled figures and then the points. The sizes are not in the text, so whoever
// reads it back has to know them, for instance from the file name RowPath gives.
std::string RowText(const RowResult& row) {
    std::string text = "seed " + std::to_string(row.seed) + " replications " + std::to_string(row.replications) +
                       " failures " + std::to_string(row.failures) + " error " + ToExactString(row.error, 17) +
                       "\n";
    for (std::size_t i = 0; i < row.points.size(); ++i) {
        if (i != 0) text += ' ';
        text += ToExactString(row.points[i], 17);
    }
    return text + "\n";
}

// The caller sets row.sizes beforehand, and they are carried over. Everything is read into a
// separate row first, so a refused text leaves the caller's row untouched.
bool ReadRowText(const std::string& text, std::size_t pointCount, RowResult& row) {
    std::istringstream in(text);
    std::string seed, replications, failures, error;
    RowResult read;
    if (!(in >> seed >> read.seed >> replications >> read.replications >> failures >> read.failures >> error >>
          read.error) ||
        seed != "seed" || replications != "replications" || failures != "failures" || error != "error")
        return false;
    double point;
    while (in >> point) read.points.push_back(point);
    // Reading must have stopped at the end of the text and not at a word that is no number; the
    // count then catches a text cut short or made for another tail kind.
    if (!in.eof() || read.points.size() != pointCount || read.replications <= 0) return false;
    read.sizes = row.sizes;
    row = read;
    return true;
}

// The "_" keeps different sizes apart: {3, 35} and {33, 5} would otherwise both become "335.row".
std::string RowPath(const std::string& folder, const std::string& name, const VolumeList& sizes) {
    std::string file;
    for (std::int64_t n : sizes) file += (file.empty() ? "" : "_") + std::to_string(n);
    return folder + "/" + name + "/" + file + ".row";
}

// Several categories may share one stem, and a number not listed falls under the default.
std::string FamilyOf(int category) {
    switch (category) {
    case 0: return "normality";
    case 1:
    case 2:
    case 3: return "homogeneity";
    case 5: return "exponentiality";
    case 8: return "onesample";
    case 10: return "randomness";
    case 12: return "uniformity";
    case 13: return "shewhart";
    case 6:
    case 9: return "models";
    default: return "goodness_of_fit";
    }
}

std::string FamilyText(std::vector<CriterionRows> criteria) {
    // By name, so that the text does not depend on the order of the registry.
    std::sort(criteria.begin(), criteria.end(),
              [](const CriterionRows& a, const CriterionRows& b) { return a.name < b.name; });
    // Owns the tables while named holds plain pointers to them, so it has to last until the text
    // is made. Moving a unique_ptr into the vector leaves the table's address unchanged.
    std::vector<std::unique_ptr<QuantilesTable>> tables;
    std::vector<NamedQuantilesTable> named;
    for (const CriterionRows& c : criteria) {
        auto table = std::make_unique<QuantilesTable>();
        const svector levels = RowLevels(c.kind);
        for (const RowResult& row : c.rows) {
            const int k = static_cast<int>(row.sizes.size());
            // Rows are grouped by their number of samples, and each group needs its levels once,
            // before its first row is added.
            if (!table->HasProbabilities(k)) table->SetProbabilities(k, levels);
            table->AddRow(row.sizes, row.points);
        }
        named.emplace_back(c.name, table.get());
        tables.push_back(std::move(table));
    }
    // Finds the row behind a table line by name and sizes and words its comment; the text is empty
    // when there is no such row.
    auto note = [&criteria](const std::string& name, const VolumeList& sizes) -> std::string {
        for (const CriterionRows& c : criteria) {
            if (c.name != name) continue;
            for (const RowResult& row : c.rows) {
                if (row.sizes != sizes) continue;
                char error[32];
                // The error is stored as a fraction: 0.00483 is written as "0.48%".
                std::snprintf(error, sizeof error, "%.2f%%", 100 * row.error);
                std::string text = "seed " + std::to_string(row.seed) + ", " + std::to_string(row.replications) +
                                   " replications, error of the 5% points " + error;
                if (row.failures > 0) text += ", " + std::to_string(row.failures) + " failed";
                return text;
            }
        }
        return "";
    };
    return QuantilesTablesToText(named, note);
}

}  // namespace tables
