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

#include "core/Random15.h"
#include "models/ErrorNoise.h"
#include "models/TMatrix.h"
#include "models/Variable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Sample;

// The settings of a simulation study of the model's statistics, as the
// simulation-study window reads them.
struct ModelingParam {
    // Sample size of each simulated sample.
    int simN = 0;
    // Estimation method key, "M_OLS" .. "M_GKE".
    std::string method;
    // Non-zero: the reduced form by least squares on itself; 0: derived from
    // the structural estimates.
    int estReduceForm = 0;
    // The constants of the FULLER and GKE methods.
    double xi1 = 0.0;
    double xi2 = 0.0;
    // Forecast depth.
    int depth = 0;
    // Equation and structural parameter looked at, from 1.
    int equation = 0;
    int parameter = 0;
};

class SEM {
public:
    // No variables, no equations, no data. The study settings are those the
    // settings window stores when it is closed untouched, but with a forecast
    // depth of 1: simN 100, "M_OLS", estReduceForm 1, xi1 1, xi2 1, depth 1,
    // equation 1, parameter 1.
    SEM();
    // The model of a ".mdl" file: its name, its variables in list order and
    // its inclusion table, with B the identity, Gamma zeros, an empty noise
    // item per equation and no data. A file that cannot be read or that is
    // malformed in any way (a count beyond the bytes left or the caps below,
    // an unknown kind, a flag other than 0 or 1, a lag that is a duplicate,
    // below 1 or of a missing endogenous variable, a formula that does not
    // parse, an equation that leaves out its own variable, bytes after the
    // table) throws ModelError. So every file read is written back by Save
    // byte for byte.
    explicit SEM(const std::string& path);
    // The same from the bytes of such a file.
    explicit SEM(std::span<const unsigned char> bytes);
    // Caps of the reader; the writer refuses a model beyond them.
    static constexpr int kMaxFileText = 4096;
    static constexpr int kMaxFileVariables = 10000;
    SEM(const SEM&) = delete;
    SEM& operator=(const SEM&) = delete;
    // Virtual, so that a time-series model is destroyed whole through any pointer.
    virtual ~SEM();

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
    // Their number, without the names.
    int ParameterCount() const;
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

    // Settings of simulation studies, stored as given, nothing validated.
    ModelingParam GetModelingParameters() const;
    void SetModelingParameters(int simN, const std::string& method, int estReduceForm, double xi1, double xi2,
                               int depth, int equation, int parameter);
    // The reduced form last stored by its estimation; empty when none was.
    TMatrix ReducedForm() const { return Pi_; }

    // Includes every lagged and then every exogenous variable in equation 1,
    // each in number order; the time-series model keeps its equation so.
    void IncludeAllPredetermined();

    // --- Simulation ------------------------------------------------------
    //
    // y_t = B^-1 Gamma x_t + B^-1 u_t, row by row; the lagged columns of X
    // take the values of rows of Y already computed, and 0 before the start
    // of the sample. B and Gamma play the part of the true coefficients and
    // are only read.
    //
    // The exogenous range variables draw from a 15-bit generator: the one a
    // caller passes, or the model's own. The noise of an equation is drawn
    // from its noise item's own law, a copy that no other equation shares.
    // One seed fixes a simulation: seed the model's generator and the noise
    // (SeedNoise) with it before simulating.

    // Progress texts go to the status bar, at most one for each tenth of the
    // rows of a phase, without waiting for the window; a simulation made for
    // a criterion on a worker thread sends none.
    enum class Progress { Shown, Silent };

