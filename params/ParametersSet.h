#pragma once
// The collection of named parameters in which requests and results travel.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "params/Parameter.h"

// h = h * 31 + c over the name's bytes read as signed 8-bit values, modulo
// 2^32, read as a signed 32-bit integer. Bytes 0x80..0xFF count negative
// whatever the signedness of char, so Russian names hash alike everywhere.
std::int32_t NameHash(std::string_view name);

// Parameters are keyed by NameHash of their names (two names with the same
// hash are one key) and visited in ascending signed key order. The set owns
// every parameter in it; a parameter handed to Set or Add belongs to the set
// whatever the outcome. Pointers handed out are borrowed: valid until that
// parameter leaves the set. One thread at a time.
class ParametersSet {
public:
    ParametersSet();
    // Deep copy: the Clone of every parameter, under the same keys.
    ParametersSet(const ParametersSet& other);
    ParametersSet& operator=(const ParametersSet& other);
    ~ParametersSet();

    // A new set owned by the caller, holding the Clone of every parameter.
    ParametersSet* Clone() const;

    Parameter* Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    bool IsEmpty() const;
    std::size_t Size() const;

    // Insert, or replace (deleting) the parameter under p's key; storing the
    // very parameter already held changes nothing, and one renamed since it
    // was stored moves to its new key. Always true. Null throws
    // IllegalOperationException, as it does for Add and Replace.
    bool Set(Parameter* p);
    // Insert only; a parameter whose key is taken is deleted and false returned
    // (a stored one renamed onto a taken key thus leaves the set; the very
    // parameter already stored under its key stays).
    bool Add(Parameter* p);
    // Deletes the parameter under the name's key; false when there is none.
    bool Remove(std::string_view name);
    // Takes the entry out without deleting its parameter, which the caller
    // (holding it from Get) then owns; false when there is none.
    bool Detach(std::string_view name);
    // Swaps p in for the parameter under its key and returns the old one
    // (owned by the caller); when the key is absent nothing changes, the
    // result is null and p stays with the caller. Given the parameter already
    // stored under its key, it changes nothing and returns null.
    Parameter* Replace(Parameter* p);
    void Clear();
    // Resets every parameter (so objects owned elsewhere survive), then
    // deletes the parameters.
    void ReleaseAll();

    // True when every key of `other` is present here.
    bool HasAll(const ParametersSet& other) const;
    // A new set (owned by the caller) with clones of this set's parameters
    // whose keys `other` lacks.
    ParametersSet* Difference(const ParametersSet& other) const;
    // Adds clones of `other`'s parameters whose keys this set lacks.
    bool Merge(const ParametersSet& other);

    // Walk: First, then Next while !AtEnd. Next at the end returns null.
    // Removing the parameter at the cursor moves the cursor to the next one.
    void First();
    bool AtEnd() const;
    Parameter* Next();

private:
    using Entries = std::map<std::int32_t, std::unique_ptr<Parameter>>;

    void Erase(Entries::iterator it);
    void UnlinkFromOtherKey(Parameter* p, std::int32_t key);

    Entries entries;
    Entries::iterator cursor;
};
