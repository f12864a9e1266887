#pragma once

#include "distributions/LogTransformedLaw.h"

// The law of e^X, X following the inner law: over a shifted and scaled normal
// law, the log-normal law.
class DLn : public LogTransformedLaw {
public:
    // Takes the inner law into its ownership.
    explicit DLn(Distribution* inner);
    Distribution* Clone() const override;
    std::string GetText() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
};
