/*
 * Holds the criterion prototypes in a map from name to pointer and answers queries by walking that
 * map, so results come out in key order. Select is the filter shared by the checked and category
 * queries, and the cloning variants run the matching query first and then replace each pointer by
 * a clone. The registrar at the end feeds the process-wide instance.
 */
#include "criteria/framework/TestManager.h"

TestManager::TestManager() = default;

TestManager::~TestManager() {
    for (auto& entry : prototypes_) delete entry.second;
}

TestManager* TestManager::Instance() {
    // Registrars in other files may run before any static object here is
    // built, hence construction on first use; never destroyed, so prototypes
    // stay valid for whatever runs at exit.
    static TestManager* const registry = new TestManager;
    return registry;
}

bool TestManager::Add(CriterionBase* criterion) {
    if (criterion == nullptr) return false;
    // The key is the name at this moment; renaming the prototype later does not move its entry.
    return AddAs(criterion->GetName(), criterion);
}

bool TestManager::AddAs(std::string name, CriterionBase* criterion) {
    if (criterion == nullptr) return false;
    // lower_bound gives the first key not less than the name: either the duplicate itself or the
    // exact place for the new entry, so it also serves as the insertion hint and the map is not
    // searched twice.
    const auto at = prototypes_.lower_bound(name);
    if (at != prototypes_.end() && at->first == name) return false;
    prototypes_.emplace_hint(at, std::move(name), criterion);
    return true;
}

CriterionBase* TestManager::CreateByName(std::string name) const {
    const auto at = prototypes_.find(name);
    return at != prototypes_.end() ? at->second->Clone() : nullptr;
}

void TestManager::GetAll(std::vector<CriterionBase*>& out) const {
    // Resizing to the exact count lets the loop overwrite whatever pointers the caller's vector
    // held before.
    out.resize(prototypes_.size());
    std::size_t i = 0;
    for (const auto& entry : prototypes_) out[i++] = entry.second;
}

template <class Match>
void TestManager::Select(std::vector<CriterionBase*>& out, Match match) const {
    out.clear();
    for (const auto& entry : prototypes_)
        if (match(*entry.second)) out.push_back(entry.second);
}

// Works on the caller's vector in place. The elements are taken by reference so that the clones
// land in the vector; the map keeps its own pointers and is not affected.
void TestManager::ReplaceByClones(std::vector<CriterionBase*>& out) {
    for (auto& criterion : out) criterion = criterion->Clone();
}

void TestManager::GetChecked(std::vector<CriterionBase*>& out) const {
    Select(out, [](const CriterionBase& c) { return c.checked; });
}

void TestManager::CloneChecked(std::vector<CriterionBase*>& out) const {
    GetChecked(out);
    ReplaceByClones(out);
}

void TestManager::GetByCategory(std::vector<CriterionBase*>& out, int category) const {
    Select(out, [category](const CriterionBase& c) { return c.info.group == category; });
}

void TestManager::CloneByCategory(std::vector<CriterionBase*>& out, int category) const {
    GetByCategory(out, category);
    ReplaceByClones(out);
}

void TestManager::GetByCategoryAndKind(std::vector<CriterionBase*>& out, int category, int nonparametric) const {
    Select(out, [category, nonparametric](const CriterionBase& c) {
        return c.info.group == category && c.info.nonparametric == nonparametric;
    });
}

CriterionRegistrar::CriterionRegistrar(CriterionBase* criterion) {
    // Add refuses a null pointer as well as a duplicate name; deleting null does nothing, so both
    // cases share this line.
    if (!TestManager::Instance()->Add(criterion)) delete criterion;
}
