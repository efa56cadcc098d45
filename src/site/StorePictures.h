#pragma once
// The pictures of a generated store: for every product and category a full-size file of at most
// 1024 x 768 and thumbnails of the sizes the theme asks for, on white, in the images folder.
// Sources are read only as regular files of limited size and published only once they decode; a
// slot without a picture, or whose file does not decode, shows the skin's placeholder (the
// product's main picture and a category) or is passed over (the product's other slots).
#include "foundation/StyleRecord.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <map>
#include <tuple>

struct CategoryRecord;
struct ImageRecord;
struct ProductRecord;
class KryptoXmlNode;

class StorePictures
{
public:
    // Starts a run: files go into the images folder, web paths are made relative to the output
    // folder (the site's root). The placeholder is encoded anew once per run.
    void StartRun(const wxString &outputFolder, const wxString &imagesFolder, const StyleRecord &style);

    // The web paths of the run's pictures begin with this folder and "/" ("vtdata/images").
    const wxString &WebFolder() const { return m_webFolder; }

    // Writes the full-size picture (when fullName is not empty) and the thumbnail of the box into
    // the images folder; both names receive "." and the extension of the source's type. Failures
    // are traced; the names are filled in all the same.
    void SaveBitmap(wxString &fullName, const wxImage &picture, const wxString &source, wxString &thumbName,
                    const wxSize &thumbBox);

    // The product's picture files and its "images" element: "main" always, a "thumb" for each of
    // slots 1 to 4 that holds a picture that decodes. False when the placeholder is needed and
    // the skin has none; the element then stays empty.
    bool SaveProductPictures(const ProductRecord &product, int categoryId, KryptoXmlNode *images);
    // The category's full-size, thumbnail and tile files, and the web paths of the last two.
    // False when the placeholder is needed and the skin has none.
    bool SaveCategoryPictures(int categoryId, const CategoryRecord &category, wxString &thumbPath,
                              wxString &tilePath);

private:
    // The slot's picture when it is set and its file decodes.
    static bool LoadSlot(const ImageRecord &slot, wxImage &picture);
    // The placeholder's file in the per-user data folder and its picture; false without one.
    bool Placeholder(wxString &source, wxImage &picture);
    // The slot's picture, else the placeholder; false when neither is there.
    bool PictureOrPlaceholder(const ImageRecord &slot, wxString &source, wxImage &picture);
    wxString WebPath(const wxString &name) const { return m_webFolder + "/" + name; }

    wxString m_folder; // images folder with a trailing separator
    wxString m_webFolder;
    StyleRecord m_style;
    wxString m_placeholderPath;
    wxImage m_placeholder;
    bool m_placeholderTried = false;
    // Files made from the placeholder, by (full-size wanted, box): copied for every later use
    // instead of being scaled and encoded again.
    struct MadeFiles
    {
        wxString full;
        wxString thumb;
        wxString extension;
    };
    std::map<std::tuple<bool, int, int>, MadeFiles> m_placeholderFiles;
};
