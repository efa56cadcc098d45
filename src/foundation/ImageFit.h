#pragma once
// Pictures fitted into a box: product pictures, thumbnails, logos and the pictures of the views.
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

// Fits a picture into a box keeping its proportions: a larger one is scaled down by the smaller of
// the two side ratios (each new side truncated, but never below one pixel), one that fits keeps
// its size. topLeft and bottomRight give its place centred in the box. With paintOnBox the result
// is box-sized, filled with the colour and the picture drawn on it; otherwise the picture alone.
// False for a box side of 0 or less, or an empty picture.
bool ScaleImageToFit(const wxImage &image, int boxWidth, int boxHeight, wxPoint &topLeft,
                     wxPoint &bottomRight, const wxColour &colour, bool paintOnBox,
                     wxImageResizeQuality quality, wxImage &result);

// The type a picture saved under a scaled name takes from its source's extension: "jpg"/"jpeg"
// JPEG, "png" PNG, "bmp" BMP (the extension kept as given), anything else JPEG with the extension
// made "jpg".
wxBitmapType ScaledPictureType(wxString &extension);
// The picture encoded in memory as a file of the type; false when it cannot be.
bool EncodePicture(const wxImage &image, wxBitmapType type, std::vector<char> &bytes);

// Saves a picture as folder + name + "." + extension, the type chosen by the source path's
// extension ("jpg"/"jpeg" JPEG, "png" PNG, "bmp" BMP, anything else JPEG as "jpg"); name receives
// the extension. With a box side above 0 the picture is first fitted into the box on white
// (filling the box when paintOnBox is set). The file is written through a temporary name. False
// when the name is not a plain file name, fitting fails or the file cannot be written.
bool SaveImageScaledToFit(const wxSize &box, wxString &name, const wxImage &image,
                          const wxString &sourcePath, const wxString &folder, bool paintOnBox,
                          wxImageResizeQuality quality = wxIMAGE_QUALITY_HIGH);

// A grey copy with the weights 0.299 (red), 0.587 (green) and 0.114 (blue): the disabled look of
// a tool picture.
wxImage MakeGreyImage(const wxImage &image);
