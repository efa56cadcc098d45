#include "site/StorePictures.h"

#include "catalogue/SkinPictures.h"
#include "core/ProjectXml.h"
#include "foundation/CategoryRecord.h"
#include "foundation/FileNameBytes.h"
#include "foundation/ImageFit.h"
#include "foundation/OutputTree.h"
#include "foundation/ParallelFor.h"
#include "foundation/ProductRecord.h"
#include "foundation/RegularFile.h"
#include "foundation/ReplacingFile.h"
#include "foundation/StoredPicture.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"

#include <wx/filename.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Full-size pictures larger than this are scaled into it.
const wxSize kLargestFullSize(1024, 768);
const char kPlaceholderName[] = "NoImageLarge.png";

void TraceProblem(const wxString &text)
{
    WL_TRACE_WRITE(TS_MESSAGE, text);
}

// Drops the entries that the run did not stamp as its own.
template <class Slots>
void DropOthers(Slots &slots, unsigned run)
{
    for (auto at = slots.begin(); at != slots.end();)
        at = at->second.run == run ? std::next(at) : slots.erase(at);
}

} // namespace

void StorePictures::StartRun(const wxString &outputFolder, const wxString &imagesFolder, const StyleRecord &style,
                             const wxString &ledgerPath)
{
    m_folder = wxFileName::DirName(imagesFolder).GetPath(wxPATH_GET_SEPARATOR);
    wxFileName relative(imagesFolder, "dummyForRelative.jpg");
    relative.MakeRelativeTo(outputFolder);
    m_webFolder = relative.GetPath(wxPATH_NO_SEPARATOR, wxPATH_UNIX);
    m_style = style;
    m_placeholderPath.clear();
    m_placeholder = wxImage();
    m_placeholderSource = PictureLedger::Source();
    m_placeholderTried = false;
    m_placeholderFiles.clear();
    ++m_run;
    std::map<wxString, PictureLedger::Entry> used = m_ledger.ReleaseUsed();
    m_ledger.Load(ledgerPath);
    if (m_ledger.FromMemory())
        m_ledger.Offer(std::exchange(used, {}));
    m_freeing.Take(m_sources, used);
}

void StorePictures::FinishRun(bool wholeStore)
{
    std::map<wxString, PictureLedger::Entry> left = m_ledger.ReleaseOffered();
    m_freeing.Take(left);
    if (!m_ledger.Save(!wholeStore))
        TraceProblem("The record of the store's pictures could not be written; they are made again next time.");
}

StorePictures::Saved StorePictures::SaveBitmap(wxString &fullName, const wxImage &picture, const wxString &source,
                                               wxString &thumbName, const wxSize &thumbBox)
{
    Saved saved;
    wxString extension = wxFileName(source).GetExt().Lower();
    ScaledPictureType(extension);
    const bool placeholder = !m_placeholderPath.empty() && source == m_placeholderPath;
    const auto key = std::make_tuple(!fullName.empty(), thumbBox.GetWidth(), thumbBox.GetHeight());
    if (placeholder) {
        const auto made = m_placeholderFiles.find(key);
        if (made != m_placeholderFiles.end()) {
            if (!fullName.empty()) {
                fullName += "." + extension;
                saved.full = ReplacingFile::CopyFile(made->second.full, m_folder + fullName, false);
                if (!saved.full)
                    TraceProblem("File Not Saved:" + source);
            }
            thumbName += "." + extension;
            saved.thumb = ReplacingFile::CopyFile(made->second.thumb, m_folder + thumbName, false);
            if (!saved.thumb)
                TraceProblem("Couldn't create thumbnail for image: " + source);
            return saved;
        }
    }

    if (!fullName.empty()) {
        wxString stored = extension;
        std::vector<char> bytes;
        fullName += "." + extension;
        saved.full = MakeStoredPicture(source, picture, kLargestFullSize, stored, bytes) &&
                     ReplacingFile::WriteAll(m_folder + fullName, bytes.data(), bytes.size());
        if (!saved.full)
            TraceProblem("File Not Saved:" + source);
    }
    const wxString thumbBase = thumbName;
    saved.thumb = SaveImageScaledToFit(thumbBox, thumbName, PaintMaskWhite(picture), source, m_folder, true);
    if (!saved.thumb) {
        TraceProblem("Couldn't create thumbnail for image: " + source);
        thumbName = thumbBase + "." + extension;
    }
    if (placeholder && saved.thumb && (fullName.empty() || saved.full))
        m_placeholderFiles[key] = {m_folder + fullName, m_folder + thumbName, extension};
    return saved;
}

