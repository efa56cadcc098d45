#pragma once
// The stock script's answer: the header line the script writes ("productid", "stock", "sold"
// between tabs), then one line a product of product id, units in stock and units sold since the
// last fetch, separated by tabs. Each product's remaining units are stock minus sold, never below
// 0; a product listed twice refuses the reply, as does a reply that is not text.
// Sold counts below zero or beyond what any store sells between two fetches refuse the reply.
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>

class StockReply
{
public:
    enum Result
    {
        Ok = 0,
        BadReply = -196,
        NotReady = -197,
        NotParsed = -198,
    };

    // The header line, exactly as the store's script writes it.
    static constexpr const char *kHeader = "productid\tstock\tsold";

    // Forgets the counts and makes the reply ready to parse.
    int Init();
    // Ok, NotReady, or BadReply for an empty text or one that is not text, a missing header, a line
    // that is not three whole numbers within 32 bits, a count out of range or a product id given
    // twice (Problem() names the line).
    int Parse(const std::string &text);
    // What was wrong with the last reply refused; empty after a successful parse.
    const wxString &Problem() const { return m_problem; }
    // Units of one product that no store holds or sells between two fetches.
    static const int32_t kMostUnits = 100000000;
    // The longest reply read: many times what the largest store sends.
    static const size_t kMostBytes = 16 * 1024 * 1024;
    // The counts of the last successful parse.
    int GetRemaining(std::map<int, int> &remaining) const;

private:
    bool m_ready = false;
    bool m_parsed = false;
    std::map<int, int> m_remaining;
    wxString m_problem;
};
