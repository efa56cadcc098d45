/*
 * Reduces product texts to plain lower-case words for the search table, in place, with a writing
 * pointer that trails the reading one.
 */
#include "site/storedb/SearchText.h"

#include "site/storedb/HtmlEntities.h"

#include <cstring>

void NormalizeSearchText(char *text)
{
    char *out = text;
    bool inTag = false;
    bool pendingBlank = false;
    for (const char *in = text; *in; ++in) {
        char c = *in;
        if (c == '<')
            inTag = true;
        // Worked out before a ">" closes the tag, so the ">" is blanked too: "a<b>c" becomes "a
        // c".
        const bool blank = inTag || c == ' ' || c == '>';
        if (c == '>')
            inTag = false;
        if (blank) {
            // Written only when a word follows: none at the start, none at the end.
            pendingBlank = out != text;
            continue;
        }
        if (pendingBlank)
            *out++ = ' ';
        pendingBlank = false;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        *out++ = c;
    }
    *out = '\0';
}

std::string SearchWords(std::string text)
{
    // Decoding comes first, so "&lt;b&gt;" becomes "<b>" and is then blanked as markup.
    text.resize(DecodeHtmlEntities(&text[0]));
    NormalizeSearchText(&text[0]);
    text.resize(std::strlen(text.c_str()));
    return text;
}
