// The project folder "<name>_files" with its "images" folder, and "categories.xml": the category
// tree in display order. Loading it loads "products.xml" beside it.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/SkinPictures.h"
#include "core/CategoryLoadOrder.h"
#include "core/ProjectPaths.h"
#include "core/ProjectXml.h"
#include "foundation/ResultCodes.h"
#include "foundation/StoredPicture.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "foundation/Vocabulary.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace ProjectXml;

// Progress and repaints during a CSV import, no more often than this: Cancel is looked at as
// often, and an import of a large file must answer it at once. A catalogue save or load repaints
// four times a second (ShowCatalogueProgress's default): each repaint of a large store's window
// costs far more than a step.
constexpr long long kImportProgressIntervalMs = 100;
// Most renamed SKUs listed by name in the warning after a load.
constexpr size_t kListedSkuWarnings = 20;

// Milliseconds of a steady clock, which a change of the system time does not move. Only
// differences between two readings mean anything.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A folder that is already there counts as made. Only the last level is created, so the parent
// folder must exist.
bool MakeFolder(const wxString &path)
{
    return wxFileName::DirExists(path) || wxFileName::Mkdir(path, 0755);
}

// The products of each category that the products file keeps (placeholder rows are not saved).
std::map<int, int> SavedProductCounts()
{
    std::map<int, std::list<int>> order;
    CProductManager *products = CProductManager::GetInstance();
    products->GetProductsOrder(order);
    std::map<int, int> counts;
    for (const auto &[categoryId, ids] : order) {
        // Taking the reference makes the entry, so a category in the order without products is
        // counted as 0.
        int &count = counts[categoryId];
        for (int productId : ids) {
            ProductRecord record;
            products->GetProduct(categoryId, productId, record);
            count += CProductManager::IsPlaceholder(record) ? 0 : 1;
        }
    }
    return counts;
}

} // namespace

void ProjectManager::StartCatalogueProgress()
{
    // 0 stands for "nothing shown yet" and makes the next step appear at once, whatever the
    // interval.
    m_lastProgressAt = 0;
    m_pendingSteps = 0;
}

bool ProjectManager::ShowCatalogueProgress(const wxString &text, bool onSplash, long long intervalMs)
{
    return ShowCatalogueProgress([&text] { return text; }, onSplash, intervalMs);
}

// Counts a step at each call but repaints only when the interval has passed, and answers true only
// then. The text comes from a function so that it is not built for steps that are not shown. With
// an interval of 100 ms and a call every 30 ms, the call at 0 is shown, those at 30, 60 and 90 are
// held, and the one at 120 moves the gauge by 4.
bool ProjectManager::ShowCatalogueProgress(const std::function<wxString()> &text, bool onSplash, long long intervalMs)
{
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (!window)
        return false;
    ++m_pendingSteps;
    const long long now = NowMs();
    if (m_lastProgressAt != 0 && now - m_lastProgressAt < intervalMs)
        return false;
    // Taken before the repaint, so the time spent repainting counts towards the next interval.
    m_lastProgressAt = now;
    window->RepaintNow();
    const wxString shown = text();
    // The gauge is the fallback when the splash is not wanted or does not take the text. The held
    // steps are cleared either way.
    if (!(onSplash && window->SetSplashProgress(shown)))
        window->StepGaugeBy(shown, m_pendingSteps);
    m_pendingSteps = 0;
    return true;
}

bool ProjectManager::ImportProgressCancelled(const wxString &text, bool now)
{
    return ImportProgressCancelled([&text] { return text; }, now);
}

// Answers true only when Cancel was seen. False may also mean that it was not looked at, because
// no repaint was due; `now` sets the interval to 0 and so forces a look when there is a window.
bool ProjectManager::ImportProgressCancelled(const std::function<wxString()> &text, bool now)
{
    if (!ShowCatalogueProgress(text, false, now ? 0 : kImportProgressIntervalMs))
        return false;
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (!window || !window->ProgressCancelled())
        return false;
    // The message is true only if the caller stops on this answer and has not yet changed the
    // catalogue.
    m_csvErrors.emplace_back(_("The import was cancelled."), _("Nothing was imported: the catalogue is as it was."));
    return true;
}

void ProjectManager::FinishCatalogueProgress()
{
    MainWindowServices *window = CatalogueHost::MainWindow();
    // Steps held back since the last repaint are handed over here, so that the gauge does not stop
    // short of its count.
    if (window && m_pendingSteps > 0)
        window->StepGaugeBy("", m_pendingSteps);
    m_pendingSteps = 0;
}

