#pragma once
// Numbers to text and back, call texts, file names and a few process helpers.
// Texts are code page 1251 byte strings. Numbers are always written and read
// with "." as the decimal point, whatever the process locale.

#include <cstdint>
#include <string>
#include <vector>

// Decimal digits, "-" for negatives.
std::string ToString(int value);
std::string ToString(long value);
std::string ToString(long long value);
std::string ToString(unsigned value);
std::string ToString(unsigned long value);
std::string ToString(unsigned long long value);
// Precision 16, general format: 0.1 -> "0.1", 1e20 -> "1e+20".
std::string ToString(double value);
// Right-aligned in the given width, given precision, general format.
std::string ToString(double value, int width, int precision);
std::string ToString(const std::string& text);
std::string ToString(const char* text);

// Width 10, precision 15, general format.
std::string ToFixedWidthString(double value);

// The fewest significant digits (at most 17) that read back to the very same
// double, in the notation %.<precision>g would choose: plain for decimal
// exponents -4 .. precision-1, exponent form otherwise ("100", "1e+16").
// For texts that cross to files and peers, where every bit must survive.
std::string ToExactString(double value, int precision = 16);

std::string BoolToString(bool value);
// True only for exactly "true".
bool StringToBool(const std::string& text);

// Text-to-long of a 32-bit runtime: leading blanks, optional sign, digits up
// to the first non-digit; 0 when there are none; out-of-range values clamp
// to the 32-bit limits.
std::int32_t ToInt(const std::string& text);
std::int32_t ToInt(const char* text);

// The longest valid real prefix; 0 when there is none.
double ToDouble(const std::string& text);
double ToDouble(const char* text);

// printf formatting of a real: conversion is a printf conversion without its
// type letter ("%6.4", "%.18"), to which "lf" is appended. The text is never
// cut. Anything but a single real conversion formats as "%lf".
std::string FormatDouble(const std::string& conversion, double value);

// Reads reals each followed by exactly one separator of any kind. False when
// a number cannot be read or is out of range; the numbers read so far stay.
bool ParseDoubleList(const std::string& text, std::vector<double>& values);

// Splits Name(arg,arg,...) into the name and top-level arguments. slots is
// sized by the caller to the number of arguments it accepts. False for an
// empty text and for more arguments than slots.
bool SplitCall(const std::string& text, std::string& name, std::vector<std::string>& slots,
               int& count);

// Replaces the extension of the last path component ('.' after the last '\'
// or '/'), or appends it when that component has none.
std::string ChangeExtension(const std::string& name, const std::string& extension);

// The path up to and including its last '\' or '/'; "." when there is none.
std::string ExtractDirectory(const std::string& path);

// strncpy of count characters (count -1: the source's length); no
// terminating zero when count is not more than the source's length. Never
// writes more than capacity bytes when capacity is not negative. Returns 0.
int CopyStringN(char* destination, int capacity, const char* source, int count);

// Makes "." the decimal separator of the process's number formatting. The
// helpers here never depend on it; it is for code that formats on its own.
void SetDecimalPoint();

// The folder of the running executable with its trailing separator; empty
// when it cannot be found.
std::string GetExeFolder();
