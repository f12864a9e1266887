#pragma once
// One older simulation of goodness-of-fit statistics: under H0, under H1
// or under both in turn, optionally with the likelihood-ratio statistic of
// H1 against H0 (the seventh test item, which no option holds).

#include "ui/simulation/GenDistrStatBase.h"

namespace simui {

class TGenDistrStat : public TGenDistrStatBase {
public:
    explicit TGenDistrStat(toolkit::Form* owner = nullptr);

protected:
    void AddExtraTests() override;
    void Simulate() override;
};

void OpenGenDistrStat(toolkit::Form* owner);

}  // namespace simui