// Makes the project folder first, as the images folder lies in it. The two results are set only
// when both folders exist; on a failure the caller's strings are untouched, though the first
// folder may have been made.
int ProjectManager::GeneratePaths(const wxString &projectFile, wxString &projectFolder, wxString &imagesFolder)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::GeneratePaths -> The Object is not initialized");
    const wxString folder = ProjectFolderOf(projectFile);
    if (!MakeFolder(folder))
        WL_RETURN(WL_FAILED, "ProjectManager::GeneratePaths --> Failed when generating the path for files (_files)");
    const wxString images = wxFileName(folder, "images").GetFullPath();
    if (!MakeFolder(images))
        WL_RETURN(WL_FAILED,
                  "ProjectManager::GeneratePaths --> Failed when generating the path for images (_files/images)");
    projectFolder = folder;
    imagesFolder = images;
    WL_RETURN(WL_OK, "");
}

// Removes the files directly in the folder, hidden ones included, and leaves its subfolders alone.
// A folder that cannot be opened counts as having nothing to erase, and a file that cannot be
// removed is passed over: the answer is WL_OK in both cases.
int ProjectManager::EraseDirectoryFiles(const wxString &folder)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::EraseDirectoryFiles -> The Object is not initialized");
    wxDir dir(folder);
    wxString name;
    if (dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN)) {
        do {
            // Links are removed themselves, never what they point at.
            ::unlink(wxFileName(folder, name).GetFullPath().utf8_str());
        } while (dir.GetNext(&name));
    }
    WL_RETURN(WL_OK, "");
}

// Builds the whole tree in memory and writes it at the end. With keepImagePaths the picture paths
// go in as the records hold them and no picture is written; otherwise each picture is put in the
// "images" folder beside the file and the path written is that of the copy.
int ProjectManager::SaveCategories(const wxString &path, bool keepImagePaths)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::SaveCategories -> The Object is not initialized");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    std::list<int> order;
    categories->GetCategoriesOrder(order);
    // -1 matches no category written below, since negative ids are skipped.
    int highlighted = -1, categoryCount = 0, productCount = 0;
    categories->GetHighLightCategory(highlighted);
    categories->GetNumCategories(categoryCount);
    // The counts are of what "products.xml" holds, so that a store saved again after loading
    // gives the same file.
    std::map<int, int> counts = SavedProductCounts();
    for (const auto &entry : counts)
        productCount += entry.second;
    const wxString projectFolder = wxFileName(path).GetPath();
    const wxString imagesFolder = wxFileName(projectFolder, "images").GetFullPath();

    KryptoXmlDoc doc;
    auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
    doc.SetRoot(root);
    ElementWriter out(root);
    // The totals go before the categories, and this one before the products: LoadCategories sets
    // the gauge's range when it meets "productsamount", from both numbers.
    out.Integer("categoriesamount", categoryCount);
    out.Integer("productsamount", productCount);
    for (int id : order) {
        CategoryRecord record;
        if (id < 0 || categories->GetCategory(id, record) != WL_OK)
            continue;
        // A category that the products manager did not list gets an entry of 0 here.
        const int count = counts[id];
        // A category never named is left out, unless products would be saved without it.
        if (!record.labelisset && count == 0)
            continue;

        ElementWriter category(out.Group("category"));
        category.Filtered("name", record.name);
        category.Filtered("content", record.content);
        ElementWriter image(category.Group("image"));
        wxString full = record.catimage.full;
        if (!keepImagePaths) {
            // Cleared first, so that a path is written only for a picture that really is in the
            // images folder.
            full.clear();
            const wxString &source = record.catimage.full;
            // Named by id, with the extension of the source: category 7 with "hat.jpg" gets
            // "catimage7.jpg", and a picture without a file gets "catimage7.png".
            wxString target = wxFileName(imagesFolder, wxString::Format("catimage%d", id),
                                         source.empty() ? wxString("png") : wxFileName(source).GetExt())
                                  .GetFullPath();
            // A picture already at its target is neither read nor written again; only its path
            // goes into the file.
            const bool inPlace = !source.empty() && wxFileName(source).SameAs(wxFileName(target));
            // A picture without a file is the one the record shows.
            wxImage picture = record.catimage.image;
            // A source that cannot be read gives an empty image, so that the picture held in the
            // record is not written in its place.
            if (!source.empty() && !inPlace && !LoadPictureFile(source, picture))
                picture = wxImage();
            if (inPlace || SaveBitmap(picture, source, target) == WL_OK) {
                // The record's path is changed through AfterSave and not here. The lambda holds
                // copies of the id and target, so it does not depend on this loop's variables.
                if (!inPlace)
                    AfterSave([categories, id, target] { categories->SetOriginalImagePathOnly(id, target); });
                full = ProjectImageText(projectFolder, target);
            } else if (record.catimage.isset) {
                // Reported only when the record says it has a picture; without a source path the
                // category's name stands for it.
                m_pictureProblems.Add(source.empty() ? record.name : source);
            }
        }
        image.Text("full", full);
        image.Flag("isset", record.catimage.isset);
        category.Filtered("metakeywords", record.metakeywords);
        category.Filtered("metadescription", record.metadescription);
        category.Flag("labelisset", record.labelisset);
        category.Flag("categoryupload", record.categoryupload);
        category.Flag("categoryuploadlast", record.categoryuploadlast);
        category.Flag("categoryuploadforced", record.categoryuploadforced);
        category.Flag("categoryselected", record.categoryselected);
        // Taken from the manager's answer, not from the record's own categoryhighlighted.
        category.Flag("categoryhighlighted", id == highlighted);
        // Read back by comparison with "cch_expand", which gives 1; any other text gives 0.
        category.Text("collapse", HeaderStateText(record.collapse));
        category.Integer("id", id);
        // The same count that decided above whether an unnamed category is kept; LoadCategories
        // hands it to the category view.
        category.Integer("productsincategory", count);
        category.Integer("parentid", record.parentid);
        ElementWriter shared(category.Group("sharedoptions"));
        for (const wxString &name : record.sharedoptions)
            shared.Filtered("optionlabel", name);
    }
    if (!WriteDocument(doc, path))
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(WL_OK, "");
}

