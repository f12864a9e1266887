#include "criteria/framework/Criterion_QuantilesTableBased.h"

Criterion_QuantilesTableBased::~Criterion_QuantilesTableBased() = default;
