#pragma once
// The two parameter kinds that carry option records: the statistic options
// of a job (StatOpt, code 10) and grouping settings (code 12), and the
// number elements of their XML forms.
//
// Numbers in these forms are right-aligned in a field of at least 10
// characters; reals carry the fewest digits that read back to the very same
// double, so that a job's options reach a peer unchanged.

#include <string>
#include <vector>

#include "params/GroupingSettings.h"
#include "params/Parameter.h"
#include "params/StatOpt.h"

class ParameterStatisticOptions : public Parameter {
public:
    ParameterStatisticOptions();
    // Takes ownership of the options.
    ParameterStatisticOptions(const std::string& name, StatOpt* options);
    // Copies the options.
    ParameterStatisticOptions(const ParameterStatisticOptions& other);
    ~ParameterStatisticOptions() override;

    void Reset() override;
    StatOpt* GetStatisticOptions() override;
    // Always a deep copy, whatever the deep-clone flag.
    Parameter* Clone() override;
    Parameter* Copy() override;
    // The record starts from this process's options; every field is then
    // read. Missing fields, an "X_set" that disagrees with "gr_numb_own" and
    // a "W" of more than 7 values throw IllegalOperationException.
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    StatOpt* options;
};

class ParameterGroupingSettings : public Parameter {
public:
    ParameterGroupingSettings();
    // Takes ownership of the settings.
    ParameterGroupingSettings(const std::string& name, GroupingSettings* settings);
    // Copies the settings.
    ParameterGroupingSettings(const ParameterGroupingSettings& other);
    ~ParameterGroupingSettings() override;

    void Reset() override;
    GroupingSettings* GetGroupingSettings() override;
    // The old settings are not freed: the caller took them out with the getter.
    void SetGroupingSettings(GroupingSettings* value) override;
    // Always a deep copy, whatever the deep-clone flag.
    Parameter* Clone() override;
    Parameter* Copy() override;
    // Missing elements and own points that GroupingSettings::Set refuses
    // throw IllegalOperationException.
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    GroupingSettings* settings;
};

// Takes ownership of the settings.
Parameter* NewParameterGroupingSettings(const std::string& name, GroupingSettings* settings);

// ---- number elements of the option forms; each element is new and owned
// by the caller ----

// The exact digits of the value, right-aligned to at least 10 characters.
std::string ToOptionNumberText(double value);
// An element whose text is the integer as a number of the option form.
TiXmlElement* MakeIntElement(const std::string& name, int value);
TiXmlElement* MakeDoubleElement(const std::string& name, double value);
TiXmlElement* MakeTextElement(const std::string& name, const std::string& text);
// The attribute "volume" holding the count and, for a positive count, one
// "item" per value.
TiXmlElement* MakeDoubleArrayElement(const std::string& name, const double* values, int count);
TiXmlElement* MakeDoubleVectorElement(const std::string& name, const std::vector<double>& values);
double ReadDoubleElement(const TiXmlElement* element);
// A new vector (owned by the caller) of the "item" values. The "volume"
// must match the number of items (a volume of 0 or less: none); otherwise,
// and without "volume", IllegalOperationException, before anything is
// allocated.
std::vector<double>* ReadDoubleVectorElement(const TiXmlElement* element);
