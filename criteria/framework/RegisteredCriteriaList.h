#pragma once
// A criteria-list parameter declared by the registry names of its criteria,
// for a criterion whose input is another criterion (Bolshev's test and its
// auxiliary goodness-of-fit test). Such a criterion declares its inputs
// while it is registered, during static initialisation, when the named
// criteria may not be registered yet and the list kind (which lives above
// the framework) may not be known to the parameter factory; so the list is
// built at its first use, not at its declaration.
//
// The returned parameter has the list's name and type code 9. Its first
// operation builds the list: an empty criteria list from the parameter
// factory holding clones of the named prototypes, each unticked as a new
// criterion is; every operation is then that list's own, and a clone is the
// list's clone. A name the registry does not know, or a list kind not
// registered, throws IllegalOperationException from that operation, and the
// next one tries again. Building is once-only and safe when the prototype's
// declared inputs are cloned on several threads at once.

#include <string>
#include <vector>

#include "params/Parameter.h"

// A new parameter owned by the caller.
Parameter* NewRegisteredCriteriaList(const std::string& name, std::vector<std::string> criterionNames);
