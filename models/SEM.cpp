/*
 * Keeps the structure of a system of equations, one per endogenous variable: the variable list,
 * the inclusion flags, the coefficients B and Gamma, and the noise items. Variables have a
 * position in the whole list and a number within their kind, both from 1; flags go by position,
 * matrix columns by number. Adding or deleting a variable updates list and counts first and then
 * calls StructureChanged, which sizes everything else from them and drops the data. Parameter
 * methods share the order set by AppendParameterSlots. Changes to structure, coefficients or noise
 * end in a new revision number.
 */
#include "models/SEM.h"

#include "core/TextUtils.h"
#include "models/ModelError.h"

#include <algorithm>
#include <atomic>
#include <utility>

SEM::SEM() = default;

// The counter is shared by all models, so no two calls return the same number, whichever model
// asks. Relaxed order is enough because only the uniqueness of the number matters, not the order
// of other memory.
std::uint64_t SEM::NextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

SEM::~SEM() = default;

// --- Variables ---------------------------------------------------------------

void SEM::AddEndogenous() {
    variables_.push_back(Variable::NewEndogenous(nEnd_ + 1));
    ++nEnd_;
    // Equation and endogenous variable come in pairs, so the noise list grows with nEnd_;
    // SetNoiseItems insists on that size.
    noise_.push_back(std::make_unique<Error>());
    StructureChanged();
}

void SEM::AddExogenousRange(double min, double max) {
    variables_.push_back(Variable::NewExogenousRange(nExo_ + 1, min, max));
    ++nExo_;
    StructureChanged();
}

void SEM::AddExogenousExpression(const std::string& expression) {
    // Built before the list or the count is touched, so an expression that fails to build leaves
    // the model as it was.
    std::unique_ptr<Variable> variable = Variable::NewExogenousExpression(nExo_ + 1, expression);
    variables_.push_back(std::move(variable));
    ++nExo_;
    StructureChanged();
}

void SEM::AddLaggedEndogenous(int lag, int endogenous) {
    // A lag of 0 would read the row being computed, a negative one rows not
    // yet computed; a lag of a missing variable reads nothing at all.
    if (lag < 1 || endogenous < 1 || endogenous > nEnd_) {
        throw ModelError();
    }
    // A lag already present is not an error. Returning here skips StructureChanged, so flags,
    // coefficients and data survive the repeated request.
    for (const auto& v : variables_) {
        if (v->kind_ == Variable::kLagged && v->endogenous_ == endogenous && v->lag_ == lag) {
            return;
        }
    }
    variables_.push_back(Variable::NewLagged(nLag_ + 1, lag, endogenous));
    ++nLag_;
    StructureChanged();
}

void SEM::DeleteVariable(int position) {
    if (position < 1 || position > VariableCount()) {
        throw ModelError();
    }
    // Both are copied out first, because the erase destroys the variable while its number is still
    // needed to find its lags.
    const int kind = variables_[position - 1]->kind_;
    const int number = variables_[position - 1]->number_;
    variables_.erase(variables_.begin() + (position - 1));
    --CountOf(kind);
    Renumber(kind);
    if (kind == Variable::kEndogenous) {
        // No lag may name a missing or a different variable: the lags of the
        // deleted variable go with it, those of later ones follow their
        // variable's new number.
        const auto removed = std::remove_if(variables_.begin(), variables_.end(), [number](const auto& v) {
            return v->kind_ == Variable::kLagged && v->endogenous_ == number;
        });
        nLag_ -= static_cast<int>(variables_.end() - removed);
        variables_.erase(removed, variables_.end());
        // After y[2] of three is deleted, y[2](t-1) is gone and y[3](t-1) must read y[2](t-1), as
        // the old y[3] is now y[2].
        for (auto& v : variables_) {
            if (v->kind_ == Variable::kLagged && v->endogenous_ > number) {
                --v->endogenous_;
            }
        }
        // The removed lags left gaps in the numbering, and lag numbers give Gamma columns, so they
        // must run from 1 without a break.
        Renumber(Variable::kLagged);
        noise_.pop_back();
    }
    StructureChanged();
}

