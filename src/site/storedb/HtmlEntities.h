#pragma once
// Character references in the store's texts, decoded to UTF-8 before they are indexed for search.
#include <cstddef>

// Replaces, in place, every reference "&name;", "&#decimal;" and "&#xhex;" that stands for a
// character by its UTF-8 bytes. Names are those of HTML 4.01 and "apos". A reference that does not
// decode (unknown name, no ";", a number that is not a character, "&#0;" and surrogates included)
// stays as it is. The text never grows; it is terminated again and its new length returned.
size_t DecodeHtmlEntities(char *text);
