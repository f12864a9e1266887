/*
 * Keeps lists of samples, laws and transforms as parameters that can be cloned, written to XML and
 * read back. Each parameter holds its vector through a SharedList, which owns both the vector and
 * the objects in it, so a list put in belongs to the parameter until Reset lets it go. The helpers
 * at the top do the item-by-item reading, copying and writing, and each class supplies only the
 * step that makes or prints one object. The kinds are registered so that such parameters can be
 * created by kind. The last two functions wrap objects that the caller keeps owning and must be
 * used as a pair.
 */
#include "transforms/ListParameters.h"

#include <memory>
#include <utility>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/XmlText.h"
#include "samples/Sample.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"

using namespace params_xml;

namespace {

// One "item" holding "index" and an empty "value" element, which is returned.
TiXmlElement* AddItemValue(TiXmlElement* value, std::size_t index) {
    // The smart pointer keeps the item until it is linked, since the tree owns what is linked into
    // it. For index 0 the result is an item with index 0 followed by a bare value element for the
    // caller to fill.
    auto item = std::make_unique<TiXmlElement>("item");
    AddTextElement(item.get(), "index", ToString(index));
    TiXmlElement* itemValue = static_cast<TiXmlElement*>(item->LinkEndChild(new TiXmlElement("value")));
    value->LinkEndChild(item.release());
    return itemValue;
}

// Moves ownership of one object into the vector.
template <class T>
void Append(std::vector<T*>& items, std::unique_ptr<T> object) {
    // The push comes before the release: if growing the vector throws, the smart pointer still
    // owns the object and frees it.
    items.push_back(object.get());
    object.release();
}

// Reads every item with make(item) into a new vector; the first failure
// throws and frees what was read.
template <class T, class Make>
std::vector<T*>* ReadItems(const TiXmlElement* value, Make make) {
    // A missing element is an error, while one without items gives an empty vector. Items are
    // taken in document order; the loop itself does not consult their index.
    if (value == nullptr) throw IllegalOperationException();
    SharedList<T> read(new std::vector<T*>());
    for (const TiXmlElement* item = value->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item")) {
        // A null from make counts as a failure, so a list just read holds no null entries.
        std::unique_ptr<T> object(make(item));
        if (!object) throw IllegalOperationException();
        Append(*read.Get(), std::move(object));
    }
    std::vector<T*>* result = read.Get();
    // Hand the vector over without freeing it.
    read.Forget();
    return result;
}

// Deep copies of the non-null objects, in order.
template <class T, class Copy>
std::vector<T*>* CopyItems(const std::vector<T*>* source, Copy copy) {
    // A null source gives an empty vector, not null. Null entries are dropped, so {a, null, b} is
    // copied as two objects and b moves from index 2 to index 1.
    SharedList<T> copies(new std::vector<T*>());
    if (source != nullptr) {
        for (const T* object : *source) {
            if (object != nullptr) Append(*copies.Get(), std::unique_ptr<T>(copy(*object)));
        }
    }
    std::vector<T*>* result = copies.Get();
    copies.Forget();
    return result;
}

// Used by the writers, which therefore refuse a null entry where CopyItems skips it.
template <class T>
const T& Entry(const T* object) {
    // A null entry has no form that could be read back.
    if (object == nullptr) throw IllegalOperationException();
    return *object;
}

// Factories for the kind registry: each gives an unnamed parameter whose list ReadXml can fill.
Parameter* MakeSamplesList() { return new ParameterSamplesList(); }
Parameter* MakeDistributionsList() { return new ParameterDistributionsList(); }
Parameter* MakeTransformsList() { return new ParameterTransformsList(); }

// Registers the kinds during static initialisation, through the comma expression.
const bool registered = (RegisterListParameterKinds(), true);

}  // namespace

