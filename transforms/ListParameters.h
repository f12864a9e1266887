#pragma once
// The parameter kinds that carry samples (code 6), laws (7) and transforms
// (8). They sit above params, which only knows them through the factory
// hook; linking this file registers them (RegisterListParameterKinds does it
// explicitly as well).
//
// Each owns its container and every object in it. With the deep-clone flag 0
// the law and transform lists share their container with their clones; it
// is then freed once, by the last holder.

#include <string>
#include <vector>

#include "params/Parameter.h"
#include "params/ParametersSet.h"
#include "params/SharedList.h"

class ParameterSamplesList : public Parameter {
public:
    ParameterSamplesList();
    // Takes ownership of the vector and of every sample in it.
    ParameterSamplesList(const std::string& name, std::vector<Sample*>* samples);
    // Another holder of a container held jointly with its owner elsewhere
    // (a job source handing out its statistic samples); the last holder
    // frees it.
    ParameterSamplesList(const std::string& name, SharedList<Sample> shared);

    void Reset() override;
    std::vector<Sample*>* GetSamples() override;
    // The old vector is not freed: the caller took it out with the getter.
    void SetSamples(std::vector<Sample*>* value) override;
    // Always copies every sample, whatever the deep-clone flag.
    Parameter* Clone() override;
    // All or nothing: an item whose sample does not read throws
    // IllegalOperationException.
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    SharedList<Sample> samples_;
};

class ParameterDistributionsList : public Parameter {
public:
    ParameterDistributionsList();
    ParameterDistributionsList(const std::string& name, DistributionsList* laws);

    void Reset() override;
    DistributionsList* GetDistributions() override;
    void SetDistributions(DistributionsList* value) override;
    Parameter* Clone() override;
    // Each item's law text through the law factory; a text that does not
    // read throws IllegalOperationException.
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    SharedList<Distribution> laws_;
};

class ParameterTransformsList : public Parameter {
public:
    ParameterTransformsList();
    ParameterTransformsList(const std::string& name, TransformsList* transforms);

    void Reset() override;
    TransformsList* GetTransforms() override;
    Parameter* Clone() override;
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    TiXmlElement* WriteXml() override;

private:
    SharedList<Transform> transforms_;
};

// Makes the three kinds known to CreateParameterFromXml; repeating it is
// harmless.
void RegisterListParameterKinds();

// A new set (owned by the caller) over borrowed objects: "SamplesList" with
// the sample, "DistributionsList" with the law, "StatisticOptions" with the
// options. End it with ReleaseSampleDistributionSet, which frees the set but
// not the three objects.
ParametersSet* MakeSampleDistributionSet(Sample* sample, Distribution* law, StatOpt* options);
void ReleaseSampleDistributionSet(ParametersSet* set);
