/*
 * Looks up and replaces the kept elements; Keep invalidates the pointers that Find gave.
 */
#include "site/ProductPieces.h"

#include <utility>

const ProductPieces::Place *ProductPieces::Find(const std::string &key) const
{
    const auto kept = m_places.find(key);
    return kept == m_places.end() ? nullptr : &kept->second;
}

void ProductPieces::Keep(std::string bytes, const std::vector<std::string> &keys, const std::vector<Place> &places)
{
    m_bytes = std::move(bytes);
    m_places.clear();
    m_places.reserve(keys.size());
    // Of equal keys the first one's place stays; what exceeds the shorter list is dropped.
    for (size_t i = 0; i < keys.size() && i < places.size(); ++i)
        m_places.emplace(keys[i], places[i]);
}
