#pragma once
// Reads the integer a text begins with, the way the settings file's numbers are read: leading
// blanks, an optional sign, decimal digits up to the first other character.
#include <string>

// False (value untouched) when the text does not begin with a number or it does not fit an int.
bool ReadLeadingInt(const std::string &text, int &value);
