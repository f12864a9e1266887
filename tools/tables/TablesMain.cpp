// varko-tables: simulates the percentage-point tables of the table-decided
// criteria and writes them, one file per family, for the workbench to load.
//
//   varko-tables --rules nulls.txt --rows STORE --out FOLDER
//                [--pattern NAMES] [--family NAME,...] [--threads N] [--max-replications N]
//                [--row-workers N]
//   varko-tables --rules nulls.txt --rows STORE --out FOLDER --assemble
//   varko-tables --rules nulls.txt --list [--pattern NAMES]
//   varko-tables --rules nulls.txt --out FOLDER --check [--pattern NAMES]
//   varko-tables --rules nulls.txt --sizes [--pattern NAMES]
//   varko-tables --fit VALUES
//   varko-tables --npcd npcd.txt --rows STORE --npcd-out NPCD.xml [--npcs-out NPCS.xml] [--pattern LAWS]
//                [--threads N] [--refit]
//
// The entries of an existing NPCD.xml count as made, so a criterion or a
// law added to the rules is all a run simulates; NPCS.xml, the older
// engine's table, is written from the same entries.
//
// Finished rows are kept in the store and never simulated again, so a run
// can stop and go on; the family files are assembled from every stored row,
// whatever the pattern, and come out the same however the work was split.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numeric>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestingResult.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"
#include "samples/SampleHeader.h"
#include "transforms/ListParameters.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/framework/TestManager.h"
#include "params/Parameter.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "params/OptionParameters.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "tools/tables/CompositeLaws.h"
#include "tools/tables/LawFit.h"
#include "tools/tables/NullRules.h"
#include "tools/tables/RowSimulation.h"
#include "tools/tables/TableBuild.h"
#include "tools/tables/TableRows.h"

namespace {

struct Options {
    std::string rules, rows, out, pattern = "*";
    // Only the criteria of these families ("normality,uniformity"), in
    // this order, when given.
    std::string family;
    // The composite limiting laws: their rules and the table written.
    std::string npcdRules, npcdOut, npcsOut;
    // Only name the criteria the pattern selects, with their rows.
    bool list = false;
    // Simulate one-sample sizes between the rows and compare with the
    // interpolated lookup in the written files.
    bool check = false;
    // Simulate the law-decided criteria and report how often they reject
    // at 5%.
    bool sizes = false;
    // Write the family files from the stored rows, simulating nothing.
    bool assemble = false;
    tables::RoundSettings rounds;
    // Engine workers given to each row: above 1 for a few rows so heavy
    // that one worker would finish them long after the rest.
    int rowWorkers = 1;
    // Fit the composite entries again to the statistics kept by the run
    // that simulated them; a better fit replaces the stored one.
    bool refit = false;
    // A file of simulated statistics to fit a limiting law to.
    std::string fit;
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
    std::error_code error;
    if (!target.parent_path().empty()) std::filesystem::create_directories(target.parent_path(), error);
    platform::ReplacingFile file(path);
    file.Write(text);
    return file.Commit();
}

int DeclaredSamples(CriterionBase& criterion) {
    Parameter* p = criterion.declaredParameters.Get(ParamKey::SamplesList);
    return p != nullptr ? p->GetInt() : 1;
}

// Calls item(i) for i = 0 .. count - 1 on up to `threads` threads, each
// taking the next index; stops handing out indices once item returns false.
void SideBySide(std::size_t count, int threads, const std::function<bool(std::size_t)>& item) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        for (std::size_t i = next++; i < count && !stop; i = next++)
            if (!item(i)) stop = true;
    };
    std::vector<std::thread> workers;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, threads)), std::max<std::size_t>(1, count));
    for (std::size_t t = 0; t < n; ++t) workers.emplace_back(work);
    for (std::thread& w : workers) w.join();
}

struct Tabulated {
    CriterionBase* criterion;
    const tables::NullRule* rule;
};

