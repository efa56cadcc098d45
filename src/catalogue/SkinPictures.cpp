/*
 * Keeps one provider pointer for the program; Set swaps it and Picture asks it for an image.
 */
#include "catalogue/SkinPictures.h"

namespace {
SkinPictures *g_provider = nullptr;
}

SkinPictures *SkinPictures::Get()
{
    return g_provider;
}

SkinPictures *SkinPictures::Set(SkinPictures *provider)
{
    SkinPictures *old = g_provider;
    g_provider = provider;
    return old;
}

wxImage SkinPictures::Picture(const wxString &name)
{
    wxImage image;
    // GetSkinImage's answer is not used: the image goes back as the provider left it.
    if (g_provider)
        g_provider->GetSkinImage(name, image);
    return image;
}
