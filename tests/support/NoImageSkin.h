#pragma once
// A skin that has only the placeholder picture "NoImageLarge.png" (3 x 2 unless told, of one
// colour), or none while present is false; installed while it lives.
#include "catalogue/SkinPictures.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

struct NoImageSkin : SkinPictures
{
    explicit NoImageSkin(wxSize size = wxSize(3, 2), const wxColour &colour = wxColour(0, 0, 0)) : size(size), colour(colour)
    {
        old = Set(this);
    }
    ~NoImageSkin() override { Set(old); }
    bool GetSkinImage(const wxString &name, wxImage &image) override
    {
        if (!present || name != "NoImageLarge.png")
            return false;
        image = wxImage(size);
        image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
        return true;
    }
    bool present = true;
    wxSize size;
    wxColour colour;
    SkinPictures *old = nullptr;
};
