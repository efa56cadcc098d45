#pragma once
// Random keys from OpenSSL's generator, for anything a guess must not find: cipher keys, nonces,
// the key with which a published stock script is asked for sold units.
#include <wx/string.h>

#include <string>

// count random bytes; empty when the generator fails.
std::string RandomBytes(size_t count);
// 128 random bits as 32 lower-case hex digits; empty when the generator fails.
wxString RandomHexKey();