// Runs once for the initialiser above and again for each explicit call, so registering the same
// kind twice has to stay harmless.
void RegisterListParameterKinds() {
    (void)registered;
    RegisterParameterKind(kParamSamplesList, &MakeSamplesList);
    RegisterParameterKind(kParamDistributionsList, &MakeDistributionsList);
    RegisterParameterKind(kParamTransformsList, &MakeTransformsList);
}

// ---- samples ----

ParameterSamplesList::ParameterSamplesList() : Parameter("", kParamSamplesList) {}

// Takes over the vector together with the samples in it.
ParameterSamplesList::ParameterSamplesList(const std::string& name, std::vector<Sample*>* samples)
    : Parameter(name, kParamSamplesList), samples_(samples) {}

// Joins a list that other holders may be using as well, instead of taking over a raw vector.
ParameterSamplesList::ParameterSamplesList(const std::string& name, SharedList<Sample> shared)
    : Parameter(name, kParamSamplesList), samples_(std::move(shared)) {}

// Lets go of the list without freeing it, so whoever else holds the pointer becomes responsible
// for it.
void ParameterSamplesList::Reset() { samples_.Forget(); }

std::vector<Sample*>* ParameterSamplesList::GetSamples() { return samples_.Get(); }

void ParameterSamplesList::SetSamples(std::vector<Sample*>* value) { samples_.Adopt(value); }

// Copies the samples whatever deepClone says, unlike the law and transform lists below.
Parameter* ParameterSamplesList::Clone() {
    std::vector<Sample*>* copies = CopyItems(samples_.Get(), [](const Sample& s) { return s.Clone(); });
    return new ParameterSamplesList(name, copies);
}

Parameter* ParameterSamplesList::ReadXml(const TiXmlElement* valueElement) {
    // The new list is read completely before Adopt is called, so a failing item throws while the
    // old list is still in place.
    samples_.Adopt(ReadItems<Sample>(valueElement, [](const TiXmlElement* item) {
        auto sample = std::make_unique<Sample>(item);
        // A sample that did not load is freed here and reported as null, which ReadItems turns
        // into an exception.
        return sample->IsLoaded() ? sample.release() : nullptr;
    }));
    return this;
}

TiXmlElement* ParameterSamplesList::WriteXml() {
    TiXmlElement* value = nullptr;
    // The call also sets value to the element the items go under. Until the return, the smart
    // pointer frees the whole tree if a null entry throws. A null list and an empty one are both
    // written without items.
    std::unique_ptr<TiXmlElement> parameter(NewParameterElement(name, type, value));
    if (const auto* samples = samples_.Get()) {
        for (std::size_t i = 0; i < samples->size(); ++i) {
            const Sample& sample = Entry((*samples)[i]);
            sample.WriteXml(AddItemValue(value, i));
        }
    }
    return parameter.release();
}

// ---- laws ----

ParameterDistributionsList::ParameterDistributionsList() : Parameter("", kParamDistributionsList) {}

ParameterDistributionsList::ParameterDistributionsList(const std::string& name, DistributionsList* laws)
    : Parameter(name, kParamDistributionsList), laws_(laws) {}

void ParameterDistributionsList::Reset() { laws_.Forget(); }

DistributionsList* ParameterDistributionsList::GetDistributions() { return laws_.Get(); }

void ParameterDistributionsList::SetDistributions(DistributionsList* value) { laws_.Adopt(value); }

// With deepClone at 0 the clone shares this list, so a change to a law through one parameter is
// seen through the other. Otherwise every non-null law is copied.
Parameter* ParameterDistributionsList::Clone() {
    if (deepClone == 0) {
        auto clone = std::make_unique<ParameterDistributionsList>(name, nullptr);
        clone->laws_ = laws_.Share();
        return clone.release();
    }
    return new ParameterDistributionsList(
        name, CopyItems(laws_.Get(), [](const Distribution& d) { return d.Clone(); }));
}

