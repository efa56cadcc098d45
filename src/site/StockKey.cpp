/*
 * Hashes the key word and a hint into MD5 hex text.
 */
#include "site/StockKey.h"

#include "foundation/Md5Digest.h"
#include "settings/ConfigWLM.h"

wxString StockKey(const wxString &stockshint)
{
    const wxString word = ConfigWLM::GetInstance()->GetStockKeyWord();
    // Another joining order or encoding would change the key.
    return wxString::FromUTF8(Md5HexText(std::string((word + stockshint).utf8_str())));
}