void SEM::SetIncluded(int equation, int position, bool flag) {
    CheckEquation(equation);
    if (position < 1 || position > VariableCount()) {
        throw ModelError();
    }
    unsigned char& cell = included_[equation - 1][position - 1];
    // Setting a flag to the value it has keeps the coefficient and the revision; only a real
    // change goes on to reset them.
    if ((cell != 0) == flag) {
        return;
    }
    cell = flag ? 1 : 0;
    Touch();
    // The coefficient becomes zero whichever way the flag turns, so a variable taken out and put
    // back does not bring its old value along. The loaded data stay.
    const Variable& v = *variables_[position - 1];
    if (v.kind_ == Variable::kEndogenous) {
        B_.At(equation - 1, v.number_ - 1) = 0.0;
    } else if (v.kind_ == Variable::kExogenous) {
        Gamma_.At(equation - 1, v.number_ - 1) = 0.0;
    } else if (v.kind_ == Variable::kLagged) {
        // Gamma holds the exogenous columns first and the lagged ones after them: with two
        // exogenous variables, lag number 1 sits in column index 2.
        Gamma_.At(equation - 1, nExo_ + v.number_ - 1) = 0.0;
    }
}

// A variable counts as used when at least one equation includes it. A model without variables
// gives true.
bool SEM::AllVariablesUsed() const {
    for (int p = 0; p < VariableCount(); ++p) {
        bool used = false;
        for (const auto& row : included_) {
            used = used || row[p] != 0;
        }
        if (!used) {
            return false;
        }
    }
    return true;
}

// Drops the exogenous and lagged variables that no equation includes, while the flags of the
// others stay. That is why it does not go through DeleteVariable, whose StructureChanged would
// reset all flags. One variable goes per pass, and the search then starts over because later
// positions have moved down.
void SEM::RemoveUnusedVariables() {
    bool changed = false;
    for (;;) {
        int unused = -1;
        for (int p = 0; p < VariableCount() && unused < 0; ++p) {
            if (variables_[p]->kind_ == Variable::kEndogenous) {
                continue;
            }
            bool used = false;
            for (const auto& row : included_) {
                used = used || row[p] != 0;
            }
            if (!used) {
                unused = p;
            }
        }
        if (unused < 0) {
            break;
        }
        // The flag rows are indexed by position, so each loses the same column as the variable
        // list.
        for (auto& row : included_) {
            row.erase(row.begin() + unused);
        }
        const int kind = variables_[unused]->kind_;
        variables_.erase(variables_.begin() + unused);
        --CountOf(kind);
        Renumber(kind);
        // Columns have shifted with the numbers, so Gamma is made anew in the new width. B stays,
        // since endogenous variables are skipped above.
        Gamma_ = TMatrix(nEnd_, PredeterminedCount());
        changed = true;
    }
    if (changed) {
        DiscardData();
        Touch();
    }
}

// --- Names -------------------------------------------------------------------

std::string SEM::VariableName(const Variable& variable) const {
    switch (variable.kind_) {
    case Variable::kEndogenous:
        return "y[" + ToString(variable.number_) + "](t)";
    case Variable::kExogenous:
        return "z[" + ToString(variable.number_) + "](t)";
    case Variable::kLagged:
        // A lag is named by the variable it reads and its depth, not by its own number:
        // "y[2](t-1)" may well be lag number 5.
        return "y[" + ToString(variable.endogenous_) + "](t-" + ToString(variable.lag_) + ")";
    default:
        return std::string();
    }
}

std::string SEM::VariableNameOf(int kind, int number) const {
    // Kind 0 means that number is a position in the whole list. A variable that is not found gives
    // an empty name, not an exception.
    if (kind == 0) {
        if (number < 1 || number > VariableCount()) {
            return std::string();
        }
        return VariableName(*variables_[number - 1]);
    }
    for (const auto& v : variables_) {
        if (v->kind_ == kind && v->number_ == number) {
            return VariableName(*v);
        }
    }
    return std::string();
}

