#pragma once
// Stateless text conversions shared by the file writers, the site generator and the interface.
#include <wx/string.h>

#include <string>

// Replaces &, <, >, ", ;, ', \, :, /, *, ?, the trade mark sign, U+00A1..U+00BF and the
// multiplication sign by their HTML entities; an existing entity is escaped again.
wxString EscapeHtmlEntities(const wxString &text);
// Blanks become "_", then only ASCII letters, digits and "_" remain ("My Shop!" is "My_Shop").
wxString MakeIdentifier(const wxString &text);
// Only the characters XML 1.0 allows, without tab and carriage return, and line feeds only when
// asked for; the result is trimmed.
wxString RemoveInvalidXmlChars(const wxString &text, bool keepLineFeeds);
// The characters an XML text can hold and read back unchanged: line feeds and tabs stay, other
// control characters, carriage returns (a parser reads them as line feeds) and U+FFFE, U+FFFF go.
// Nothing is trimmed.
wxString KeepXmlTextChars(const wxString &text);
// Whether KeepXmlTextChars keeps the character.
bool IsKeptXmlTextChar(wxUniChar c);
// Mode 0: for an apostrophe-quoted literal; mode 1: for a double-quoted one (line feeds as \n);
// other modes leave the text unchanged.
wxString EscapeScriptString(int mode, const wxString &text);
// Every "&" doubled, for control labels in which one "&" marks a mnemonic.
wxString EscapeAmpersands(const wxString &text);

// 32-bit integers read as strtol reads (leading blanks and a sign, up to the first non-digit, 0
// without digits), saturating at the 32-bit limits.
long TextToLong(const wxString &text);
wxString LongToText(long value);
wxString IntToText(int value);
// The leading number of the text in single precision; 0 without one.
float TextToFloat(const wxString &text);

// Whether the text is exactly the ASCII word (a lower-case word, when any case is allowed). A
// comparison with a narrow literal would first convert the literal through the C library's
// locale, which dominates loops over large files.
bool EqualsAscii(const wxString &text, const char *ascii, bool anyCase = false);

// Steps over the blanks that strtoll skips and one sign before a number; true for a minus.
bool SkipBlanksAndSign(wxString::const_iterator &c, const wxString::const_iterator &end);
// Appends the character as UTF-8 (one to four bytes; the caller keeps out what it must not write).
void AppendUtf8Char(std::string &out, wxUint32 code);

// False only for "no", "0", "n", "false" and "f" in any case.
bool TextToBool(const wxString &text);
bool TextToBoolNumeric(const wxString &text);
wxString BoolToYesNo(bool flag);
wxString BoolToOneZero(bool flag);

// The program's reversible character substitution for credentials kept in project files and
// settings: applied twice it gives the text back. It hides a text from a glance, nothing more; a
// scrambled text is no safer to publish or log than the plain one.
wxString ScrambleText(const wxString &text);
