#pragma once
// The words a product text is found by: references decoded, markup blanked out, blanks collapsed,
// ASCII letters lowered.
#include <string>

// In place: every "<" ... ">" (an unclosed "<" to the end) becomes blanks, blanks at both ends go,
// each run of blanks inside becomes one, and A-Z become a-z. Only 0x20 counts as a blank; other
// bytes, those of multi-byte UTF-8 characters included, stay.
void NormalizeSearchText(char *text);

// A copy of the text with its character references decoded (DecodeHtmlEntities), then normalised.
std::string SearchWords(std::string text);
