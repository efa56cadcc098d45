// Pictures gathered into the project's "images" folder on a normal save: products under
// "image<slot>_<category>_<product>.<ext>", categories under "catimage<id>.<ext>".
#include "core/ProjectManager.h"

#include "catalogue/ProductManager.h"
#include "core/ProjectPaths.h"
#include "core/StoredFileResolver.h"
#include "core/ProjectXml.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/StoredPicture.h"
#include "foundation/TraceReturn.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <string>

namespace {

using namespace ProjectXml;

// Pictures larger than this are scaled to fit.
const wxSize kLargestPicture(1024, 768);

// Paths of pictures already in place are the very same text: that answer costs no look at the
// working folder, which a full comparison makes for each of thousands of pictures.
bool SamePath(const wxString &a, const wxString &b)
{
    // The texts are compared first; only when they differ are both paths parsed and compared as
    // file names, which also finds two spellings of one file.
    return a == b || wxFileName(a).SameAs(wxFileName(b));
}

// Replaces the target's extension by the one the stored picture needs.
wxString WithExtension(const wxString &target, const wxString &extension)
{
    wxFileName name(target);
    name.SetExt(extension);
    return name.GetFullPath();
}

} // namespace

wxArrayString ProjectManager::TakePictureProblems()
{
    // The swap hands the list over and leaves the member empty, so each problem is reported to one
    // caller only.
    wxArrayString problems;
    problems.swap(m_pictureProblems);
    return problems;
}

// Encodes the picture and stores it under target, whose extension may change on the way. The
// target is updated only after the bytes were written, so on failure the caller's path is as it
// was. Without a running batch the file is not yet in place on return: the caller must commit what
// was added to pending.
int ProjectManager::SaveBitmap(const wxString &source, const wxImage &picture, wxString &target,
                               std::vector<PendingPicture> &pending)
{
    WL_TRACE_ENTRY();
    // An empty source means that the picture comes from no known file, so it is encoded in every
    // case.
    if (!source.empty() && SamePath(source, target))
        WL_RETURN(WL_OK, "");
    wxString extension = wxFileName(target).GetExt();
    std::vector<char> bytes;
    if (!MakeStoredPicture(source, picture, kLargestPicture, extension, bytes))
        WL_RETURN(WL_FAILED, "");
    const wxString stored = WithExtension(target, extension);
    // With a batch nothing is added to pending, and the caller's commit loop has nothing to do.
    if (m_batch) {
        // The save's batch moves it in with everything else.
        if (!WriteFile(stored, bytes.data(), bytes.size()))
            WL_RETURN(WL_FAILED, "");
        target = stored;
        WL_RETURN(WL_OK, "");
    }
    // The entry keeps its own copy of the path, by which SaveImagesInformation finds the slot
    // again if the commit fails.
    PendingPicture entry{std::make_unique<ReplacingFile>(stored), stored};
    if (!entry.file->Write(bytes.data(), bytes.size()))
        WL_RETURN(WL_FAILED, "");
    target = stored;
    pending.push_back(std::move(entry));
    WL_RETURN(WL_OK, "");
}

// The one-picture form: it works on a copy of the path and commits at once, so target changes only
// when the new file is really in place, or handed to the batch.
int ProjectManager::SaveBitmap(const wxImage &picture, const wxString &source, wxString &target)
{
    WL_TRACE_ENTRY();
    std::vector<PendingPicture> pending;
    wxString stored = target;
    if (SaveBitmap(source, picture, stored, pending) < 0)
        WL_RETURN(WL_FAILED, "");
    for (PendingPicture &entry : pending)
        if (!entry.file->Commit())
            WL_RETURN(WL_FAILED, "");
    target = stored;
    WL_RETURN(WL_OK, "");
}

