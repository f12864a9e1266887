#pragma once
// The two operations every criterion class spells the same way: its registry
// name and a fresh copy of its prototype. A class names itself once, in its
// base clause, and writes neither:
//
//   class Criterion_HomogeneityMood
//       : public NamedCriterion<Criterion_HomogeneityMood, Criterion_QuantilesTableBased,
//                               "Criterion_HomogeneityMood"> {
//
// The name is a compile-time constant and the base adds no data and no
// virtual call: GetName and Clone were virtual before and stay the only ones.
// Constructors of Base are inherited; a class whose constructor named Base in
// its initializer names NamedCriterion there instead.

#include <algorithm>
#include <cstddef>
#include <string>

#include "criteria/framework/CriterionBase.h"

// A string literal as a template argument (the registry name).
template <std::size_t N>
struct CriterionName {
    constexpr CriterionName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// Self is the class deriving from this one, default-constructible as its
// prototype is: a clone is a new Self, as the registry made it, not a copy
// of the prototype's ticks and declarations.
template <class Self, class Base, CriterionName Name>
class NamedCriterion : public Base {
public:
    using Base::Base;
    std::string GetName() const override { return Name.chars; }
    CriterionBase* Clone() const override { return new Self; }
};