StorePictures::Target StorePictures::ProductTarget(int slot, int categoryId, int productId) const
{
    // Joined rather than formatted: a run names each of tens of thousands of pictures twice.
    const std::wstring ids = std::to_wstring(categoryId) + L"_" + std::to_wstring(productId);
    const std::wstring slotName = slot == 0 ? std::wstring(L"Main_") : std::to_wstring(slot) + L"_";
    return {wxString((slot == 0 ? L"image" : L"full") + slotName + ids), wxString(L"small" + slotName + ids),
            m_style.thumbsize};
}

void StorePictures::Prepare(const std::vector<std::pair<int, const ProductRecord *>> &products,
                            const std::function<void()> &keepAlive)
{
    struct Job
    {
        const wxString *path = nullptr;
        std::tuple<int, int, int> slot;
        Target target;
        bool main = false;
        bool regular = false;
        PictureLedger::Source source;
        // What the ledger keeps of the target's files: full size and thumbnail.
        const PictureLedger::Entry *keptFull = nullptr;
        const PictureLedger::Entry *keptThumb = nullptr;
        // The kept entries this run takes as its own, and whether they serve the slot whole.
        std::vector<std::pair<wxString, const PictureLedger::Entry *>> keep;
        bool reused = false;
        bool shown = true;
        Target found;
        bool decoded = false;
        Saved saved;
        // Whether nothing changed in the source's folder since the last run, and what was seen.
        bool quietFolder = false;
        Looks looks;
        // Taken as the last run found it (Unchanged); else, when reused, the paths of its files.
        bool unchanged = false;
        std::vector<std::string> files;
    };
    std::vector<Job> jobs;
    jobs.reserve(2 * products.size());
    // Each folder is asked about once, before any of its files is looked at.
    std::map<wxString, bool> quiet;
    const auto quietFolder = [&](const wxString &folder) {
        const auto known = quiet.find(folder);
        return known != quiet.end() ? known->second : quiet.emplace(folder, m_watch.Quiet(folder)).first->second;
    };
    // Looks of another images folder say nothing of this one's files.
    const bool imagesQuiet = quietFolder(m_folder) && m_looksFolder == m_folder;
    wxString lastFolder;
    bool lastQuiet = false;
    for (const auto &[categoryId, product] : products) {
        for (int slot = 0; slot < ProductRecord::kImages; ++slot) {
            const ImageRecord &image = product->images[slot];
            if (!image.isset || image.full.empty())
                continue;
            Job job;
            job.path = &image.full;
            job.slot = {categoryId, product->id, slot};
            job.main = slot == 0;
            const size_t end = image.full.find_last_of('/');
            if (end != wxString::npos && end > 0 &&
                (end != lastFolder.length() || image.full.compare(0, end, lastFolder) != 0)) {
                lastFolder = image.full.substr(0, end);
                lastQuiet = quietFolder(lastFolder);
            }
            job.quietFolder = end != wxString::npos && end > 0 && lastQuiet;
            jobs.push_back(std::move(job));
        }
    }
    // Every source and kept file is looked at on all cores first, and whether the kept files
    // serve is decided there: each slot has target names of its own, so no look depends on
    // another's, and the ledger is only read meanwhile. Each job's strings are its own, so no
    // two threads convert one string.
    constexpr size_t kLooksPerThread = 256;
    // The last run's looks are taken over, each slot's by its own job only: the map itself is
    // only read meanwhile.
    // A slot of the last run stays as it was only while the ledger is as that run left it.
    const bool carry = imagesQuiet && m_ledger.FromMemory();
    ParallelFor(jobs.size(), kLooksPerThread, [this, &jobs, imagesQuiet, carry](size_t begin, size_t end) {
        // Noted together: one wait for the notes' lock a thread. Room for a full size and a
        // thumbnail a slot: the toolkit's strings are copied, not moved, when a vector grows.
        std::vector<wxString> files;
        files.reserve(2 * (end - begin));
        for (size_t i = begin; i < end; ++i) {
            Job &job = jobs[i];
            if (carry && Unchanged(job.slot, *job.path, job.quietFolder)) {
                job.unchanged = true;
                continue;
            }
            const auto &[categoryId, productId, slot] = job.slot;
            Target made = ProductTarget(slot, categoryId, productId);
            job.target.Swap(made);
            const auto last = m_looks.find(job.slot);
            Looks *before = last == m_looks.end() ? nullptr : &last->second;
            LookAtSource(*job.path, job.quietFolder, before ? &before->source : nullptr, job.looks.source);
            job.source.path = *job.path;
            job.source.size = job.looks.source.size;
            job.source.time = job.looks.source.time;
            job.regular = job.looks.source.regular;
            if (!job.regular)
                continue;
            if (!job.target.full.empty())
                job.keptFull = KeptFile(m_ledger.Recorded(job.target.full, job.source, 'F', kLargestFullSize),
                                        imagesQuiet, before ? &before->full : nullptr, job.looks.full);
            job.keptThumb = KeptFile(m_ledger.Recorded(job.target.thumb, job.source, 'T', job.target.box),
                                     imagesQuiet, before ? &before->thumb : nullptr, job.looks.thumb);
            std::vector<Target> found(1);
            found.front().Swap(job.target);
            const auto find = [&](const wxString &base, wxChar kind, const wxSize &box, wxString &file) {
                if (m_ledger.Used(base, job.source, kind, box, file))
                    return true;
                const PictureLedger::Entry *kept = kind == 'F' ? job.keptFull : job.keptThumb;
                if (!kept)
                    return false;
                file = kept->file;
                job.keep.emplace_back(base, kept);
                return true;
            };
            const size_t known = files.size();
            job.reused = Reuse(found, job.shown, find, files);
            if (job.reused)
                for (size_t f = known; f < files.size(); ++f)
                    job.files.push_back(FileNameBytes(files[f]));
            // Swapped, not copied: the files kept are what a reused slot shows, the target's own
            // names are what a picture to be made gets.
            (job.reused ? job.found : job.target).Swap(found.front());
        }
        OutputTree::Made(files);
    });
    // The looks are kept in place: a slot unchanged keeps what the last run saw, a slot listed
    // twice its first looks, and the slots of no product any more are dropped.
    for (Job &job : jobs) {
        Looks &seen = m_looks[job.slot];
        if (seen.run == m_run)
            continue;
        if (!job.unchanged)
            seen.Take(job.looks);
        seen.run = m_run;
    }
    DropOthers(m_looks, m_run);
    m_looksFolder = m_folder;
    std::vector<const wxString *> carried;
    std::vector<std::string> unchangedFiles;
    for (Job &job : jobs) {
        if (!job.unchanged)
            continue;
        Found &found = m_found.find(job.slot)->second;
        if (found.run == m_run)
            continue; // a slot listed twice
        found.run = m_run;
        for (const wxString &base : found.bases)
            carried.push_back(&base);
        unchangedFiles.insert(unchangedFiles.end(), found.files.begin(), found.files.end());
    }
    m_ledger.Carry(carried);
    std::vector<Job *> toMake;
    for (Job &job : jobs) {
        if (job.unchanged)
            continue;
        // A slot found kept never asks for its source again; the others' sources are described
        // once here. A category that shares a kept slot's source describes it for itself.
        if (!job.reused)
            m_sources.emplace(*job.path, std::make_pair(job.regular, job.source));
        if (!job.regular)
            continue;
        for (const auto &[base, kept] : job.keep)
            m_ledger.Keep(base, *kept);
        if (job.reused) {
            Found &found = m_found[job.slot];
            found.target.Swap(job.found);
            found.shown = job.shown;
            found.run = m_run;
            found.bases.clear();
            for (const auto &kept : job.keep)
                found.bases.push_back(kept.first);
            found.files.swap(job.files);
        } else {
            toMake.push_back(&job);
        }
    }
    OutputTree::Made(std::move(unchangedFiles));
    DropOthers(m_found, m_run);
    // A few pictures are not worth the threads; ProductPictures makes them.
    constexpr size_t kPerThread = 8;
    const size_t threads = std::min<size_t>(std::thread::hardware_concurrency(), toMake.size() / kPerThread);
    if (threads < 2)
        return;
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::condition_variable ended;
    size_t running = threads;
    const auto work = [&] {
        for (size_t i; (i = next++) < toMake.size();) {
            Job &job = *toMake[i];
            wxImage picture;
            job.decoded = LoadPictureFile(job.source.path, picture);
            if (job.decoded)
                job.saved = SaveBitmap(job.target.full, picture, job.source.path, job.target.thumb, job.target.box);
        }
        std::lock_guard<std::mutex> hold(lock);
        --running;
        ended.notify_one();
    };
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t)
        pool.emplace_back(work);
    // The interface thread waits here: the window is kept alive meanwhile.
    for (std::unique_lock<std::mutex> hold(lock); running > 0;) {
        ended.wait_for(hold, std::chrono::milliseconds(100));
        hold.unlock();
        keepAlive();
        hold.lock();
    }
    for (std::thread &thread : pool)
        thread.join();
    for (const Job *job : toMake) {
        if (job->decoded)
            NoteMade(job->source, job->target, job->saved);
        else if (!job->main) // a main picture that does not decode is the placeholder's, made later
            NoteLeftOut(job->source, job->target);
    }
}

