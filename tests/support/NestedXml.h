#pragma once
// A document nested to a given depth, for the parsers' nesting limit; left open when not closed.
#include <string>

inline std::string Nested(int depth, bool closed = true)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<n>";
    for (int i = 0; closed && i < depth; ++i)
        text += "</n>";
    return text;
}
