// A package's "descriptor.xml": which entries hold the templates, archives and previews, the
// picture sizes, and the program version and layout format the theme was made for.
#include "themes/StyleManager.h"

#include "foundation/DataArchive.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/KryptoXmlNode.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "settings/LeadingInt.h"

#include <wx/filename.h>
#include <wx/mstream.h>

#include <vector>

namespace {
// Packages come from outside: a descriptor or preview beyond these is not read.
constexpr size_t MaxDescriptorBytes = 1 << 20;
// 8 << 20 is 8,388,608 bytes, and the test in LoadImagePreview is "greater than", so a picture of
// exactly this size is still decoded.
constexpr size_t MaxPreviewBytes = 8 << 20;
// Previews are scaled to exactly this width and height whatever their own proportions, so a square
// picture comes out stretched sideways.
constexpr int PreviewWidth = 320;
constexpr int PreviewHeight = 200;

// The content of the element's first child node; false for an element without one.
bool ElementText(const KryptoXmlNode &element, wxString &text)
{
    // Only the first child counts. For an element without one the caller's text stays untouched,
    // so the result must be tested before the text is used.
    const KryptoXmlNode *child = element.GetChildren();
    if (!child)
        return false;
    text = child->GetContent();
    return true;
}

// wxString::Trim changes the string it is called on, so the text is taken by value and the
// caller's own string stays as it was.
wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

// A size element: both numbers start at -1; "x" and "y" children set them, a text that is no
// number giving 0.
wxSize ReadSize(const KryptoXmlNode &element)
{
    // A side stays -1 when its child is absent or empty, which keeps "not given" apart from 0. An
    // element holding only an "x" of 120 gives (120, -1), and one whose "x" reads "wide" gives (0,
    // -1).
    wxSize size(-1, -1);
    for (const KryptoXmlNode *child = element.GetChildren(); child; child = child->GetNext()) {
        wxString text;
        if (child->GetType() != wxXML_ELEMENT_NODE || !ElementText(*child, text))
            continue;
        int value = 0;
        // Put back to 0 so that the result does not depend on what a failed read left in the
        // variable.
        if (!ReadLeadingInt(text.utf8_string(), value))
            value = 0;
        if (child->GetName() == "x")
            size.x = value;
        else if (child->GetName() == "y")
            size.y = value;
    }
    return size;
}

// Chosen by the extension alone, in any letter case: "Shop.JPG" gives JPEG. Other extensions, or
// none, give wxBITMAP_TYPE_ANY, with which wxImage finds the format from the data.
wxBitmapType PreviewType(const wxString &entryName)
{
    const wxString ext = wxFileName(entryName).GetExt().Lower();
    if (ext == "jpg" || ext == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (ext == "png")
        return wxBITMAP_TYPE_PNG;
    if (ext == "bmp")
        return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_ANY;
}
}

// Answers a StyleStatus, not a WL_ code. The results of the two element readers are not looked at:
// the status comes from the version and layout format they left in the record, so a preview that
// cannot be decoded does not make a theme unusable.
int StyleManager::LoadStyle(const wxString &packagePath, StyleRecord &style, bool withPreviews)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(StyleUnreadable, "The Object is not initialized");
    if (packagePath.empty() || !wxFileName::FileExists(packagePath))
        WL_RETURN(StyleMissing, "No theme package at " + packagePath);
    // The entry is read in two steps. The first call only gets the size, which must lie between 1
    // and MaxDescriptorBytes before a buffer of that size is made; the second fills the buffer.
    size_t size = 0;
    if (!ReadArchiveEntry(size, packagePath, "descriptor.xml") || size == 0 || size > MaxDescriptorBytes)
        WL_RETURN(StyleUnreadable, "The theme's descriptor cannot be read");
    std::vector<char> bytes(size);
    if (!ReadArchiveEntry(size, packagePath, "descriptor.xml", bytes.data()))
        WL_RETURN(StyleUnreadable, "The theme's descriptor cannot be read");
    wxMemoryInputStream stream(bytes.data(), size);
    KryptoXmlDoc doc;
    if (!doc.Load(stream, "UTF-8") || !doc.GetRoot() || doc.GetRoot()->GetName() != "root")
        WL_RETURN(StyleUnreadable, "The theme's descriptor is not one");
    // The two elements may come in either order, because the status is worked out only after the
    // loop. Other elements are passed over.
    for (const KryptoXmlNode *child = doc.GetRoot()->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == "application")
            LoadApplicationInfo(*child, style);
        else if (child->GetName() == "basestyle")
            LoadBaseStyle(packagePath, *child, style, withPreviews);
    }
    WL_RETURN(CheckStyleInfo(style), "");
}

