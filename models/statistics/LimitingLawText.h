#pragma once
// The limiting laws of the model statistics in the law text form: chi-square
// as a gamma law of shape d/2 scaled by 2, F as a beta law of the second kind
// with shapes d1/2 and d2/2 scaled by d2/d1, Student's law as itself. Numbers
// are written with 16 significant digits (ToString). A degree of freedom of 0
// or below names no law: the text is then empty, which the windows show as
// "no law".

#include <string>

// "Shift(Scale(D19(d/2),2),0)".
std::string ChiSquareLawText(int d);
// "Shift(Scale(D21(d1/2,d2/2),d2/d1),0)".
std::string FLawText(int d1, int d2);
// "Shift(Scale(DStudent(d),1),0)".
std::string StudentLawText(int d);
