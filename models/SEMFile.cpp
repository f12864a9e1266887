// The model file ".mdl": no signature and no version; int32 and double fields
// little-endian, texts as their CP1251 bytes, no padding:
//
//   name length L, the name, variable count V, V records, the inclusion
//   table of nEnd rows of V bytes (0 or 1).
//
// A record is its kind (int32) and then: nothing for y[k](t); for z[k](t)
// a range flag byte, then min and max (double) or the formula's length
// (int32) and bytes; for y[j](t-L) j and L (int32). Numbers within a kind
// are not stored: the order of the records gives them.
//
// The reader takes files from users and from other machines. It checks each
// field before it uses it and builds nothing until the whole file has been
// checked, so a file it accepts is exactly the file Save writes.

#include "core/Log.h"
#include "core/Parser.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"

#include <bit>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

namespace {

// The largest file the caps allow: name, V, the longest records, the table.
constexpr std::int64_t kMaxFileBytes = 4 + SEM::kMaxFileText + 4 +
                                       std::int64_t{SEM::kMaxFileVariables} * (4 + 1 + 4 + SEM::kMaxFileText) +
                                       std::int64_t{SEM::kMaxFileVariables} * SEM::kMaxFileVariables;

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }

    std::int32_t Int() {
        const unsigned char* p = Take(4);
        const std::uint32_t u = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                std::uint32_t{p[3]} << 24;
        return static_cast<std::int32_t>(u);
    }
    double Real() {
        const unsigned char* p = Take(8);
        std::uint64_t u = 0;
        for (int b = 7; b >= 0; --b) {
            u = u << 8 | p[b];
        }
        return std::bit_cast<double>(u);
    }
    unsigned char Byte() { return *Take(1); }
    // A count of bytes that follow, checked against the cap and the bytes left.
    std::string Text() {
        const std::int32_t length = Int();
        if (length < 0 || length > SEM::kMaxFileText || static_cast<std::size_t>(length) > Left()) {
            throw ModelError();
        }
        const unsigned char* p = Take(static_cast<std::size_t>(length));
        return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
    }
    const unsigned char* Take(std::size_t count) {
        if (count > Left()) {
            throw ModelError();
        }
        const unsigned char* p = bytes_.data() + at_;
        at_ += count;
        return p;
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

class Writer {
public:
    void Int(std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int b = 0; b < 4; ++b) {
            bytes.push_back(static_cast<unsigned char>(u >> (8 * b)));
        }
    }
    void Real(double value) {
        const auto u = std::bit_cast<std::uint64_t>(value);
        for (int b = 0; b < 8; ++b) {
            bytes.push_back(static_cast<unsigned char>(u >> (8 * b)));
        }
    }
    void Text(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(SEM::kMaxFileText)) {
            throw ModelError();
        }
        Int(static_cast<std::int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    std::vector<unsigned char> bytes;
};

// One variable record as read, before anything is built.
struct Record {
    int kind = 0;
    bool fromRange = false;
    double min = 0.0;
    double max = 0.0;
    std::string expression;
    int endogenous = 0;
    int lag = 0;
};

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (file == nullptr) {
        throw ModelError();
    }
    std::vector<unsigned char> bytes;
    unsigned char block[1 << 14];
    bool failed = false;
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        bytes.insert(bytes.end(), block, block + got);
        if (static_cast<std::int64_t>(bytes.size()) > kMaxFileBytes) {
            failed = true;
            break;
        }
        if (got < sizeof block) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) {
        throw ModelError();
    }
    return bytes;
}

}  // namespace

SEM::SEM(const std::string& path) : SEM(std::span<const unsigned char>(ReadWholeFile(path))) {}