bool StorePictures::Unchanged(const std::tuple<int, int, int> &slot, const wxString &path, bool quietFolder) const
{
    const auto found = m_found.find(slot);
    const auto looks = m_looks.find(slot);
    if (!quietFolder || found == m_found.end() || looks == m_looks.end() || found->second.run + 1 != m_run ||
        looks->second.run + 1 != m_run || found->second.bases.empty())
        return false;
    const Found &kept = found->second;
    const Looks &seen = looks->second;
    // Seen as the same file of one name, so that its folder's quiet holds for it too.
    const auto same = [](const Seen &file, const wxString &name) {
        return file.regular && file.onlyName && file.name == name;
    };
    if (!same(seen.source, path) || kept.target.box != m_style.thumbsize)
        return false;
    if (kept.shown && !(same(seen.full, kept.target.full) && same(seen.thumb, kept.target.thumb)))
        return false;
    for (const wxString &base : kept.bases)
        if (!m_ledger.Offered(base))
            return false;
    return true;
}

void StorePictures::LookAtSource(const wxString &path, bool quiet, Seen *before, Seen &seen)
{
    if (quiet && before && before->onlyName && before->name == path) {
        seen.Take(*before);
        return;
    }
    seen.name = path;
    seen.regular = RegularFileStamp(path, seen.size, seen.time, seen.onlyName);
}

