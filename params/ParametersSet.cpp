/*
 * Keeps parameters in a map from name hash to owning pointer, with one cursor into that map for
 * walking. Set, Add and Replace derive the key from the parameter's current name and use
 * UnlinkFromOtherKey to keep one pointer from having two owners. Single entries leave through
 * Erase, which moves the cursor off the node first; operations that empty or swap the whole map
 * set the cursor again afterwards.
 */
#include "params/ParametersSet.h"

#include <utility>

#include "core/Exceptions.h"

std::int32_t NameHash(std::string_view name) {
    std::uint32_t h = 0;
    for (char c : name) {
        const auto byte = static_cast<std::int8_t>(static_cast<unsigned char>(c));
        // Unsigned arithmetic wraps modulo 2^32, where signed overflow would be undefined. "ab"
        // gives 97 * 31 + 98 = 3105; the single byte 0xE0 counts as -32 and hashes to -32.
        h = h * 31u + static_cast<std::uint32_t>(static_cast<std::int32_t>(byte));
    }
    return static_cast<std::int32_t>(h);
}

namespace {

std::int32_t KeyOf(const Parameter* p) {
    if (p == nullptr) throw IllegalOperationException();
    return NameHash(p->GetName());
}

}  // namespace

// The entries member is declared before cursor and so is constructed first, which this initializer
// depends on.
ParametersSet::ParametersSet() : cursor(entries.end()) {}

ParametersSet::ParametersSet(const ParametersSet& other) : cursor(entries.end()) {
    for (const auto& [key, parameter] : other.entries) {
        // The source is visited in ascending key order, so each new entry belongs at the end and
        // the hint spares a search.
        entries.emplace_hint(entries.end(), key, std::unique_ptr<Parameter>(parameter->Clone()));
    }
    cursor = entries.begin();
}

ParametersSet& ParametersSet::operator=(const ParametersSet& other) {
    if (this != &other) {
        // The copy is finished before this set changes, so a Clone that throws leaves the set as
        // it was. The old parameters are deleted with the local copy.
        ParametersSet copy(other);
        entries.swap(copy.entries);
        // After the swap the old cursor would refer to a node now owned by the local copy, which
        // is about to be destroyed.
        cursor = entries.begin();
    }
    return *this;
}

ParametersSet::~ParametersSet() { Clear(); }

ParametersSet* ParametersSet::Clone() const { return new ParametersSet(*this); }

Parameter* ParametersSet::Get(std::string_view name) const {
    // Only hashes are compared, not names: "Aa" and "BB" both hash to 2112, so either name finds a
    // parameter stored under the other.
    auto it = entries.find(NameHash(name));
    return it == entries.end() ? nullptr : it->second.get();
}

bool ParametersSet::Has(std::string_view name) const { return entries.count(NameHash(name)) != 0; }

bool ParametersSet::IsEmpty() const { return entries.empty(); }

std::size_t ParametersSet::Size() const { return entries.size(); }

// A parameter renamed after it was stored would otherwise sit under two keys
// and be freed twice; its old entry is dropped so that it moves to its new key.
void ParametersSet::UnlinkFromOtherKey(Parameter* p, std::int32_t key) {
    // Searches by pointer, as the name the parameter was stored under is no longer known. The
    // pointer is released before the erase, which would otherwise delete p.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second.get() == p && it->first != key) {
            (void)it->second.release();
            Erase(it);
            return;
        }
    }
}

bool ParametersSet::Set(Parameter* p) {
    const std::int32_t key = KeyOf(p);
    // Must come before the store below, or two entries would own p.
    UnlinkFromOtherKey(p, key);
    auto it = entries.find(key);
    if (it == entries.end()) {
        entries.emplace(key, std::unique_ptr<Parameter>(p));
    } else if (it->second.get() != p) {
        // Replaces the pointer inside the same node, so a cursor standing there stays valid.
        // Resetting to the pointer already held would delete it, hence the test above.
        it->second.reset(p);
    }
    return true;
}

bool ParametersSet::Add(Parameter* p) {
    std::unique_ptr<Parameter> owned(p);
    const std::int32_t key = KeyOf(p);
    // Once the old entry has let go, `owned` is the sole owner and may delete p if the new key is
    // taken.
    UnlinkFromOtherKey(p, key);
    auto it = entries.find(key);
    if (it != entries.end()) {
        if (it->second.get() == p) (void)owned.release();  // already stored here: keep it
        return false;                                      // otherwise `owned` deletes the refused one
    }
    entries.emplace(key, std::move(owned));
    return true;
}

void ParametersSet::Erase(Entries::iterator it) {
    // Erasing a map node invalidates just the iterators to that node, so stepping past it first is
    // enough.
    if (cursor == it) ++cursor;
    entries.erase(it);
}

bool ParametersSet::Remove(std::string_view name) {
    auto it = entries.find(NameHash(name));
    if (it == entries.end()) return false;
    Erase(it);
    return true;
}

bool ParametersSet::Detach(std::string_view name) {
    auto it = entries.find(NameHash(name));
    if (it == entries.end()) return false;
    (void)it->second.release();  // the caller took the pointer with Get
    Erase(it);
    return true;
}

// The very parameter already stored under its key gives null (nothing for the
// caller to own); one stored under another key leaves that entry, so that it
// never sits under two keys.
Parameter* ParametersSet::Replace(Parameter* p) {
    const std::int32_t key = KeyOf(p);
    auto it = entries.find(key);
    if (it == entries.end() || it->second.get() == p) return nullptr;
    // Runs after the check for an absent key, so a refused p keeps its old entry. It erases a
    // different node, so `it` stays valid.
    UnlinkFromOtherKey(p, key);
    Parameter* old = it->second.release();
    it->second.reset(p);
    return old;
}

void ParametersSet::Clear() {
    // Ascending key order, one parameter at a time.
    for (auto& entry : entries) entry.second.reset();
    entries.clear();
    cursor = entries.end();
}

void ParametersSet::ReleaseAll() {
    for (auto& entry : entries) {
        entry.second->Reset();
        entry.second.reset();
    }
    entries.clear();
    cursor = entries.end();
}

bool ParametersSet::HasAll(const ParametersSet& other) const {
    // Compares keys alone; values may differ, and an empty `other` gives true.
    for (const auto& entry : other.entries) {
        if (entries.count(entry.first) == 0) return false;
    }
    return true;
}

ParametersSet* ParametersSet::Difference(const ParametersSet& other) const {
    auto result = std::make_unique<ParametersSet>();
    for (const auto& [key, parameter] : entries) {
        if (other.entries.count(key) == 0) {
            result->entries.emplace(key, std::unique_ptr<Parameter>(parameter->Clone()));
        }
    }
    return result.release();
}

bool ParametersSet::Merge(const ParametersSet& other) {
    if (&other == this) return true;
    for (const auto& [key, parameter] : other.entries) {
        // Inserting leaves the cursor valid; a walk in progress also meets the new entries whose
        // keys lie ahead of it.
        if (entries.count(key) == 0) entries.emplace(key, std::unique_ptr<Parameter>(parameter->Clone()));
    }
    return true;
}

void ParametersSet::First() { cursor = entries.begin(); }

bool ParametersSet::AtEnd() const { return cursor == entries.end(); }

Parameter* ParametersSet::Next() {
    if (cursor == entries.end()) return nullptr;
    // The pointer is taken before the cursor advances, so the caller may remove the returned
    // parameter and go on walking.
    Parameter* p = cursor->second.get();
    ++cursor;
    return p;
}
