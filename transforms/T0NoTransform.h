/*
 * Declares a transform without parameters that relies on the base class's Apply, which changes
 * nothing.
 */
#pragma once
// "T0": the identity transform.

#include "transforms/Transform.h"

class TNoTransform final : public Transform {
public:
    TNoTransform();
    Transform* Clone() const override;
    std::string Name(int brief) const override;
    std::string Description(int brief) const override;
};