SEM::SEM(std::span<const unsigned char> bytes) {
    Reader in(bytes);
    // The name: L bytes, 0 allowed.
    std::string name = in.Text();

    const std::int32_t count = in.Int();
    // Every record takes at least its 4-byte kind.
    if (count < 0 || count > kMaxFileVariables || static_cast<std::size_t>(count) > in.Left() / 4) {
        throw ModelError();
    }
    std::vector<Record> records(static_cast<std::size_t>(count));
    int endogenous = 0;
    std::set<std::pair<int, int>> lags;
    for (Record& r : records) {
        r.kind = in.Int();
        if (r.kind == Variable::kEndogenous) {
            ++endogenous;
        } else if (r.kind == Variable::kExogenous) {
            const unsigned char flag = in.Byte();
            if (flag > 1) {
                throw ModelError();
            }
            r.fromRange = flag == 1;
            if (r.fromRange) {
                r.min = in.Real();
                r.max = in.Real();
            } else {
                r.expression = in.Text();
            }
        } else if (r.kind == Variable::kLagged) {
            r.endogenous = in.Int();
            r.lag = in.Int();
            // The lag of an endogenous variable listed before it, at most once:
            // anything else would build fewer variables than V.
            if (r.lag < 1 || r.endogenous < 1 || r.endogenous > endogenous ||
                !lags.insert({r.endogenous, r.lag}).second) {
                throw ModelError();
            }
        } else {
            throw ModelError();
        }
    }
    // The table fills the rest of the file exactly.
    if (in.Left() != static_cast<std::size_t>(endogenous) * records.size()) {
        throw ModelError();
    }

    // Built as the add operations build it, with one reset at the end rather
    // than one per variable.
    name_ = std::move(name);
    for (const Record& r : records) {
        switch (r.kind) {
        case Variable::kEndogenous:
            variables_.push_back(Variable::NewEndogenous(++nEnd_));
            noise_.push_back(std::make_unique<Error>());
            break;
        case Variable::kExogenous:
            if (r.fromRange) {
                variables_.push_back(Variable::NewExogenousRange(nExo_ + 1, r.min, r.max));
            } else {
                try {
                    variables_.push_back(Variable::NewExogenousExpression(nExo_ + 1, r.expression));
                } catch (const TError&) {
                    throw ModelError();
                }
            }
            ++nExo_;
            break;
        default:
            variables_.push_back(Variable::NewLagged(++nLag_, r.lag, r.endogenous));
            break;
        }
    }
    StructureChanged();
    for (int i = 0; i < nEnd_; ++i) {
        const unsigned char* row = in.Take(records.size());
        for (std::size_t p = 0; p < records.size(); ++p) {
            if (row[p] > 1) {
                throw ModelError();
            }
            included_[i][p] = row[p];
        }
    }
    // Each equation includes its own endogenous variable.
    for (std::size_t p = 0; p < records.size(); ++p) {
        const Variable& v = *variables_[p];
        if (v.kind_ == Variable::kEndogenous && included_[v.number_ - 1][p] != 1) {
            throw ModelError();
        }
    }
}

std::vector<unsigned char> SEM::FileBytes() const {
    if (VariableCount() > kMaxFileVariables) {
        throw ModelError();
    }
    Writer out;
    out.Text(name_);
    out.Int(VariableCount());
    for (const auto& v : variables_) {
        out.Int(v->kind_);
        if (v->kind_ == Variable::kExogenous) {
            out.bytes.push_back(v->fromRange_ ? 1 : 0);
            if (v->fromRange_) {
                out.Real(v->min_);
                out.Real(v->max_);
            } else {
                out.Text(v->expression_);
            }
        } else if (v->kind_ == Variable::kLagged) {
            out.Int(v->endogenous_);
            out.Int(v->lag_);
        }
    }
    for (const auto& row : included_) {
        out.bytes.insert(out.bytes.end(), row.begin(), row.end());
    }
    return std::move(out.bytes);
}

void SEM::Save(const std::string& path) const {
    const std::vector<unsigned char> bytes = FileBytes();
    platform::ReplacingFile file(path);
    file.Write(bytes.data(), bytes.size());
    if (!file.Commit()) {
        Logger::Instance()->Log(file.Error());
        throw ModelError();
    }
}