Parameter* ParameterDistributionsList::ReadXml(const TiXmlElement* valueElement) {
    laws_.Adopt(ReadItems<Distribution>(valueElement, [](const TiXmlElement* item) {
        // The law is rebuilt from the text that WriteXml stored, so GetText and Create must agree
        // on the format.
        return DistrManagerImpl::Instance()->Create(ElementText(RequireChild(item, "value")));
    }));
    return this;
}

TiXmlElement* ParameterDistributionsList::WriteXml() {
    TiXmlElement* value = nullptr;
    std::unique_ptr<TiXmlElement> parameter(NewParameterElement(name, type, value));
    if (const auto* laws = laws_.Get()) {
        for (std::size_t i = 0; i < laws->size(); ++i) {
            const std::string text = Entry((*laws)[i]).GetText();
            AddItemValue(value, i)->LinkEndChild(new TiXmlText(text));
        }
    }
    return parameter.release();
}

// ---- transforms ----

ParameterTransformsList::ParameterTransformsList() : Parameter("", kParamTransformsList) {}

ParameterTransformsList::ParameterTransformsList(const std::string& name, TransformsList* transforms)
    : Parameter(name, kParamTransformsList), transforms_(transforms) {}

void ParameterTransformsList::Reset() { transforms_.Forget(); }

TransformsList* ParameterTransformsList::GetTransforms() { return transforms_.Get(); }

// Follows the same deepClone rule as the law list: 0 shares, anything else copies.
Parameter* ParameterTransformsList::Clone() {
    if (deepClone == 0) {
        auto clone = std::make_unique<ParameterTransformsList>(name, nullptr);
        clone->transforms_ = transforms_.Share();
        return clone.release();
    }
    return new ParameterTransformsList(
        name, CopyItems(transforms_.Get(), [](const Transform& t) { return t.Clone(); }));
}

Parameter* ParameterTransformsList::ReadXml(const TiXmlElement* valueElement) {
    transforms_.Adopt(ReadItems<Transform>(valueElement, [](const TiXmlElement* item) {
        return TransformManagerImpl::Instance()->Create(ElementText(RequireChild(item, "value")));
    }));
    return this;
}

TiXmlElement* ParameterTransformsList::WriteXml() {
    TiXmlElement* value = nullptr;
    std::unique_ptr<TiXmlElement> parameter(NewParameterElement(name, type, value));
    if (const auto* transforms = transforms_.Get()) {
        for (std::size_t i = 0; i < transforms->size(); ++i) {
            // ToText has to give a form that the transform manager's Create accepts, or the
            // written list cannot be read back.
            const std::string text = Entry((*transforms)[i]).ToText();
            AddItemValue(value, i)->LinkEndChild(new TiXmlText(text));
        }
    }
    return parameter.release();
}

// ---- temporary sets over borrowed objects ----

ParametersSet* MakeSampleDistributionSet(Sample* sample, Distribution* law, StatOpt* options) {
    auto set = std::make_unique<ParametersSet>();
    set->Add(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{sample}));
    set->Add(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law}));
    set->Add(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
    return set.release();
}

void ReleaseSampleDistributionSet(ParametersSet* set) {
    if (set == nullptr) return;
    if (Parameter* p = set->Get(ParamKey::SamplesList)) {
        if (auto* samples = p->GetSamples()) {
            // Nulling the entries keeps the caller's sample alive while the vector, allocated for
            // this set, is still freed with it. Reset would instead leave that vector behind.
            for (Sample*& s : *samples) s = nullptr;
        }
    }
    if (Parameter* p = set->Get(ParamKey::DistributionsList)) {
        if (auto* laws = p->GetDistributions()) {
            for (Distribution*& d : *laws) d = nullptr;
        }
    }
    // The options sit in no vector, so Reset detaches them; this must happen before the set is
    // deleted.
    if (Parameter* p = set->Get(ParamKey::StatisticOptions)) p->Reset();
    delete set;
}
