/*
 * Postpones the making of a criteria list until something is asked of it. Operations go through
 * List(), which returns the list already built or calls Build under a mutex, and are then carried
 * out by that list. The wrapper's own name and deep-clone flag matter in two ways: Build copies
 * them into the new list, and the setters change both objects so that they stay equal.
 */
#include "criteria/framework/RegisteredCriteriaList.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "core/Exceptions.h"
#include "criteria/framework/TestManager.h"
#include "params/EmptyParameter.h"

namespace {

class RegisteredCriteriaList final : public Parameter {
public:
    RegisteredCriteriaList(const std::string& name, std::vector<std::string> criterionNames)
        : Parameter(name, kParamCriteriaList), criterionNames_(std::move(criterionNames)) {}

    // A list never built has nothing to forget: it is built empty.
    void Reset() override { List({}).Reset(); }
    CriteriaVector* GetCriteria() override { return List().GetCriteria(); }
    void SetCriteria(CriteriaVector* value) override { List().SetCriteria(value); }
    // The built list is renamed first, so a build that throws leaves the wrapper's own name as it
    // was.
    void SetName(const std::string& newName) override {
        List().SetName(newName);
        Parameter::SetName(newName);
    }
    void SetDeepClone(int flag) override {
        List().SetDeepClone(flag);
        Parameter::SetDeepClone(flag);
    }
    Parameter* Clone() override { return List().Clone(); }
    Parameter* Copy() override { return List().Copy(); }
    // Returns the wrapper, not the inner list, so the caller goes on holding the object it already
    // had.
    Parameter* ReadXml(const TiXmlElement* value) override {
        List().ReadXml(value);
        return this;
    }
    TiXmlElement* WriteXml() override { return List().WriteXml(); }

private:
    // Not std::call_once: a build that throws must leave the next call free
    // to try again, which not every call_once does.
    Parameter& List() { return List(criterionNames_); }
    // The names count only in the call that builds. Reset passes none, so when it comes first the
    // list is built empty and later calls find that empty list.
    Parameter& List(const std::vector<std::string>& criterionNames) {
        // The acquire load pairs with the release store below: a thread that sees the pointer also
        // sees the finished list, and needs no lock.
        if (Parameter* list = built_.load(std::memory_order_acquire)) return *list;
        const std::lock_guard<std::mutex> lock(building_);
        // Checked again under the lock, since another thread may have built the list while this
        // one waited. If Build throws, both members stay null.
        if (list_ == nullptr) {
            list_ = Build(criterionNames);
            built_.store(list_.get(), std::memory_order_release);
        }
        return *list_;
    }

    std::unique_ptr<Parameter> Build(const std::vector<std::string>& criterionNames) const {
        std::vector<std::unique_ptr<CriterionBase>> made;
        for (const std::string& id : criterionNames) {
            std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(id));
            // The clones made so far are still owned by the vector and are deleted by this throw.
            if (!criterion) throw IllegalOperationException();
            // The prototype may be ticked in a window; a declared input is new.
            criterion->checked = false;
            made.push_back(std::move(criterion));
        }
        std::unique_ptr<Parameter> list(CreateEmptyParameter(kParamCriteriaList));
        list->SetName(name);
        list->SetDeepClone(deepClone);
        auto criteria = std::make_unique<CriteriaVector>();
        // The raw pointers are only borrowed here; the clones are released after SetCriteria has
        // returned, so a failing push_back leaks none of them.
        for (std::unique_ptr<CriterionBase>& c : made) criteria->push_back(c.get());
        list->SetCriteria(criteria.release());
        for (std::unique_ptr<CriterionBase>& c : made) c.release();
        return list;
    }

    const std::vector<std::string> criterionNames_;
    std::mutex building_;
    std::atomic<Parameter*> built_{nullptr};
    std::unique_ptr<Parameter> list_;
};

}  // namespace

Parameter* NewRegisteredCriteriaList(const std::string& name, std::vector<std::string> criterionNames) {
    return new RegisteredCriteriaList(name, std::move(criterionNames));
}
