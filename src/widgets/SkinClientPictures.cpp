/*
 * Fetches the client's bitmap by name and converts it; an invalid bitmap still succeeds, with an
 * empty wxImage.
 */
#include "widgets/SkinClientPictures.h"

#include "widgets/ISkinClient.h"

bool SkinClientPictures::GetSkinImage(const wxString &name, wxImage &image)
{
    const wxBitmap *picture = nullptr;
    if (!m_client.GetSkinBitmapPtr(name, picture))
        return false;
    image = picture->IsOk() ? picture->ConvertToImage() : wxImage();
    return true;
}
