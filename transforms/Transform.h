#pragma once
// The base of the sample transforms: each distorts the bounds of a sample's
// records in place, for studies of estimators and tests on distorted data.
//
// Parameters are numbered across the nesting: a rounding that wraps an inner
// transform answers indices 0..n-1 with the inner transform's parameters and
// its own from n on. Each parameter has a kind code (the law kinds, plus the
// transform kinds from 512 up) and a state, 0 fixed or 1 estimated; only the
// bounds of T4 use state 1, meaning "active".
//
// A transform changes nothing of itself while applying, so one object may be
// applied to several samples at once, each on its own thread. Apply neither
// allocates, locks nor logs.

#include <cstdint>
#include <string>

class Sample;

// Texts of transforms come from settings files and peers: deeper nesting of
// roundings than this is refused.
inline constexpr int kMaxTransformNesting = 64;

class Transform {
public:
    Transform();
    virtual ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    virtual void Release();
    // A deep copy of the same class, owned by the caller.
    virtual Transform* Clone() const;
    // The text form: the class code, then the parameters in parentheses.
    virtual std::string ToText() const;
    virtual std::string Name(int brief) const;
    virtual std::string Description(int brief) const;
    virtual double GetParam(int i) const;
    virtual void SetParam(int i, double value);
    virtual int ParamKind(int i) const;
    virtual int GetParamState(int i) const;
    virtual void SetParamState(int i, int state);
    virtual int ParamValid(int i) const;
    virtual int AllParamsValid() const;
    virtual int DomainKind() const;
    virtual int ParamCount() const;
    virtual double LowerBound() const;
    virtual double UpperBound() const;
    virtual double ParamLowerBound() const;
    virtual double ParamUpperBound() const;
    // Changes the bounds of every record concerned, through Sample::xi, so
    // that a sample kept on disk changes too; order, weight and the number
    // of records stay. Nothing is sorted or recomputed. Always true.
    virtual bool Apply(Sample* sample) const;

    // The class code ("T0" .. "T4"), also the first word of the text form.
    // A registered transform keeps it: its name lives in the registry, so
    // its text reads back in any process.
    const char* Code() const { return code_; }

    static std::string KindName(int kind);
    static std::string StateName(int state);
    static std::string ParamKindText(const Transform& transform, int i);
    static std::string ParamStateText(const Transform& transform, int i);

    // Kind codes of the transform parameters.
    enum : int {
        KindLeftBound = 4,
        KindRightBound = 8,
        KindStart = 512,
        KindEnd = 1024,
        KindMeanShift = 2048,
        KindLinear = 4096,
        KindQuadratic = 8192,
        KindPeriodic = 16384,
        KindPeriods = 32768,
        KindPhase = 65536,
        KindScaleShift = 131072,
        KindDigits = 262144,
        KindStep = 524288,
    };

protected:
    // Copies at most 15 characters.
    void SetClassCode(const char* code);

private:
    char code_[16];
};

// The common frame of the roundings: an owned inner transform, applied first,
// whose parameters come before the wrapper's own. Without an inner transform
// every operation behaves as if it had no parameters and changed nothing.
class TWrapper : public Transform {
public:
    ~TWrapper() override;

    std::string Name(int brief) const override;
    double GetParam(int i) const override;
    void SetParam(int i, double value) override;
    int ParamKind(int i) const override;
    int GetParamState(int i) const override;
    void SetParamState(int i, int state) override;
    int ParamValid(int i) const override;
    int ParamCount() const override;

    const Transform* Inner() const { return inner_; }

protected:
    explicit TWrapper(Transform* inner) : inner_(inner) {}
    int InnerCount() const { return inner_ != nullptr ? inner_->ParamCount() : 0; }
    Transform* CloneInner() const { return inner_ != nullptr ? inner_->Clone() : nullptr; }
    std::string InnerText() const { return inner_ != nullptr ? inner_->ToText() : std::string(); }
    std::string InnerDescription(int brief) const {
        return inner_ != nullptr ? inner_->Description(brief) : std::string();
    }
    void ApplyInner(Sample* sample) const {
        if (inner_ != nullptr) inner_->Apply(sample);
    }
    // Replaces the bounds of every record by their rounding: both by one
    // rounding when the record is exact, each by its own otherwise; an
    // interval whose rounded bounds would cross keeps its own.
    template <class Round>
    static void RoundRecords(Sample* sample, Round round);

    // The wrapper's own parameters, j counted from 0 after the inner ones.
    virtual int OwnCount() const = 0;
    virtual double OwnParam(int j) const = 0;
    virtual void SetOwnParam(int j, double value) = 0;
    virtual int OwnKind(int j) const = 0;
    virtual int OwnState(int j) const;
    virtual void SetOwnState(int j, int state);
    virtual int OwnValid(int j) const = 0;
    // The name without the inner one; the separator put before the inner name.
    virtual const char* OwnName(int brief) const = 0;
    virtual const char* NameSeparator() const { return " "; }

private:
    Transform* inner_;
};