const PictureLedger::Entry *StorePictures::KeptFile(const PictureLedger::Entry *kept, bool quiet, Seen *before,
                                                    Seen &seen) const
{
    if (!kept || kept->file.empty())
        return kept;
    if (quiet && before && before->onlyName && before->name == kept->file) {
        seen.Take(*before);
    } else {
        seen.name = kept->file;
        seen.regular = RegularFileStamp(m_folder + kept->file, seen.size, seen.time, seen.onlyName);
    }
    return seen.regular && seen.size == kept->fileSize && seen.time == kept->fileTime ? kept : nullptr;
}

bool StorePictures::ProductPictures(const ProductRecord &product, int categoryId, std::vector<Shown> &shown)
{
    shown.clear();
    shown.reserve(ProductRecord::kImages);
    Target main;
    if (!ProduceSlot(product, categoryId, 0, main))
        return false;
    shown.push_back({WebPath(main.full), WebPath(main.thumb)});
    for (int slot = 1; slot < ProductRecord::kImages; ++slot) {
        const ImageRecord &image = product.images[slot];
        if (!image.isset || image.full.empty())
            continue;
        Target files;
        if (ProduceSlot(product, categoryId, slot, files))
            shown.push_back({WebPath(files.full), WebPath(files.thumb)});
    }
    return true;
}

