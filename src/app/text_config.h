// Simple configuration texts of name=value lines, where a name may end in a numbered index ("Level07").
#pragma once

#include <istream>
#include <string>

// One line, without its terminator (line feed, carriage return, NUL or byte 255). False at the end.
bool LoadStringLine(std::istream& in, std::string& line);
// Splits at the first "="; a line without one changes neither.
void ExtractVarAndVal(const std::string& line, std::string& name, std::string& value);
// The last 1, 2 or 3 characters of the name as a number (0 when they are no number, or the name is shorter).
int ExtractVarIndex(const std::string& name, int& index);
int ExtractVarIndex2Digit(const std::string& name, int& index);
int ExtractVarIndex3Digit(const std::string& name, int& index);
// The prefix and the index, padded with zeros to 1, 2 or 3 digits; at most 63 characters.
std::string MakeVarAppendIndex(const std::string& prefix, int index);
std::string MakeVarAppendIndex2Digit(const std::string& prefix, int index);
std::string MakeVarAppendIndex3Digit(const std::string& prefix, int index);
