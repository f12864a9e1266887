#pragma once
// The formula language: CParser turns a formula text into a tree once, then
// evaluates it over freshly bound data as often as needed and renders it as a
// compact name. Formulas come from users, settings files and peers, so every
// fault, in the text or at evaluation time, throws TError; nothing reads
// outside the bound data.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

// A formula error: its text, its number and the index in the formula of the
// first character of the offending token (the formula's length when the text
// ended too soon).
class TError : public std::exception {
public:
    // Numbers of the errors; the first seven are the syntax errors of the
    // language, the rest guard against hostile or mistaken input.
    enum Code : int32_t {
        UnknownKeyword = 0,
        UnknownSymbol = 1,
        UnexpectedEnd = 2,
        EndExpected = 3,
        OpenExpected = 4,
        CloseExpected = 5,
        Unexpected = 6,
        TokenTooLong = 7,
        TooDeep = 8,
        RangeExpected = 9,
        IndexNotConstant = 10,
        IndexTooLarge = 11,
        FormulaTooLong = 12,
        NoFormula = 20,
        ElementOutside = 21,
        CountOutside = 22,
        TimeNotBound = 23,
        BoundOutside = 24,
        TooMuchWork = 25,
    };

    TError(int32_t code, std::string message, int32_t position);
    const char* what() const noexcept override { return message.c_str(); }

    int32_t code;
    std::string message;
    int32_t position;
};

// What a node computes.
enum class TNodeKind : uint8_t {
    Constant,
    Plus, Minus, Times, Divide, Remainder, Power, Negate,
    // one kind per function name, in the order of the keyword table
    Sin, Cos, Tg, Ctg, Arcsin, Arccos, Arctg, Arcctg,
    Sh, Ch, Th, Cth, Exp, Lg, Ln, Sqrt, Abs,
    Element,     // x[j,k]: left j, right k (x[k] has a constant 0 as j)
    Count,       // n(j): left j
    Index,       // i(k) as an operand: left the constant k
    IndexRange,  // i(k)=a:b: left the constant k, right the Range node
    Range,       // left a, right b
    Time,        // t
    Sum, Max, Min, Avg,  // left the body, right the IndexRange node
};

// One node of a parsed formula. Nodes belong to their parser's pool; left and
// right only link them.
struct TParserNode {
    TNodeKind kind = TNodeKind::Constant;
    int32_t index = -1;     // index number of Index and IndexRange nodes
    int32_t position = 0;   // first character of the node's token in the formula
    int32_t depth = 1;      // height of the subtree, this node counting 1
    // Nodes one evaluation of the subtree visits (capped at 2^62). The passes
    // of an aggregate whose bounds are numbers are counted in; those of other
    // aggregates are charged when they start.
    int64_t cost = 1;
    bool fixedPasses = false;  // an aggregate whose bounds are numbers
    double value = 0;       // the number of a constant
    TParserNode* left = nullptr;
    TParserNode* right = nullptr;
};

class CParser {
public:
    // Limits that keep parsing, evaluation and rendering within the small
    // stacks of worker threads (100000 bytes): the parser recurses a few
    // frames per level of brackets, calls, exponents and index operands, and
    // evaluation one frame per level of the tree, which a long chain such as
    // a+b+c+... makes deep too.
    static constexpr int32_t kMaxNesting = 128;
    static constexpr int32_t kMaxDepth = 256;
    // The longest word or number.
    static constexpr std::size_t kMaxToken = 79;
    // The largest k of an i(k); it sizes the table of aggregate indexes.
    static constexpr int32_t kMaxIndexNumber = 9999;
    // Node visits one Evaluate may make inside aggregates unless SetStepBudget
    // says otherwise: a hundred per value of a sample of 10^7, a few seconds.
    // Formulas come from files and peers, and nested aggregates multiply.
    static constexpr int64_t kDefaultStepBudget = 1000000000;

    CParser();
    ~CParser();
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // Parses the formula and keeps its tree; returns true. Every fault throws
    // TError and leaves no tree (an earlier tree is dropped in any case).
    bool Parse(std::string text);

