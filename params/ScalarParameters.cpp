/*
 * Gives each value kind its copying, its creation and its XML form in both directions. Writing
 * starts from NewParameterElement, which also hands back the empty "value" child to fill: with one
 * text for a single value, with "item" children for a vector. Reading gets that "value" element
 * and replaces the held value; a missing element or child throws before the held value changes.
 * What differs between item types sits in the WriteItemValue overloads and ReadItemValue
 * specializations, so the vector classes can share one macro body.
 */
#include "params/ScalarParameters.h"

#include <memory>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "core/TextUtils.h"
#include "params/XmlText.h"

using namespace params_xml;

namespace {

// One "item" of a vector form: its "index" is written but never read.
TiXmlElement* AddItem(TiXmlElement* value, std::size_t index) {
    // The item is owned here until LinkEndChild takes it, so an exception while the index is added
    // still frees it.
    auto item = std::make_unique<TiXmlElement>("item");
    AddTextElement(item.get(), "index", ToString(index));
    return static_cast<TiXmlElement*>(value->LinkEndChild(item.release()));
}

// The overload follows the vector's element type. Each must write the child tags that the matching
// ReadItemValue requires, since a tag missing there throws.
void WriteItemValue(TiXmlElement* item, int v) { AddTextElement(item, "value", ToString(v)); }
void WriteItemValue(TiXmlElement* item, double v) { AddTextElement(item, "value", ToExactString(v)); }
void WriteItemValue(TiXmlElement* item, const std::string& v) { AddTextElement(item, "value", v); }
void WriteItemValue(TiXmlElement* item, const Observation& o) {
    AddTextElement(item, "order", ToString(o.order));
    AddTextElement(item, "left", ToExactString(o.left));
    AddTextElement(item, "right", ToExactString(o.right));
    AddTextElement(item, "weight", ToString(o.weight));
}

// There is no general body, so ReadVector works only for item types that have their own
// specialization below.
template <class T>
T ReadItemValue(const TiXmlElement* item);

template <>
int ReadItemValue<int>(const TiXmlElement* item) {
    // Only a missing "value" child throws: the text "12abc" reads as 12 and an empty text as 0.
    return ReadInt(ElementText(RequireChild(item, "value")));
}
template <>
double ReadItemValue<double>(const TiXmlElement* item) {
    return ToDouble(ElementText(RequireChild(item, "value")));
}
template <>
std::string ReadItemValue<std::string>(const TiXmlElement* item) {
    // Runs of spaces are condensed and outer ones dropped, so " a  b" comes back as "a b".
    return ElementText(RequireChild(item, "value"));
}
// The children are found by name, so their order does not matter. Weights
// are read in full 64 bits.
template <>
Observation ReadItemValue<Observation>(const TiXmlElement* item) {
    // ReadInt would wrap here: a weight of 4294967297 would come back as 1.
    const std::int64_t weight = ReadInt64(ElementText(RequireChild(item, "weight")));
    const double right = ToDouble(ElementText(RequireChild(item, "right")));
    const double left = ToDouble(ElementText(RequireChild(item, "left")));
    const int order = ReadInt(ElementText(RequireChild(item, "order")));
    // The record is built only after all four children were found; the constructor takes them in
    // another order than they are read above.
    return Observation(order, left, right, weight);
}

// A null vector and an empty one both give a "value" without items, so null does not survive a
// round trip: ReadVector returns an empty vector for it.
template <class T>
TiXmlElement* WriteVector(const std::string& name, int code, const std::vector<T>* values) {
    TiXmlElement* value = nullptr;
    // The call also sets `value`, which points into the tree that `parameter` owns; it must not be
    // freed separately.
    std::unique_ptr<TiXmlElement> parameter(NewParameterElement(name, code, value));
    if (values != nullptr) {
        for (std::size_t i = 0; i < values->size(); ++i) {
            WriteItemValue(AddItem(value, i), (*values)[i]);
        }
    }
    return parameter.release();
}

// Items in document order, from the first "item" child to the last.
template <class T>
std::vector<T>* ReadVector(const TiXmlElement* value) {
    // A null element is refused, but one without "item" children is legal and gives an empty
    // vector. Children with other tags are passed over.
    if (value == nullptr) throw IllegalOperationException();
    // Held by a unique_ptr so that the items read so far are freed when a later one throws.
    auto result = std::make_unique<std::vector<T>>();
    for (const TiXmlElement* item = value->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item")) {
        result->push_back(ReadItemValue<T>(item));
    }
    return result.release();
}

// Null stays null; otherwise the caller owns the new vector.
template <class T>
std::vector<T>* CopyVector(const std::vector<T>* values) {
    return values ? new std::vector<T>(*values) : nullptr;
}

}  // namespace