    // The generator of the exogenous range variables when a simulation is
    // given none.
    Random15& ExogenousGenerator() { return exogenousGenerator_; }
    // True when some exogenous variable draws from a range: a simulation
    // without one never asks its generator for a value.
    bool DrawsExogenousValues() const;
    // Seeds the law of noise item i (from 1) with seed + 7 (i - 1), so that
    // equations sharing one registered law still draw apart.
    void SeedNoise(std::uint32_t seed);
    // The value of the variable at a list position at time t (from 1): a
    // draw in [min, max] for a range variable, the formula at t for an
    // expression, 0 for a variable that is not exogenous. A position outside
    // 1 .. V throws ModelError; a formula that fails throws its TError.
    double ExogenousValue(int position, int t, Random15& generator);
    // Sets n and builds X, n x (nExo + nLag), the lagged columns 0; no X
    // when K is 0. A negative n throws ModelError and a failing formula its
    // TError, both with the model unchanged (the generator has drawn).
    void SimulateExogenous(int n, Random15* generator = nullptr, Progress progress = Progress::Shown);
    // Draws U from the noise laws (a zero column for an equation without a
    // law) and builds Y and the lagged columns of X. With K > 0 it needs the
    // X of SimulateExogenous for the same n, else ModelError before anything
    // changes. A singular B throws ModelError after U is rebuilt, Y is then
    // zeros.
    void SimulateEndogenous(Progress progress = Progress::Shown);
    // The same with U given: value t - 1 of samples[i - 1] is the noise of
    // equation i at time t. Fewer samples than equations, or one with fewer
    // than n values, throw ModelError before anything changes; further
    // samples and values are not read.
    void SimulateEndogenousFromSamples(std::span<const std::span<const double>> samples,
                                       Progress progress = Progress::Shown);
    // The same with the values of samples of the system (the left bound of
    // each record, as a job's "SamplesList" holds them); a missing sample
    // counts as one without values.
    void SimulateEndogenousFromSamples(std::span<const Sample* const> samples, Progress progress = Progress::Shown);

    // --- Estimation -------------------------------------------------------
    //
    // Every equation by one k-class estimator,
    //
    //     delta_i = [Z_i'Z_i - kappa_i (Z_i'Z_i - Z_i'P Z_i)]^-1 [Z_i'y_i - kappa_i (Z_i'y_i - Z_i'P y_i)],
    //
    // Z_i the negated columns of the other included endogenous variables and
    // the included predetermined ones, P the projection on all predetermined
    // variables: kappa 0 is least squares, 1 two-stage least squares. LIML
    // and its relatives take lambda_i, the smallest real part of the
    // eigenvalues of W_i W^-1 (the moments of the residuals of the included
    // endogenous variables on the included and on all predetermined
    // variables). The estimates overwrite the included entries of B and
    // Gamma; the k of each equation is kept (KValues).

    // Column selections of the data for an equation (from 1); n rows each.
    // The included endogenous variables, its own among them, in list order.
    TMatrix IncludedEndogenousSample(int equation) const;
    // The other included endogenous variables, negated, in list order.
    TMatrix EndogenousRegressors(int equation) const;
    // The equation's own variable; zeros when it is not included.
    TMatrix DependentColumn(int equation) const;
    // The included exogenous, then the included lagged variables, each in
    // list order: the order of the parameter vector.
    TMatrix IncludedPredeterminedSample(int equation) const;
    // The column of X that holds column k (from 0) of
    // IncludedPredeterminedSample; -1 when there is no such column.
    int IncludedPredeterminedColumn(int equation, int k) const;
    // The predetermined variables not included, in list order.
    TMatrix ExcludedPredeterminedSample(int equation) const;

