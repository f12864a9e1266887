#pragma once
// A named, typed value: the unit in which every request, option and result
// travels inside a ParametersSet.

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

class Sample;
class Distribution;
class Transform;
class CriterionBase;
class StatOpt;
class GroupingSettings;
class ParametersSet;
class TestingResult;
struct Observation;

// The containers held by the law, transform and criterion lists. Their owners'
// headers may repeat these aliases; the types must stay the same.
using DistributionsList = std::vector<Distribution*>;
using TransformsList = std::vector<Transform*>;
using CriteriaVector = std::vector<CriterionBase*>;

// Type codes, as written in the "type" attribute of a parameter's XML value.
enum ParameterTypeCode : int {
    kParamInt = 0,
    kParamVectorInt = 1,
    kParamDouble = 2,
    kParamVectorDouble = 3,
    kParamString = 4,
    kParamVectorString = 5,
    kParamSamplesList = 6,
    kParamDistributionsList = 7,
    kParamTransformsList = 8,
    kParamCriteriaList = 9,
    kParamStatisticOptions = 10,
    kParamVectorObservation = 11,
    kParamGroupingSettings = 12,
    kParamResultList = 13,  // parameter-set lists and test-result lists alike
};

// The base of every parameter kind. Each typed getter and setter is answered
// only by the kind that holds such a value; asked of any other kind it throws
// IllegalOperationException. A getter of a container returns the held
// container itself (borrowed); a setter of a container hands a new one over
// and leaves the old one to the caller, who took it out with the getter.
class Parameter {
public:
    virtual ~Parameter();

    // Forget the value without freeing it (for values owned elsewhere).
    virtual void Reset() = 0;

    virtual int GetInt();
    virtual std::vector<int>* GetVectorInt();
    virtual double GetDouble();
    virtual std::vector<double>* GetVectorDouble();
    virtual std::string GetString();
    virtual std::vector<std::string>* GetVectorString();
    virtual std::vector<Sample*>* GetSamples();
    virtual DistributionsList* GetDistributions();
    virtual TransformsList* GetTransforms();
    virtual CriteriaVector* GetCriteria();
    virtual StatOpt* GetStatisticOptions();
    virtual GroupingSettings* GetGroupingSettings();
    virtual std::vector<Observation>* GetObservations();
    virtual std::vector<ParametersSet*>* GetParametersSets();
    virtual std::vector<TestingResult*>* GetTestingResults();

    virtual void SetName(const std::string& newName);

    virtual void SetInt(int value);
    virtual void SetVectorInt(std::vector<int>* value);
    virtual void SetDouble(double value);
    virtual void SetVectorDouble(std::vector<double>* value);
    virtual void SetVectorString(std::vector<std::string>* value);
    virtual void SetSamples(std::vector<Sample*>* value);
    virtual void SetDistributions(DistributionsList* value);
    virtual void SetCriteria(CriteriaVector* value);
    virtual void SetGroupingSettings(GroupingSettings* value);

    // 0 lets Clone of the sharing list kinds share their container.
    virtual void SetDeepClone(int flag);

    // A new parameter of the same kind, name and value, owned by the caller;
    // its deep-clone flag is 1.
    virtual Parameter* Clone();
    // A new parameter made by the kind's copy constructor.
    virtual Parameter* Copy();
    // Fills the parameter from the "value" element of its XML form and
    // returns the parameter itself. On a malformed value it throws
    // IllegalOperationException and leaves the parameter as it was.
    virtual Parameter* ReadXml(const TiXmlElement* value);
    // A new "parameter" element (owned by the caller) with the name and value.
    virtual TiXmlElement* WriteXml();

    const std::string& GetName() const { return name; }
    int GetDeepClone() const { return deepClone; }

    // Read by the windows to choose how to show and edit the value.
    int type;

protected:
    Parameter();
    Parameter(const std::string& name, int type);
    // A copy is a fresh parameter: same name and type, deep-clone flag 1.
    Parameter(const Parameter& other);
    Parameter& operator=(const Parameter&) = delete;

    int deepClone;
    std::string name;
};

// Rebuilds a parameter from its "parameter" element, by the type code of its
// "value". Unknown codes, the result lists (13) and elements lacking "name" or
// "value" throw IllegalOperationException; nothing is created then.
Parameter* CreateParameterFromXml(const TiXmlElement* parameter);

// The list kinds (codes 6 to 9) live in libraries above params; each registers
// the maker of its empty parameter here so that the factory can read it.
// Other codes are refused (IllegalOperationException).
using EmptyParameterMaker = Parameter* (*)();
void RegisterParameterKind(int code, EmptyParameterMaker make);