void StorePictures::SaveProductPictures(const std::vector<Shown> &shown, ProjectXml::ElementStream &images)
{
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto entry = images.Group(i == 0 ? "main" : "thumb");
        images.Text("full", shown[i].full);
        images.Text("small", shown[i].thumb);
    }
}

bool StorePictures::ProduceSlot(const ProductRecord &product, int categoryId, int slot, Target &target)
{
    const auto found = m_found.find({categoryId, product.id, slot});
    if (found == m_found.end() || found->second.run != m_run) {
        std::vector<Target> targets{ProductTarget(slot, categoryId, product.id)};
        const bool shown = Produce(product.images[slot], slot == 0, targets);
        target = targets.front();
        return shown;
    }
    if (!found->second.shown)
        TraceProblem("Picture left out, it cannot be read as a picture: " + product.images[slot].full);
    target = found->second.target;
    return found->second.shown;
}

bool StorePictures::SaveCategoryPictures(int categoryId, const CategoryRecord &category, wxString &thumbPath,
                                         wxString &tilePath)
{
    const wxString id = wxString::Format("%d", categoryId);
    std::vector<Target> files{{"imageFullCat_" + id, "imageThumbCat_" + id, m_style.groupimagesize},
                              {wxString(), "tileThumbCat_" + id, m_style.tilethumbsize}};
    if (!Produce(category.catimage, true, files))
        return false;
    thumbPath = WebPath(files[0].thumb);
    tilePath = WebPath(files[1].thumb);
    return true;
}

bool StorePictures::Produce(const ImageRecord &slot, bool placeholderStandsIn, std::vector<Target> &targets)
{
    const bool hasFile = slot.isset && !slot.full.empty();
    PictureLedger::Source source;
    const bool described = hasFile && Describe(slot.full, source);
    wxString from;
    wxImage picture;
    if (!described) {
        if (!placeholderStandsIn) {
            TraceProblem("Picture left out, it cannot be read as a picture: " + slot.full);
            return false;
        }
        if (hasFile)
            TraceProblem("The placeholder stands in for a file that cannot be read as a picture: " + slot.full);
        if (!Placeholder(from, picture)) {
            TraceProblem("Couldn't get the image of NoImageLarge.png from interfaz");
            return false;
        }
        source = m_placeholderSource;
    }
    bool shown = true;
    if (Reuse(source, targets, shown)) {
        if (!shown)
            TraceProblem("Picture left out, it cannot be read as a picture: " + slot.full);
        return shown;
    }
    if (described) {
        if (LoadPictureFile(slot.full, picture)) {
            from = slot.full;
        } else if (!placeholderStandsIn) {
            TraceProblem("Picture left out, it cannot be read as a picture: " + slot.full);
            for (const Target &target : targets)
                NoteLeftOut(source, target);
            return false;
        } else {
            TraceProblem("The placeholder stands in for a file that cannot be read as a picture: " + slot.full);
            if (!Placeholder(from, picture)) {
                TraceProblem("Couldn't get the image of NoImageLarge.png from interfaz");
                return false;
            }
        }
    }
    for (Target &target : targets)
        NoteMade(source, target, SaveBitmap(target.full, picture, from, target.thumb, target.box));
    return true;
}

