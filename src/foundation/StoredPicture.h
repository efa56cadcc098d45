#pragma once
// Pictures gathered into a store's folder: the bytes of the file a picture is kept in, and the
// extension that file must have so that its name always tells the truth about its contents.
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

// Largest picture file the program reads as a source: a product photo, not an archive.
constexpr long long kMaxPictureFileBytes = 64LL * 1024 * 1024;

// Largest logo file a shop may name: a picture for a store's header, not a photo archive.
constexpr long long kMaxLogoFileBytes = 16LL * 1024 * 1024;

// Whether the path is a regular file (links followed) of at most kMaxPictureFileBytes.
bool IsReadablePictureFile(const wxString &path);

// Reads a picture file of any known type, quietly; false for a file that is not a readable picture
// or whose header declares a picture beyond the limits (PictureHeader.h).
bool LoadPictureFile(const wxString &path, wxImage &picture);

// A copy with white (255, 255, 255) where the mask colour was, and no mask; the picture itself when it
// has no mask.
wxImage PaintMaskWhite(const wxImage &picture);

// The file bytes for `picture`, decoded from `sourcePath` (empty for a picture without a file), to
// be kept under a name ending in `extension`, which may change:
// - a picture with a mask colour gets white where that colour was;
// - one larger than the box is scaled into it and encoded by ScaledPictureType's rule ("jpeg"
//   kept, "gif" and other types become "jpg");
// - otherwise "gif", "tiff" and "jpeg" become "jpg", and the source's bytes are copied only when
//   its decoded type is the one the extension names; any other picture is encoded in that type,
//   or as JPEG under "jpg" when the type cannot be written.
// False for a picture that is not valid or that cannot be encoded or read.
bool MakeStoredPicture(const wxString &sourcePath, const wxImage &picture, const wxSize &box, wxString &extension,
                       std::vector<char> &bytes);