int SEM::VariablePosition(int kind, int number) const {
    if (kind == 0) {
        return number;
    }
    for (int p = 0; p < VariableCount(); ++p) {
        if (variables_[p]->kind_ == kind && variables_[p]->number_ == number) {
            return p + 1;
        }
    }
    // One past the end means not found; SetIncluded, IsIncluded and VariableAt refuse such a
    // position with ModelError.
    return VariableCount() + 1;
}

// --- Structural parameters ---------------------------------------------------

void SEM::AppendParameterSlots(int equation, int type, std::vector<ParameterSlot>& slots) const {
    const bool endogenous = type == 0 || type == 1;
    const bool predetermined = type == 0 || type == 4;
    const auto& row = included_[equation - 1];
    if (endogenous) {
        for (int p = 0; p < VariableCount(); ++p) {
            const Variable& v = *variables_[p];
            // The equation's own variable is no parameter: RebuildCoefficients gives it the 1 on
            // the diagonal of B.
            if (row[p] && v.kind_ == Variable::kEndogenous && v.number_ != equation) {
                slots.push_back({equation, true, v.number_ - 1});
            }
        }
    }
    if (predetermined) {
        for (int p = 0; p < VariableCount(); ++p) {
            const Variable& v = *variables_[p];
            if (row[p] && v.kind_ == Variable::kExogenous) {
                slots.push_back({equation, false, v.number_ - 1});
            }
        }
        // A second loop keeps lagged slots behind exogenous ones even where the two kinds
        // alternate in the list, so the slots follow the columns of Gamma.
        for (int p = 0; p < VariableCount(); ++p) {
            const Variable& v = *variables_[p];
            if (row[p] && v.kind_ == Variable::kLagged) {
                slots.push_back({equation, false, nExo_ + v.number_ - 1});
            }
        }
    }
}

std::vector<SEM::ParameterSlot> SEM::AllParameterSlots() const {
    std::vector<ParameterSlot> slots;
    for (int i = 1; i <= nEnd_; ++i) {
        AppendParameterSlots(i, 0, slots);
    }
    return slots;
}

// The reference allows writing, and the writer must call Touch afterwards, as SetParameters does.
double& SEM::SlotValue(const ParameterSlot& slot) {
    return slot.inB ? B_.At(slot.equation - 1, slot.column) : Gamma_.At(slot.equation - 1, slot.column);
}

double SEM::SlotValue(const ParameterSlot& slot) const {
    return slot.inB ? B_.At(slot.equation - 1, slot.column) : Gamma_.At(slot.equation - 1, slot.column);
}

std::vector<SEM::LagSlot> SEM::LagSlots() const {
    // Filled by lag number, not by list order. Renumber keeps the numbers at 1 .. nLag_, so each
    // entry gets set.
    std::vector<LagSlot> lags(static_cast<std::size_t>(nLag_));
    for (const auto& v : variables_) {
        if (v->kind_ == Variable::kLagged) {
            lags[v->number_ - 1] = {nExo_ + v->number_ - 1, v->endogenous_ - 1, v->lag_};
        }
    }
    return lags;
}

std::vector<std::string> SEM::ParameterNames() const {
    std::vector<std::string> names;
    for (const ParameterSlot& slot : AllParameterSlots()) {
        // Names count columns from 1: in equation 1 with one exogenous variable, y[2] gives
        // "g(1,2)", z[1] "h(1,1)" and the first lag "h(1,2)".
        names.push_back((slot.inB ? "g(" : "h(") + ToString(slot.equation) + "," + ToString(slot.column + 1) + ")");
    }
    return names;
}

