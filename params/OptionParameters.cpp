/*
 * Turns option records into XML parameter elements and back. For StatOpt, tables pair each element
 * name with a member pointer, and WriteXml and ReadXml walk the same tables, so one new row serves
 * both directions; X_set, hypothesis, W and significance are handled by hand between them. Reading
 * fills a fresh record and puts it in place of the old one only after the last check, so a throw
 * leaves the parameter as it was. Elements under construction are held by unique_ptr and released
 * to the caller or to a parent element at the end.
 */
#include "params/OptionParameters.h"

#include <memory>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "core/TextUtils.h"
#include "params/XmlText.h"

using namespace params_xml;

// ---- number elements ----

std::string ToOptionNumberText(double value) {
    // Pads only: a text of 3 characters gets 7 spaces in front, while one of 10 or more is kept
    // whole, since cutting it would lose digits.
    std::string text = ToExactString(value, 15);
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    return text;
}

TiXmlElement* MakeTextElement(const std::string& name, const std::string& text) {
    auto element = std::make_unique<TiXmlElement>(name.c_str());
    // LinkEndChild takes ownership of the node it is given, so the text is freed together with the
    // element.
    element->LinkEndChild(new TiXmlText(text));
    return element.release();
}

TiXmlElement* MakeIntElement(const std::string& name, int value) {
    // The detour through double loses nothing, because a double holds every 32-bit integer
    // exactly.
    return MakeTextElement(name, ToOptionNumberText(static_cast<double>(value)));
}

TiXmlElement* MakeDoubleElement(const std::string& name, double value) {
    return MakeTextElement(name, ToOptionNumberText(value));
}

// With a count of 0 or below the loop does not run and values is not read, so a null pointer is
// allowed then. The count is still written as given, negative ones included.
TiXmlElement* MakeDoubleArrayElement(const std::string& name, const double* values, int count) {
    auto element = std::make_unique<TiXmlElement>(name.c_str());
    element->SetAttribute("volume", ToOptionNumberText(static_cast<double>(count)).c_str());
    for (int i = 0; i < count; ++i) element->LinkEndChild(MakeDoubleElement("item", values[i]));
    return element.release();
}

TiXmlElement* MakeDoubleVectorElement(const std::string& name, const std::vector<double>& values) {
    return MakeDoubleArrayElement(name, values.data(), static_cast<int>(values.size()));
}

double ReadDoubleElement(const TiXmlElement* element) {
    if (element == nullptr) throw IllegalOperationException();
    // The leading spaces added by ToOptionNumberText are part of the text that is parsed here.
    return ToDouble(ElementText(element));
}

