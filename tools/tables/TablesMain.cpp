// varko-tables: simulates the percentage-point tables of the table-decided
// criteria and writes them, one file per family, for the workbench to load.
//
//   varko-tables --rules nulls.txt --rows STORE --out FOLDER
//                [--pattern NAMES] [--threads N] [--max-replications N]
//   varko-tables --rules nulls.txt --list [--pattern NAMES]
//
// Finished rows are kept in the store and never simulated again, so a run
// can stop and go on; the family files are assembled from every stored row,
// whatever the pattern, and come out the same however the work was split.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/TestManager.h"
#include "params/Parameter.h"
#include "platform/TextEncoding.h"
#include "tools/tables/NullRules.h"
#include "tools/tables/TableBuild.h"
#include "tools/tables/TableRows.h"

namespace {

struct Options {
    std::string rules, rows, out, pattern = "*";
    // Only name the criteria the pattern selects, with their rows.
    bool list = false;
    tables::RoundSettings rounds;
};

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(platform::ToOsPath(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Written beside and renamed, so that a stopped run leaves no half row.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::filesystem::path target(platform::ToOsPath(path));
    std::filesystem::create_directories(target.parent_path());
    const std::filesystem::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text)) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    return !error;
}

int DeclaredSamples(CriterionBase& criterion) {
    Parameter* p = criterion.declaredParameters.Get("SamplesList");
    return p != nullptr ? p->GetInt() : 1;
}

struct Tabulated {
    CriterionBase* criterion;
    const tables::NullRule* rule;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: varko-tables --rules FILE --rows STORE --out FOLDER [--pattern NAMES] [--threads N] "
                 "[--max-replications N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.rounds.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {
            o.list = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string v = argv[++i];
        if (a == "--rules") o.rules = v;
        else if (a == "--rows") o.rows = v;
        else if (a == "--out") o.out = v;
        else if (a == "--pattern") o.pattern = v.empty() ? "*" : v;
        else if (a == "--threads") o.rounds.threads = std::max(1, std::atoi(v.c_str()));
        else if (a == "--max-replications") o.rounds.maxReplications = std::max(1000, std::atoi(v.c_str()));
        else return Usage();
    }
    if (o.rules.empty() || (!o.list && (o.rows.empty() || o.out.empty()))) return Usage();

    std::string text, message;
    std::vector<tables::NullRule> rules;
    if (!ReadFile(o.rules, text) || !tables::ReadNullRules(text, rules, message)) {
        std::fprintf(stderr, "%s: %s\n", o.rules.c_str(), message.empty() ? "cannot be read" : message.c_str());
        return 1;
    }

    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    std::map<std::string, std::vector<Tabulated>> families;
    for (CriterionBase* c : all) {
        if (dynamic_cast<Criterion_QuantilesTableBased*>(c) == nullptr) continue;
        const tables::NullRule* rule = tables::MatchRule(rules, c->GetName(), c->info.group);
        if (rule == nullptr || rule->law == "none") continue;
        families[tables::FamilyOf(c->info.group)].push_back({c, rule});
    }

    if (o.list) {
        for (const auto& [family, members] : families)
            for (const Tabulated& t : members)
                if (tables::NameMatches(o.pattern, t.criterion->GetName()))
                    std::printf("%s %s %s %zu rows\n", family.c_str(), t.criterion->GetName().c_str(),
                                t.rule->law.c_str(),
                                tables::RowSizes(DeclaredSamples(*t.criterion), t.rule->maxSize).size());
        return 0;
    }

    const auto started = std::chrono::steady_clock::now();
    std::map<std::string, bool> touched;
    int made = 0, kept = 0, failed = 0;
    for (auto& [family, members] : families) {
        for (const Tabulated& t : members) {
            const std::string name = t.criterion->GetName();
            if (!tables::NameMatches(o.pattern, name)) continue;
            touched[family] = true;
            const int kind = t.criterion->CriticalRegionKind();
            for (const VolumeList& sizes : tables::RowSizes(DeclaredSamples(*t.criterion), t.rule->maxSize)) {
                const std::string path = tables::RowPath(o.rows, name, sizes);
                tables::RowResult row;
                row.sizes = sizes;
                int earlier = 0;
                if (ReadFile(path, text) && tables::ReadRowText(text, tables::RowLevels(kind).size(), row)) {
                    if (!tables::NeedsMoreReplications(row, o.rounds)) {
                        ++kept;
                        continue;
                    }
                    earlier = row.replications;
                }
                if (!tables::BuildRow(*t.criterion, t.rule->law, sizes, o.rounds, row, message, earlier)) {
                    ++failed;
                    std::printf("%s %s: left out, %s\n", name.c_str(), path.c_str(), message.c_str());
                    continue;
                }
                if (!WriteFile(path, tables::RowText(row))) {
                    std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
                    return 1;
                }
                ++made;
                std::printf("%s %s: %d replications, error %.3f%%\n", name.c_str(), path.c_str(),
                            row.replications, 100 * row.error);
                std::fflush(stdout);
            }
        }
    }

    for (const auto& [family, members] : families) {
        if (!touched[family]) continue;
        std::vector<tables::CriterionRows> rows;
        for (const Tabulated& t : members) {
            tables::CriterionRows c;
            c.name = t.criterion->GetName();
            c.kind = t.criterion->CriticalRegionKind();
            for (const VolumeList& sizes : tables::RowSizes(DeclaredSamples(*t.criterion), t.rule->maxSize)) {
                tables::RowResult row;
                row.sizes = sizes;
                if (ReadFile(tables::RowPath(o.rows, c.name, sizes), text) &&
                    tables::ReadRowText(text, tables::RowLevels(c.kind).size(), row))
                    c.rows.push_back(row);
            }
            if (!c.rows.empty()) rows.push_back(c);
        }
        const std::string path = o.out + "/" + family + ".qtx";
        if (!rows.empty() && !WriteFile(path, tables::FamilyText(rows))) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d rows simulated, %d kept from the store, %d left out; %.0f s\n", made, kept, failed, seconds);
    return 0;
}