int SEM::ParameterCount() const {
    // The slots AppendParameterSlots lists for every equation (type 0).
    int count = 0;
    // Counts without building the list. The condition must change together with
    // AppendParameterSlots, or SetParameters would refuse a list of ParameterCount() values.
    for (int i = 1; i <= nEnd_; ++i) {
        const auto& row = included_[i - 1];
        for (int p = 0; p < VariableCount(); ++p) {
            const Variable& v = *variables_[p];
            if (row[p] && ((v.kind_ == Variable::kEndogenous && v.number_ != i) || v.kind_ == Variable::kExogenous ||
                           v.kind_ == Variable::kLagged)) {
                ++count;
            }
        }
    }
    return count;
}

std::vector<double> SEM::ParameterValues() const {
    std::vector<double> values;
    for (const ParameterSlot& slot : AllParameterSlots()) {
        values.push_back(SlotValue(slot));
    }
    return values;
}

void SEM::SetParameters(const std::vector<double>& values) {
    const std::vector<ParameterSlot> slots = AllParameterSlots();
    // Checked before the first write, so a list of the wrong length changes nothing.
    if (values.size() != slots.size()) {
        throw ModelError();
    }
    for (std::size_t p = 0; p < slots.size(); ++p) {
        SlotValue(slots[p]) = values[p];
    }
    Touch();
}

std::vector<double> SEM::EquationParameters(int equation, int type) const {
    CheckEquation(equation);
    std::vector<ParameterSlot> slots;
    AppendParameterSlots(equation, type, slots);
    std::vector<double> values;
    for (const ParameterSlot& slot : slots) {
        values.push_back(SlotValue(slot));
    }
    return values;
}

// Unlike EquationParameters with type 1, this includes the coefficient of the equation's own
// variable while that is flagged, in list order.
std::vector<double> SEM::EndogenousCoefficients(int equation) const {
    CheckEquation(equation);
    std::vector<double> values;
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (included_[equation - 1][p] && v.kind_ == Variable::kEndogenous) {
            values.push_back(B_.At(equation - 1, v.number_ - 1));
        }
    }
    return values;
}

int SEM::EquationOfParameter(int p) const {
    if (p < 1) {
        return 0;
    }
    int before = 0;
    std::vector<ParameterSlot> slots;
    for (int i = 1; i <= nEnd_; ++i) {
        slots.clear();
        AppendParameterSlots(i, 0, slots);
        // A running total finds the equation. With 2, 0 and 3 parameters the totals are 2, 2 and
        // 5, so p = 3 belongs to equation 3, and an equation without parameters is never the
        // answer. Past the last total the result is 0.
        before += static_cast<int>(slots.size());
        if (p <= before) {
            return i;
        }
    }
    return 0;
}

int SEM::ParameterPositionInEquation(int equation, int p) const {
    if (equation < 1 || equation > nEnd_) {
        return 0;
    }
    std::vector<ParameterSlot> slots;
    for (int i = 1; i < equation; ++i) {
        AppendParameterSlots(i, 0, slots);
    }
    const int before = static_cast<int>(slots.size());
    slots.clear();
    AppendParameterSlots(equation, 0, slots);
    // With 2 parameters in equation 1 and 3 in equation 2, p = 4 is position 2 of equation 2;
    // asked for equation 1 it gives 0, being beyond its 2 slots.
    const int position = p - before;
    return position >= 1 && position <= static_cast<int>(slots.size()) ? position : 0;
}

// --- Accessors ---------------------------------------------------------------

void SEM::SetName(std::string name) { name_ = std::move(name); }

void SEM::SetNoiseItems(std::vector<std::unique_ptr<Error>> items) {
    // One item per equation, none null; a refused list leaves the present noise in place.
    if (static_cast<int>(items.size()) != nEnd_ ||
        std::any_of(items.begin(), items.end(), [](const auto& item) { return item == nullptr; })) {
        throw ModelError();
    }
    noise_ = std::move(items);
    Touch();
    // Copies of one registered law start alike; equations sharing it must not
    // draw the same noise even when no simulation seeds them.
    SeedNoise(1);
}

