/*
 * Clones the given law for the item, and a null clone becomes ModelError before any item exists.
 */
#include "models/ErrorNoise.h"

#include "distributions/Distribution.h"
#include "models/ModelError.h"

#include <utility>

Error::Error() = default;

Error::Error(const Distribution& law, std::string lawName, int index)
    : law_(law.Clone()), lawName_(std::move(lawName)), index_(index) {
    if (!law_) {
        throw ModelError();
    }
}

Error::~Error() = default;