    // Value of the parsed formula over the data bound now; also kept as
    // LastResult. Throws TError without a tree, for an x[j,k] or n(j) outside
    // the bound data, for t when no time is bound, for an aggregate bound
    // beyond the 32-bit range, and, before starting it, for an aggregate whose
    // passes would take the evaluation past its step budget. Allocates nothing.
    // Evaluation writes the parser (index slots, budget, last result): one
    // parser serves one thread at a time, and each simulation job holds its
    // own.
    double Evaluate();

    // Node visits inside aggregates allowed to each Evaluate from now on.
    void SetStepBudget(int64_t steps) { stepBudget_ = steps; }
    int64_t StepBudget() const { return stepBudget_; }

    // The formula as a compact name, cut to its first `limit` characters
    // unless `limit` is negative. Throws TError without a tree.
    std::string TreeToText(int32_t limit) const;

    // Data for evaluation. The caller owns the arrays and keeps them valid
    // until the evaluations that read them have returned; rebinding replaces
    // the earlier binding.
    // Row j of `rows` has rowLengths[j] elements; x[j,k] reads rows[j][k].
    void BindRows(const double* const* rows, const std::size_t* rowLengths, std::size_t rowCount);
    // A single row 0; x[k] reads row[k].
    void BindRow(const double* row, std::size_t length);
    // n(j) reads counts[j].
    void BindCounts(const int64_t* counts, std::size_t count);
    // t reads this value.
    void BindTime(double t);
    // Drops every binding: x, n and t then fail until bound again.
    void ClearBindings();

    bool HasTree() const { return root_ != nullptr; }
    const TParserNode* Root() const { return root_; }
    const std::string& Formula() const { return formula_; }
    // Largest index number of any i(k) in the tree; -1 when there is none.
    int32_t MaxIndex() const { return maxIndex_; }
    // Number of slots of the aggregate index table (MaxIndex() + 1).
    std::size_t IndexTableSize() const { return indexTable_.size(); }
    double LastResult() const { return lastResult_; }

    // Kinds of token (defined with the lexer).
    enum class Tok : uint8_t;

private:
    void NextToken();
    TParserNode* ParseSum();
    TParserNode* ParseProduct();
    TParserNode* ParsePower();
    TParserNode* ParseUnary();
    TParserNode* ParseFunction();
    TParserNode* ParsePrimary();
    TParserNode* ParseIndexRange();
    TParserNode* ParseIndexOperand(TNodeKind kind, int32_t position);
    TParserNode* NewNode(TNodeKind kind, int32_t position, TParserNode* left = nullptr,
                         TParserNode* right = nullptr);
    void Expect(Tok kind, int32_t error);
    void Enter();
    // Error paths stay out of line, so that the recursive frames stay small.
    [[noreturn, gnu::noinline, gnu::cold]] void Error(int32_t number);
    [[noreturn, gnu::noinline, gnu::cold]] void ErrorAt(int32_t number, const char* message, int32_t position);
    void FreeTree();
    int64_t SetCost(TParserNode* node);

    double EvaluateNode(const TParserNode* node);
    double Aggregate(const TParserNode* node);
    int32_t Bound(const TParserNode* node);
    void Charge(int64_t passes, const TParserNode* aggregate);
    [[noreturn, gnu::noinline, gnu::cold]] static void Fail(int32_t code, const TParserNode* node, double j,
                                                             double k);

    void PrintNode(const TParserNode* node, std::string& out) const;


    // tree and parse state
    TParserNode* root_ = nullptr;
    std::string formula_;
    std::string token_;
    Tok tokenKind_;
    int32_t position_ = 0;    // next character the lexer reads
    int32_t tokenStart_ = 0;  // first character of the current token
    int32_t nesting_ = 0;     // parse levels now open
    int32_t maxIndex_ = -1;
    std::vector<int32_t> indexTable_;
    std::vector<std::unique_ptr<TParserNode>> nodes_;  // every node of the tree

    // bindings
    const double* const* rows_ = nullptr;
    const std::size_t* rowLengths_ = nullptr;
    std::size_t rowCount_ = 0;
    const double* singleRow_ = nullptr;
    std::size_t singleLength_ = 0;
    const int64_t* counts_ = nullptr;
    std::size_t countCount_ = 0;
    double tValue_ = 0;
    bool timeBound_ = false;

    int64_t stepBudget_ = kDefaultStepBudget;
    int64_t stepsLeft_ = 0;
    int32_t aggregateLevel_ = 0;  // aggregate bodies now being evaluated
    double lastResult_ = 0;
};
