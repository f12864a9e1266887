#pragma once
// The base of the criteria decided from tables of percentage points, stored
// under the criterion's name.

#include "criteria/framework/CriterionBase.h"

class Criterion_QuantilesTableBased : public CriterionBase {
public:
    ~Criterion_QuantilesTableBased() override;
};
