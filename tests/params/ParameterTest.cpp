/*
 * Checks what the scalar and vector parameter kinds have in common: each answers the typed getters
 * and setters of its own value and throws IllegalOperationException for the others. The calls are
 * listed once, in TypedOperations, and run against the objects made by Kinds and against a class
 * that overrides only Reset. The remaining tests follow ownership: clones and copies hold their
 * own value, a setter leaves the old vector to the caller, and Reset drops a pointer without
 * freeing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "params/ScalarParameters.h"

namespace {

// Wraps one typed call, so that getters and setters of different types fit in one list. The name
// is what Kind::own is matched against.
struct Operation {
    std::string name;
    std::function<void(Parameter&)> call;
};

// Every typed getter and setter of the base class, called with harmless
// arguments (a setter that throws takes no ownership).
const std::vector<Operation>& TypedOperations() {
    // The list is built on first use and then shared. Its names must be spelled as in Kinds: a
    // name that differs would not be skipped there, and the kind would be reported for answering
    // its own operation.
    static const std::vector<Operation> ops = {
        {"GetInt", [](Parameter& p) { p.GetInt(); }},
        {"GetVectorInt", [](Parameter& p) { p.GetVectorInt(); }},
        {"GetDouble", [](Parameter& p) { p.GetDouble(); }},
        {"GetVectorDouble", [](Parameter& p) { p.GetVectorDouble(); }},
        {"GetString", [](Parameter& p) { p.GetString(); }},
        {"GetVectorString", [](Parameter& p) { p.GetVectorString(); }},
        {"GetSamples", [](Parameter& p) { p.GetSamples(); }},
        {"GetDistributions", [](Parameter& p) { p.GetDistributions(); }},
        {"GetTransforms", [](Parameter& p) { p.GetTransforms(); }},
        {"GetCriteria", [](Parameter& p) { p.GetCriteria(); }},
        {"GetStatisticOptions", [](Parameter& p) { p.GetStatisticOptions(); }},
        {"GetGroupingSettings", [](Parameter& p) { p.GetGroupingSettings(); }},
        {"GetObservations", [](Parameter& p) { p.GetObservations(); }},
        {"GetParametersSets", [](Parameter& p) { p.GetParametersSets(); }},
        {"GetTestingResults", [](Parameter& p) { p.GetTestingResults(); }},
        {"SetInt", [](Parameter& p) { p.SetInt(5); }},
        {"SetVectorInt", [](Parameter& p) { p.SetVectorInt(nullptr); }},
        {"SetDouble", [](Parameter& p) { p.SetDouble(5.0); }},
        {"SetVectorDouble", [](Parameter& p) { p.SetVectorDouble(nullptr); }},
        {"SetVectorString", [](Parameter& p) { p.SetVectorString(nullptr); }},
        {"SetSamples", [](Parameter& p) { p.SetSamples(nullptr); }},
        {"SetDistributions", [](Parameter& p) { p.SetDistributions(nullptr); }},
        {"SetCriteria", [](Parameter& p) { p.SetCriteria(nullptr); }},
        {"SetGroupingSettings", [](Parameter& p) { p.SetGroupingSettings(nullptr); }},
    };
    return ops;
}

// make is a function and not a finished object, because the entries of a braced list are copied
// into the vector and a unique_ptr cannot be copied.
struct Kind {
    std::function<std::unique_ptr<Parameter>()> make;
    int code;
    std::set<std::string> own;  // the typed operations this kind answers
};

std::vector<Kind> Kinds() {
    // The string and observation kinds name a getter alone, as TypedOperations lists no setter for
    // them.
    return {
        {[] { return std::make_unique<ParameterInt>("a", 3); }, 0, {"GetInt", "SetInt"}},
        {[] { return std::make_unique<ParameterVectorInt>("a", new std::vector<int>{1}); }, 1,
         {"GetVectorInt", "SetVectorInt"}},
        {[] { return std::make_unique<ParameterDouble>("a", 2.5); }, 2, {"GetDouble", "SetDouble"}},
        {[] { return std::make_unique<ParameterVectorDouble>("a", new std::vector<double>{1}); }, 3,
         {"GetVectorDouble", "SetVectorDouble"}},
        {[] { return std::make_unique<ParameterString>("a", "x"); }, 4, {"GetString"}},
        {[] { return std::make_unique<ParameterVectorString>("a", new std::vector<std::string>{"x"}); }, 5,
         {"GetVectorString", "SetVectorString"}},
        {[] {
             return std::make_unique<ParameterVectorObservation>(
                 "a", new std::vector<Observation>{Observation(1, 2, 3, 4)});
         },
         11, {"GetObservations"}},
    };
}

TEST(Parameter, EachKindAnswersOnlyItsOwnTypedOperations) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<Parameter> p = kind.make();
        EXPECT_EQ(p->type, kind.code);
        for (const Operation& op : TypedOperations()) {
            // A kind's own operations must not be run here: its vector setter would accept the
            // null pointer, and the vector made for the test would be lost.
            if (kind.own.count(op.name)) continue;
            EXPECT_THROW(op.call(*p), IllegalOperationException) << "code " << kind.code << " " << op.name;
        }
        // A refused call changed nothing: the clone still carries the kind.
        std::unique_ptr<Parameter> clone(p->Clone());
        EXPECT_EQ(clone->type, kind.code);
        EXPECT_EQ(clone->GetName(), "a");
    }
}

// A kind that overrides only Reset: every other operation is the base's.
class BareParameter : public Parameter {
public:
    BareParameter() : Parameter("bare", 13) {}
    // There is no value to forget, so the body is empty.
    void Reset() override {}
};

TEST(Parameter, BaseRefusesEveryValueOperationButKeepsNameAndFlag) {
    BareParameter p;
    for (const Operation& op : TypedOperations()) {
        EXPECT_THROW(op.call(p), IllegalOperationException) << op.name;
    }
    EXPECT_THROW(p.Clone(), IllegalOperationException);
    EXPECT_THROW(p.Copy(), IllegalOperationException);
    // Null will do as the element, since the base refuses the call without looking at it.
    EXPECT_THROW(p.ReadXml(nullptr), IllegalOperationException);
    EXPECT_THROW(p.WriteXml(), IllegalOperationException);
    EXPECT_EQ(p.type, 13);
    EXPECT_EQ(p.GetDeepClone(), 1);
    // Name and flag are kept by the base class itself, so they work even for a kind that has no
    // value.
    p.SetDeepClone(0);
    p.SetName("renamed");
    EXPECT_EQ(p.GetDeepClone(), 0);
    EXPECT_EQ(p.GetName(), "renamed");
}

TEST(Parameter, DoubleParameterGivesItsValueOnlyAsDouble) {
    ParameterDouble p("x", 0.25);
    // There is no conversion between the number kinds: asking for an int is refused, not answered
    // with a rounded value.
    EXPECT_THROW(p.GetInt(), IllegalOperationException);
    EXPECT_EQ(p.GetDouble(), 0.25);
    p.SetDouble(-4.5);
    EXPECT_EQ(p.GetDouble(), -4.5);
}

TEST(Parameter, ConstructorsWithoutArgumentsGiveEmptyNameAndZeroValue) {
    ParameterInt i;
    ParameterDouble d;
    ParameterString s;
    ParameterVectorInt vi;
    ParameterVectorObservation vo;
    EXPECT_EQ(i.GetName(), "");
    EXPECT_EQ(i.GetInt(), 0);
    EXPECT_EQ(d.GetDouble(), 0.0);
    EXPECT_EQ(s.GetString(), "");
    // Without an argument a vector kind holds a null pointer, not an empty vector, so a caller has
    // to check before using it.
    EXPECT_EQ(vi.GetVectorInt(), nullptr);
    EXPECT_EQ(vo.GetObservations(), nullptr);
    EXPECT_EQ(vo.type, 11);
    EXPECT_EQ(i.GetDeepClone(), 1);
}

TEST(Parameter, CloneHasFlagOneAndAnIndependentValue) {
    ParameterInt i("n", 7);
    // Clearing the flag on the source shows that the clone starts with 1 whatever the source has,
    // and that the source keeps its 0.
    i.SetDeepClone(0);
    std::unique_ptr<Parameter> ic(i.Clone());
    EXPECT_EQ(i.GetDeepClone(), 0);
    EXPECT_EQ(ic->GetDeepClone(), 1);
    EXPECT_EQ(ic->GetInt(), 7);
    ic->SetInt(8);
    EXPECT_EQ(i.GetInt(), 7);

    ParameterVectorInt v("v", new std::vector<int>{1, 2, 3});
    v.SetDeepClone(0);
    std::unique_ptr<Parameter> vc(v.Clone());
    EXPECT_EQ(vc->GetDeepClone(), 1);
    // The test must stop here if both hold the same vector. The next lines change an item and
    // append another through the clone, and the source has to stay at 1, 2, 3.
    ASSERT_NE(vc->GetVectorInt(), v.GetVectorInt());
    (*vc->GetVectorInt())[0] = 100;
    vc->GetVectorInt()->push_back(4);
    EXPECT_EQ(*v.GetVectorInt(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*vc->GetVectorInt(), (std::vector<int>{100, 2, 3, 4}));

    ParameterVectorObservation o("o", new std::vector<Observation>{Observation(3, -1e100, 2.0, 9)});
    std::unique_ptr<Parameter> oc(o.Clone());
    // An ASSERT is needed because front() on an empty vector is undefined.
    ASSERT_EQ(oc->GetObservations()->size(), 1u);
    EXPECT_NE(oc->GetObservations(), o.GetObservations());
    const Observation& r = oc->GetObservations()->front();
    EXPECT_EQ(r.order, 3);
    EXPECT_EQ(r.left, -1e100);
    EXPECT_EQ(r.right, 2.0);
    EXPECT_EQ(r.weight, 9);
}

TEST(Parameter, CopyMakesAnIndependentParameterOfTheSameKind) {
    ParameterVectorString s("names", new std::vector<std::string>{"a", "b"});
    // Copy returns a new parameter that the caller owns, as Clone does.
    std::unique_ptr<Parameter> copy(s.Copy());
    EXPECT_EQ(copy->type, 5);
    EXPECT_EQ(copy->GetName(), "names");
    ASSERT_NE(copy->GetVectorString(), s.GetVectorString());
    EXPECT_EQ(*copy->GetVectorString(), *s.GetVectorString());
    // The source is a temporary that is gone after this statement, so the text read next must
    // belong to the copy.
    std::unique_ptr<Parameter> stringCopy(ParameterString("t", "text").Copy());
    EXPECT_EQ(stringCopy->GetString(), "text");
}

TEST(Parameter, ResetForgetsTheValueWithoutFreeingIt) {
    auto shared = std::make_unique<std::vector<int>>(std::vector<int>{4, 5});
    {
        ParameterVectorInt v("v", shared.get());
        // The parameter only borrows this vector. Reset has to come before the block ends, or the
        // parameter would free what shared still owns.
        v.Reset();
        EXPECT_EQ(v.GetVectorInt(), nullptr);
    }
    // Still alive for its other owner (the sanitizer build checks the access).
    EXPECT_EQ(*shared, (std::vector<int>{4, 5}));

    ParameterInt i("i", 3);
    ParameterDouble d("d", 3.5);
    ParameterString s("s", "x");
    // These kinds hold their value directly, so Reset puts back 0, 0.0 and the empty string where
    // a vector kind goes to null.
    i.Reset();
    d.Reset();
    s.Reset();
    EXPECT_EQ(i.GetInt(), 0);
    EXPECT_EQ(d.GetDouble(), 0.0);
    EXPECT_EQ(s.GetString(), "");
}

TEST(Parameter, SetterSwapsTheVectorAndLeavesTheOldOneToTheCaller) {
    ParameterVectorDouble p("m", new std::vector<double>{1.0});
    // The first vector gets a new owner before the setter replaces the pointer. As the setter does
    // not free it, its content can still be read afterwards.
    std::unique_ptr<std::vector<double>> old(p.GetVectorDouble());
    p.SetVectorDouble(new std::vector<double>{2.0, 3.0});
    EXPECT_EQ(*old, (std::vector<double>{1.0}));
    EXPECT_EQ(*p.GetVectorDouble(), (std::vector<double>{2.0, 3.0}));
}

TEST(Parameter, SetNameAndCreationFunctions) {
    // The creation functions return a plain pointer that the caller must free. The type codes
    // checked below show that each makes the matching kind.
    std::unique_ptr<Parameter> p(NewParameterInt("a", 1));
    p->SetName("x");
    EXPECT_EQ(p->GetName(), "x");
    std::unique_ptr<Parameter> d(NewParameterDouble("d", 0.5));
    std::unique_ptr<Parameter> s(NewParameterString("s", "t"));
    std::unique_ptr<Parameter> vi(NewParameterVectorInt("vi", new std::vector<int>{1}));
    std::unique_ptr<Parameter> vd(NewParameterVectorDouble("vd", new std::vector<double>{1}));
    std::unique_ptr<Parameter> vs(NewParameterVectorString("vs", new std::vector<std::string>{"a"}));
    EXPECT_EQ(d->type, 2);
    EXPECT_EQ(s->GetString(), "t");
    EXPECT_EQ(vi->type, 1);
    EXPECT_EQ(vd->type, 3);
    EXPECT_EQ(vs->GetVectorString()->front(), "a");
}

}  // namespace
