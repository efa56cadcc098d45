#pragma once
// The pictures of a generated store: for every product and category a full-size file of at most
// 1024 x 768 and thumbnails of the sizes the theme asks for, on white, in the images folder.
// Sources are read only as regular files of limited size and published only once they decode; a
// slot without a picture, or whose file does not decode, shows the skin's placeholder (the
// product's main picture and a category) or is passed over (the product's other slots).
#include "foundation/FolderWatch.h"
#include "foundation/FreedAside.h"
#include "foundation/StyleRecord.h"
#include "site/PictureLedger.h"

#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

struct CategoryRecord;
struct ImageRecord;
struct ProductRecord;
namespace ProjectXml {
class ElementStream;
}

class StorePictures
{
public:
    // Starts a run: files go into the images folder, web paths are made relative to the output
    // folder (the site's root). The placeholder is encoded anew once per run. With a ledger file,
    // pictures made by an earlier run from the same source for the same box are kept as they are.
    void StartRun(const wxString &outputFolder, const wxString &imagesFolder, const StyleRecord &style,
                  const wxString &ledgerPath = wxString());
    // Keeps what the run used or made in the ledger file, and what earlier runs made too unless
    // the run made the whole store.
    void FinishRun(bool wholeStore);

    // The web paths of the run's pictures begin with this folder and "/" ("vtdata/images").
    const wxString &WebFolder() const { return m_webFolder; }

    // Which of the two files SaveBitmap wrote.
    struct Saved
    {
        bool full = false;
        bool thumb = false;
    };
    // Writes the full-size picture (when fullName is not empty) and the thumbnail of the box into
    // the images folder; both names receive "." and the extension of the source's type. Failures
    // are traced; the names are filled in all the same.
    Saved SaveBitmap(wxString &fullName, const wxImage &picture, const wxString &source, wxString &thumbName,
                     const wxSize &thumbBox);

    // A picture that a product's "images" element shows: the web paths of its files.
    struct Shown
    {
        wxString full;
        wxString thumb;
    };
    // The product's picture files and what its "images" element shows: "main" first, always, then
    // a "thumb" for each of slots 1 to 4 that holds a picture that decodes. False when the
    // placeholder is needed and the skin has none; nothing is shown then.
    bool ProductPictures(const ProductRecord &product, int categoryId, std::vector<Shown> &shown);
    // The content of a product's "images" element, open in the stream. It reads only what it is
    // given, so that the products' entries can be written on other threads.
    static void SaveProductPictures(const std::vector<Shown> &shown, ProjectXml::ElementStream &images);
    // Makes the pictures of these products that no earlier run left, on all of the machine's
    // cores, so that ProductPictures then only finds them. A first run of a large store spends
    // most of its time decoding, scaling and encoding pictures.
    // keepAlive is called on the calling thread while it waits.
    void Prepare(const std::vector<std::pair<int, const ProductRecord *>> &products,
                 const std::function<void()> &keepAlive);
    // The category's full-size, thumbnail and tile files, and the web paths of the last two.
    // False when the placeholder is needed and the skin has none.
    bool SaveCategoryPictures(int categoryId, const CategoryRecord &category, wxString &thumbPath,
                              wxString &tilePath);

private:
    // The files of one SaveBitmap: the full-size picture (when full is not empty) and the
    // thumbnail of the box; the names receive their extensions.
    struct Target
    {
        wxString full;
        wxString thumb;
        wxSize box;
        // The toolkit's strings are copied, not moved: tens of thousands of slots a run swap.
        void Swap(Target &other)
        {
            full.swap(other.full);
            thumb.swap(other.thumb);
            std::swap(box, other.box);
        }
    };
    // Makes the targets from the slot's picture, or keeps the files made from the same source
    // before. Without a picture that decodes, the placeholder stands in when asked to, else the
    // slot is passed over. False when nothing is shown: a slot passed over, or a placeholder that
    // is needed and missing.
    bool Produce(const ImageRecord &slot, bool placeholderStandsIn, std::vector<Target> &targets);
    // The files of a product's slot: "imageMain_" and "smallMain_" for slot 0, "full" and "small"
    // with the slot's number for the others.
    Target ProductTarget(int slot, int categoryId, int productId) const;
    // The product slot's files as Prepare found them kept, else as Produce makes or finds them.
    bool ProduceSlot(const ProductRecord &product, int categoryId, int slot, Target &target);
    // How Reuse looks for a file made earlier for the base name, kind and box (the ledger's Find).
    using FindFile = std::function<bool(const wxString &base, wxChar kind, const wxSize &box, wxString &file)>;
    // The targets' files of an earlier run from the same source; shown is false when that source
    // gave no picture.
    bool Reuse(const PictureLedger::Source &source, std::vector<Target> &targets, bool &shown);
    // As above, the files found added to `files` (full paths) for the caller to note as made.
    bool Reuse(std::vector<Target> &targets, bool &shown, const FindFile &find, std::vector<wxString> &files);
    void NoteMade(const PictureLedger::Source &source, const Target &target, const Saved &saved);
    void NoteLeftOut(const PictureLedger::Source &source, const Target &target);
    // The source's description, looked up once a run: the pictures' first pass and the products'
    // files both ask for it.
    bool Describe(const wxString &path, PictureLedger::Source &source);
    // The placeholder's file in the per-user data folder and its picture; false without one.
    bool Placeholder(wxString &source, wxImage &picture);
    wxString WebPath(const wxString &name) const
    {
        wxString path;
        path.reserve(m_webFolder.length() + 1 + name.length());
        return path.append(m_webFolder).append(L'/').append(name);
    }

