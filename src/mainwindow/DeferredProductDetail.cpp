/*
 * Stands in for the detail panel by queueing calls and answering what can be known without it: the
 * item shown and the default pictures. Add prunes the queue as it grows, and Replay empties it
 * into the real panel.
 */
#include "mainwindow/DeferredProductDetail.h"

#include "foundation/CategoryRecord.h"
#include "foundation/ProductRecord.h"
#include "views/CThumbManager.h"

#include <algorithm>

void DeferredProductDetail::SetDefaultPictures(const wxBitmap &large, const wxBitmap &small)
{
    m_pictures.large = large;
    m_pictures.small = small;
}

void DeferredProductDetail::Add(Kind kind, Call call)
{
    // Field calls pile up until the next Shown call; other kinds replace their own. Currency,
    // Shown, Field, then a new Shown leaves Currency and the new Shown.
    const auto replaced = [kind](const std::pair<Kind, Call> &kept) {
        if (kind == Shown)
            return kept.first == Shown || kept.first == Field;
        return kind != Field && kept.first == kind;
    };
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), replaced), m_calls.end());
    m_calls.emplace_back(kind, std::move(call));
}

void DeferredProductDetail::SetShown(int categoryId, int productId)
{
    m_categoryId = categoryId;
    m_productId = productId;
}

bool DeferredProductDetail::Shows(int categoryId, int productId) const
{
    // Both ids are -1 until SetShown is first called.
    return categoryId == m_categoryId && productId == m_productId;
}

void DeferredProductDetail::GetDefaultInfo(CategoryRecord &record) const
{
    record.catimage = CThumbManager::DefaultMainImage(m_pictures.large);
}

void DeferredProductDetail::GetDefaultInfo(ProductRecord &record) const
{
    const std::vector<ImageRecord> images = CThumbManager::DefaultImages(m_pictures.large, m_pictures.small);
    // The record's image array must have room for as many images as DefaultImages returns.
    std::copy(images.begin(), images.end(), record.images.begin());
}

void DeferredProductDetail::Replay(CProductDetail &panel)
{
    // The queue is emptied before the panel is touched, so calls added during the replay are kept
    // for a later one.
    std::vector<std::pair<Kind, Call>> calls = std::move(m_calls);
    m_calls.clear();
    for (const auto &call : calls)
        call.second(panel);
}
