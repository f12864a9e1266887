#pragma once
// The registry of criteria: one prototype per name, filled during static
// initialisation by the registrars of the criterion source files and only
// read afterwards, so it takes no lock.
//
// Names are compared byte for byte as unsigned bytes, and every list comes
// out in that order: "Name(" before "NameX", upper case before "_" before
// lower case. Lists hand out the prototypes themselves (not to be deleted);
// the Clone variants and CreateByName hand out new objects owned by the
// caller. Emptying an output vector drops its pointers without deleting them.

#include <map>
#include <string>
#include <vector>

#include "criteria/framework/CriterionBase.h"

class TestManager {
public:
    TestManager();
    TestManager(const TestManager&) = delete;
    TestManager& operator=(const TestManager&) = delete;
    // Deletes every prototype, in key order.
    ~TestManager();

    // The process registry, created empty on first use and never destroyed.
    static TestManager* Instance();

    // Stores the criterion under its name and takes it over; a name already
    // present keeps its first prototype, and the offered one stays with the
    // caller (false).
    bool Add(CriterionBase* criterion);
    // The same under a name of the caller's: criteria that share one class
    // name (formula criteria) are told apart by it.
    bool AddAs(std::string name, CriterionBase* criterion);
    // A clone of the prototype whose name equals the whole name, case
    // included; null when there is none.
    CriterionBase* CreateByName(std::string name) const;

    // The vector becomes exactly the list of every prototype.
    void GetAll(std::vector<CriterionBase*>& out) const;
    void GetChecked(std::vector<CriterionBase*>& out) const;
    void CloneChecked(std::vector<CriterionBase*>& out) const;
    void GetByCategory(std::vector<CriterionBase*>& out, int category) const;
    void CloneByCategory(std::vector<CriterionBase*>& out, int category) const;
    // Category and CriterionInfo::nonparametric both equal to the given ones.
    void GetByCategoryAndKind(std::vector<CriterionBase*>& out, int category, int nonparametric) const;

private:
    template <class Match>
    void Select(std::vector<CriterionBase*>& out, Match match) const;
    static void ReplaceByClones(std::vector<CriterionBase*>& out);

    std::map<std::string, CriterionBase*> prototypes_;
};

// Defined as a static object in a criterion source file, one per prototype:
//     static CriterionRegistrar registrar(new Criterion_Example);
// Hands the prototype to the process registry; one refused for its name is
// deleted at once.
class CriterionRegistrar {
public:
    explicit CriterionRegistrar(CriterionBase* criterion);
};
