/*
 * Reads source pictures within set limits and turns them into the bytes a store keeps.
 * LoadPictureFile decodes a file, and MakeStoredPicture then takes that image together with its
 * path, because an unchanged picture is copied byte by byte rather than encoded again. Scaling, a
 * painted mask or a type that differs from the extension leads to encoding instead.
 */
#include "foundation/StoredPicture.h"

#include "foundation/ImageFit.h"
#include "foundation/PictureHeader.h"

#include <wx/file.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace {

wxBitmapType TypeOfExtension(const wxString &extension)
{
    const wxString lower = extension.Lower();
    if (lower == "jpg" || lower == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (lower == "png")
        return wxBITMAP_TYPE_PNG;
    if (lower == "bmp")
        return wxBITMAP_TYPE_BMP;
    if (lower == "gif")
        return wxBITMAP_TYPE_GIF;
    if (lower == "tif" || lower == "tiff")
        return wxBITMAP_TYPE_TIFF;
    if (lower == "xpm")
        return wxBITMAP_TYPE_XPM;
    return wxBITMAP_TYPE_INVALID;
}

bool ReadWholeFile(const wxString &path, std::vector<char> &bytes)
{
    if (!IsReadablePictureFile(path))
        return false;
    wxFile file;
    if (!file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(size_t(length));
    // A short read, as when the file shrank after its length was taken, counts as failure.
    return file.Read(bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

} // namespace

bool IsReadablePictureFile(const wxString &path)
{
    struct stat info;
    return !path.empty() && ::stat(path.utf8_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_size <= kMaxPictureFileBytes;
}

bool LoadPictureFile(const wxString &path, wxImage &picture)
{
    wxLogNull quiet;
    // The cheap checks of the file and its header come first, so an oversized picture is refused
    // before it is decoded.
    return IsReadablePictureFile(path) && IsPictureSizeAcceptable(path) && picture.LoadFile(path, wxBITMAP_TYPE_ANY) &&
           picture.IsOk();
}

wxImage PaintMaskWhite(const wxImage &picture)
{
    if (!picture.HasMask())
        return picture;
    // Works on a copy, so the caller's image keeps its mask.
    wxImage image = picture.Copy();
    image.Replace(picture.GetMaskRed(), picture.GetMaskGreen(), picture.GetMaskBlue(), 255, 255, 255);
    image.SetMask(false);
    return image;
}

bool MakeStoredPicture(const wxString &sourcePath, const wxImage &picture, const wxSize &box, wxString &extension,
                       std::vector<char> &bytes)
{
    if (!picture.IsOk())
        return false;
    const wxImage image = PaintMaskWhite(picture);
    // The source file still holds the mask colour, so its bytes must not be copied for a repainted
    // picture.
    const bool repainted = picture.HasMask();
    // One side too long is enough: in a 100 by 100 box, 101 by 50 is scaled and 100 by 100 is not.
    if (image.GetWidth() > box.GetWidth() || image.GetHeight() > box.GetHeight()) {
        const wxBitmapType type = ScaledPictureType(extension);
        wxPoint topLeft, bottomRight;
        wxImage scaled;
        return ScaleImageToFit(image, box.GetWidth(), box.GetHeight(), topLeft, bottomRight, *wxWHITE, false,
                               wxIMAGE_QUALITY_HIGH, scaled) &&
               EncodePicture(scaled, type, bytes);
    }
    const wxString lower = extension.Lower();
    if (lower == "gif" || lower == "tiff" || lower == "jpeg")
        extension = "jpg";
    wxBitmapType type = TypeOfExtension(extension);
    // A JPEG under "jpeg" is now "jpg" and is copied, while a GIF now named "jpg" differs in type
    // and is encoded. A failed read also falls through to encoding.
    if (!repainted && type != wxBITMAP_TYPE_INVALID && picture.GetType() == type && ReadWholeFile(sourcePath, bytes))
        return true;
    const wxImageHandler *handler = type == wxBITMAP_TYPE_INVALID ? nullptr : wxImage::FindHandler(type);
    // An unknown extension, a type without a handler or a failed encoding ends as JPEG, and the
    // extension changes with it.
    if (!handler || !EncodePicture(image, type, bytes)) {
        extension = "jpg";
        type = wxBITMAP_TYPE_JPEG;
        return EncodePicture(image, type, bytes);
    }
    return true;
}
