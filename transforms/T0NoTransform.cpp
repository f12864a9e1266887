/*
 * Supplies only a code, names and a copy; the inherited Apply leaves the sample unchanged.
 */
#include "transforms/T0NoTransform.h"

TNoTransform::TNoTransform() { SetClassCode("T0"); }

Transform* TNoTransform::Clone() const { return new TNoTransform(); }

std::string TNoTransform::Name(int brief) const { return brief != 0 ? "Исх" : "Исходное"; }

std::string TNoTransform::Description(int brief) const { return Name(brief); }