int StyleManager::LoadApplicationInfo(const KryptoXmlNode &application, StyleRecord &style)
{
    for (const KryptoXmlNode *child = application.GetChildren(); child; child = child->GetNext()) {
        wxString text;
        if (child->GetName() == "name" && ElementText(*child, text))
            style.info.name = text;
        else if (child->GetName() == "version" && ElementText(*child, text))
            style.info.version = Trimmed(text);
        else if (child->GetName() == "styler") {
            for (const KryptoXmlNode *item = child->GetChildren(); item; item = item->GetNext()) {
                if (item->GetName() == "layoutstyleformatversion" && ElementText(*item, text)) {
                    text = Trimmed(text);
                    text.Replace(".", "");
                    text.Replace(",", "");
                    style.info.layoutstyleformatversion = text;
                } else if (item->GetName() == "librarybasetemplate" && ElementText(*item, text)) {
                    // Only the bare name is kept: "base\Shop.xslt" becomes "Shop". Turning the
                    // backslashes and naming wxPATH_UNIX makes the split the same on every
                    // platform.
                    wxString name = Trimmed(text);
                    name.Replace("\\", "/");
                    style.info.librarybasetemplate = wxFileName(name, wxPATH_UNIX).GetName();
                }
            }
        }
    }
    return WL_OK;
}

int StyleManager::LoadBaseStyle(const wxString &packagePath, const KryptoXmlNode &baseStyle, StyleRecord &style,
                                bool withPreviews)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "StyleManager::LoadStyle -> The Object is not initialized");
    wxString themes;
    GetStylesPathForLang(themes);
    wxFileName relative(packagePath);
    style.stylename = relative.GetName();
    // The place of the package is read from its path relative to the themes folder. With themes in
    // "/t", "/t/Base/Sub/Shop.wlt" leaves the folders "Base" and "Sub", and "/t/Base/Shop.wlt"
    // leaves an empty sub folder. Without a themes path both fields keep what they held.
    if (!themes.empty() && relative.MakeRelativeTo(themes)) {
        const wxArrayString dirs = relative.GetDirs();
        style.stylebasefolder = dirs.empty() ? wxString() : dirs[0];
        style.stylesubfolder = dirs.size() > 1 ? dirs[1] : wxString();
    }

    // Pairs an element with two fields of the record, given as pointers to members: the entry's
    // name and the picture decoded from it. A new preview needs only a row in the table.
    struct Preview
    {
        const char *element;
        wxString StyleRecord::*entry;
        wxImage StyleRecord::*image;
    };
    static const Preview previews[] = {
        {"imagepreview", &StyleRecord::imagepreview, &StyleRecord::imagepreviewbitmap},
        {"detailimagepreview", &StyleRecord::detailimagepreview, &StyleRecord::detailimagepreviewbitmap},
        {"cartimagepreview", &StyleRecord::cartimagepreview, &StyleRecord::cartimagepreviewbitmap},
    };
    static const std::pair<const char *, wxString StyleRecord::*> texts[] = {
        {"group", &StyleRecord::group},         {"detail", &StyleRecord::detail},
        {"home", &StyleRecord::home},           {"categorypage", &StyleRecord::categorypage},
        {"cart", &StyleRecord::cart},           {"staticpage", &StyleRecord::staticpage},
        {"ppfinal", &StyleRecord::ppfinal},     {"ppdetail", &StyleRecord::ppdetail},
        {"relatedzip", &StyleRecord::relatedzip}, {"previewzip", &StyleRecord::previewzip},
        {"logoimage", &StyleRecord::logoimage},
    };
    // "tilethumbsize" and "subcategorythumbsize" fill the same field, so when a descriptor has
    // both, the later one in the document wins.
    static const std::pair<const char *, wxSize StyleRecord::*> sizes[] = {
        {"thumbsize", &StyleRecord::thumbsize},
        {"logosize", &StyleRecord::logosize},
        {"tilethumbsize", &StyleRecord::tilethumbsize},
        {"subcategorythumbsize", &StyleRecord::tilethumbsize},
        {"groupimagesize", &StyleRecord::groupimagesize},
    };

    for (const KryptoXmlNode *child = baseStyle.GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetName();
        wxString text;
        // No element name stands in two of the tables, so a child fits one row at most. An empty
        // text element leaves its field alone, while an empty size element still sets (-1, -1).
        for (const Preview &p : previews) {
            if (name == p.element && ElementText(*child, text)) {
                style.*p.entry = text;
                if (withPreviews)
                    LoadImagePreview(text, packagePath, style.*p.image);
            }
        }
        for (const auto &t : texts) {
            if (name == t.first && ElementText(*child, text))
                style.*t.second = text;
        }
        for (const auto &s : sizes) {
            if (name == s.first)
                style.*s.second = ReadSize(*child);
        }
    }
    // SaveThemeFiles opens the package through this path, so a record is of use to it only after
    // this step.
    style.stylepath = packagePath;
    WL_RETURN(WL_OK, "");
}

int StyleManager::LoadImagePreview(const wxString &entryName, const wxString &packagePath, wxImage &image)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "StyleManager::LoadImagePreview -> The Object is not initialized");
    // The size is asked for first, so that an oversized entry is turned away before anything is
    // decoded; the caller's image then stays as it was.
    size_t size = 0;
    if (!ReadArchiveEntry(size, packagePath, entryName) || size > MaxPreviewBytes)
        WL_RETURN(WL_FAILED, "Couldn't load the theme preview: " + entryName);
    wxImage decoded;
    // A picture that cannot be decoded clears the image and still gives WL_OK. The IsOk test has
    // to come before Scale, which needs a valid image.
    if (LoadImageFromArchive(packagePath, entryName, PreviewType(entryName), decoded) && decoded.IsOk())
        image = decoded.Scale(PreviewWidth, PreviewHeight, wxIMAGE_QUALITY_HIGH);
    else
        image = wxImage();
    WL_RETURN(WL_OK, "");
}
