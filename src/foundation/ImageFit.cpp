/*
 * Fits pictures into boxes and saves them. SaveImageScaledToFit picks the type from the source's
 * extension, fits the picture when both box sides are positive, encodes it in memory and only then
 * writes the bytes, so a picture that cannot be encoded leaves the target untouched. The other
 * functions can be used alone and keep no state.
 */
#include "foundation/ImageFit.h"

#include "foundation/ReplacingFile.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <vector>

bool ScaleImageToFit(const wxImage &image, int boxWidth, int boxHeight, wxPoint &topLeft,
                     wxPoint &bottomRight, const wxColour &colour, bool paintOnBox,
                     wxImageResizeQuality quality, wxImage &result)
{
    if (boxWidth <= 0 || boxHeight <= 0 || !image.IsOk())
        return false;
    int width = image.GetWidth();
    int height = image.GetHeight();
    wxImage fitted = image;
    if (width > boxWidth || height > boxHeight) {
        // A 400 x 300 picture in a 100 x 100 box takes the smaller of 0.25 and 0.33 and becomes
        // 100 x 75, placed from (0, 12) to (100, 87).
        const double ratio = std::min(double(boxWidth) / width, double(boxHeight) / height);
        // Without the lower bound, 1000 x 2 scaled by 0.1 would get a height of 0.
        width = std::max(1, static_cast<int>(width * ratio));
        height = std::max(1, static_cast<int>(height * ratio));
        fitted = image.Scale(width, height, quality);
    }
    topLeft = wxPoint((boxWidth - width) / 2, (boxHeight - height) / 2);
    bottomRight = topLeft + wxSize(width, height);
    if (!paintOnBox) {
        result = fitted;
        return true;
    }
    wxImage box(boxWidth, boxHeight, false);
    box.SetRGB(wxRect(0, 0, boxWidth, boxHeight), colour.Red(), colour.Green(), colour.Blue());
    // A box without an alpha channel is opaque, so one is made only for a colour that is not.
    if (colour.Alpha() != wxALPHA_OPAQUE) {
        box.InitAlpha();
        std::fill_n(box.GetAlpha(), size_t(boxWidth) * boxHeight, colour.Alpha());
    }
    box.Paste(fitted, topLeft.x, topLeft.y, wxIMAGE_ALPHA_BLEND_COMPOSE);
    result = box;
    return true;
}

wxBitmapType ScaledPictureType(wxString &extension)
{
    const wxString lower = extension.Lower();
    if (lower == "png")
        return wxBITMAP_TYPE_PNG;
    if (lower == "bmp")
        return wxBITMAP_TYPE_BMP;
    if (lower != "jpg" && lower != "jpeg")
        extension = "jpg";
    return wxBITMAP_TYPE_JPEG;
}

bool EncodePicture(const wxImage &image, wxBitmapType type, std::vector<char> &bytes)
{
    wxLogNull quiet;
    wxMemoryOutputStream encoded;
    if (!image.IsOk() || !image.SaveFile(encoded, type))
        return false;
    bytes.resize(encoded.GetLength());
    encoded.CopyTo(bytes.data(), bytes.size());
    return true;
}

bool SaveImageScaledToFit(const wxSize &box, wxString &name, const wxImage &image,
                          const wxString &sourcePath, const wxString &folder, bool paintOnBox,
                          wxImageResizeQuality quality)
{
    // The name is joined to folder as plain text, so a separator in it could lead to another
    // folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != wxString::npos)
        return false;
    wxString extension = wxFileName(sourcePath).GetExt().Lower();
    const wxBitmapType type = ScaledPictureType(extension);

    wxImage picture = image;
    if (box.GetWidth() > 0 && box.GetHeight() > 0) {
        wxPoint topLeft, bottomRight;
        if (!ScaleImageToFit(image, box.GetWidth(), box.GetHeight(), topLeft, bottomRight, *wxWHITE,
                             paintOnBox, quality, picture))
            return false;
    }
    // From here name carries the extension, even when encoding or writing then fails.
    name += "." + extension;
    std::vector<char> bytes;
    if (!EncodePicture(picture, type, bytes))
        return false;
    // The folder must end with its separator, since none is put between it and name.
    return ReplacingFile::WriteAll(folder + name, bytes.data(), bytes.size());
}

wxImage MakeGreyImage(const wxImage &image)
{
    return image.ConvertToGreyscale(0.299, 0.587, 0.114);
}
