/*
 * Carries a text through drag and drop as UTF-8 bytes under a private data format.
 */
#include "views/PictureDragData.h"

PictureDragData::PictureDragData(const wxString &text) : wxCustomDataObject(Format())
{
    if (!text.empty())
        SetText(text);
}

wxDataFormat PictureDragData::Format()
{
    static const wxDataFormat format("application/x-wareloom-picture-box");
    return format;
}

wxString PictureDragData::GetText() const
{
    // The length is passed because SetText stores the bytes without a terminating null.
    return wxString::FromUTF8(static_cast<const char *>(GetData()), GetSize());
}

void PictureDragData::SetText(const wxString &text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    SetData(utf8.length(), utf8.data());
}