// ---- ParameterInt ----

ParameterInt::ParameterInt() : Parameter(std::string(), kParamInt), value(0) {}
// In value(value) the outer name is the member and the inner one the argument.
ParameterInt::ParameterInt(const std::string& name, int value) : Parameter(name, kParamInt), value(value) {}
void ParameterInt::Reset() { value = 0; }
int ParameterInt::GetInt() { return value; }
void ParameterInt::SetInt(int newValue) { value = newValue; }
// The number is held directly, so Clone and Copy both come down to the copy constructor; the
// vector kinds differ here.
Parameter* ParameterInt::Clone() { return new ParameterInt(*this); }
Parameter* ParameterInt::Copy() { return new ParameterInt(*this); }

// Only the value is replaced; the name and the type stay as they were.
Parameter* ParameterInt::ReadXml(const TiXmlElement* valueElement) {
    if (valueElement == nullptr) throw IllegalOperationException();
    // Text that is no number does not throw: "-7x" gives -7, "x" gives 0, and "4294967295" wraps
    // to -1.
    value = ReadInt(ElementText(valueElement));
    return this;
}

TiXmlElement* ParameterInt::WriteXml() {
    TiXmlElement* valueElement = nullptr;
    // valueElement is set by this call and belongs to the returned tree, which the caller must
    // free or link into another tree.
    TiXmlElement* parameter = NewParameterElement(name, type, valueElement);
    valueElement->LinkEndChild(new TiXmlText(ToString(value)));
    return parameter;
}

// ---- ParameterDouble ----

ParameterDouble::ParameterDouble() : Parameter(std::string(), kParamDouble), value(0.0) {}
ParameterDouble::ParameterDouble(const std::string& name, double value)
    : Parameter(name, kParamDouble), value(value) {}
void ParameterDouble::Reset() { value = 0.0; }
double ParameterDouble::GetDouble() { return value; }
void ParameterDouble::SetDouble(double newValue) { value = newValue; }
Parameter* ParameterDouble::Clone() { return new ParameterDouble(*this); }
Parameter* ParameterDouble::Copy() { return new ParameterDouble(*this); }

Parameter* ParameterDouble::ReadXml(const TiXmlElement* valueElement) {
    if (valueElement == nullptr) throw IllegalOperationException();
    // The text is converted before the assignment, so an exception on the way leaves the old
    // number in place.
    value = ToDouble(ElementText(valueElement));
    return this;
}

TiXmlElement* ParameterDouble::WriteXml() {
    TiXmlElement* valueElement = nullptr;
    TiXmlElement* parameter = NewParameterElement(name, type, valueElement);
    // The same conversion as for the items of a real vector, so a number has one text form in
    // both.
    valueElement->LinkEndChild(new TiXmlText(ToExactString(value)));
    return parameter;
}

// ---- ParameterString ----

ParameterString::ParameterString() : Parameter(std::string(), kParamString) {}
ParameterString::ParameterString(const std::string& name, const std::string& value)
    : Parameter(name, kParamString), value(value) {}
void ParameterString::Reset() { value.clear(); }
std::string ParameterString::GetString() { return value; }
Parameter* ParameterString::Clone() { return new ParameterString(*this); }
Parameter* ParameterString::Copy() { return new ParameterString(*this); }