    // kappa_i = a lambda_i + b, or with scaled
    // kappa_i = (1 - a / (n - k_i - m_i + 1)) lambda_i + b / (n - K);
    // lambda_i is computed only when its factor is not 0. Refused with
    // ModelError before anything changes: an unidentified system, data that
    // do not fit the variables, n <= K or n <= k_i + m_i - 1 for some
    // equation, a singular X'X. A later failure (the eigenvalues, a singular
    // moment or k-class matrix) leaves B and Gamma, with the k of the
    // equations done so far kept. Without predetermined variables (K = 0)
    // every equation has only its own variable: the k are stored with
    // lambda = 1 and B and Gamma stay.
    void KClassEstimate(double a, double b, bool scaled);
    // Method 0 OLS, 1 2SLS, 2 LIML, 3 FULLER(xi2), 4 SDUNB, 5 GKE(xi1, xi2);
    // any other number does nothing.
    void Estimate(int method, double xi1, double xi2);
    // "OLS", "2SLS", "LIML", "FULLER(xi2)", "SDUNB", "GKE(xi1,xi2)"; the
    // empty text for any other number.
    static std::string MethodName(int method, double xi1, double xi2);
    // The k of each equation from the last estimation.
    const std::vector<double>& KValues() const { return k_; }
    // The model's saved copies of its true coefficients: B0 = B and
    // Gamma0 = Gamma before an estimation on simulated data, B = B0 and
    // Gamma = Gamma0 afterwards (statistics that compare the estimates with
    // the true values restore them themselves).
    void SaveTrueCoefficients();
    void RestoreTrueCoefficients();

    // --- Reduced form and forecasts ---------------------------------------
    //
    // y_t = Pi x_t + v_t, Pi nEnd x K, estimated by least squares on the
    // reduced form itself or derived as B^-1 Gamma from structural
    // estimates. The estimation and both forecasts leave X, Y, n, B and
    // Gamma as they found them, also when they fail (ModelStateGuard); what
    // they keep is the reduced form they stored.

    // Copies of X and Y; empty without data.
    TMatrix PredeterminedSample() const { return X_; }
    TMatrix EndogenousSample() const { return Y_; }
    // Y'X (X'X)^-1 from the current X and Y; the empty matrix without them.
    // A singular X'X throws ModelError.
    TMatrix OlsReducedForm() const;
    // Estimates Pi on the first nFit rows and stores it: by least squares
    // (byOls), or by the method (0 .. 5, else ModelError) as B^-1 Gamma.
    // nFit outside 1 .. n, an estimation that fails or a singular estimated
    // B throw ModelError, the stored reduced form then unchanged.
    void EstimateReducedForm(bool byOls, int method, double xi1, double xi2, int nFit);
    // Makes y and x the model's Y and X and n the rows of y.
    void RestoreSample(const TMatrix& y, const TMatrix& x);
    // Forecasts of y at t = n + 1 .. n + h, one row each, from the reduced
    // form estimated on all n rows (and stored). F holds h rows of the future
    // predetermined values; only its first nExo columns are read, the lagged
    // ones are filled from the data and from the forecasts of earlier rows
    // (0 before the start of the sample). Refused with ModelError before
    // anything changes: no predetermined variables, no data, F with fewer
    // than K columns.
    TMatrix PointForecast(const TMatrix& F, bool byOls, int method, double xi1, double xi2);
    // Bounds about the point forecasts, for equation i (from 1) the lower in
    // column 2i - 1 and the upper in column 2i (1-based): half-widths
    // sqrt(S_ii G), S = V'V / (n - K) from the residuals of the reduced
    // form, G = (1 + x'(X'X)^-1 x) q nEnd (n - K) / (n - K - nEnd + 1). A q
    // below 0 or n - K - nEnd + 1 <= 0 is refused with ModelError as well.
    TMatrix IntervalForecast(const TMatrix& F, double q, bool byOls, int method, double xi1, double xi2);
    // The point forecasts Pi x_t, t = origin + 1 .. origin + h, from the
    // stored reduced form, as if the sample ended at row origin: F holds the
    // h rows of x_t, its first nExo columns read and its lagged ones filled
    // from the first origin rows of Y and then from the forecasts of earlier
    // rows (0 before the start of the sample). Each sum rounds as
    // TMatrix::Multiply does. A stored reduced form that is not nEnd x K, an
    // origin outside 0 .. the rows of Y and F narrower than K throw
    // ModelError.
    TMatrix ForecastRows(TMatrix& F, int origin) const;

