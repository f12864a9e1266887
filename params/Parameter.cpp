/*
 * Gives every typed getter, setter and XML method a default that throws, so a kind overrides just
 * those that fit its value, and builds parameters from their type codes. Reading XML runs from
 * CreateParameterFromXml through NewEmptyParameter to the new object's SetName and ReadXml. The
 * list kinds come from the listMakers table, so RegisterParameterKind must have run for such a
 * kind before one is created.
 */
#include "params/Parameter.h"

#include <memory>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "params/EmptyParameter.h"
#include "params/OptionParameters.h"
#include "params/ScalarParameters.h"
#include "params/XmlText.h"

// Type 0 is also kParamInt, so a kind of another type that starts from this constructor has to set
// type itself.
Parameter::Parameter() : type(0), deepClone(1) {}

Parameter::Parameter(const std::string& name, int type) : type(type), deepClone(1), name(name) {}

// The source's flag is not carried over: copying a parameter whose flag is 0 still gives 1, and a
// caller that wants sharing must call SetDeepClone(0) on the copy too.
Parameter::Parameter(const Parameter& other) : type(other.type), deepClone(1), name(other.name) {}

Parameter::~Parameter() = default;

// The base converts nothing between types: a kind that holds a number but does not override
// GetDouble throws there.
int Parameter::GetInt() { throw IllegalOperationException(); }
std::vector<int>* Parameter::GetVectorInt() { throw IllegalOperationException(); }
double Parameter::GetDouble() { throw IllegalOperationException(); }
std::vector<double>* Parameter::GetVectorDouble() { throw IllegalOperationException(); }
std::string Parameter::GetString() { throw IllegalOperationException(); }
std::vector<std::string>* Parameter::GetVectorString() { throw IllegalOperationException(); }
std::vector<Sample*>* Parameter::GetSamples() { throw IllegalOperationException(); }
DistributionsList* Parameter::GetDistributions() { throw IllegalOperationException(); }
TransformsList* Parameter::GetTransforms() { throw IllegalOperationException(); }
CriteriaVector* Parameter::GetCriteria() { throw IllegalOperationException(); }
StatOpt* Parameter::GetStatisticOptions() { throw IllegalOperationException(); }
GroupingSettings* Parameter::GetGroupingSettings() { throw IllegalOperationException(); }
std::vector<Observation>* Parameter::GetObservations() { throw IllegalOperationException(); }
std::vector<ParametersSet*>* Parameter::GetParametersSets() { throw IllegalOperationException(); }
std::vector<TestingResult*>* Parameter::GetTestingResults() { throw IllegalOperationException(); }

// Changes the object alone. A ParametersSet holding it keeps it under the hash of the old name
// until it is passed to Set, Add or Replace again.
void Parameter::SetName(const std::string& newName) { name = newName; }

void Parameter::SetInt(int) { throw IllegalOperationException(); }
void Parameter::SetVectorInt(std::vector<int>*) { throw IllegalOperationException(); }
void Parameter::SetDouble(double) { throw IllegalOperationException(); }
void Parameter::SetVectorDouble(std::vector<double>*) { throw IllegalOperationException(); }
void Parameter::SetVectorString(std::vector<std::string>*) { throw IllegalOperationException(); }
void Parameter::SetSamples(std::vector<Sample*>*) { throw IllegalOperationException(); }
void Parameter::SetDistributions(DistributionsList*) { throw IllegalOperationException(); }
void Parameter::SetCriteria(CriteriaVector*) { throw IllegalOperationException(); }
void Parameter::SetGroupingSettings(GroupingSettings*) { throw IllegalOperationException(); }

void Parameter::SetDeepClone(int flag) { deepClone = flag; }

// Copying a ParametersSet, Difference and Merge all call Clone, so a kind without its own Clone
// makes them throw as soon as they reach it.
Parameter* Parameter::Clone() { throw IllegalOperationException(); }
Parameter* Parameter::Copy() { throw IllegalOperationException(); }
Parameter* Parameter::ReadXml(const TiXmlElement*) { throw IllegalOperationException(); }
TiXmlElement* Parameter::WriteXml() { throw IllegalOperationException(); }

namespace {

// Written once per kind at start-up (static registration), read afterwards.
EmptyParameterMaker listMakers[4] = {nullptr, nullptr, nullptr, nullptr};

// The empty parameter of a type code, ready for SetName and ReadXml.
std::unique_ptr<Parameter> NewEmptyParameter(int code) {
    switch (code) {
        case kParamInt: return std::make_unique<ParameterInt>();
        case kParamVectorInt: return std::make_unique<ParameterVectorInt>();
        case kParamDouble: return std::make_unique<ParameterDouble>();
        case kParamVectorDouble: return std::make_unique<ParameterVectorDouble>();
        case kParamString: return std::make_unique<ParameterString>();
        case kParamVectorString: return std::make_unique<ParameterVectorString>();
        case kParamVectorObservation: return std::make_unique<ParameterVectorObservation>();
        case kParamStatisticOptions: return std::make_unique<ParameterStatisticOptions>();
        case kParamGroupingSettings: return std::make_unique<ParameterGroupingSettings>();
        case kParamSamplesList:
        case kParamDistributionsList:
        case kParamTransformsList:
        case kParamCriteriaList: {
            // The four list codes are consecutive, so the offset from kParamSamplesList is the
            // table index: code 8 reads listMakers[2]. The entry is null until that kind has
            // registered.
            const EmptyParameterMaker make = listMakers[code - kParamSamplesList];
            if (make == nullptr) throw IllegalOperationException();
            return std::unique_ptr<Parameter>(make());
        }
        // The result lists (13) have no XML form and are never read.
        default: throw IllegalOperationException();
    }
}

}  // namespace

// Ownership passes to the caller, who gets a bare pointer and must delete it or hand it to an
// owner.
Parameter* CreateEmptyParameter(int code) { return NewEmptyParameter(code).release(); }

void RegisterParameterKind(int code, EmptyParameterMaker make) {
    // The range check also guards the array index: code 5 would give -1 and code 10 would give 4,
    // both outside the four entries.
    if (code < kParamSamplesList || code > kParamCriteriaList) throw IllegalOperationException();
    // A second registration for the same code replaces the first maker.
    listMakers[code - kParamSamplesList] = make;
}

Parameter* CreateParameterFromXml(const TiXmlElement* parameter) {
    using namespace params_xml;
    // Name and value are both looked up before anything is allocated, so an incomplete element
    // fails early.
    const std::string name = ElementText(RequireChild(parameter, "name"));
    const TiXmlElement* value = RequireChild(parameter, "value");
    const char* code = value->Attribute("type");
    if (code == nullptr) throw IllegalOperationException();
    // Held by a unique_ptr until the end, so the half-built parameter is freed if ReadXml throws.
    std::unique_ptr<Parameter> result = NewEmptyParameter(ReadInt(code));
    result->SetName(name);
    // ReadXml returns the same object, so its result can be ignored without losing anything.
    result->ReadXml(value);
    return result.release();
}
