#pragma once
// The simultaneous-equation model of the equations workbench:
//
//     B y_t = Gamma x_t + u_t,  t = 1 .. n,
//
// one equation per endogenous variable, B nEnd x nEnd with unit diagonal,
// x_t the predetermined variables (the exogenous ones, then the lagged
// endogenous ones) and u_t the noise of the equations.
//
// Equations, variables within their kind, list positions and structural
// parameters count from 1; TMatrix indices count from 0. Every change of the
// variables resets the inclusion table (each equation includes its own
// endogenous variable only), rebuilds B as the identity and Gamma as zeros,
// and discards the data and what was estimated from it; the settings of
// simulation studies stay.
//
// The structural parameters are the entries of B and Gamma of included
// variables, without the unit diagonal, in one order shared by estimation,
// statistics and the parameter windows: for each equation i in turn, the
// other included endogenous variables j, named g(i,j), then the included
// exogenous and then the included lagged variables, named h(i,c) after their
// Gamma column c; each group in list order.
//
// A model has no lock of its own: one thread at a time.

#include "models/ErrorNoise.h"
#include "models/TMatrix.h"
#include "models/Variable.h"

#include <memory>
#include <string>
#include <vector>

class SEM {
public:
    // No variables, no equations, no data, settings 0.
    SEM();
    SEM(const SEM&) = delete;
    SEM& operator=(const SEM&) = delete;
    ~SEM();

    // Variables. Each add appends to the list and numbers the variable next
    // in its kind.
    // A new equation with an empty noise item.
    void AddEndogenous();
    void AddExogenousRange(double min, double max);
    // A malformed formula throws the parser's TError; the model is unchanged.
    void AddExogenousExpression(const std::string& expression);
    // y[endogenous](t-lag). A lag below 1 or an endogenous number outside
    // 1 .. nEnd throws ModelError; an existing pair changes nothing.
    void AddLaggedEndogenous(int lag, int endogenous);
    // Deletes the variable at a list position (ModelError outside 1 .. V) and
    // renumbers its kind. Deleting an endogenous variable also deletes the
    // lagged variables that delay it, moves the lags of the later endogenous
    // variables down with them, and removes the last noise item, so that the
    // noise laws stay with the equation numbers.
    void DeleteVariable(int position);
    // Includes or excludes the variable at a list position in an equation;
    // a change sets its coefficient there to 0. ModelError outside the table.
    void SetIncluded(int equation, int position, bool flag);
    // True when every variable occurs in some equation.
    bool AllVariablesUsed() const;
    // Removes the exogenous and lagged variables that no equation includes;
    // the inclusion table keeps its other columns, Gamma becomes zeros, B
    // stays. Every equation includes its own endogenous variable, so
    // endogenous variables are never removed.
    void RemoveUnusedVariables();

    // Names: y[j](t), z[j](t), y[e](t-L).
    std::string VariableName(const Variable& variable) const;
    // Kind 0: the variable at list position number; kinds 1 to 3: the
    // variable of that kind and number. The empty text when there is none.
    std::string VariableNameOf(int kind, int number) const;
    // Kind 0: number itself; otherwise the list position of the variable of
    // that kind and number, V + 1 when there is none.
    int VariablePosition(int kind, int number) const;

    // Structural parameters, in the shared order.
    std::vector<std::string> ParameterNames() const;
    std::vector<double> ParameterValues() const;
    // Exactly one value per parameter, else ModelError and nothing written.
    void SetParameters(const std::vector<double>& values);
    // type 0: all of the equation's parameters; 1: its B entries; 4: its
    // Gamma entries; any other type: none.
    std::vector<double> EquationParameters(int equation, int type) const;
    // B(equation, j) for every included endogenous variable j, its own too.
    std::vector<double> EndogenousCoefficients(int equation) const;
    // The equation that parameter p belongs to; 0 outside the vector.
    int EquationOfParameter(int p) const;
    // Position of parameter p among the equation's parameters; 0 when p is
    // not one of them.
    int ParameterPositionInEquation(int equation, int p) const;

