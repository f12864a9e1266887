#pragma once
// The limiting laws of goodness-of-fit statistics under composite
// hypotheses ("NPCD.xml"), simulated: for each law of the rules, samples of
// one size drawn from it, its marked parameters estimated by maximum
// likelihood inside every criterion, and a law fitted to each criterion's
// statistics (tools/tables/LawFit.h).
//
// The rules file "npcd.txt": "size N", "replications N", "criteria" and the
// criterion names, then one "law" line per hypothesis, a law text whose
// estimated parameters carry "?"; "{form}" in the text is replaced by each
// value after "forms", one entry per value, tabulating the law over its
// first shape parameter. "#" starts a comment.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tables/LawFit.h"

namespace tables {

struct CompositeLaw {
    std::string text;
    std::vector<double> forms;
    // The law text of one entry: the text with its form put in.
    std::string EntryText(std::size_t form) const;
    std::size_t EntryCount() const { return forms.empty() ? 1 : forms.size(); }
};

struct CompositeRules {
    int size = 1000;
    int replications = 20000;
    std::vector<std::string> criteria;
    std::vector<CompositeLaw> laws;
};

bool ReadCompositeRules(const std::string& text, CompositeRules& rules, std::string& message);

// One entry of the table.
struct CompositeEntry {
    std::string criterion;
    // The law text simulated; its element name, key and form come from it.
    std::string law;
    bool hasForm = false;
    std::uint32_t seed = 0;
    int replications = 0;
    int size = 0;
    int failures = 0;
    LawFit fit;
};

// The stored form of an entry, and its reading.
std::string StoredEntryText(const CompositeEntry& entry);
bool ReadStoredEntryText(const std::string& text, CompositeEntry& entry);

// The document: root "NPCD", criterion, "OMP", law element, key (with
// "Form" where the law is tabulated over its shape), each entry after a
// comment with its seed, replications, size and fit. Entries sorted, so the
// text does not depend on the order they were made in. False with a message
// when a law text cannot be read.
bool CompositeDocument(std::vector<CompositeEntry> entries, std::string& text, std::string& message);

// The older engine's table "NPCS.xml" from the same entries: root "NPCS",
// the statistic element of each criterion the engine knows ("Kolm",
// "Smirn", "KramMisSmir", "AndrDarl"), then as above; entries of other
// criteria are left out.
const char* EngineStatisticElement(const std::string& criterion);
bool EngineCompositeDocument(const std::vector<CompositeEntry>& entries, std::string& text, std::string& message);

// The entries of a table CompositeDocument wrote, read back from its
// comments and texts, so that a table made earlier counts as made. False
// with a message when the text is no such table.
bool ReadCompositeDocument(const std::string& text, std::vector<CompositeEntry>& entries, std::string& message);

}  // namespace tables
