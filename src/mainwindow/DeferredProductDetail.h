#pragma once
// The product detail panel before it is made. Its page is behind a tab, so the panel is made when
// the page is first shown or something asks for it; until then this keeps its pictures and what
// the panel is given, and gives it all to the panel once made, in the same order. Showing another
// product or category drops what was given for the one before; the panel's other settings keep
// only their last value.
#include "widgets/CRichEditorView.h"

#include <wx/bitmap.h>

#include <functional>
#include <utility>
#include <vector>

class CProductDetail;
struct CategoryRecord;
struct ProductRecord;

class DeferredProductDetail
{
public:
    enum Kind { Shown, Field, Currency, EditLabels, UndoMenu, RedoMenu };
    using Call = std::function<void(CProductDetail &panel)>;

    struct Pictures
    {
        wxBitmap large, small, bin, binOver;
        RichEditorPictures editor;
    };

    explicit DeferredProductDetail(Pictures pictures) : m_pictures(std::move(pictures)) {}

    const Pictures &GetPictures() const { return m_pictures; }
    // The skin's new defaults for pictureless boxes, as the panel takes them on a skin change.
    void SetDefaultPictures(const wxBitmap &large, const wxBitmap &small);

    void Add(Kind kind, Call call);
    // The product or category that the last Shown call shows.
    void SetShown(int categoryId, int productId);
    bool Shows(int categoryId, int productId) const;

    // What the panel's default pictures give a new record.
    void GetDefaultInfo(CategoryRecord &record) const;
    void GetDefaultInfo(ProductRecord &record) const;

    // Gives the made panel every kept call, in order.
    void Replay(CProductDetail &panel);

private:
    Pictures m_pictures;
    std::vector<std::pair<Kind, Call>> m_calls;
    int m_categoryId = -1, m_productId = -1;
};