    // Identification by the order condition, K = nExo + nLag.
    // m_i: included endogenous variables, the equation's own among them.
    int CountIncludedEndogenous(int equation) const;
    // k_i: included exogenous and lagged variables.
    int CountIncludedPredetermined(int equation) const;
    // d_i = K - k_i - m_i + 1: negative unidentified, 0 exactly identified,
    // positive the number of over-identifying restrictions.
    int IdentificationDegree(int equation) const;
    // 0 when some equation is unidentified, else 2 when some equation is
    // over-identified, else 1 (also without equations).
    int SystemIdentification() const;

    // Descriptions, as the workbench shows them.
    // y[i](t)=-g(i,j)*y[j](t)+h(i,c)*z[c](t)+...+e[i](t)
    std::string EquationText(int equation) const;
    // A variable with its law of motion: z[j](t)=[min,max] (whole numbers,
    // truncated toward zero) or z[j](t)=formula; endogenous and lagged
    // variables by name.
    std::string ExogenousDescription(const Variable& variable) const;
    // Equations, variables by kind, and the verdict of each equation and of
    // the system.
    std::vector<std::string> Description() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    // One item per equation, in equation order; anything else throws
    // ModelError and keeps the old items.
    void SetNoiseItems(std::vector<std::unique_ptr<Error>> items);
    // The model's own items, which it keeps owning.
    std::vector<const Error*> NoiseItems() const;

    int EndogenousCount() const { return nEnd_; }
    int ExogenousCount() const { return nExo_; }
    int LaggedCount() const { return nLag_; }
    int PredeterminedCount() const { return nExo_ + nLag_; }
    int VariableCount() const { return static_cast<int>(variables_.size()); }
    // The variable at a list position; ModelError outside 1 .. V.
    const Variable& VariableAt(int position) const;
    // Whether an equation includes the variable at a list position;
    // ModelError outside the table.
    bool IsIncluded(int equation, int position) const;

    const TMatrix& B() const { return B_; }
    const TMatrix& Gamma() const { return Gamma_; }
    const TMatrix& X() const { return X_; }
    const TMatrix& U() const { return U_; }
    const TMatrix& Y() const { return Y_; }
    // Number of observations of X, U and Y; 0 without data.
    int SampleSize() const { return n_; }
    bool HasData() const { return n_ > 0; }

protected:
    // Equation i includes exactly its own endogenous variable.
    void ResetInclusion();
    // B the identity, Gamma zeros, at the sizes of the current variables.
    void RebuildCoefficients();
    // Forgets X, U, Y, n, the reduced form and the k of the last estimation.
    void DiscardData();
    // Numbers the variables of a kind 1, 2, .. in list order.
    void Renumber(int kind);
    // The count of a kind.
    int& CountOf(int kind);
    // After any change of the variables.
    void StructureChanged();
    void CheckEquation(int equation) const;

    // One structural parameter: its equation (1-based), whether it is an
    // entry of B, and its 0-based column in B or Gamma.
    struct ParameterSlot {
        int equation;
        bool inB;
        int column;
    };
    // The parameters of an equation, of the groups a type selects, in order.
    void AppendParameterSlots(int equation, int type, std::vector<ParameterSlot>& slots) const;
    std::vector<ParameterSlot> AllParameterSlots() const;
    double& SlotValue(const ParameterSlot& slot);
    double SlotValue(const ParameterSlot& slot) const;

    std::vector<std::unique_ptr<Variable>> variables_;
    int nEnd_ = 0;
    int nExo_ = 0;
    int nLag_ = 0;
    // nEnd rows (equations) of V entries (variables in list order), 1 when included.
    std::vector<std::vector<unsigned char>> included_;
    std::string name_;
    TMatrix B_;
    TMatrix Gamma_;
    // n x K, n x nEnd and n x nEnd; empty without data.
    TMatrix X_;
    TMatrix U_;
    TMatrix Y_;
    // Copies of the true coefficients, kept by whoever estimates on simulated data.
    TMatrix B0_;
    TMatrix Gamma0_;
    // Reduced-form coefficients, nEnd x K.
    TMatrix Pi_;
    int n_ = 0;
    std::vector<std::unique_ptr<Error>> noise_;
    // The k of each equation from the last k-class estimation.
    std::vector<double> k_;

    // Settings of simulation studies.
    int simN_ = 0;
    std::string method_;
    int estReduceForm_ = 0;
    double xi1_ = 0.0;
    double xi2_ = 0.0;
    int depth_ = 0;
    int equation_ = 0;
    int parameter_ = 0;
};
