#pragma once
// The registries number their records as they register them and never give
// a number twice, so that a window keeping a registered object knows it
// later by that number: a freed object's memory is soon reused by a new one,
// and its address alone would take the new object for the old.
#include <cstdint>
#include <vector>

// The number of the first record whose `member` is the object; 0 for a null
// object or one no record holds.
template <class Rec, class Object>
std::uint64_t RecordNumberOf(const std::vector<Rec>& records, Object* Rec::*member, const Object* object) {
    if (object != nullptr)
        for (const Rec& r : records)
            if (r.*member == object) return r.id;
    return 0;
}

// The object of the record with this number while it is registered, else
// null (always for 0, which no record has).
template <class Rec, class Object>
Object* RecordNumbered(const std::vector<Rec>& records, Object* Rec::*member, std::uint64_t id) {
    if (id != 0)
        for (const Rec& r : records)
            if (r.id == id) return r.*member;
    return nullptr;
}
