#pragma once
// Base64 with the standard alphabet of RFC 4648, over bytes held in std::string.
#include <string>

// Four characters for every three bytes, "=" completing the last group; no line breaks.
std::string Base64Encode(const std::string &bytes);
// Skips characters outside the alphabet (blanks, line breaks); "=" ends the text after its group.
// A last group cut short gives the bytes its characters hold.
std::string Base64Decode(const std::string &text);
