#pragma once
// The parameter kind that carries the criteria of a request (code 9). It
// sits above the criterion framework, which rebuilds each criterion by its
// registry name; linking this file registers the kind with the parameter
// factory (RegisterCriteriaListKind does it explicitly as well).
//
// It owns its container and every criterion in it. With the deep-clone flag
// 0 its clones share the container, which is then freed once, by the last
// holder.

#include <string>

#include "params/Parameter.h"
#include "params/SharedList.h"

class ParameterCriteriaList : public Parameter {
public:
    ParameterCriteriaList();
    // Takes ownership of the vector and of every criterion in it.
    ParameterCriteriaList(const std::string& name, CriteriaVector* criteria);

    void Reset() override;
    CriteriaVector* GetCriteria() override;
    // The old vector is not freed: the caller took it out with the getter.
    void SetCriteria(CriteriaVector* value) override;
    // Flag 0: the same container. Otherwise clones of the non-null
    // criteria, in order.
    Parameter* Clone() override;
    // Each item through the criterion registry. All or nothing: an id the
    // registry does not know, or an item lacking a child it needs, throws
    // IllegalOperationException; a request never runs with a criterion
    // missing.
    Parameter* ReadXml(const TiXmlElement* valueElement) override;
    // A null entry has no form and throws IllegalOperationException.
    TiXmlElement* WriteXml() override;

private:
    SharedList<CriterionBase> criteria_;
};

// Makes the kind known to CreateParameterFromXml; repeating it is harmless.
void RegisterCriteriaListKind();
