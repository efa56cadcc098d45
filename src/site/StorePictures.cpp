#include "site/StorePictures.h"

#include "catalogue/SkinPictures.h"
#include "core/ProjectXml.h"
#include "foundation/CategoryRecord.h"
#include "foundation/ImageFit.h"
#include "foundation/ProductRecord.h"
#include "foundation/ReplacingFile.h"
#include "foundation/StoredPicture.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"

#include <wx/filename.h>

#include <vector>

namespace {

// Full-size pictures larger than this are scaled into it.
const wxSize kLargestFullSize(1024, 768);
const char kPlaceholderName[] = "NoImageLarge.png";

void TraceProblem(const wxString &text)
{
    WL_TRACE_WRITE(TS_MESSAGE, text);
}

} // namespace

void StorePictures::StartRun(const wxString &outputFolder, const wxString &imagesFolder, const StyleRecord &style)
{
    m_folder = wxFileName::DirName(imagesFolder).GetPath(wxPATH_GET_SEPARATOR);
    wxFileName relative(imagesFolder, "dummyForRelative.jpg");
    relative.MakeRelativeTo(outputFolder);
    m_webFolder = relative.GetPath(wxPATH_NO_SEPARATOR, wxPATH_UNIX);
    m_style = style;
    m_placeholderPath.clear();
    m_placeholder = wxImage();
    m_placeholderTried = false;
    m_placeholderFiles.clear();
}

void StorePictures::SaveBitmap(wxString &fullName, const wxImage &picture, const wxString &source,
                               wxString &thumbName, const wxSize &thumbBox)
{
    wxString extension = wxFileName(source).GetExt().Lower();
    ScaledPictureType(extension);
    const bool placeholder = !m_placeholderPath.empty() && source == m_placeholderPath;
    const auto key = std::make_tuple(!fullName.empty(), thumbBox.GetWidth(), thumbBox.GetHeight());
    if (placeholder) {
        const auto made = m_placeholderFiles.find(key);
        if (made != m_placeholderFiles.end()) {
            if (!fullName.empty()) {
                fullName += "." + extension;
                if (!ReplacingFile::CopyFile(made->second.full, m_folder + fullName, false))
                    TraceProblem("File Not Saved:" + source);
            }
            thumbName += "." + extension;
            if (!ReplacingFile::CopyFile(made->second.thumb, m_folder + thumbName, false))
                TraceProblem("Couldn't create thumbnail for image: " + source);
            return;
        }
    }

    bool saved = true;
    if (!fullName.empty()) {
        wxString stored = extension;
        std::vector<char> bytes;
        fullName += "." + extension;
        if (!MakeStoredPicture(source, picture, kLargestFullSize, stored, bytes) ||
            !ReplacingFile::WriteAll(m_folder + fullName, bytes.data(), bytes.size())) {
            TraceProblem("File Not Saved:" + source);
            saved = false;
        }
    }
    const wxString thumbBase = thumbName;
    if (!SaveImageScaledToFit(thumbBox, thumbName, PaintMaskWhite(picture), source, m_folder, true)) {
        TraceProblem("Couldn't create thumbnail for image: " + source);
        thumbName = thumbBase + "." + extension;
        saved = false;
    }
    if (placeholder && saved)
        m_placeholderFiles[key] = {m_folder + fullName, m_folder + thumbName, extension};
}

bool StorePictures::SaveProductPictures(const ProductRecord &product, int categoryId, KryptoXmlNode *images)
{
    images->SetName("images");
    const wxString ids = wxString::Format("%d_%d", categoryId, product.id);
    wxString source;
    wxImage picture;
    if (!PictureOrPlaceholder(product.images[0], source, picture))
        return false;
    ProjectXml::ElementWriter section(images);
    wxString full = "imageMain_" + ids;
    wxString thumb = "smallMain_" + ids;
    SaveBitmap(full, picture, source, thumb, m_style.thumbsize);
    ProjectXml::ElementWriter main(section.Group("main"));
    main.Text("full", WebPath(full));
    main.Text("small", WebPath(thumb));
    for (int slot = 1; slot < ProductRecord::kImages; ++slot) {
        const ImageRecord &image = product.images[slot];
        if (!image.isset || image.full.empty())
            continue;
        if (!LoadSlot(image, picture)) {
            TraceProblem("Picture left out, it cannot be read as a picture: " + image.full);
            continue;
        }
        full = wxString::Format("full%d_", slot) + ids;
        thumb = wxString::Format("small%d_", slot) + ids;
        SaveBitmap(full, picture, image.full, thumb, m_style.thumbsize);
        ProjectXml::ElementWriter entry(section.Group("thumb"));
        entry.Text("full", WebPath(full));
        entry.Text("small", WebPath(thumb));
    }
    return true;
}

bool StorePictures::SaveCategoryPictures(int categoryId, const CategoryRecord &category, wxString &thumbPath,
                                         wxString &tilePath)
{
    wxString source;
    wxImage picture;
    if (!PictureOrPlaceholder(category.catimage, source, picture))
        return false;
    const wxString id = wxString::Format("%d", categoryId);
    wxString full = "imageFullCat_" + id;
    wxString thumb = "imageThumbCat_" + id;
    SaveBitmap(full, picture, source, thumb, m_style.groupimagesize);
    wxString noFull;
    wxString tile = "tileThumbCat_" + id;
    SaveBitmap(noFull, picture, source, tile, m_style.tilethumbsize);
    thumbPath = WebPath(thumb);
    tilePath = WebPath(tile);
    return true;
}

bool StorePictures::LoadSlot(const ImageRecord &slot, wxImage &picture)
{
    return slot.isset && !slot.full.empty() && LoadPictureFile(slot.full, picture);
}

bool StorePictures::PictureOrPlaceholder(const ImageRecord &slot, wxString &source, wxImage &picture)
{
    if (LoadSlot(slot, picture)) {
        source = slot.full;
        return true;
    }
    if (slot.isset && !slot.full.empty())
        TraceProblem("The placeholder stands in for a file that cannot be read as a picture: " + slot.full);
    return Placeholder(source, picture);
}

bool StorePictures::Placeholder(wxString &source, wxImage &picture)
{
    if (!m_placeholderTried) {
        // Encoded once per run: a store of ten thousand products without pictures needs it for
        // each of them.
        m_placeholderTried = true;
        const wxImage skin = SkinPictures::Picture(kPlaceholderName);
        const wxString folder = ConfigWLM::GetAppDataFolder();
        std::vector<char> bytes;
        if (skin.IsOk() && !folder.empty() && EncodePicture(skin, wxBITMAP_TYPE_PNG, bytes) &&
            ReplacingFile::WriteAll(folder + kPlaceholderName, bytes.data(), bytes.size())) {
            m_placeholder = skin;
            m_placeholderPath = folder + kPlaceholderName;
        }
    }
    if (!m_placeholder.IsOk()) {
        TraceProblem("Couldn't get the image of NoImageLarge.png from interfaz");
        return false;
    }
    source = m_placeholderPath;
    picture = m_placeholder;
    return true;
}
