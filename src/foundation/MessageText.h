#pragma once
// Values quoted in messages to the user, and the most characters that fields take.
#include <wx/string.h>

#include <cstddef>

// A value as a message may quote it: at most kShownInMessages characters, "..." marking a cut,
// a NUL shown as "\0" and other control characters but line feeds and tabs as "?", so that a
// huge or binary value keeps the message readable.
constexpr size_t kShownInMessages = 60;
wxString ShortForMessage(const wxString &text, size_t shown = kShownInMessages);

// The most characters the windows let a product's texts and a category's label take; an import
// keeps to them too.
namespace FieldChars {
constexpr int kSku = 12;
constexpr int kTitle = 50;
constexpr int kShortDescription = 75;
constexpr int kMeta = 256;
constexpr int kCategoryLabel = 50;
}
