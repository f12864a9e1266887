#pragma once
// The reader of the transform text form, the one way to make a transform
// from text (settings lines, transform lists of parameter sets, peers):
//   T0()                       identity
//   T1(p0,...,p13)             trend, parameters not given are 0
//   T2(inner,k)                decimal rounding, -20 <= k <= 20
//   T3(inner,h)                rounding to multiples of h >= 0
//   T4(inner,h,a[?],b[?])      the same inside bounds, "?" marking an active one
// A name registered in TransformManagerImpl reads as a copy of that
// transform. An empty inner text, or one that names no transform, leaves
// the rounding without inner transform. Texts of more than
// kMaxTransformNesting roundings nested, or whose parentheses nest deeper
// than one level more, and digits or steps outside their ranges, are
// refused as a whole. The reader never logs; a refused text gives null.
//
// The reader looks registered names up without a lock: the registry must not
// change while a text is read.

#include <string>
#include <vector>

class Transform;

// A new transform owned by the caller, or null.
Transform* ParseTransform(const std::string& text);

// The second stage of ParseTransform: the transform a name and its split
// arguments stand for, or null.
Transform* CreateTransform(const std::string& name, const std::vector<std::string>& args, int count);

// One number with its "?" mark. An empty argument leaves value and flag as
// they are. Otherwise flag is 1 when the first "?" is the last character,
// and value the longest decimal number at the start after blanks (optional
// sign, digits with an optional point, optional exponent), 0 when there is
// none.
void ParseTransformArg(const std::string& arg, double& value, int& flag);