    wxString m_folder; // images folder with a trailing separator
    wxString m_webFolder;
    StyleRecord m_style;
    wxString m_placeholderPath;
    wxImage m_placeholder;
    // The placeholder as a source: its bytes' length and digest stand for size and time.
    PictureLedger::Source m_placeholderSource;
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
    PictureLedger m_ledger;
    // The product slots whose files Prepare found kept, by category, product and slot, with
    // whether their source gave a picture: the products' entries take them from here. They stay
    // for the next run, which takes a slot as it is when nothing it depends on can have changed
    // (Unchanged): with the ledger's names it kept and the paths of its files, so that nothing
    // is looked up or built again.
    struct Found
    {
        Target target;
        bool shown = true;
        unsigned run = 0; // the run that found it; only that run's entries are shown
        std::vector<wxString> bases;
        std::vector<std::string> files; // as the system's file calls name them
    };
    std::map<std::tuple<int, int, int>, Found> m_found;
    // Counts the runs: StartRun begins the next.
    unsigned m_run = 0;
    // A file as Prepare last saw it: its size and time hold while its folder stays quiet, if it
    // was a regular file of one name.
    struct Seen
    {
        wxString name; // the source's path; a kept file's name in the images folder
        int64_t size = -1;
        int64_t time = 0;
        bool regular = false;
        bool onlyName = false;
        // Takes what the other saw, leaving it the name this one had: swapped, not copied.
        void Take(Seen &other)
        {
            name.swap(other.name);
            size = other.size;
            time = other.time;
            regular = other.regular;
            onlyName = other.onlyName;
        }
    };
    // What Prepare saw of a product slot's source and kept files, and in which run.
    struct Looks
    {
        Seen source;
        Seen full;
        Seen thumb;
        unsigned run = 0;
        void Take(Looks &other)
        {
            source.Take(other.source);
            full.Take(other.full);
            thumb.Take(other.thumb);
        }
    };
    // The source as seen before when that can be trusted (the same path, its folder quiet), taken
    // from before, else as it is now.
    static void LookAtSource(const wxString &path, bool quiet, Seen *before, Seen &seen);
    // The kept file of the ledger's entry, looked at in the same way; null when it is not as the
    // ledger left it.
    const PictureLedger::Entry *KeptFile(const PictureLedger::Entry *kept, bool quiet, Seen *before,
                                         Seen &seen) const;
    // Whether the slot's files are those the last run found kept, nothing they depend on being
    // able to have changed since: the same source, seen as a file of one name in a folder quiet
    // since, the same box, the images folder quiet and the ledger's entries those the last run
    // kept. Only reads, so threads may ask at once.
    bool Unchanged(const std::tuple<int, int, int> &slot, const wxString &path, bool quietFolder) const;
    // Tells which folders nothing changed in since the last run's looks.
    FolderWatch m_watch;
    // The looks of the last Prepare by category, product and slot, and the images folder then.
    std::map<std::tuple<int, int, int>, Looks> m_looks;
    wxString m_looksFolder;
    // The run's sources so far, with whether each is a regular file.
    std::unordered_map<wxString, std::pair<bool, PictureLedger::Source>, wxStringHash, wxStringEqual> m_sources;
    FreedAside m_freeing;
};
