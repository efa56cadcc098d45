#pragma once
// A skin that has only "NoImageLarge.png", a 3 x 2 picture, installed while it lives.
#include "catalogue/SkinPictures.h"

struct NoImageSkin : SkinPictures
{
    NoImageSkin() { old = Set(this); }
    ~NoImageSkin() override { Set(old); }
    bool GetSkinImage(const wxString &name, wxImage &image) override
    {
        if (name != "NoImageLarge.png")
            return false;
        image = wxImage(3, 2);
        return true;
    }
    SkinPictures *old = nullptr;
};
