/*
 * Moves a list of criteria between memory and XML, and clones it. Reading creates each criterion
 * through the test manager by its id and then restores its flag, formula and descriptive fields;
 * writing produces the same elements. Both directions throw rather than skip an entry they cannot
 * handle, whereas a deep clone drops null entries. Ownership passes through unique_ptr and
 * SharedList holders at every step, so an exception midway frees what was built.
 */
#include "criteria/lists/ParameterCriteriaList.h"

#include <memory>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/FormulaCriterionAccess.h"
#include "criteria/framework/TestManager.h"
#include "params/XmlText.h"

using namespace params_xml;

namespace {

// The factory's starting point: an unnamed parameter.
Parameter* MakeCriteriaList() { return new ParameterCriteriaList(); }

// The comma expression exists for its side effect: initialising this constant registers the kind
// without anyone calling the function.
const bool registered = (RegisterCriteriaListKind(), true);

std::unique_ptr<CriterionBase> ReadCriterion(const TiXmlElement* item) {
    const std::string id = ElementText(RequireChild(item, "id"));
    // Owned from here on, so a missing child or bad formula further down frees the criterion as
    // the exception leaves.
    std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(id));
    // The item holds no other way to rebuild the criterion.
    if (!criterion) throw IllegalOperationException();
    criterion->checked = StringToBool(ElementText(RequireChild(item, "checked")));
    const TiXmlElement* info = RequireChild(item, "info");
    // A formula criterion is rebuilt from its formula; one that does not
    // parse is refused.
    if (id == kFormulaCriterionId &&
        !SetCriterionFormula(*criterion, ElementText(RequireChild(info, "formula")))) {
        throw IllegalOperationException();
    }
    // Assigned after the formula step, so the stored texts are what the criterion ends up with,
    // whatever that step set.
    criterion->info.name = ElementText(RequireChild(info, "name"));
    criterion->info.filename = ElementText(RequireChild(info, "filename"));
    criterion->info.note = ElementText(RequireChild(info, "note"));
    criterion->info.group = ReadInt(ElementText(RequireChild(info, "group")));
    return criterion;
}

void WriteCriterion(TiXmlElement* value, std::size_t index, const CriterionBase& criterion) {
    const std::string id = criterion.GetName();
    std::string formula;
    // Checked before any element is built, so a formula criterion that cannot give its formula
    // leaves value untouched.
    if (id == kFormulaCriterionId && !GetCriterionFormula(criterion, formula)) throw IllegalOperationException();
    auto item = std::make_unique<TiXmlElement>("item");
    // ReadCriterion does not read the index back: order on reading is the order of the items in
    // the document.
    AddTextElement(item.get(), "index", ToString(index));
    AddTextElement(item.get(), "id", id);
    AddTextElement(item.get(), "checked", BoolToString(criterion.checked));
    // TinyXML takes ownership of the linked child and returns it as a node, hence the cast; info
    // lives as long as item.
    TiXmlElement* info = static_cast<TiXmlElement*>(item->LinkEndChild(new TiXmlElement("info")));
    AddTextElement(info, "name", criterion.info.name);
    if (id == kFormulaCriterionId) AddTextElement(info, "formula", formula);
    AddTextElement(info, "filename", criterion.info.filename);
    AddTextElement(info, "note", criterion.info.note);
    AddTextElement(info, "group", ToString(criterion.info.group));
    // Linked last, so value never holds a partly written item. The release hands ownership to
    // value.
    value->LinkEndChild(item.release());
}

}  // namespace

void RegisterCriteriaListKind() {
    (void)registered;
    RegisterParameterKind(kParamCriteriaList, &MakeCriteriaList);
}

ParameterCriteriaList::ParameterCriteriaList() : Parameter("", kParamCriteriaList) {}

ParameterCriteriaList::ParameterCriteriaList(const std::string& name, CriteriaVector* criteria)
    : Parameter(name, kParamCriteriaList), criteria_(criteria) {}

void ParameterCriteriaList::Reset() { criteria_.Forget(); }

CriteriaVector* ParameterCriteriaList::GetCriteria() { return criteria_.Get(); }

void ParameterCriteriaList::SetCriteria(CriteriaVector* value) { criteria_.Adopt(value); }

Parameter* ParameterCriteriaList::Clone() {
    auto clone = std::make_unique<ParameterCriteriaList>(name, nullptr);
    if (deepClone == 0) {
        // Both parameters now see the same criteria, so a change made through one shows in the
        // other.
        clone->criteria_ = criteria_.Share();
        return clone.release();
    }
    // Set up before looking at the source: a deep clone of a parameter without a vector has an
    // empty vector, not a null one.
    clone->criteria_.Adopt(new CriteriaVector());
    CriteriaVector& copies = *clone->criteria_.Get();
    if (const CriteriaVector* source = criteria_.Get()) {
        for (const CriterionBase* criterion : *source) {
            if (criterion == nullptr) continue;
            std::unique_ptr<CriterionBase> copy(criterion->Clone());
            // The copy is released only after push_back has succeeded; if growing the vector
            // throws, the unique_ptr still frees it.
            copies.push_back(copy.get());
            copy.release();
        }
    }
    return clone.release();
}

Parameter* ParameterCriteriaList::ReadXml(const TiXmlElement* valueElement) {
    if (valueElement == nullptr) throw IllegalOperationException();
    // Read into a list of its own first, so that a failure frees what was
    // read and leaves this parameter as it was.
    SharedList<CriterionBase> read(new CriteriaVector());
    for (const TiXmlElement* item = valueElement->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item")) {
        std::unique_ptr<CriterionBase> criterion = ReadCriterion(item);
        read.Get()->push_back(criterion.get());
        criterion.release();
    }
    CriteriaVector* criteria = read.Get();
    // The temporary holder must let go before criteria_ adopts, or both would own the vector and
    // free it twice.
    read.Forget();
    criteria_.Adopt(criteria);
    return this;
}

TiXmlElement* ParameterCriteriaList::WriteXml() {
    TiXmlElement* value = nullptr;
    // The new element owns the node returned through value, so a throw below frees the whole tree.
    std::unique_ptr<TiXmlElement> parameter(NewParameterElement(name, type, value));
    if (const CriteriaVector* criteria = criteria_.Get()) {
        for (std::size_t i = 0; i < criteria->size(); ++i) {
            const CriterionBase* criterion = (*criteria)[i];
            // Skipping it would lose a criterion silently and leave a gap in the indexes.
            if (criterion == nullptr) throw IllegalOperationException();
            WriteCriterion(value, i, *criterion);
        }
    }
    return parameter.release();
}
