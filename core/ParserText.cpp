// The compact text of a parsed formula, used as a name: operators spelled as
// words, indexes of x run together, aggregate ranges left out. It is never
// parsed back.

#include "core/Parser.h"
#include "core/TextUtils.h"

namespace {

// Constants are written as the text helpers write reals.
[[gnu::noinline]] void AppendNumber(std::string& out, double v) { out += ToString(v); }

// Each name carries its opening parenthesis and PrintNode appends the closing one, so a sine of
// time reads sin(t). The spelling need not follow the enumerator: Tg gives tan and Ln gives log,
// while Lg stays lg. PrintNode's default case appends the result directly, so a function kind
// handled there needs its own entry here.
const char* FunctionName(TNodeKind kind) {
    switch (kind) {
        case TNodeKind::Sin: return "sin(";
        case TNodeKind::Cos: return "cos(";
        case TNodeKind::Tg: return "tan(";
        case TNodeKind::Ctg: return "ctg(";
        case TNodeKind::Arcsin: return "asin(";
        case TNodeKind::Arccos: return "acos(";
        case TNodeKind::Arctg: return "atan(";
        case TNodeKind::Arcctg: return "arcctg(";
        case TNodeKind::Sh: return "sh(";
        case TNodeKind::Ch: return "ch(";
        case TNodeKind::Th: return "th(";
        case TNodeKind::Cth: return "cth(";
        case TNodeKind::Exp: return "exp(";
        case TNodeKind::Lg: return "lg(";
        case TNodeKind::Ln: return "log(";
        case TNodeKind::Sqrt: return "sqrt(";
        case TNodeKind::Abs: return "abs(";
        default: return nullptr;
    }
}

}  // namespace

// A negative limit means no limit, and 0 gives an empty text. Throws TError when there is no tree.
std::string CParser::TreeToText(int32_t limit) const {
    if (!root_) throw TError(TError::NoFormula, "Формула не разобрана", 0);
    std::string text;
    PrintNode(root_, text);
    // The whole tree is printed first and then cut, so a limit saves no work. It counts bytes and
    // ignores structure: with limit 4, sin(t) becomes sin( with the parenthesis left open.
    if (limit >= 0 && text.size() > static_cast<std::size_t>(limit)) text.resize(static_cast<std::size_t>(limit));
    return text;
}

// Appends to out by recursion, keeping what is already there. Kinds that break out of the switch
// set the three pieces and share the code at the end, which needs both children; the others return
// from their case. The node must not be null, since its kind is read at once.
void CParser::PrintNode(const TParserNode* node, std::string& out) const {
    // text before, between and after the two children of a binary node
    const char* open = "";
    const char* middle = "";
    const char* close = "";
    switch (node->kind) {
        case TNodeKind::Constant: AppendNumber(out, node->value); return;
        case TNodeKind::Plus: middle = "_plus_"; break;
        case TNodeKind::Minus: middle = "_minus_"; break;
        // Products wrap each operand, so t times t reads (t)(t), whereas a power wraps the whole,
        // (t^t). Sums and differences get no parentheses, so their grouping does not show.
        case TNodeKind::Times: open = "("; middle = ")("; close = ")"; break;
        case TNodeKind::Divide: open = "("; middle = ")_div_("; close = ")"; break;
        case TNodeKind::Remainder: open = "("; middle = ")_mod_("; close = ")"; break;
        case TNodeKind::Power: open = "("; middle = "^"; close = ")"; break;
        case TNodeKind::Element: open = "x"; break;
        case TNodeKind::Negate:
            out += "(-";
            PrintNode(node->left, out);
            out += ")";
            return;
        case TNodeKind::Count:
            out += "n";
            PrintNode(node->left, out);
            return;
        case TNodeKind::Index:
        case TNodeKind::IndexRange:
            out += "i";
            PrintNode(node->left, out);
            return;
        case TNodeKind::Time: out += "t"; return;
        case TNodeKind::Sum:
        case TNodeKind::Max:
        case TNodeKind::Min:
        case TNodeKind::Avg:
            out += node->kind == TNodeKind::Sum   ? "sum("
                   : node->kind == TNodeKind::Max ? "max("
                   : node->kind == TNodeKind::Min ? "min("
                                                  : "avg(";
            PrintNode(node->left, out);
            out += ")";
            return;
        case TNodeKind::Range: return;
        default:
            out += FunctionName(node->kind);
            PrintNode(node->left, out);
            out += ")";
            return;
    }
    out += open;
    PrintNode(node->left, out);
    out += middle;
    PrintNode(node->right, out);
    out += close;
}
