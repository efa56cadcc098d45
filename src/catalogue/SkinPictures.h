#pragma once
// Where the catalogue gets the pictures of the current skin (the default product picture
// "NoImageLarge.png"). The interface installs the skin's provider; without one a picture is empty.
#include <wx/image.h>
#include <wx/string.h>

class SkinPictures
{
public:
    virtual ~SkinPictures() = default;
    // False when the skin has no picture of that name.
    virtual bool GetSkinImage(const wxString &name, wxImage &image) = 0;

    // The installed provider (not owned), or nullptr. Set answers the one it replaces.
    static SkinPictures *Get();
    static SkinPictures *Set(SkinPictures *provider);
    // The named picture of the installed provider; an empty picture when there is none.
    static wxImage Picture(const wxString &name);
};
