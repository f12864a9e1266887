#pragma once
// The collection of named parameters in which requests and results travel.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
class TiXmlElement;
struct Observation;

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

    // ---- external forms ----
    // Longest one-line text, deepest element nesting and most elements
    // ReadText accepts by default. A tree costs some hundred bytes an
    // element, so the count is bounded as well as the length; a sample's
    // values are an element each.
    static constexpr std::size_t kMaxTextLength = 32u << 20;
    static constexpr int kMaxTextDepth = 64;
    static constexpr std::size_t kMaxTextElements = 1u << 18;

    // A new element "parameters" (owned by the caller) with each parameter's
    // element in iteration order. A parameter without an XML form throws
    // IllegalOperationException and nothing is produced.
    TiXmlElement* ToXml();
    // The same tree printed on one line: no declaration, indent or line
    // break; control bytes as character references.
    std::string ToText();
    // Adds the parameters of the "parameter" children of the element (its own
    // tag is ignored); a name already present keeps its parameter. All or
    // nothing: a child the factory cannot read throws
    // IllegalOperationException and the set stays as it was.
    ParametersSet* ReadXml(const TiXmlElement* element);
    // Reads a one-line (or indented) text holding exactly one element, as
    // ReadXml. Outside input: a text that is too long, nested too deep or of
    // more than maxElements elements (counted on the text, before any is
    // built), is not one complete element, or holds a parameter that does
    // not read is refused whole; the result is then null and the set
    // unchanged.
    ParametersSet* ReadText(const std::string& text, std::size_t maxElements = kMaxTextElements);

    // ---- typed access; pointers are borrowed ----
    // Element index of the samples list under name; null when the name is
    // absent or the index lies outside the list.
    Sample* GetSampleAt(std::string_view name, int index) const;
    // "SampleToTestIndex", or 0 when absent.
    int GetSampleToTestIndex() const;
    Sample* GetSampleToTest(std::string_view name) const;
    // Element index of the real vector under name; an absent name or an index
    // outside the vector throws IllegalOperationException.
    double GetDoubleAt(std::string_view name, int index) const;
    Distribution* GetDistributionAt(std::string_view name, int index) const;
    GroupingSettings* GetGroupingSettings(std::string_view name) const;
    StatOpt* GetStatisticOptions(std::string_view name) const;
    // The integer under name, or the default when absent.
    static int GetInt(const ParametersSet& set, std::string_view name, int defaultValue);
    // Adds a ParameterVectorObservation owning v (freed with it when the
    // name is taken).
    bool AddObservations(const std::string& name, std::vector<Observation>* v);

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