    // --- Study of estimates ----------------------------------------------

    // Called after each replication with the number done and the number
    // asked for; false stops the run.
    using StudyProgress = std::function<bool(int done, int total)>;
    struct StudyOutcome {
        // The estimate folder, a CP1251 path.
        std::string folder;
        // Replications written to the files.
        int replications = 0;
        bool cancelled = false;
    };
    // Simulates N samples of n observations from the model's coefficients
    // and noise laws and estimates each by the method, writing the estimates
    // of every structural parameter as a sample file, with the parameter's
    // scale factor (the root of the diagonal of EquationCovarianceFactor) on
    // a last line; with reducedForm also every coefficient of Pi by least
    // squares ("pi_reduce(I,j).dat") and derived from the estimates
    // ("pi<method>(I,j).dat"). The folder is
    // baseFolder/<name>/<method>_N_n_seed_<noise 1>_..._<noise nEnd>.
    //
    // The run works on a private copy of the model, taken under
    // ModelStatisticsLock; the model itself is not changed. The seed fixes
    // the exogenous sample (drawn once for all replications) and the noise,
    // so one seed gives the same files. All files stay open for the run: the
    // soft limit of open files is raised first, and a run that would need
    // more than it allows is refused. Bad settings (N or n below 1, n <= K,
    // a method outside 0 .. 5, an unidentified model, a name that makes no
    // folder) and too many files throw ModelError before anything is
    // created; a failure later throws ModelError with every file closed and
    // what was written kept. A cancelled run keeps the replications done,
    // the count line of each file says how many, and no factor line.
    StudyOutcome SimulateEstimates(const std::string& baseFolder, int N, int n, int seed, int method, double xi1,
                                   double xi2, bool reducedForm, const StudyProgress& progress = {}) const;
    // The forecast study: N samples of n + h observations simulated from the
    // model's coefficients and noise laws (the exogenous sample drawn once),
    // each with its reduced form fitted on the first n rows (by least squares
    // with byOls, else derived from the method's estimates) and forecast
    // recursively to step h. Per endogenous variable i (from 1), in
    // baseFolder/<name>/Prognoz_<Reduce|method>_N_n_seed_<noise 1>_..:
    // "<name>.int", a line "(point) lower <= true <= upper" per sample, the
    // bounds point -+ sqrt(S_ii R); "<name>.dat", a sample file of the errors
    // point - true. "ellipsoid.tau": a line "T <= R" per sample, T = e'S^-1 e,
    // R = q (1 + x_h'(Xfit'Xfit)^-1 x_h) nEnd (n - K) / (n - K - nEnd + 1),
    // and at the end "True: " and the percentage of samples with T <= R.
    // Numbers in the text lines with 5 significant digits.
    //
    // The copy, seed, file and cancel rules of SimulateEstimates hold; a
    // cancelled run's "True: " counts the samples done. Refused with
    // ModelError before anything is created: N, n or h below 1, no
    // predetermined variables, n - K - nEnd + 1 < 1, q not a number >= 0, a
    // method outside 0 .. 5 or an unidentified model when derived.
    struct ForecastOutcome : StudyOutcome {
        // Samples whose true vector fell inside the ellipsoid.
        int inside = 0;
    };
    ForecastOutcome SimulateForecasts(const std::string& baseFolder, int N, int n, int h, int seed, bool byOls,
                                      int method, double xi1, double xi2, double q,
                                      const StudyProgress& progress = {}) const;
    // The inverse of the moment matrix of the regressors of an equation
    // (from 1) as the true coefficients predict them: with Pi_i the columns
    // of (B^-1 Gamma)' of its other included endogenous variables and X_i
    // its included predetermined columns, the inverse of
    //     [ Pi_i'X'X Pi_i   Pi_i'X'X_i ]
    //     [ X_i'X Pi_i      X_i'X_i    ],
    // rows and columns in the order of the equation's parameters. Needs X;
    // a singular matrix throws ModelError.
    TMatrix EquationCovarianceFactor(int equation) const;