// Works in three passes: store each slot's picture, commit the pending files, then write the
// elements. Between the passes, an empty entry in stored means that the slot has no usable
// picture.
void ProjectManager::SaveImagesInformation(ElementStream &out, const ProductRecord &record, int productId,
                                           int categoryId, const wxString &projectFolder, bool keepImagePaths)
{
    // The paths go out as the record has them, one element for every slot, and no picture is
    // opened or copied.
    if (keepImagePaths) {
        for (const ImageRecord &image : record.images) {
            const auto slot = out.Group("image");
            out.Text("full", image.full);
            out.Flag("isset", image.isset);
        }
        return;
    }

    // Every slot's picture is read before any target is replaced, so that pictures exchanged
    // between slots since the last save each reach the other's file.
    const wxString imagesFolder = projectFolder + (projectFolder.EndsWith("/") ? "images/" : "/images/");
    // Slot, category and product make the name unique: slot 0 of product 12 in category 3 with a
    // jpg source becomes "image0_3_12.jpg".
    const std::wstring ids = L"_" + std::to_wstring(categoryId) + L"_" + std::to_wstring(productId);
    std::array<wxString, ProductRecord::kImages> stored;
    std::vector<PendingPicture> pending;
    for (int slot = 0; slot < ProductRecord::kImages; ++slot) {
        const wxString &source = record.images[slot].full;
        if (source.empty())
            continue;
        const wxString extension = PathExtension(source);
        wxString target = imagesFolder + L"image" + std::to_wstring(slot) + ids;
        if (!extension.empty())
            target += "." + extension;
        wxImage picture;
        // A picture already at its target is neither read nor encoded again. If loading or saving
        // fails, the slot's entry stays empty and the record keeps its old path, which goes into
        // the problem list.
        if (!SamePath(source, target) &&
            (!LoadPictureFile(source, picture) || SaveBitmap(source, picture, target, pending) < 0)) {
            m_pictureProblems.Add(source);
            continue;
        }
        stored[slot] = target;
    }
    // Only now may old files be replaced, since all sources have been read. A failed commit
    // empties its slot again, and the remaining files are still committed.
    for (PendingPicture &entry : pending) {
        if (entry.file->Commit())
            continue;
        for (int slot = 0; slot < ProductRecord::kImages; ++slot)
            if (stored[slot] == entry.target) {
                m_pictureProblems.Add(record.images[slot].full);
                stored[slot].clear();
            }
    }

    // Each slot keeps its place: a gap before a later picture is written as an empty one.
    int last = -1;
    // With pictures in slots 0 and 2, last is 2 and three elements follow, the middle one empty.
    // With none, last stays -1 and nothing is written.
    for (int slot = 0; slot < ProductRecord::kImages; ++slot)
        if (!stored[slot].empty())
            last = slot;
    CProductManager *products = CProductManager::GetInstance();
    for (int slot = 0; slot <= last; ++slot) {
        const auto image = out.Group("image");
        if (stored[slot].empty()) {
            out.Text("full", "");
            out.Flag("isset", false);
            continue;
        }
        // The record learns its new path only once the save is in place; after a failed save it
        // still names the old file.
        if (stored[slot] != record.images[slot].full)
            AfterSave([products, categoryId, productId, path = stored[slot], slot] {
                products->SetOriginalImagePath(categoryId, productId, path, unsigned(slot));
            });
        out.Text("full", ProjectImageText(projectFolder, stored[slot]));
        out.Flag("isset", record.images[slot].isset);
    }
}

// Fills the slots in the order of the image elements. The slot number is not in the file, so the
// position alone decides.
void ProjectManager::LoadImagesInformation(const XmlReadNode *section, ProductRecord &record, const wxString &base,
                                           const wxString &projectFolder, StoredFileResolver &files)
{
    const bool autoSave = IsAutoSaveProjectFolder(projectFolder);
    int slot = 0;
    Walk(section, {{"image", [&](const XmlReadNode *node) {
                        // Elements beyond the last slot are ignored, which keeps the index inside
                        // the array.
                        if (slot >= ProductRecord::kImages)
                            return;
                        // The slot is used up even if the element turns out to be empty, so the
                        // gaps written on saving come back in the same places.
                        ImageRecord &image = record.images[slot++];
                        wxString full;
                        Walk(node, {{"full", AsText(full)}, {"isset", AsFlag(image.isset)}});
                        if (full.empty())
                            return;
                        // A picture that cannot be resolved costs only its own slot: it is marked
                        // as not set and the product goes on loading.
                        if (!files.Resolve(full, base, projectFolder, autoSave, kMaxPictureFileBytes, image.full)) {
                            WL_TRACE_WRITE(1, "A product picture missing or outside the project's folder was left out: " + full);
                            image.isset = false;
                        }
                    }}});
}
