#pragma once
// The stock script's answer: a header line naming "productid", then one line a product of product
// id, units in stock and units sold since the last fetch, separated by tabs. Each product's
// remaining units are stock minus sold, never below 0; a product listed twice keeps its last line.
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

    // Forgets the counts and makes the reply ready to parse.
    int Init();
    // Ok, NotReady, or BadReply for an empty text, a missing header or a line that is not three
    // whole numbers within 32 bits.
    int Parse(const std::string &text);
    // The counts of the last successful parse.
    int GetRemaining(std::map<int, int> &remaining) const;

private:
    bool m_ready = false;
    bool m_parsed = false;
    std::map<int, int> m_remaining;
};