// Works in three stages: reads every category into memory, arranges them, then adds them to the
// view and the manager before loading the products. A fault found in the first two stages fails
// the load with the catalogue unchanged; a failure in the third comes after categories have been
// added, and this method does not take them back.
int ProjectManager::LoadCategories(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::LoadCategories -> The Object is not initialized");
    XmlReadTree doc;
    if (!doc.Load(path))
        return Fail(FileFailure(path, doc.GetLoadError()));
    const XmlReadNode *root = doc.GetRoot();
    if (!root || !root->IsNamed("root"))
        return Fail(FileFailure(path, _("its outermost element is not \"root\"")));
    // Both start afresh for each load: the highest id grows as categories are added, and the
    // warnings are looked at after the products are read.
    m_maxLoadedCategoryId = 0;
    m_skuWarnings.clear();
    const wxString projectFolder = wxFileName(path).GetPath();
    const bool autoSave = IsAutoSaveProjectFolder(projectFolder);
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    MainWindowServices *window = CatalogueHost::MainWindow();
    CategoryViewServices *view = CatalogueHost::CategoryView();
    // -1 stands until a category gives its count; LoadProducts is told below whether any did.
    int categoryCount = 0, productsInCategory = -1;
    // Read whole first: a parent may come after its children, and a category that cannot be
    // taken refuses the file before the catalogue holds any of it.
    struct Read
    {
        CategoryRecord record;
        int productCount;
    };
    std::vector<Read> read;
    // Filled in step with `read`: the same index is the same category in both, and the order made
    // by Arrange indexes both.
    std::vector<CategoryLoadOrder::Entry> entries;
    wxString outOfRange;
    StartCatalogueProgress();

    for (const XmlReadNode *node = root->GetChildren(); node; node = node->GetNext()) {
        const wxString name = node->GetName();
        if (name == "categoriesamount") {
            AsInteger(categoryCount)(node);
        } else if (name == "productsamount") {
            int productCount = 0;
            AsInteger(productCount)(node);
            // Needs the category total read before this element, the order in which SaveCategories
            // writes them.
            if (window)
                window->SetGaugeRange(categoryCount + productCount);
        } else if (name == "category") {
            CategoryRecord record;
            int id = -1;
            wxString full;
            bool hasId = false;
            Walk(node, {{"name", AsText(record.name)},
                        {"content", AsTrimmed(record.content)},
                        {"image",
                         [&](const XmlReadNode *n) {
                             Walk(n, {{"full", AsText(full)}, {"isset", AsFlag(record.catimage.isset)}});
                         }},
                        {"metakeywords", AsText(record.metakeywords)},
                        {"metadescription", AsText(record.metadescription)},
                        {"labelisset", AsInteger(record.labelisset)},
                        {"categoryupload", AsFlag(record.categoryupload)},
                        {"categoryuploadlast", AsFlag(record.categoryuploadlast)},
                        {"categoryuploadforced", AsFlag(record.categoryuploadforced)},
                        {"categoryselected", AsFlag(record.categoryselected)},
                        {"categoryhighlighted", AsFlag(record.categoryhighlighted)},
                        {"collapse", [&](const XmlReadNode *n) { record.collapse = Text(n) == "cch_expand" ? 1 : 0; }},
                        {"id",
                         [&](const XmlReadNode *n) {
                             hasId = true;
                             AsId(id, outOfRange)(n);
                         }},
                        {"productsincategory", AsInteger(productsInCategory)},
                        {"parentid", AsId(record.parentid, outOfRange, -1)},
                        {"sharedoptions", [&](const XmlReadNode *n) {
                             Walk(n, {{"optionlabel", [&](const XmlReadNode *o) {
                                           record.sharedoptions.push_back(Text(o));
                                       }}});
                         }}});
            // An id or parent id that was refused ends the reading before the category is kept;
            // the load then fails with the text in `outOfRange`.
            if (!outOfRange.empty())
                break;
            // Copies the name and the parent id, so it must come before the record is moved into
            // `read`. A category without an "id" element goes in as -1.
            entries.push_back({record.name, hasId ? id : -1, record.parentid});
            // Read as a number and brought down to 0 or 1, so that any value but 0 counts as
            // named.
            record.labelisset = record.labelisset != 0;
            // The first component names the project folder as it was when saved: a project
            // renamed since still finds its pictures.
            wxString relative = full;
            // Backslashes become slashes, so that the first component can be cut at a "/" in
            // either style of path. "Shop_files\images\catimage7.png" ends as
            // "images/catimage7.png" and is looked for in the present project folder; an absolute
            // path is passed on whole.
            relative.Replace("\\", "/");
            if (!wxFileName(relative, wxPATH_UNIX).IsAbsolute())
                relative = relative.AfterFirst('/');
            // The order matters: an empty path is not resolved, and the picture is loaded from the
            // path that ResolveStoredFile has just put in the record.
            if (full.empty() ||
                !ResolveStoredFile(relative, projectFolder, projectFolder, autoSave, kMaxPictureFileBytes,
                                   record.catimage.full) ||
                !LoadPictureFile(record.catimage.full, record.catimage.image)) {
                // A category saved without a picture is ordinary and leaves no trace; only a path
                // that led to no picture does.
                if (!full.empty())
                    WL_TRACE_WRITE(1, "A category picture missing or outside the project's folder: " + full);
                // A missing picture does not fail the load: the category shows the skin's picture
                // instead.
                record.catimage.image = SkinPictures::Picture("NoImageLarge.png");
            }
            read.push_back({std::move(record), productsInCategory});
        }
    }
    // Tested before arranging, since the reading stopped early and the lists are incomplete.
    if (!outOfRange.empty())
        return Fail(FileFailure(path, outOfRange));
    std::vector<size_t> order;
    wxString refused;
    // Gives the order of adding as indexes, or the reason for refusing the file in `refused`.
    // Nothing has been added to the catalogue yet.
    if (!CategoryLoadOrder::Arrange(entries, order, refused))
        return Fail(FileFailure(path, refused));
    for (size_t index : order) {
        const CategoryRecord &record = read[index].record;
        const int id = entries[index].id;
        // The view is asked first, if there is one, and the manager only if the view accepts.
        // Either can refuse, the view with false and the manager with a negative number, and that
        // ends the load.
        if ((view && !view->OnLoadCategory(record, id, read[index].productCount)) ||
            categories->OnLoadCategory(id, record, record.parentid) < 0)
            return Fail(FileFailure(
                path, wxString::Format(_("its category \"%s\" (id %d) cannot be added to the catalogue"),
                                       ShortForMessage(record.name), id)));
        // One step for each category, matching the categories' part of the gauge's range.
        ShowCatalogueProgress(_("Loading Category: ") + record.name, true);
        m_maxLoadedCategoryId = std::max(m_maxLoadedCategoryId, id);
    }

    // Products that could not be read whole would be missing from the next save: the load fails.
    const wxString products = wxFileName(projectFolder, "products.xml").GetFullPath();
    // Runs after the loop, so that the categories are in the catalogue before their products
    // arrive. The second argument is true when no category count was read.
    const int productsRead = LoadProducts(products, productsInCategory == -1);
    // Called before the result is looked at, so that the gauge gets its held steps after a failed
    // load too.
    FinishCatalogueProgress();
    // A negative answer is a failure, and the error already recorded is passed on as this method's
    // own.
    if (productsRead < 0)
        WL_RETURN(WL_FAILED, m_sLastError);
    if (!m_skuWarnings.empty()) {
        wxString listed;
        // Lists the first 20 and sums up the rest: 23 warnings give 20 lines and "and 3 more".
        for (size_t i = 0; i < m_skuWarnings.size() && i < kListedSkuWarnings; ++i)
            listed += "\n" + m_skuWarnings[i];
        if (m_skuWarnings.size() > kListedSkuWarnings)
            listed += "\n" + wxString::Format(_("and %zu more"), m_skuWarnings.size() - kListedSkuWarnings);
        // Only informs: the load has succeeded by now, and the answer is not used.
        UserPrompt::Get().Ask(_("Warning"),
                              _("Some products had an SKU that another product of the store already holds. They "
                                "were given new SKUs:") +
                                  listed,
                              UserPrompt::OkOnly);
    }
    WL_RETURN(WL_OK, "");
}