// An element without text gives an empty string; only a null element throws.
Parameter* ParameterString::ReadXml(const TiXmlElement* valueElement) {
    if (valueElement == nullptr) throw IllegalOperationException();
    value = ElementText(valueElement);
    return this;
}

// An empty text is still written as a text child, so the element prints
// with a start and an end tag.
TiXmlElement* ParameterString::WriteXml() {
    TiXmlElement* valueElement = nullptr;
    TiXmlElement* parameter = NewParameterElement(name, type, valueElement);
    valueElement->LinkEndChild(new TiXmlText(value));
    return parameter;
}

// ---- the vector kinds ----

#define VARKO_VECTOR_PARAMETER(Class, T, Code, Getter)                                            \
    Class::Class() : Parameter(std::string(), Code), values(nullptr) {}                           \
    Class::Class(const std::string& name, std::vector<T>* values)                                 \
        : Parameter(name, Code), values(values) {}                                                \
    Class::Class(const Class& other) : Parameter(other), values(CopyVector(other.values)) {}     \
    Class::~Class() { delete values; }                                                            \
    void Class::Reset() { values = nullptr; }                                                     \
    std::vector<T>* Class::Getter() { return values; }                                            \
    Parameter* Class::Clone() { return new Class(name, CopyVector(values)); }                     \
    Parameter* Class::Copy() { return new Class(*this); }                                         \
    Parameter* Class::ReadXml(const TiXmlElement* valueElement) {                                 \
        std::vector<T>* read = ReadVector<T>(valueElement);                                       \
        delete values;                                                                            \
        values = read;                                                                            \
        return this;                                                                              \
    }                                                                                             \
    TiXmlElement* Class::WriteXml() { return WriteVector(name, type, values); }

// Reset drops the pointer without freeing it, so the vector must by then belong to someone else,
// such as code that took it through the getter. ReadXml does free the old vector, which makes
// pointers fetched earlier through the getter invalid. Clone builds a fresh object from the name
// and a copied vector, while Copy also goes through the base class's copy constructor.
VARKO_VECTOR_PARAMETER(ParameterVectorInt, int, kParamVectorInt, GetVectorInt)
VARKO_VECTOR_PARAMETER(ParameterVectorDouble, double, kParamVectorDouble, GetVectorDouble)
VARKO_VECTOR_PARAMETER(ParameterVectorString, std::string, kParamVectorString, GetVectorString)
VARKO_VECTOR_PARAMETER(ParameterVectorObservation, Observation, kParamVectorObservation, GetObservations)

#undef VARKO_VECTOR_PARAMETER

// The old vector is not freed: whoever swaps vectors took it out with the
// getter and owns it.
void ParameterVectorInt::SetVectorInt(std::vector<int>* newValues) { values = newValues; }
// The new vector is freed by the destructor or by the next ReadXml, so the caller must not delete
// it while it is held here.
void ParameterVectorDouble::SetVectorDouble(std::vector<double>* newValues) { values = newValues; }
void ParameterVectorString::SetVectorString(std::vector<std::string>* newValues) { values = newValues; }

// ---- creation functions ----

Parameter* NewParameterInt(const std::string& name, int value) { return new ParameterInt(name, value); }
Parameter* NewParameterDouble(const std::string& name, double value) { return new ParameterDouble(name, value); }
Parameter* NewParameterString(const std::string& name, const std::string& value) {
    return new ParameterString(name, value);
}
// The pointer is stored, not the contents copied. The destructor deletes it, so the vector must
// come from new and have no other owner.
Parameter* NewParameterVectorInt(const std::string& name, std::vector<int>* values) {
    return new ParameterVectorInt(name, values);
}
Parameter* NewParameterVectorDouble(const std::string& name, std::vector<double>* values) {
    return new ParameterVectorDouble(name, values);
}
// Null is accepted too and is written as a "value" without items.
Parameter* NewParameterVectorString(const std::string& name, std::vector<std::string>* values) {
    return new ParameterVectorString(name, values);
}