    // A model of its own with the same variables, inclusion table,
    // coefficients, noise laws (fresh copies), data, reduced form, k and
    // settings. A time-series model is copied as its SEM part.
    std::unique_ptr<SEM> Copy() const;

    // --- Files ----------------------------------------------------------
    //
    // Paths are CP1251 texts; nothing here reads or changes the process's
    // current directory.

    // Writes the model file: a temporary file beside path, renamed over it
    // when complete, so that a failed save throws ModelError and leaves the
    // old file. Coefficients, noise laws, data and settings are not stored.
    void Save(const std::string& path) const;
    // The bytes Save writes.
    std::vector<unsigned char> FileBytes() const;

    // "NULL" for an equation (from 1) without a noise law, else the law's
    // short description. ModelError outside 1 .. nEnd.
    std::string NoiseName(int equation) const;
    // Called after each block of values written with the values written so
    // far and all there are to write; false stops the writing.
    using SaveProgress = std::function<bool(long long done, long long total)>;
    // Writes X, Y and U, one sample text file per variable and per noise,
    // into baseFolder/<name>/Samples_<noise 1>_..._<noise nEnd> (the last
    // folder's name cut to 199 characters); each name passes through
    // PathComponent. Needs data (n > 0) with X, U and Y of n rows, else
    // ModelError before anything is written. Every file is written beside
    // its old one and all stay open (the open-file limit is raised, a model
    // that would need more is refused) until the last is complete; only then
    // do they replace the old files, in a row. So a stop leaves the old
    // files as they were, the new ones and any folder it made gone, and
    // returns false; a file that cannot be written throws ModelError the
    // same way. True when every file is in place.
    bool SaveSamples(const std::string& baseFolder, const SaveProgress& progress = {}) const;
    // Takes X, U, Y and n of another model with the same variables, such as
    // a copy that simulated, which is left without data. The source needs
    // data as SaveSamples does, else ModelError and nothing is taken.
    void TakeData(SEM& source);
    // Reads one exact sample text file per variable, in list order, into new
    // X and Y and sets n; U stays. Every file must load, be exact and hold as
    // many values as the first. Any failure throws ModelError and leaves the
    // model's data as they were.
    void LoadData(const std::vector<std::string>& paths);

    // A number that moves whenever the variables, the inclusion table, the
    // noise items or the coefficients B and Gamma may have changed, and that
    // no other model of the process ever had: a copy taken of a registered
    // model is stale once the model's number moved.
    std::uint64_t Revision() const { return revision_; }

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
    friend class ModelStateGuard;
    // Checks what both forecasts need before anything changes.
    void CheckForecastInput(const TMatrix& F) const;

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
    // A new revision number.
    void Touch();
    void CheckEquation(int equation) const;
    // Checks that X fits n before the noise is built.
    void CheckExogenousSample() const;
    // Y and the lagged columns of X from U, X, B and Gamma.
    void SolveEndogenous(Progress progress);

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

    // One lagged variable: its 0-based column in X, its endogenous variable
    // (0-based) and its lag.
    struct LagSlot {
        int column;
        int endogenous;
        int lag;
    };
    // The lagged variables in the order of their numbers.
    std::vector<LagSlot> LagSlots() const;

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
    int simN_ = 100;
    std::string method_ = "M_OLS";
    int estReduceForm_ = 1;
    double xi1_ = 1.0;
    double xi2_ = 1.0;
    // Depth 0 would give the Hotelling criterion a horizon of 0, which fails
    // on every replicate.
    int depth_ = 1;
    int equation_ = 1;
    int parameter_ = 1;

    Random15 exogenousGenerator_;
    static std::uint64_t NextRevision();
    std::uint64_t revision_ = NextRevision();
};
