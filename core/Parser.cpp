/*
 * Parses a formula text into a tree of nodes by recursive descent. Parse resets the state, reads
 * the first token and calls ParseSum, which descends through product, power, sign and function
 * down to ParsePrimary; each routine starts on the current token and leaves the first one it does
 * not use. nodes_ owns the nodes and the tree links are plain pointers, so clearing nodes_ also
 * discards a half-built tree. Errors leave as TError exceptions after the tree is cleared. On
 * success the index table is sized, SetCost fills in the evaluation costs and root_ is set last.
 */
#include "core/Parser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

// The order matters: ParseFunction recognizes a function as anything from Sin to Abs and finds its
// node kind by the distance from Sin, so this run must match the run of TNodeKind that begins at
// Sin.
enum class CParser::Tok : uint8_t {
    End, Plus, Minus, Times, Divide, Remainder, Power, Open, Close, Comma, Equals, Colon, Number,
    // keywords
    X, I, N, T, Pi, E,
    Sin, Cos, Tg, Ctg, Arcsin, Arccos, Arctg, Arcctg, Sh, Ch, Th, Cth, Exp, Lg, Ln, Sqrt, Abs,
    Sum, Max, Min, Avg,
};

namespace {

struct Keyword {
    const char* word;
    CParser::Tok kind;
};

// The words of the language, lower-cased; the function names in the order of
// their node kinds.
#define KW(w, k) {w, CParser::Tok::k}
const Keyword kKeywords[] = {
    KW("x", X), KW("i", I), KW("n", N), KW("t", T), KW("pi", Pi), KW("e", E),
    KW("sin", Sin), KW("cos", Cos), KW("tg", Tg), KW("ctg", Ctg), KW("arcsin", Arcsin),
    KW("arccos", Arccos), KW("arctg", Arctg), KW("arcctg", Arcctg), KW("sh", Sh), KW("ch", Ch),
    KW("th", Th), KW("cth", Cth), KW("exp", Exp), KW("lg", Lg), KW("ln", Ln), KW("sqrt", Sqrt),
    KW("abs", Abs),
    KW("sum", Sum), KW("max", Max), KW("min", Min), KW("avg", Avg),
};
#undef KW

// Indexed by the number given to Error, so the order must follow the TError codes used there.
// Error fills in "%s" for three of the numbers only, and those texts must contain it.
const char* const kMessages[] = {
    "Unknown keyword: '%s'",
    "Unknown symbol: '%s'",
    "Unexpected end of expression",
    "End of expression expected",
    "'(' or '[' expected",
    "')' or ']' expected",
    "Unexpected '%s'",
};

const char* const kTooNested = "Выражение вложено глубже 128 уровней";
const char* const kTooDeep = "Выражение глубже 256 уровней операций";
static_assert(CParser::kMaxNesting == 128 && CParser::kMaxDepth == 256, "the messages name the limits");

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TError::TError(int32_t code_, std::string message_, int32_t position_)
    : code(code_), message(std::move(message_)), position(position_) {}

CParser::CParser() : tokenKind_(Tok::End) {}

CParser::~CParser() { FreeTree(); }

// root_ points into nodes_, so it is reset before the nodes go. A maxIndex_ of -1 means that no
// i(k) has been seen.
void CParser::FreeTree() {
    root_ = nullptr;
    nodes_.clear();
    indexTable_.clear();
    indexTable_.shrink_to_fit();
    maxIndex_ = -1;
}

// Reads one token from position_ and leaves its kind, its text and its start in tokenKind_, token_
// and tokenStart_. Only spaces are skipped; a tab is an unknown symbol. At the end of the formula
// it yields End, however often it is called.
void CParser::NextToken() {
    token_.clear();
    const int32_t length = static_cast<int32_t>(formula_.size());
    while (position_ < length && formula_[position_] == ' ') ++position_;
    tokenStart_ = position_;
    if (position_ >= length) {
        tokenKind_ = Tok::End;
        return;
    }
    const char c = formula_[position_];
    if (IsLetter(c) || IsDigit(c) || c == '.') {
        const bool word = IsLetter(c);
        int32_t end = position_;
        // A word takes letters only and a number has no exponent part, so "1e5" gives the three
        // tokens 1, e and 5, which the grammar then refuses. "1.5.2" splits into 1.5 and .2.
        if (word) {
            while (end < length && IsLetter(formula_[end])) ++end;
        } else {
            while (end < length && IsDigit(formula_[end])) ++end;
            if (end < length && formula_[end] == '.') {
                ++end;
                while (end < length && IsDigit(formula_[end])) ++end;
            }
        }
        // Tested before the text is copied, so token_ and the messages that quote it stay short.
        if (static_cast<std::size_t>(end - position_) > kMaxToken)
            ErrorAt(TError::TokenTooLong, "Лексема длиннее 79 символов", position_);
        token_.assign(formula_, position_, end - position_);
        position_ = end;
        if (word) {
            // Letters are lowered first, so keywords match in either case.
            for (char& ch : token_)
                if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            for (const Keyword& k : kKeywords) {
                if (token_ == k.word) {
                    tokenKind_ = k.kind;
                    return;
                }
            }
            Error(TError::UnknownKeyword);
        }
        tokenKind_ = Tok::Number;
        return;
    }
    token_.assign(1, c);
    ++position_;
    switch (c) {
        case '+': tokenKind_ = Tok::Plus; return;
        case '-': tokenKind_ = Tok::Minus; return;
        case '*': tokenKind_ = Tok::Times; return;
        case '/': tokenKind_ = Tok::Divide; return;
        case '%': tokenKind_ = Tok::Remainder; return;
        case '^': tokenKind_ = Tok::Power; return;
        // Round and square brackets share their kinds, so either form may be used.
        case '(': case '[': tokenKind_ = Tok::Open; return;
        case ')': case ']': tokenKind_ = Tok::Close; return;
        case ',': tokenKind_ = Tok::Comma; return;
        case '=': tokenKind_ = Tok::Equals; return;
        case ':': tokenKind_ = Tok::Colon; return;
        default: Error(TError::UnknownSymbol);
    }
}

// Reports at the start of the current token and quotes it; at the end of the formula token_ is
// empty and "EOL" stands in. Does not return, and callers rely on that.
void CParser::Error(int32_t number) {
    std::string message = kMessages[number];
    if (number == TError::UnknownKeyword || number == TError::UnknownSymbol || number == TError::Unexpected)
        message.replace(message.find("%s"), 2, token_.empty() ? std::string("EOL") : token_);
    root_ = nullptr;
    nodes_.clear();
    maxIndex_ = -1;
    throw TError(number, std::move(message), tokenStart_);
}

// For errors that have their own text or a position other than the current token. Clears the tree
// as Error does.
void CParser::ErrorAt(int32_t number, const char* message, int32_t position) {
    root_ = nullptr;
    nodes_.clear();
    maxIndex_ = -1;
    throw TError(number, message, position);
}

// Creates a node owned by nodes_ and computes its depth, 1 for a leaf and otherwise one more than
// the deeper child. In t+t+... each further term adds a level, so 256 terms fit and the 257th is
// refused.
TParserNode* CParser::NewNode(TNodeKind kind, int32_t position, TParserNode* left, TParserNode* right) {
    int32_t depth = 1;
    if (left && left->depth + 1 > depth) depth = left->depth + 1;
    if (right && right->depth + 1 > depth) depth = right->depth + 1;
    // Evaluation, rendering and freeing recurse along the tree, so its height
    // is bounded as well as the parse levels (a long chain a+b+c+... is deep).
    if (depth > kMaxDepth) ErrorAt(TError::TooDeep, kTooDeep, position);
    auto node = std::make_unique<TParserNode>();
    node->kind = kind;
    node->position = position;
    node->depth = depth;
    node->left = left;
    node->right = right;
    nodes_.push_back(std::move(node));
    return nodes_.back().get();
}

namespace {

// Costs stop here, far above any budget, so that sums cannot overflow.
constexpr int64_t kCostCap = int64_t(1) << 62;

// The value of a bound written as a number (or a negated number) that fits
// 32 bits, truncated as evaluation truncates it.
bool FixedBound(const TParserNode* node, double& value) {
    bool negate = false;
    if (node->kind == TNodeKind::Negate) {
        negate = true;
        node = node->left;
    }
    if (node->kind != TNodeKind::Constant) return false;
    value = std::trunc(negate ? -node->value : node->value);
    // Out of range is answered with false, so the caller's cast to an integer stays defined and
    // the bound counts as not fixed.
    return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

// The nodes one evaluation of the subtree visits; an aggregate whose bounds
// are numbers counts all its passes in, the passes of any other are charged
// when it starts. The number k of an i(k) is not visited.
int64_t CParser::SetCost(TParserNode* node) {
    const auto add = [](int64_t a, int64_t b) { return std::min(kCostCap, a + b); };
    int64_t cost = 1;
    switch (node->kind) {
        case TNodeKind::Constant:
        case TNodeKind::Time:
        case TNodeKind::Index: break;
        case TNodeKind::IndexRange: cost = add(cost, SetCost(node->right)); break;
        case TNodeKind::Sum:
        case TNodeKind::Max:
        case TNodeKind::Min:
        case TNodeKind::Avg: {
            // Computed before the bounds are looked at, so that the body node gets its own cost
            // even when the number of passes is not known here.
            const int64_t body = SetCost(node->left);
            cost = add(cost, SetCost(node->right));
            // The right child of an aggregate is its IndexRange node, whose own right child is the
            // Range with the two bounds.
            const TParserNode* range = node->right->right;
            double a = 0, b = 0;
            if (!FixedBound(range->left, a) || !FixedBound(range->right, b)) break;
            // Both ends count: 1:100 is 100 passes. A reversed range such as 5:1 gives -3, which
            // becomes 0, and for max and min then 1.
            int64_t passes = static_cast<int64_t>(b) - static_cast<int64_t>(a) + 1;
            if (passes < 0) passes = 0;
            if (passes == 0 && (node->kind == TNodeKind::Max || node->kind == TNodeKind::Min)) passes = 1;
            node->fixedPasses = true;
            // The division tests for the cap before the product is formed. For sum(t, i(1)=1:100)
            // the aggregate, the index, the range and its two bounds cost 5 and the body costs 1,
            // so the total is 5 + 100 * 1 = 105.
            cost = passes != 0 && body > (kCostCap - cost) / passes ? kCostCap : cost + passes * body;
            break;
        }
        default:
            if (node->left) cost = add(cost, SetCost(node->left));
            if (node->right) cost = add(cost, SetCost(node->right));
    }
    node->cost = cost;
    return cost;
}

// Opens one parse level; the caller closes it when the level is done. A
// failed parse abandons the count, and the next parse starts it afresh.
void CParser::Enter() {
    if (++nesting_ > kMaxNesting) ErrorAt(TError::TooDeep, kTooNested, tokenStart_);
}

// Checks the current token and steps past it; on a mismatch the given error is thrown at that
// token.
void CParser::Expect(Tok kind, int32_t error) {
    if (tokenKind_ != kind) Error(error);
    NextToken();
}

// The previous tree is gone as soon as this starts, so after a failure there is no tree at all.
// Returns true or throws.
bool CParser::Parse(std::string text) {
    position_ = 0;
    tokenStart_ = 0;
    nesting_ = 0;
    formula_ = std::move(text);
    token_.clear();
    FreeTree();
    try {
        // Positions are kept as int32_t, so a longer text could not be addressed.
        if (formula_.size() > static_cast<std::size_t>(INT32_MAX))
            ErrorAt(TError::FormulaTooLong, "Формула слишком длинная", 0);
        NextToken();
        if (tokenKind_ == Tok::End) Error(TError::UnexpectedEnd);
        TParserNode* root = ParseSum();
        // ParseSum stops at the first token it cannot use, so what is left over, as in "t t", has
        // to be refused here.
        if (tokenKind_ != Tok::End) Error(TError::EndExpected);
        // Slots run from 0 to the largest number seen: a formula with only i(3) gets four, all
        // zero.
        if (maxIndex_ >= 0) indexTable_.assign(static_cast<std::size_t>(maxIndex_) + 1, 0);
        SetCost(root);
        // Set last, so root_ is non-null only for a tree that is complete and has its costs.
        root_ = root;
    } catch (...) {
        // TError has cleared already; this also covers a failed allocation.
        root_ = nullptr;
        nodes_.clear();
        maxIndex_ = -1;
        throw;
    }
    return true;
}

// Parses terms joined by + and -. Brackets and function arguments come back here, so Enter counts
// one level for the formula itself and one for each of them: 127 nested brackets fit, 128 do not.
TParserNode* CParser::ParseSum() {
    Enter();
    TParserNode* result = ParseProduct();
    while (tokenKind_ == Tok::Plus || tokenKind_ == Tok::Minus) {
        const TNodeKind kind = tokenKind_ == Tok::Plus ? TNodeKind::Plus : TNodeKind::Minus;
        const int32_t at = tokenStart_;
        NextToken();
        TParserNode* right = ParseProduct();
        // The tree so far becomes the left child, which makes the operators group from the left:
        // 8-3-2 is (8-3)-2.
        result = NewNode(kind, at, result, right);
    }
    --nesting_;
    return result;
}

TParserNode* CParser::ParseProduct() {
    TParserNode* result = ParsePower();
    while (tokenKind_ == Tok::Times || tokenKind_ == Tok::Divide || tokenKind_ == Tok::Remainder) {
        const TNodeKind kind = tokenKind_ == Tok::Times    ? TNodeKind::Times
                               : tokenKind_ == Tok::Divide ? TNodeKind::Divide
                                                           : TNodeKind::Remainder;
        const int32_t at = tokenStart_;
        NextToken();
        TParserNode* right = ParsePower();
        result = NewNode(kind, at, result, right);
    }
    return result;
}

// The exponent is parsed by a call to itself, so powers group from the right: 2^3^2 is 2^(3^2).
// The base has taken its sign already, so -2^2 is (-2)^2.
TParserNode* CParser::ParsePower() {
    TParserNode* base = ParseUnary();
    if (tokenKind_ != Tok::Power) return base;
    const int32_t at = tokenStart_;
    NextToken();
    // A chain of ^ recurses without passing through ParseSum, so it has to count its own levels.
    Enter();
    TParserNode* exponent = ParsePower();
    --nesting_;
    return NewNode(TNodeKind::Power, at, base, exponent);
}

// Takes at most one sign, because the operand is read by ParseFunction: "--t" is refused, while
// "2*-t" and "2^-t" are accepted. A plus leaves no node.
TParserNode* CParser::ParseUnary() {
    if (tokenKind_ == Tok::Plus) {
        NextToken();
        return ParseFunction();
    }
    if (tokenKind_ == Tok::Minus) {
        const int32_t at = tokenStart_;
        NextToken();
        TParserNode* operand = ParseFunction();
        return NewNode(TNodeKind::Negate, at, operand);
    }
    return ParseFunction();
}

TParserNode* CParser::ParseFunction() {
    const Tok kind = tokenKind_;
    const int32_t at = tokenStart_;
    if (kind >= Tok::Sin && kind <= Tok::Abs) {
        NextToken();
        Expect(Tok::Open, TError::OpenExpected);
        TParserNode* argument = ParseSum();
        Expect(Tok::Close, TError::CloseExpected);
        // Maps the token to the node kind by its distance from Sin; this holds only while both
        // enumerations list the functions in the same order.
        const auto function = static_cast<TNodeKind>(static_cast<int>(TNodeKind::Sin) +
                                                     (static_cast<int>(kind) - static_cast<int>(Tok::Sin)));
        return NewNode(function, at, argument);
    }
    switch (kind) {
        case Tok::X: {
            NextToken();
            Expect(Tok::Open, TError::OpenExpected);
            TParserNode* first = ParseSum();
            if (tokenKind_ == Tok::Close) {
                NextToken();
                // With one argument a constant 0 is put in as the left child, so x(5) gives the
                // same shape of tree as x(0,5).
                TParserNode* row = NewNode(TNodeKind::Constant, at);
                row->value = 0;
                return NewNode(TNodeKind::Element, at, row, first);
            }
            Expect(Tok::Comma, TError::CloseExpected);
            TParserNode* second = ParseSum();
            Expect(Tok::Close, TError::CloseExpected);
            return NewNode(TNodeKind::Element, at, first, second);
        }
        case Tok::N: {
            NextToken();
            Expect(Tok::Open, TError::OpenExpected);
            TParserNode* row = ParseSum();
            Expect(Tok::Close, TError::CloseExpected);
            return NewNode(TNodeKind::Count, at, row);
        }
        case Tok::Sum:
        case Tok::Max:
        case Tok::Min:
        case Tok::Avg: {
            const TNodeKind aggregate = kind == Tok::Sum   ? TNodeKind::Sum
                                        : kind == Tok::Max ? TNodeKind::Max
                                        : kind == Tok::Min ? TNodeKind::Min
                                                           : TNodeKind::Avg;
            NextToken();
            Expect(Tok::Open, TError::OpenExpected);
            // The body is written first and becomes the left child; the index and its bounds
            // follow and become the right child.
            TParserNode* body = ParseSum();
            Expect(Tok::Comma, TError::OpenExpected);
            // Gives "sum(t,)" its own message instead of the general one for a missing bracket.
            if (tokenKind_ == Tok::Close)
                ErrorAt(TError::RangeExpected, "Ожидается диапазон индекса", tokenStart_);
            if (tokenKind_ != Tok::I) Error(TError::CloseExpected);
            TParserNode* range = ParseIndexRange();
            Expect(Tok::Close, TError::CloseExpected);
            return NewNode(aggregate, at, body, range);
        }
        default:
            return ParsePrimary();
    }
}

// i(k) with the current token on "i": the index node, its number checked.
TParserNode* CParser::ParseIndexOperand(TNodeKind kind, int32_t at) {
    NextToken();
    Expect(Tok::Open, TError::OpenExpected);
    const int32_t operandAt = tokenStart_;
    // i(i(i(... recurses without ParseSum, so the level is counted here.
    Enter();
    // Signs, operators and functions are not read at this level. "(3)" is accepted because
    // brackets leave no node, while "(1+2)" and "(-3)" yield nodes other than a constant and are
    // refused below.
    TParserNode* operand = ParsePrimary();
    --nesting_;
    Expect(Tok::Close, TError::CloseExpected);
    // The number names a slot of the index table, so it must be known now.
    if (operand->kind != TNodeKind::Constant)
        ErrorAt(TError::IndexNotConstant, "Индекс i должен быть числом", operandAt);
    // Truncated, so i(2.9) names slot 2. The constant cannot be negative, because a minus would
    // have produced a Negate node.
    const double k = std::trunc(operand->value);
    if (!(k <= kMaxIndexNumber))
        ErrorAt(TError::IndexTooLarge, "Индекс i больше 9999", operandAt);
    TParserNode* node = NewNode(kind, at, operand);
    node->index = static_cast<int32_t>(k);
    // Parse sizes the index table from this maximum after the whole formula is read.
    if (node->index > maxIndex_) maxIndex_ = node->index;
    return node;
}

// Parses i(k)=first:last. The operand k stays the left child of the index node and the bounds go
// into a Range node on its right.
TParserNode* CParser::ParseIndexRange() {
    TParserNode* index = ParseIndexOperand(TNodeKind::IndexRange, tokenStart_);
    const int32_t at = tokenStart_;
    Expect(Tok::Equals, TError::OpenExpected);
    TParserNode* first = ParseSum();
    Expect(Tok::Colon, TError::OpenExpected);
    TParserNode* last = ParseSum();
    index->right = NewNode(TNodeKind::Range, at, first, last);
    // NewNode computed the depth before the right child existed, so it is raised here and the
    // limit tested again; otherwise deep bounds would go uncounted in the nodes above.
    if (index->right->depth + 1 > index->depth) index->depth = index->right->depth + 1;
    if (index->depth > kMaxDepth) ErrorAt(TError::TooDeep, kTooDeep, at);
    return index;
}

// Parses the smallest units: i(k), t, a bracketed expression, a named constant or a number.
// ParseFunction comes here for what it does not handle itself.
TParserNode* CParser::ParsePrimary() {
    const int32_t at = tokenStart_;
    switch (tokenKind_) {
        case Tok::I:
            return ParseIndexOperand(TNodeKind::Index, at);
        case Tok::T:
            NextToken();
            return NewNode(TNodeKind::Time, at);
        case Tok::Open: {
            NextToken();
            TParserNode* inner = ParseSum();
            Expect(Tok::Close, TError::CloseExpected);
            // Brackets leave no node, so they use up nesting levels but no tree depth.
            return inner;
        }
        case Tok::E:
        case Tok::Pi:
        case Tok::Number: {
            // The value is taken before NextToken, which overwrites token_. A lone "." counts as a
            // number and keeps the value 0.
            double value = 0;
            if (tokenKind_ == Tok::E) {
                value = 2.718281828459045;
            } else if (tokenKind_ == Tok::Pi) {
                value = 3.141592653589793;
            } else if (token_ != ".") {
                // from_chars reads "." as the decimal point whatever the locale
                std::from_chars(token_.data(), token_.data() + token_.size(), value);
            }
            NextToken();
            TParserNode* node = NewNode(TNodeKind::Constant, at);
            node->value = value;
            return node;
        }
        default:
            // Also reached when an operand is missing at the end: "2+" reports "Unexpected 'EOL'".
            Error(TError::Unexpected);
    }
}