// The store's file of one composite entry: the law text made a file name,
// with its hash so that different texts never share one.
std::string EntryPath(const Options& o, const std::string& criterion, const std::string& law) {
    std::string name;
    for (char c : law) name += std::isalnum(static_cast<unsigned char>(c)) || c == '.' ? c : '_';
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", tables::RowSeed(law, {}));
    return o.rows + "/NPCD/" + criterion + "/" + name + "_" + hash + ".fit";
}

int CompositeLaws(const Options& o) {
    std::string text, message;
    tables::CompositeRules rules;
    if (!ReadFile(o.npcdRules, text) || !tables::ReadCompositeRules(text, rules, message)) {
        std::fprintf(stderr, "%s: %s\n", o.npcdRules.c_str(), message.empty() ? "cannot be read" : message.c_str());
        return 1;
    }
    std::vector<std::unique_ptr<CriterionBase>> criteria;
    for (const std::string& name : rules.criteria) {
        criteria.emplace_back(TestManager::Instance()->CreateByName(name));
        if (criteria.back() == nullptr) {
            std::fprintf(stderr, "%s: no such criterion\n", name.c_str());
            return 1;
        }
    }
    // Maximum likelihood, the boundary rule off: every marked parameter is
    // estimated inside each criterion.
    ParametersSet inputs;
    auto* options = new StatOpt;
    options->est_meth = 0;
    options->fixed = 0;
    inputs.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));

    // The entries of the table as it stands, by criterion and law.
    std::map<std::pair<std::string, std::string>, tables::CompositeEntry> tabled;
    if (ReadFile(o.npcdOut, text)) {
        std::vector<tables::CompositeEntry> earlier;
        if (!tables::ReadCompositeDocument(text, earlier, message)) {
            std::fprintf(stderr, "%s: %s\n", o.npcdOut.c_str(), message.c_str());
            return 1;
        }
        for (tables::CompositeEntry& e : earlier) tabled[{e.criterion, e.law}] = std::move(e);
    }
    auto tabledEntry = [&](const std::string& criterion, const std::string& law) -> const tables::CompositeEntry* {
        const auto at = tabled.find({criterion, law});
        if (at == tabled.end() || at->second.replications < rules.replications || at->second.size != rules.size)
            return nullptr;
        return &at->second;
    };

    const auto started = std::chrono::steady_clock::now();
    std::vector<tables::CompositeEntry> entries;
    for (const tables::CompositeLaw& law : rules.laws) {
        for (std::size_t f = 0; f < law.EntryCount(); ++f) {
            const std::string lawText = law.EntryText(f);
            if (!tables::NameMatches(o.pattern, lawText)) continue;
            std::vector<const CriterionBase*> missing;
            for (const auto& c : criteria) {
                tables::CompositeEntry e;
                const bool stored = ReadFile(EntryPath(o, c->GetName(), lawText), text) &&
                                    tables::ReadStoredEntryText(text, e) && e.replications >= rules.replications &&
                                    e.size == rules.size;
                // A refit takes the entries whose fit is worse than a sample
                // of the fitted law would be.
                if (o.refit ? stored && e.fit.andersonDarling > 1 : !stored && !tabledEntry(c->GetName(), lawText))
                    missing.push_back(c.get());
            }
            if (missing.empty()) continue;
            const std::uint32_t seed = tables::RowSeed(lawText, {rules.size});
            std::vector<tables::RowRun> runs;
            if (o.refit) {
                // The statistics kept by an earlier run, fitted again.
                for (const CriterionBase* c : missing) {
                    tables::RowRun run;
                    std::string values;
                    if (ReadFile(EntryPath(o, c->GetName(), lawText) + ".values", values)) {
                        std::istringstream in(values);
                        in >> run.failures;
                        for (double x; in >> x;) run.sorted.push_back(x);
                        run.ok = run.sorted.size() + static_cast<std::size_t>(run.failures) ==
                                 static_cast<std::size_t>(rules.replications);
                    }
                    if (!run.ok) run.message = "no statistics kept";
                    runs.push_back(std::move(run));
                }
            } else {
                runs = tables::SimulateStatistics(missing, lawText, {rules.size}, rules.replications, seed,
                                                  o.rounds.threads, &inputs);
                for (std::size_t i = 0; i < missing.size(); ++i) {
                    if (!runs[i].ok) continue;
                    std::string values = std::to_string(runs[i].failures) + "\n";
                    for (double x : runs[i].sorted) values += ToExactString(x, 17) + "\n";
                    if (!WriteFile(EntryPath(o, missing[i]->GetName(), lawText) + ".values", values)) {
                        std::fprintf(stderr, "%s: cannot be written\n", EntryPath(o, missing[i]->GetName(), lawText).c_str());
                        return 1;
                    }
                }
            }
            // The fits, side by side: each takes thousands of passes over
            // the statistics.
            std::vector<tables::CompositeEntry> fitted(missing.size());
            std::vector<char> fits(missing.size(), 0);
            SideBySide(missing.size(), o.rounds.threads, [&](std::size_t i) {
                tables::CompositeEntry& e = fitted[i];
                const tables::RowRun& run = runs[i];
                e.criterion = missing[i]->GetName();
                e.law = lawText;
                e.hasForm = !law.forms.empty();
                e.seed = seed;
                e.replications = rules.replications;
                e.size = rules.size;
                e.failures = run.failures;
                fits[i] = run.ok && run.failures <= 0.01 * rules.replications && tables::FitStatisticLaw(run.sorted, e.fit);
                return true;
            });
            for (std::size_t i = 0; i < missing.size(); ++i) {
                const tables::CompositeEntry& e = fitted[i];
                const std::string path = EntryPath(o, e.criterion, lawText);
                if (!fits[i]) {
                    std::printf("%s %s: left out, %s\n", e.criterion.c_str(), lawText.c_str(),
                                !runs[i].ok ? runs[i].message.c_str() : "too many failures or no fit");
                    continue;
                }
                tables::CompositeEntry earlier;
                if (o.refit && ReadFile(path, text) && tables::ReadStoredEntryText(text, earlier) &&
                    earlier.fit.andersonDarling <= e.fit.andersonDarling)
                    continue;
                if (!WriteFile(path, tables::StoredEntryText(e))) {
                    std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
                    return 1;
                }
                std::printf("%s %s: %s, A2 %.3g, D %.3g\n", e.criterion.c_str(), lawText.c_str(),
                            e.fit.text.c_str(), e.fit.andersonDarling, e.fit.kolmogorov);
                std::fflush(stdout);
            }
        }
    }
    // The table holds every stored entry of the rules, whatever the pattern.
    for (const tables::CompositeLaw& law : rules.laws)
        for (std::size_t f = 0; f < law.EntryCount(); ++f)
            for (const auto& c : criteria) {
                tables::CompositeEntry e;
                if (ReadFile(EntryPath(o, c->GetName(), law.EntryText(f)), text) && tables::ReadStoredEntryText(text, e))
                    entries.push_back(e);
                else if (const tables::CompositeEntry* earlier = tabledEntry(c->GetName(), law.EntryText(f)))
                    entries.push_back(*earlier);
            }
    if (!tables::CompositeDocument(entries, text, message) || !WriteFile(o.npcdOut, text)) {
        std::fprintf(stderr, "%s: %s\n", o.npcdOut.c_str(), message.empty() ? "cannot be written" : message.c_str());
        return 1;
    }
    if (!o.npcsOut.empty() &&
        (!tables::EngineCompositeDocument(entries, text, message) || !WriteFile(o.npcsOut, text))) {
        std::fprintf(stderr, "%s: %s\n", o.npcsOut.c_str(), message.empty() ? "cannot be written" : message.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu entries in %s; %.0f s\n", entries.size(), o.npcdOut.c_str(), seconds);
    return 0;
}

// Sizes between the rows of the one-sample grid.
constexpr int kBetweenSizes[] = {33, 47, 110, 175, 250, 400, 750};

int CheckInterpolation(const Options& o, const std::map<std::string, std::vector<Tabulated>>& families) {
    QuantilesTablesManager tables;
    for (const auto& [family, members] : families) tables.LoadFile(o.out + "/" + family + ".qtx");
    int checked = 0, off = 0;
    for (const auto& [family, members] : families) {
        for (const Tabulated& t : members) {
            const std::string name = t.criterion->GetName();
            if (!tables::NameMatches(o.pattern, name) || DeclaredSamples(*t.criterion) != 1) continue;
            for (int n : kBetweenSizes) {
                if (n > t.rule->maxSize) continue;
                svector *levels = nullptr, *points = nullptr;
                if (tables.Find(name, {n}, &levels, &points) != 0) continue;
                const std::unique_ptr<svector> l(levels), p(points);
                tables::RowResult row;
                std::string message;
                if (!tables::BuildRow(*t.criterion, t.rule->law, {n}, o.rounds, row, message)) continue;
                for (std::size_t i : tables::FivePercentIndexes(t.criterion->CriticalRegionKind())) {
                    const double simulated = row.points[i], looked = (*p)[i];
                    const double allowed = 2 * row.error * std::fabs(simulated);
                    const bool ok = std::fabs(simulated - looked) <= allowed;
                    ++checked;
                    off += !ok;
                    std::printf("%s n=%d level %g: simulated %g, interpolated %g, %s\n", name.c_str(), n, (*l)[i],
                                simulated, looked, ok ? "within twice the error" : "OFF");
                    std::fflush(stdout);
                }
            }
        }
    }
    std::printf("%d points checked, %d off\n", checked, off);
    return off == 0 ? 0 : 3;
}

// The real size at 5% of each law-decided criterion of one or two samples
// under its null law, at n = 20 and 100 (equal sizes), from 20000 statistics.
int ReportSizes(const Options& o, const std::vector<tables::NullRule>& rules) {
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    for (CriterionBase* c : all) {
        auto* decided = dynamic_cast<Criterion_StatisticDistributionBased*>(c);
        const std::string name = c->GetName();
        const tables::NullRule* rule = tables::MatchRule(rules, name, c->info.group);
        const int k = DeclaredSamples(*c);
        if (decided == nullptr || rule == nullptr || rule->law == "none" || (k != 1 && k != 2) ||
            !tables::NameMatches(o.pattern, name))
            continue;
        for (int n : {20, 100}) {
            const VolumeList sizes(static_cast<std::size_t>(k), n);
            constexpr int kReplications = 20000;
            const tables::RowRun run = tables::SimulateRow(*c, rule->law, sizes, kReplications,
                                                           tables::RowSeed(name + "/size", sizes), o.rounds.threads);
            // A request of samples of the sizes, for the laws that depend on them.
            ParametersSet request;
            auto* laws = new DistributionsList;
            auto* samples = new std::vector<Sample*>;
            request.Set(new ParameterDistributionsList(ParamKey::DistributionsList, laws));
            request.Set(new ParameterSamplesList(ParamKey::SamplesList, samples));
            for (int i = 0; i < k; ++i) {
                laws->push_back(ParseDistribution(rule->law, nullptr));
                const SampleHeader header("x", SampleType::Exact, n, n, laws->back()->GetLowerBound(),
                                          laws->back()->GetUpperBound(), 0, 0);
                samples->push_back(new Sample("x.dat", header, laws->back(), true, nullptr, 0, true, nullptr));
            }
            request.Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
            request.Merge(c->declaredParameters);
            const std::unique_ptr<Distribution> law(decided->LimitingLaw(&request));
            if (!run.ok || law == nullptr) {
                std::printf("%s n=%d: %s\n", name.c_str(), n, !run.ok ? run.message.c_str() : "no limiting law");
                continue;
            }
            const int kind = c->CriticalRegionKind();
            svector points(kind == kTwoTails ? 2 : 1), levels(points.size());
            int rejected = 0;
            for (double s : run.sorted) {
                c->FillTailByLaw(s, law.get(), points, levels);
                const std::unique_ptr<TestingResult> r(c->MakeResult(s, points, levels));
                rejected += r->pValue < 0.05;
            }
            std::printf("%s n=%d: rejects %.2f%% at 5%% (%zu statistics, %d failed)\n", name.c_str(), n,
                        100.0 * rejected / std::max<std::size_t>(1, run.sorted.size()), run.sorted.size(),
                        run.failures);
            std::fflush(stdout);
        }
    }
    return 0;
}

// A finished row of the store, read into row (whose sizes are set); false
// when there is none or it cannot be read.
bool StoredRow(const Options& o, const std::string& name, int kind, tables::RowResult& row) {
    std::string text;
    return ReadFile(tables::RowPath(o.rows, name, row.sizes), text) &&
           tables::ReadRowText(text, tables::RowLevels(kind).size(), row);
}

// Fits the laws of the composite table to statistics written one or more
// to a line, and prints the fit.
int FitValues(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return 1;
    }
    std::istringstream in(text);
    std::vector<double> values;
    for (double x; in >> x;) values.push_back(x);
    std::sort(values.begin(), values.end());
    tables::LawFit fit;
    if (!tables::FitStatisticLaw(values, fit)) {
        std::fprintf(stderr, "%s: no law fits %zu values\n", path.c_str(), values.size());
        return 1;
    }
    std::printf("%s A2 %.3g, D %.3g\n", fit.text.c_str(), fit.andersonDarling, fit.kolmogorov);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: varko-tables --rules FILE --rows STORE --out FOLDER [--pattern NAMES] [--threads N] "
                 "[--max-replications N] [--row-workers N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.rounds.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list" || a == "--check" || a == "--sizes" || a == "--assemble" || a == "--refit") {
            (a == "--list"    ? o.list
             : a == "--check" ? o.check
             : a == "--sizes" ? o.sizes
             : a == "--refit" ? o.refit
                              : o.assemble) = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        // Names come from the shell in UTF-8.
        const std::string v = platform::Utf8ToCp1251(argv[++i]);
        if (a == "--rules") o.rules = v;
        else if (a == "--rows") o.rows = v;
        else if (a == "--out") o.out = v;
        else if (a == "--npcd") o.npcdRules = v;
        else if (a == "--fit") o.fit = v;
        else if (a == "--family") o.family = v;
        else if (a == "--npcd-out") o.npcdOut = v;
        else if (a == "--npcs-out") o.npcsOut = v;
        else if (a == "--pattern") o.pattern = v.empty() ? "*" : v;
        else if (a == "--threads") o.rounds.threads = std::max(1, std::atoi(v.c_str()));
        else if (a == "--max-replications") o.rounds.maxReplications = std::max(1000, std::atoi(v.c_str()));
        else if (a == "--row-workers") o.rowWorkers = std::max(1, std::atoi(v.c_str()));
        else return Usage();
    }
    if (!o.fit.empty()) return FitValues(o.fit);
    if (!o.npcdRules.empty()) {
        if (o.rows.empty() || o.npcdOut.empty()) return Usage();
        return CompositeLaws(o);
    }
    const bool reads = o.list || o.sizes;
    if (o.rules.empty() || (!reads && o.out.empty()) || (!reads && !o.check && o.rows.empty())) return Usage();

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

    if (o.check) return CheckInterpolation(o, families);
    if (o.sizes) return ReportSizes(o, rules);
    if (o.list) {
        for (const auto& [family, members] : families)
            for (const Tabulated& t : members)
                if (tables::NameMatches(o.pattern, t.criterion->GetName()))
                    std::printf("%s %s %s %zu rows\n", family.c_str(), t.criterion->GetName().c_str(),
                                t.rule->law.c_str(),
                                tables::RowSizes(DeclaredSamples(*t.criterion), t.rule->maxSize, t.rule->minSize).size());
        return 0;
    }

    const auto started = std::chrono::steady_clock::now();
    std::map<std::string, bool> touched;
    struct Pending {
        const Tabulated* tabulated;
        VolumeList sizes;
        int earlier;
    };
    std::vector<Pending> pending;
    int made = 0, kept = 0, failed = 0;
    // The families named, in their order, or all of them.
    std::vector<std::string> order;
    for (std::size_t from = 0; from < o.family.size();) {
        const std::size_t comma = std::min(o.family.find(',', from), o.family.size());
        order.push_back(o.family.substr(from, comma - from));
        from = comma + 1;
    }
    if (order.empty())
        for (const auto& [family, members] : families) order.push_back(family);
    for (const std::string& family : order) {
        const auto found = families.find(family);
        if (found == families.end()) {
            std::fprintf(stderr, "%s: no such family\n", family.c_str());
            return 2;
        }
        for (const Tabulated& t : found->second) {
            const std::string name = t.criterion->GetName();
            if (!tables::NameMatches(o.pattern, name)) continue;
            touched[family] = true;
            if (o.assemble) continue;
            const int kind = t.criterion->CriticalRegionKind();
            for (const VolumeList& sizes : tables::RowSizes(DeclaredSamples(*t.criterion), t.rule->maxSize, t.rule->minSize)) {
                tables::RowResult row;
                row.sizes = sizes;
                int earlier = 0;
                if (StoredRow(o, name, kind, row)) {
                    if (!tables::NeedsMoreReplications(row, o.rounds)) {
                        ++kept;
                        continue;
                    }
                    earlier = row.replications;
                }
                pending.push_back({&t, sizes, earlier});
            }
        }
    }

    // Rows run side by side, each on one engine worker unless told
    // otherwise: a row's statistics are mostly too cheap to keep several
    // workers of one run busy, and a row's values do not depend on the
    // number of workers. The largest samples go first, so that the heaviest
    // rows do not start last and hold the run up alone.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return std::accumulate(a.sizes.begin(), a.sizes.end(), 0LL) > std::accumulate(b.sizes.begin(), b.sizes.end(), 0LL);
    });
    tables::RoundSettings single = o.rounds;
    single.threads = 1;
    single.rowWorkers = o.rowWorkers;
    bool unwritable = false;
    std::mutex output;
    SideBySide(pending.size(), o.rounds.threads, [&](std::size_t i) {
        const Pending& p = pending[i];
        const std::string name = p.tabulated->criterion->GetName();
        const std::string path = tables::RowPath(o.rows, name, p.sizes);
        tables::RowResult row;
        std::string reason;
        const bool built =
            tables::BuildRow(*p.tabulated->criterion, p.tabulated->rule->law, p.sizes, single, row, reason, p.earlier);
        const bool written = built && WriteFile(path, tables::RowText(row));
        std::lock_guard<std::mutex> hold(output);
        if (!built) {
            ++failed;
            std::printf("%s %s: left out, %s\n", name.c_str(), path.c_str(), reason.c_str());
        } else if (!written) {
            unwritable = true;
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        } else {
            ++made;
            std::printf("%s %s: %d replications, error %.3f%%\n", name.c_str(), path.c_str(), row.replications,
                        100 * row.error);
        }
        std::fflush(stdout);
        // A row left out is reported and the others go on; only a store
        // that cannot be written stops the run.
        return !built || written;
    });
    if (unwritable) return 1;

    for (const auto& [family, members] : families) {
        if (!touched[family]) continue;
        std::vector<tables::CriterionRows> rows;
        for (const Tabulated& t : members) {
            tables::CriterionRows c;
            c.name = t.criterion->GetName();
            c.kind = t.criterion->CriticalRegionKind();
            for (const VolumeList& sizes : tables::RowSizes(DeclaredSamples(*t.criterion), t.rule->maxSize, t.rule->minSize)) {
                tables::RowResult row;
                row.sizes = sizes;
                if (StoredRow(o, c.name, c.kind, row)) c.rows.push_back(row);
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
