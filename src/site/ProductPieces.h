#pragma once
// The "product" elements of the last whole store's products.xml, each under a digest of everything
// it was written from: a later run takes the element of a product whose digest is unchanged as it
// was, with the digest of its bytes, instead of writing and digesting it again. One run of ten
// thousand products after a changed price writes one element.
#include "site/PhpDataFile.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ProductPieces
{
public:
    using Place = PhpDataFile::Products::Place;

    // What an element is written from, as bytes for its key's digest: each number in eight
    // bytes, each text as its length and characters, so that no two different inputs read alike.
    class Inputs
    {
    public:
        void Clear() { m_bytes.clear(); }
        Inputs &operator<<(int64_t number)
        {
            m_bytes.append(reinterpret_cast<const char *>(&number), sizeof number);
            return *this;
        }
        Inputs &operator<<(const wxString &text)
        {
            *this << int64_t(text.length());
            m_bytes.append(reinterpret_cast<const char *>(text.wc_str()), text.length() * sizeof(wchar_t));
            return *this;
        }
        const std::string &Bytes() const { return m_bytes; }

    private:
        std::string m_bytes;
    };

    // The bytes of the file kept; the places of Find lie in them.
    const std::string &Bytes() const { return m_bytes; }
    // The element kept under the key; null when there is none. Only reads, so threads may ask at
    // once.
    const Place *Find(const std::string &key) const;
    // Keeps a run's file with the key and place of each of its products, in the same order.
    void Keep(std::string bytes, const std::vector<std::string> &keys, const std::vector<Place> &places);

private:
    std::string m_bytes;
    std::unordered_map<std::string, Place> m_places;
};
