#pragma once
// The plain value kinds of Parameter: an integer, a real, a text, vectors of
// each, and a vector of observation records.

#include <string>
#include <vector>

#include "params/Observation.h"
#include "params/Parameter.h"

class ParameterInt : public Parameter {
public:
    ParameterInt();
    ParameterInt(const std::string& name, int value);
    ParameterInt(const ParameterInt& other) = default;

    void Reset() override;
    int GetInt() override;
    void SetInt(int newValue) override;
    Parameter* Clone() override;
    Parameter* Copy() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    int value;
};

class ParameterDouble : public Parameter {
public:
    ParameterDouble();
    ParameterDouble(const std::string& name, double value);
    ParameterDouble(const ParameterDouble& other) = default;

    void Reset() override;
    double GetDouble() override;
    void SetDouble(double newValue) override;
    Parameter* Clone() override;
    Parameter* Copy() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    double value;
};

class ParameterString : public Parameter {
public:
    ParameterString();
    ParameterString(const std::string& name, const std::string& value);
    ParameterString(const ParameterString& other) = default;

    void Reset() override;
    std::string GetString() override;
    Parameter* Clone() override;
    Parameter* Copy() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    std::string value;
};

// The vector kinds own their vector; it is null only before ReadXml fills it
// (or after Reset). ReadXml builds the new vector whole before it replaces
// and frees the held one, so a malformed item leaves the parameter unchanged.

class ParameterVectorInt : public Parameter {
public:
    ParameterVectorInt();
    // Takes ownership of `values`.
    ParameterVectorInt(const std::string& name, std::vector<int>* values);
    // Copies the vector.
    ParameterVectorInt(const ParameterVectorInt& other);
    ~ParameterVectorInt() override;

    void Reset() override;
    std::vector<int>* GetVectorInt() override;
    void SetVectorInt(std::vector<int>* newValues) override;
    Parameter* Clone() override;
    Parameter* Copy() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    std::vector<int>* values;
};

class ParameterVectorDouble : public Parameter {
public:
    ParameterVectorDouble();
    // Takes ownership of `values`.
    ParameterVectorDouble(const std::string& name, std::vector<double>* values);
    // Copies the vector.
    ParameterVectorDouble(const ParameterVectorDouble& other);
    ~ParameterVectorDouble() override;

    void Reset() override;
    std::vector<double>* GetVectorDouble() override;
    void SetVectorDouble(std::vector<double>* newValues) override;
    Parameter* Clone() override;
    Parameter* Copy() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    std::vector<double>* values;
};

class ParameterVectorString : public Parameter {
public:
    ParameterVectorString();
    // Takes ownership of `values`.
    ParameterVectorString(const std::string& name, std::vector<std::string>* values);
    // Copies the vector.
    ParameterVectorString(const ParameterVectorString& other);
    ~ParameterVectorString() override;

    void Reset() override;
    std::vector<std::string>* GetVectorString() override;
    void SetVectorString(std::vector<std::string>* newValues) override;
    Parameter* Clone() override;
    Parameter* Copy() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    std::vector<std::string>* values;
};

class ParameterVectorObservation : public Parameter {
public:
    ParameterVectorObservation();
    // Takes ownership of `values`.
    ParameterVectorObservation(const std::string& name, std::vector<Observation>* values);
    // Copies the vector.
    ParameterVectorObservation(const ParameterVectorObservation& other);
    ~ParameterVectorObservation() override;

    void Reset() override;
    std::vector<Observation>* GetObservations() override;
    Parameter* Clone() override;
    Parameter* Copy() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    std::vector<Observation>* values;
};

// Each returns a new parameter owned by the caller; vectors are handed over.
Parameter* NewParameterInt(const std::string& name, int value);
Parameter* NewParameterDouble(const std::string& name, double value);
Parameter* NewParameterString(const std::string& name, const std::string& value);
Parameter* NewParameterVectorInt(const std::string& name, std::vector<int>* values);
Parameter* NewParameterVectorDouble(const std::string& name, std::vector<double>* values);
Parameter* NewParameterVectorString(const std::string& name, std::vector<std::string>* values);