std::vector<double>* ReadDoubleVectorElement(const TiXmlElement* element) {
    if (element == nullptr) throw IllegalOperationException();
    const char* volumeText = element->Attribute("volume");
    if (volumeText == nullptr) throw IllegalOperationException();
    const int volume = ReadInt(volumeText);
    // The count comes from a file or a peer: it must match the items present
    // before anything is allocated for it.
    long long items = 0;
    // A first pass that only counts; the items are parsed in a second pass, once the count is
    // known to agree with the volume.
    for (const TiXmlElement* item = element->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item"))
        ++items;
    // A volume of 3 with 2 items throws; a volume of -1 passes when there are no items, the form
    // WriteXml uses when there is no X_set and gr_numb_own is 0.
    if (items != (volume > 0 ? volume : 0)) throw IllegalOperationException();
    auto values = std::make_unique<std::vector<double>>();
    values->reserve(static_cast<std::size_t>(items));
    // The unique_ptr still owns the vector here, so an item that fails to parse does not leak it.
    for (const TiXmlElement* item = element->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item"))
        values->push_back(ReadDoubleElement(item));
    return values.release();
}

// ---- ParameterStatisticOptions ----

namespace {

// The fields in the order of the form, X_set and W apart.
struct IntField {
    // The element name, looked up literally on reading: renaming it breaks the exchange with files
    // and peers that use the old name.
    const char* name;
    int StatOpt::*field;
};
struct DoubleField {
    const char* name;
    double StatOpt::*field;
};

// The order of the rows is the order in which the elements are written. Reading asks for each
// child by its name.
constexpr IntField kIntFieldsBeforeX[] = {
    {"est_meth", &StatOpt::est_meth},     {"est_type", &StatOpt::est_type}, {"est_subj", &StatOpt::est_subj},
    {"est_init", &StatOpt::est_init},     {"est_init_q", &StatOpt::est_init_q},
    {"gr_type", &StatOpt::gr_type},       {"gr_numb", &StatOpt::gr_numb},   {"gr_numb_own", &StatOpt::gr_numb_own},
};
constexpr DoubleField kDoubleFieldsBeforeX[] = {
    {"gr_left", &StatOpt::gr_left}, {"gr_right", &StatOpt::gr_right}, {"gr_delta", &StatOpt::gr_delta},
};
constexpr IntField kSwitchesBeforeX[] = {{"robust", &StatOpt::robust}, {"fixed", &StatOpt::fixed}};
constexpr IntField kIntFieldsAfterW[] = {
    {"Nik", &StatOpt::Nik},
    {"GenTestDistr", &StatOpt::GenTestDistr},
    {"NumberSamples", &StatOpt::NumberSamples},
    {"MaxSampleSize", &StatOpt::MaxSampleSize},
};
constexpr IntField kSearchFields[] = {{"search", &StatOpt::search}, {"VisualSearch", &StatOpt::VisualSearch}};
constexpr DoubleField kTolerances[] = {{"eps", &StatOpt::eps}, {"epsf", &StatOpt::epsf}};
constexpr IntField kLastFields[] = {
    {"newton", &StatOpt::newton},
    {"approx", &StatOpt::approx},
    {"DoSmirnovTransform", &StatOpt::DoSmirnovTransform},
    {"NetServiceDiscover", &StatOpt::NetServiceDiscover},
    {"NetTaskService", &StatOpt::NetTaskService},
};

// N is deduced from the table, so adding a row needs no change to a count.
template <std::size_t N>
void WriteInts(TiXmlElement* value, const StatOpt& o, const IntField (&fields)[N]) {
    for (const IntField& f : fields) value->LinkEndChild(MakeIntElement(f.name, o.*f.field));
}
template <std::size_t N>
void WriteDoubles(TiXmlElement* value, const StatOpt& o, const DoubleField (&fields)[N]) {
    for (const DoubleField& f : fields) value->LinkEndChild(MakeDoubleElement(f.name, o.*f.field));
}
template <std::size_t N>
void ReadInts(const TiXmlElement* value, StatOpt& o, const IntField (&fields)[N]) {
    // The member access f.field binds tighter than the .* operator, so this assigns the field of o
    // that the row points to. RequireChild is asked for every row, so no field of a table is
    // optional.
    for (const IntField& f : fields) o.*f.field = ReadInt(ElementText(RequireChild(value, f.name)));
}
template <std::size_t N>
void ReadDoubles(const TiXmlElement* value, StatOpt& o, const DoubleField (&fields)[N]) {
    for (const DoubleField& f : fields) o.*f.field = ReadDoubleElement(RequireChild(value, f.name));
}

// Null stays null, so a parameter without a record can be copied too.
StatOpt* CopyOptions(const StatOpt* options) { return options ? new StatOpt(*options) : nullptr; }
GroupingSettings* CopySettings(const GroupingSettings* settings) {
    return settings ? new GroupingSettings(*settings) : nullptr;
}

}  // namespace

ParameterStatisticOptions::ParameterStatisticOptions()
    : Parameter(std::string(), kParamStatisticOptions), options(nullptr) {}
// In options(options) the outer name is the member and the inner one the argument; the pointer is
// stored as it is, without a copy.
ParameterStatisticOptions::ParameterStatisticOptions(const std::string& name, StatOpt* options)
    : Parameter(name, kParamStatisticOptions), options(options) {}
ParameterStatisticOptions::ParameterStatisticOptions(const ParameterStatisticOptions& other)
    : Parameter(other), options(CopyOptions(other.options)) {}
// Frees whatever record is still held; deleting null does nothing, so it also works after Reset().
ParameterStatisticOptions::~ParameterStatisticOptions() { delete options; }

// Drops the pointer without deleting the record. A caller that took it with GetStatisticOptions()
// can then keep it, because the destructor no longer reaches it.
void ParameterStatisticOptions::Reset() { options = nullptr; }
StatOpt* ParameterStatisticOptions::GetStatisticOptions() { return options; }
// Clone passes the name and a copied record to the owning constructor, while Copy goes through the
// copy constructor and so through that of Parameter as well. The record is duplicated either way,
// so the two objects never delete the same one.
Parameter* ParameterStatisticOptions::Clone() { return new ParameterStatisticOptions(name, CopyOptions(options)); }
Parameter* ParameterStatisticOptions::Copy() { return new ParameterStatisticOptions(*this); }

TiXmlElement* ParameterStatisticOptions::WriteXml() {
    if (options == nullptr) throw IllegalOperationException();
    const StatOpt& o = *options;
    TiXmlElement* value = nullptr;
    // The call also sets value, the element that the fields below are linked into. Until release()
    // the unique_ptr frees the parameter element if a later step throws.
    std::unique_ptr<TiXmlElement> parameter(NewParameterElement(name, type, value));
    WriteInts(value, o, kIntFieldsBeforeX);
    WriteDoubles(value, o, kDoubleFieldsBeforeX);
    WriteInts(value, o, kSwitchesBeforeX);
    // Without X_set the volume depends on gr_numb_own: 0 gives -1, which ReadXml takes as no
    // points, and 1 or more gives 0. Neither case writes an item.
    if (o.X_set)
        value->LinkEndChild(MakeDoubleVectorElement("X_set", *o.X_set));
    else
        value->LinkEndChild(MakeDoubleArrayElement("X_set", nullptr, o.gr_numb_own - 1 < 0 ? o.gr_numb_own - 1 : 0));
    value->LinkEndChild(MakeIntElement("hypothesis", o.hypothesis));
    // All seven values are written, although ReadXml also accepts fewer.
    value->LinkEndChild(MakeDoubleArrayElement("W", o.W, 7));
    WriteInts(value, o, kIntFieldsAfterW);
    value->LinkEndChild(MakeDoubleElement("significance", o.significance));
    WriteInts(value, o, kSearchFields);
    WriteDoubles(value, o, kTolerances);
    WriteInts(value, o, kLastFields);
    return parameter.release();
}

Parameter* ParameterStatisticOptions::ReadXml(const TiXmlElement* value) {
    if (value == nullptr) throw IllegalOperationException();
    // Everything is read into this separate record; options is not touched until all elements have
    // been checked.
    auto read = std::make_unique<StatOpt>();
    StatOpt& o = *read;
    ReadInts(value, o, kIntFieldsBeforeX);
    ReadDoubles(value, o, kDoubleFieldsBeforeX);
    ReadInts(value, o, kSwitchesBeforeX);
    o.hypothesis = ReadInt(ElementText(RequireChild(value, "hypothesis")));
    ReadInts(value, o, kIntFieldsAfterW);
    o.significance = ReadDoubleElement(RequireChild(value, "significance"));
    ReadInts(value, o, kSearchFields);
    ReadDoubles(value, o, kTolerances);
    ReadInts(value, o, kLastFields);

    // X_set must hold exactly gr_numb_own - 1 values: copies rely on it.
    std::unique_ptr<std::vector<double>> points(ReadDoubleVectorElement(RequireChild(value, "X_set")));
    // Examples: gr_numb_own 4 needs 3 points; 1 with no points gives an X_set that is present but
    // empty; 0 with no points clears X_set; 0 with one point throws. The test for above 0 comes
    // before the subtraction, so the cast to an unsigned size never sees a negative number.
    if (points->empty() && o.gr_numb_own <= 0)
        o.X_set.reset();
    else if (o.gr_numb_own > 0 && points->size() == static_cast<std::size_t>(o.gr_numb_own - 1))
        o.X_set = std::move(*points);
    else
        throw IllegalOperationException();

    // Values W does not supply keep this process's options.
    std::unique_ptr<std::vector<double>> w(ReadDoubleVectorElement(RequireChild(value, "W")));
    // The size is checked before the loop, which would otherwise write past the 7 elements of W.
    // With 2 values only W[0] and W[1] are replaced.
    if (w->size() > 7) throw IllegalOperationException();
    for (std::size_t i = 0; i < w->size(); ++i) o.W[i] = (*w)[i];

    // Nothing after this point can fail. The old record is freed here, so pointers obtained
    // earlier from GetStatisticOptions() become invalid; the return value is this same object, not
    // a new one.
    delete options;
    options = read.release();
    return this;
}

// ---- ParameterGroupingSettings ----

ParameterGroupingSettings::ParameterGroupingSettings()
    : Parameter(std::string(), kParamGroupingSettings), settings(nullptr) {}
ParameterGroupingSettings::ParameterGroupingSettings(const std::string& name, GroupingSettings* settings)
    : Parameter(name, kParamGroupingSettings), settings(settings) {}
ParameterGroupingSettings::ParameterGroupingSettings(const ParameterGroupingSettings& other)
    : Parameter(other), settings(CopySettings(other.settings)) {}
ParameterGroupingSettings::~ParameterGroupingSettings() { delete settings; }

// As with the statistic options, the record is let go and not freed; after GetGroupingSettings()
// it belongs to whoever took it.
void ParameterGroupingSettings::Reset() { settings = nullptr; }
GroupingSettings* ParameterGroupingSettings::GetGroupingSettings() { return settings; }
// Stores the pointer and owns it from here on: the destructor or the next ReadXml deletes it.
void ParameterGroupingSettings::SetGroupingSettings(GroupingSettings* value) { settings = value; }
Parameter* ParameterGroupingSettings::Clone() { return new ParameterGroupingSettings(name, CopySettings(settings)); }
Parameter* ParameterGroupingSettings::Copy() { return new ParameterGroupingSettings(*this); }

// Builds the tree by hand: a name element, then a value element that carries the type code as an
// attribute and the five settings as children.
TiXmlElement* ParameterGroupingSettings::WriteXml() {
    if (settings == nullptr) throw IllegalOperationException();
    auto parameter = std::make_unique<TiXmlElement>("parameter");
    parameter->LinkEndChild(MakeTextElement("name", name));
    auto value = std::make_unique<TiXmlElement>("value");
    value->SetAttribute("type", type);
    value->LinkEndChild(MakeIntElement("n_intervals", settings->Intervals()));
    // GetBoundaries() returns a temporary copy, which lives until the end of this statement and so
    // outlasts the call that reads it.
    value->LinkEndChild(MakeDoubleVectorElement("own_points", settings->GetBoundaries()));
    value->LinkEndChild(MakeIntElement("grouping_type", settings->Type()));
    value->LinkEndChild(MakeDoubleElement("left_bound", settings->LeftBound()));
    value->LinkEndChild(MakeDoubleElement("right_bound", settings->RightBound()));
    // Ownership of value passes to parameter, so only parameter has to be released to the caller.
    parameter->LinkEndChild(value.release());
    return parameter.release();
}

Parameter* ParameterGroupingSettings::ReadXml(const TiXmlElement* value) {
    if (value == nullptr) throw IllegalOperationException();
    // Children are fetched by name, so this order need not match that of WriteXml.
    std::unique_ptr<std::vector<double>> points(ReadDoubleVectorElement(RequireChild(value, "own_points")));
    const double right = ReadDoubleElement(RequireChild(value, "right_bound"));
    const double left = ReadDoubleElement(RequireChild(value, "left_bound"));
    const int k = ReadInt(ElementText(RequireChild(value, "n_intervals")));
    const int groupingType = ReadInt(ElementText(RequireChild(value, "grouping_type")));
    auto read = std::make_unique<GroupingSettings>();
    // Set answers non-zero when it refuses, for example for type 6 with 4 intervals and 2 points,
    // where 3 are needed. It does not compare the bounds, so left need not be below right here. On
    // refusal the old settings stay, as they are deleted only afterwards.
    if (read->Set(groupingType, k, left, right, points.get()) != 0) throw IllegalOperationException();
    delete settings;
    settings = read.release();
    return this;
}

Parameter* NewParameterGroupingSettings(const std::string& name, GroupingSettings* settings) {
    return new ParameterGroupingSettings(name, settings);
}