// The items remain the model's own: the pointers dangle once SetNoiseItems replaces them or
// DeleteVariable drops one.
std::vector<const Error*> SEM::NoiseItems() const {
    std::vector<const Error*> items;
    for (const auto& item : noise_) {
        items.push_back(item.get());
    }
    return items;
}

const Variable& SEM::VariableAt(int position) const {
    if (position < 1 || position > VariableCount()) {
        throw ModelError();
    }
    return *variables_[position - 1];
}

bool SEM::IsIncluded(int equation, int position) const {
    CheckEquation(equation);
    if (position < 1 || position > VariableCount()) {
        throw ModelError();
    }
    return included_[equation - 1][position - 1] != 0;
}

ModelingParam SEM::GetModelingParameters() const {
    ModelingParam p;
    p.simN = simN_;
    p.method = method_;
    p.estReduceForm = estReduceForm_;
    p.xi1 = xi1_;
    p.xi2 = xi2_;
    p.depth = depth_;
    p.equation = equation_;
    p.parameter = parameter_;
    return p;
}

void SEM::SetModelingParameters(int simN, const std::string& method, int estReduceForm, double xi1, double xi2,
                                int depth, int equation, int parameter) {
    // The revision stays, since these settings change neither coefficients nor data.
    simN_ = simN;
    method_ = method;
    estReduceForm_ = estReduceForm;
    xi1_ = xi1;
    xi2_ = xi2;
    depth_ = depth;
    equation_ = equation;
    parameter_ = parameter;
}

// Only equation 1 is filled. Variables it already includes keep their coefficients, because
// SetIncluded ignores an unchanged flag.
void SEM::IncludeAllPredetermined() {
    for (int l = 1; l <= nLag_; ++l) {
        SetIncluded(1, VariablePosition(Variable::kLagged, l), true);
    }
    for (int j = 1; j <= nExo_; ++j) {
        SetIncluded(1, VariablePosition(Variable::kExogenous, j), true);
    }
}

// --- Upkeep ------------------------------------------------------------------

void SEM::ResetInclusion() {
    // Needs the final counts and numbers, as rows go by nEnd_ and each equation starts with its
    // own variable alone.
    included_.assign(nEnd_, std::vector<unsigned char>(variables_.size(), 0));
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (v.kind_ == Variable::kEndogenous) {
            included_[v.number_ - 1][p] = 1;
        }
    }
}

void SEM::RebuildCoefficients() {
    B_ = TMatrix::Identity(nEnd_);
    Gamma_ = TMatrix(nEnd_, PredeterminedCount());
}

void SEM::DiscardData() {
    X_ = TMatrix();
    U_ = TMatrix();
    Y_ = TMatrix();
    Pi_ = TMatrix();
    n_ = 0;
    // B and Gamma are left alone here; callers that change the structure rebuild them themselves.
    k_.clear();
}

// Numbers follow list order, so variables of one kind keep their relative order and only close the
// gap.
void SEM::Renumber(int kind) {
    int number = 0;
    for (auto& v : variables_) {
        if (v->kind_ == kind) {
            v->number_ = ++number;
        }
    }
}

// Returns a reference so that callers can lower the count in place; a kind that is neither
// endogenous nor exogenous counts as lagged.
int& SEM::CountOf(int kind) {
    switch (kind) {
    case Variable::kEndogenous:
        return nEnd_;
    case Variable::kExogenous:
        return nExo_;
    default:
        return nLag_;
    }
}

void SEM::StructureChanged() {
    ResetInclusion();
    RebuildCoefficients();
    DiscardData();
    Touch();
}

// A number once replaced never returns, so comparing revisions tells whether the model has changed
// since.
void SEM::Touch() { revision_ = NextRevision(); }

void SEM::CheckEquation(int equation) const {
    if (equation < 1 || equation > nEnd_) {
        throw ModelError();
    }
}
