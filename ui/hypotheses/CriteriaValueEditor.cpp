/*
 * Keeps a set of criteria parameters and a two-column value editor in step with the chosen
 * criteria. Checked criteria are cloned from a list, their declared inputs are merged into the
 * set, and rows are added or removed to match. Edited text is later read back into the set by the
 * type of each parameter. Rows are found by parameter caption, while the set works with parameter
 * names.
 */
#include "ui/hypotheses/CriteriaValueEditor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/NumberFormat.h"
#include "criteria/framework/CriterionBase.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"

namespace hypothesesui {

namespace {

// The editable inputs that get a start value whenever their row is made.
struct StartValue {
    const char* key;
    int type;
    // Serves both numeric types and is cast to int for kParamInt; text is used for string
    // parameters.
    double number;
    const char* text;
};
constexpr StartValue kStartValues[] = {
    {ParamKey::TrimmedMean, kParamDouble, 0.0, ""}, {ParamKey::num_eq, kParamInt, 1, ""},
    {ParamKey::num_param, kParamInt, 1, ""},        {ParamKey::tau, kParamInt, 0, ""},
    {ParamKey::method, kParamString, 0, "M_OLS"},   {ParamKey::xi1, kParamDouble, 0.0, ""},
    {ParamKey::xi2, kParamDouble, 0.0, ""},         {ParamKey::estreduceform, kParamInt, 0, ""},
};
// The editable inputs that keep the criterion's declared value.
constexpr const char* kDeclaredValues[] = {ParamKey::SampleToTestIndex, ParamKey::GrubbsMinimalNumVibros,
                                           ParamKey::GrubbsMaximalNumVibros};

// A null result means that the table has no start value for this key.
const StartValue* StartValueOf(const std::string& key) {
    for (const StartValue& s : kStartValues)
        if (key == s.key) return &s;
    return nullptr;
}

bool KeepsDeclaredValue(const std::string& key) {
    return std::any_of(std::begin(kDeclaredValues), std::end(kDeclaredValues), [&](const char* k) { return key == k; });
}

// Makes a new parameter object for the set to take; types other than int and double are made as
// strings.
Parameter* NewStartParameter(const StartValue& s) {
    switch (s.type) {
        case kParamInt:
            return NewParameterInt(s.key, static_cast<int>(s.number));
        case kParamDouble:
            return NewParameterDouble(s.key, s.number);
        default:
            return NewParameterString(s.key, s.text);
    }
}

std::string ValueText(Parameter* p) {
    switch (p->type) {
        case kParamInt:
            return std::to_string(p->GetInt());
        case kParamDouble:
            return FormatGeneral(p->GetDouble(), 15);
        case kParamString:
            return p->GetString();
        default:
            return std::string();
    }
}

// Replaces the parameter by the text read as its own type; other types stay.
void StoreText(ParametersSet& set, Parameter* present, const std::string& text) {
    // The name is copied first, because Set replaces the parameter that present points to.
    const std::string name = present->GetName();
    switch (present->type) {
        case kParamInt:
            set.Set(NewParameterInt(name, ReadLeadingInteger(text)));
            break;
        case kParamDouble:
            set.Set(NewParameterDouble(name, ReadLeadingReal(text)));
            break;
        case kParamString:
            set.Set(NewParameterString(name, text));
            break;
        default:
            break;
    }
}

int ClampIndex(int value) { return std::clamp(value, 0, 1); }

std::size_t SkipBlanks(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

}  // namespace

// Reads an optional sign and the digits after it, and ignores the rest: " -12abc" gives -12, and
// text without leading digits gives 0. Values beyond the int range end at its limits.
int ReadLeadingInteger(const std::string& text) {
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // The cap of 2^40 keeps long digit strings from overflowing while staying above the int range,
    // so the clamp below still gives the limit.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 40);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Reads a number from the start of the text with a point as decimal sign: "-2.5x" gives -2.5 and
// "1,5" gives 1. The sign is taken by hand because from_chars does not accept a plus. Unreadable
// or out-of-range text gives 0.
double ReadLeadingReal(const std::string& text) {
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only digits or a point may start the number: from_chars would also
    // take "inf" and "nan", which no cell means.
    if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

// Appends clones of the checked criteria, which the receiver has to delete, for instance with
// FreeCriteria. The list's objects must be CriterionBase pointers, as the cast does not check
// them; null ones are skipped.
void CollectCheckedCriteria(std::vector<CriterionBase*>* criteria, const toolkit::CheckListBox* list) {
    if (!criteria || !list) return;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Checked(i))
            if (auto* c = static_cast<CriterionBase*>(list->Object(i))) criteria->push_back(c->Clone());
}

void FreeCriteria(std::vector<CriterionBase*>& criteria) {
    for (CriterionBase* c : criteria) delete c;
    // Emptying the vector leaves no pointers to the deleted criteria behind.
    criteria.clear();
}

// Works in three steps: merge the declared inputs into the set, drop what no criterion declares
// any more, then bring the rows up to date. Values already in the set survive the merge, so a
// change of criteria keeps the inputs still in use.
void SyncCriteriaValueEditor(const std::vector<CriterionBase*>* criteria, ParametersSet* criteriaParameters,
                             toolkit::ValueListEditor* editor) {
    if (!criteria || !criteriaParameters || !editor) return;
    ParametersSet declared;
    for (CriterionBase* c : *criteria) {
        if (!c) continue;
        ParametersSet& inputs = c->declaredParameters;
        for (inputs.First(); !inputs.AtEnd();) {
            Parameter* p = inputs.Next();
            // When two criteria declare the same name, the first one met supplies the value.
            if (!criteriaParameters->Has(p->GetName())) criteriaParameters->Add(p->Clone());
            if (!declared.Has(p->GetName())) declared.Add(p->Clone());
        }
    }

    // Names are collected first, so that nothing is removed from the set during the walk over it.
    std::vector<std::string> gone;
    for (criteriaParameters->First(); !criteriaParameters->AtEnd();) {
        Parameter* p = criteriaParameters->Next();
        if (!declared.Has(p->GetName())) gone.push_back(p->GetName());
    }
    for (const std::string& name : gone) {
        int row = 0;
        if (editor->FindRow(ParameterCaption(name), row)) editor->DeleteRow(row);
        criteriaParameters->Remove(name);
    }
    if (criteriaParameters->IsEmpty()) return;

    // The names are listed beforehand because the loop below replaces parameters in the set.
    std::vector<std::string> names;
    for (criteriaParameters->First(); !criteriaParameters->AtEnd();)
        names.push_back(criteriaParameters->Next()->GetName());
    for (const std::string& name : names) {
        const std::string caption = ParameterCaption(name);
        int row = 0;
        const bool hasRow = editor->FindRow(caption, row);
        if (const StartValue* start = StartValueOf(name)) {
            if (hasRow) {
                // What the row shows is what the request carries.
                const std::string text = editor->Value(row);
                if (!text.empty()) StoreText(*criteriaParameters, criteriaParameters->Get(name), text);
                continue;
            }
            // Without a row, the start value replaces whatever the set holds, including the value
            // cloned from the criterion.
            Parameter* p = NewStartParameter(*start);
            criteriaParameters->Set(p);
            editor->InsertRow(caption, ValueText(p), true);
        } else if (KeepsDeclaredValue(name) && !hasRow) {
            Parameter* p = criteriaParameters->Get(name);
            editor->InsertRow(caption, p->type == kParamInt ? ValueText(p) : std::string("0"), true);
        }
    }
}

// Copies the rows from 1 on into the set. An empty cell takes enteredValue, and a row whose key is
// not in the set is passed over.
void ApplyCriteriaValueEditor(ParametersSet* criteriaParameters, const std::string& enteredValue,
                              toolkit::ValueListEditor* editor) {
    if (!criteriaParameters || !editor) return;
    for (int row = 1; row < editor->RowCount(); ++row) {
        const std::string key = ParameterKey(editor->Key(row));
        std::string text = editor->Value(row);
        if (text.empty()) text = enteredValue;
        Parameter* present = criteriaParameters->Get(key);
        if (!present) continue;
        // The sample index must be 0 or 1, and the corrected value is also written to the grid, so
        // "7" becomes 1 in both places.
        if (key == ParamKey::SampleToTestIndex) {
            text = std::to_string(ClampIndex(ReadLeadingInteger(text)));
            editor->SetCells(1, row, text);
        }
        StoreText(*criteriaParameters, present, text);
    }
}

// Corrects the sample index cell as it is edited: "-2" becomes "0" and "3" becomes "1". Text that
// reads as 0 or 1 stays as typed, and other rows and columns are ignored.
void ValidateCriteriaValue(toolkit::ValueListEditor* editor, int col, int row, const std::string& key,
                           const std::string& value) {
    if (!editor || col != 1 || key != ParameterCaption(ParamKey::SampleToTestIndex)) return;
    const int index = ReadLeadingInteger(value);
    if (index < 0)
        editor->SetCells(1, row, "0");
    else if (index > 1)
        editor->SetCells(1, row, "1");
}

}  // namespace hypothesesui