bool StorePictures::Reuse(const PictureLedger::Source &source, std::vector<Target> &targets, bool &shown)
{
    std::vector<wxString> files;
    const auto find = [this, &source](const wxString &base, wxChar kind, const wxSize &box, wxString &file) {
        return m_ledger.Find(m_folder, base, source, kind, box, file);
    };
    if (!Reuse(targets, shown, find, files))
        return false;
    OutputTree::Made(files);
    return true;
}

bool StorePictures::Reuse(std::vector<Target> &targets, bool &shown, const FindFile &find, std::vector<wxString> &files)
{
    // The names found, full size and thumbnail of each target: the targets stay as they are
    // unless every one is found.
    std::vector<std::pair<wxString, wxString>> found(targets.size());
    size_t named = 0;
    size_t empty = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Target &target = targets[i];
        if (!target.full.empty()) {
            if (!find(target.full, 'F', kLargestFullSize, found[i].first))
                return false;
            (found[i].first.empty() ? empty : named)++;
        }
        if (!find(target.thumb, 'T', target.box, found[i].second))
            return false;
        (found[i].second.empty() ? empty : named)++;
    }
    if (named > 0 && empty > 0)
        return false;
    for (const auto &[full, thumb] : found)
        for (const wxString *file : {&full, &thumb})
            if (!file->empty()) {
                files.emplace_back();
                files.back().reserve(m_folder.length() + file->length());
                files.back().append(m_folder).append(*file);
            }
    shown = empty == 0;
    if (shown)
        for (size_t i = 0; i < targets.size(); ++i) {
            targets[i].full.swap(found[i].first);
            targets[i].thumb.swap(found[i].second);
        }
    return true;
}

void StorePictures::NoteMade(const PictureLedger::Source &source, const Target &target, const Saved &saved)
{
    // The names carry their extensions now. A file that was not written may be an older one: it
    // is left out of the ledger, so that it is made again.
    const auto note = [&](const wxString &name, bool written, wxChar kind, const wxSize &box) {
        const wxString base = name.BeforeLast('.');
        if (written)
            m_ledger.Note(m_folder, base, source, kind, box, name);
        else
            m_ledger.Forget(base);
    };
    if (!target.full.empty())
        note(target.full, saved.full, 'F', kLargestFullSize);
    note(target.thumb, saved.thumb, 'T', target.box);
}

void StorePictures::NoteLeftOut(const PictureLedger::Source &source, const Target &target)
{
    if (!target.full.empty())
        m_ledger.Note(m_folder, target.full, source, 'F', kLargestFullSize, wxString());
    m_ledger.Note(m_folder, target.thumb, source, 'T', target.box, wxString());
}

bool StorePictures::Describe(const wxString &path, PictureLedger::Source &source)
{
    auto known = m_sources.find(path);
    if (known == m_sources.end()) {
        PictureLedger::Source described;
        const bool regular = PictureLedger::Describe(path, described);
        known = m_sources.emplace(path, std::make_pair(regular, described)).first;
    }
    source = known->second.second;
    return known->second.first;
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
            // Written anew each run, so its time says nothing: its bytes stand for it.
            m_placeholderSource.path = m_placeholderPath;
            m_placeholderSource.size = int64_t(bytes.size());
            m_placeholderSource.time = int64_t(std::hash<std::string>()(std::string(bytes.begin(), bytes.end())));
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
