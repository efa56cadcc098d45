// Attributes of one category in CCategoriesManager: label, meta texts, picture, description,
// publish flags and the names of the option lists its products share.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryUndoRedoInfo.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductOptionLists.h"
#include "catalogue/UndoCaption.h"
#include "foundation/TraceReturn.h"

#include <algorithm>

// The step is recorded before the rename, because ApplyLabel overwrites the old name and the set
// flag that the undo record needs. An unchanged label leaves no step.
int CCategoriesManager::SetCategoryLabel(int id, const wxString &label)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    if (r->name == label)
        WL_RETURN(WL_OK, "");
    RecordLabelChange(id, r->name, r->labelisset, label);
    ApplyLabel(id, *r, label);
    WL_RETURN(WL_OK, "");
}

// Renames like SetCategoryLabel but records nothing, so the edit can be undone only after
// CommitCategoryLabel has been called.
int CCategoriesManager::TypeCategoryLabel(int id, const wxString &label)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    if (r->name != label)
        ApplyLabel(id, *r, label);
    WL_RETURN(WL_OK, "");
}

// The typed label is already in the record, so this only adds the step, from values the caller
// saved before the edit. An edit that began at Toys and ended at Games becomes one step, however
// many keystrokes lay between.
int CCategoriesManager::CommitCategoryLabel(int id, const wxString &labelBefore, bool labelSetBefore)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    // The flag counts as well: typing marks the category as named, so an unnamed one whose text
    // ends where it began still gets a step.
    if (r->name != labelBefore || r->labelisset != labelSetBefore)
        RecordLabelChange(id, labelBefore, labelSetBefore, r->name);
    WL_RETURN(WL_OK, "");
}

// The state after a rename is always a set label, while the earlier flag is kept so that undo can
// make the category unnamed again. The first caption, for undo, reads from the new label back to
// the old one.
void CCategoriesManager::RecordLabelChange(int id, const wxString &oldLabel, bool oldLabelSet, const wxString &label)
{
    auto record = std::make_unique<CCMModifLabelUndoRedoInfo>(id);
    record->after.name = label;
    record->after.labelisset = true;
    record->before.name = oldLabel;
    record->before.labelisset = oldLabelSet;
    RecordRelative(std::move(record),
                   wxGetTranslation("Change label category \"") + label + wxGetTranslation("\" to \"") + oldLabel +
                       wxGetTranslation("\""),
                   wxGetTranslation("Change label category \"") + oldLabel + wxGetTranslation("\" to \"") + label +
                       wxGetTranslation("\""));
}

// A meta text follows only while it equals the old label, so both comparisons come before the name
// changes. With label and keywords Toys and description Fine toys, renaming to Games changes the
// keywords and leaves the description.
void CCategoriesManager::ApplyLabel(int id, CategoryRecord &r, const wxString &label)
{
    const wxString oldLabel = r.name;
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (r.metakeywords == oldLabel) {
        SetMetaKeywords(id, label);
        if (window)
            window->SetSEOMetaKeywordText(label);
    }
    if (r.metadescription == oldLabel) {
        SetMetaDescription(id, label);
        if (window)
            window->SetSEOMetaDescriptionText(label);
    }
    r.name = label;
    r.labelisset = true;
    // A named category may not stay among the unnamed ones. The test comes first because
    // DelEmptyCategory refuses an id that is not listed.
    if (m_mapEmptyCategories.count(id))
        DelEmptyCategory(id);
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->ChangeLabelCategory(id, label);
    ProjectChangeCounter::Bump();
}

// The category itself is skipped, so it may keep its own label, and categories whose label is not
// set do not block one. The comparison is exact and case-sensitive. An unknown id is no error
// here.
int CCategoriesManager::CheckLabel(int id, const wxString &label, bool &free)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CCategoriesManager::CheckLabel -> The Object is not initialized");
    free = std::none_of(m_mapCategories.begin(), m_mapCategories.end(), [&](const auto &entry) {
        return entry.first != id && entry.second.labelisset && entry.second.name == label;
    });
    WL_RETURN(WL_OK, "");
}

// ChangeCategory checks the manager and the id, bumps the change counter and then runs the lambda.
// On failure the lambda does not run, and the outcome carries the code and message to return. The
// other short setters below work the same way.
int CCategoriesManager::SetMetaKeywords(int id, const wxString &text)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeCategory(id, [&](CategoryRecord &r) { r.metakeywords = text; },
                                       "Bad Params. Couldn't find the ID for the category");
    WL_RETURN(rc.code, rc.message);
}

int CCategoriesManager::SetMetaDescription(int id, const wxString &text)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeCategory(id, [&](CategoryRecord &r) { r.metadescription = text; },
                                       "Bad Params. Couldn't find the ID for the category");
    WL_RETURN(rc.code, rc.message);
}

int CCategoriesManager::SetImage(int id, const wxImage &picture, const wxString &path)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeCategory(id, [&](CategoryRecord &r) {
        r.catimage.image = picture;
        r.catimage.full = path;
        r.catimage.isset = true;
    });
    WL_RETURN(rc.code, rc.message);
}

// Leaves the picture and isset alone, so a category marked as having no picture stays marked so.
int CCategoriesManager::SetOriginalImagePathOnly(int id, const wxString &path)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeCategory(id, [&](CategoryRecord &r) { r.catimage.full = path; });
    WL_RETURN(rc.code, rc.message);
}

// The caller supplies the image that takes the place of the removed one. What marks the category
// as having no picture is isset, not an empty image.
int CCategoriesManager::RemoveImage(int id, const wxImage &picture)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeCategory(id, [&](CategoryRecord &r) {
        r.catimage.image = picture;
        r.catimage.full.clear();
        r.catimage.isset = false;
    });
    WL_RETURN(rc.code, rc.message);
}

int CCategoriesManager::SetFullDescription(int id, const wxString &text)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ChangeCategory(id, [&](CategoryRecord &r) { r.content = text; });
    WL_RETURN(rc.code, rc.message);
}

// While the parent is off, a subcategory's own flag waits in categoryuploadlast. If the parent is
// on with one subcategory on and one off, switching it off turns both off, and switching it on
// again brings back one on and one off.
int CCategoriesManager::SetUpload(int id, bool upload)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "");
    CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "");
    if (r->parentid != -1 && r->categoryuploadforced)
        WL_RETURN(WL_FAILED, ""); // forced off until its top-level category is switched on
    MainWindowServices *window = CatalogueHost::MainWindow();
    // Does nothing without a window, so the flags change in the same way whether or not one
    // exists.
    auto show = [window](int category, bool on) {
        if (window)
            window->SetUploadCategory(category, on);
    };
    r->categoryupload = upload;
    show(id, upload);
    if (r->parentid != -1)
        WL_RETURN(WL_OK, "");
    std::vector<int> subs;
    GetSubCategories(id, subs);
    for (int subId : subs) {
        CategoryRecord &sub = m_mapCategories[subId];
        // Only a subcategory that was forced off gets its saved flag back; the others keep the
        // flag they have.
        if (upload && sub.categoryuploadforced) {
            sub.categoryuploadforced = false;
            sub.categoryupload = sub.categoryuploadlast;
            show(subId, sub.categoryupload);
        } else if (!upload) {
            sub.categoryuploadforced = true;
            // Saved before the next line overwrites it.
            sub.categoryuploadlast = sub.categoryupload;
            sub.categoryupload = false;
            show(subId, false);
        }
    }
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CCategoriesManager::SetFlags()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "CCategoriesManager::SetFlags -> The Object is not initialized");
    CategoryRecord *r = FindCategory(0);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "CCategoriesManager::SetFlags -> Bad Params");
    // Has to be read before labelisset is set below: an unset label is the sign that category 0 is
    // listed as unnamed.
    if (!r->labelisset)
        DelEmptyCategory(0);
    // Adding an id to the expanded list does not change that category's own collapse field, so it
    // is set separately.
    ManageOpenedCategories(0, 1);
    r->collapse = 1;
    r->labelisset = true;
    r->categoryselected = false;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// The name must pass ProductOptionLists::CheckName and must not be in the category's list yet; a
// refused name leaves the list unchanged.
int CCategoriesManager::AddSharedOptionList(int id, const wxString &name)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "CCategoriesManager::AddSharedOptionList -> Bad Params");
    const TraceOutcome check = ProductOptionLists::CheckName(name);
    if (check.code != WL_OK)
        WL_RETURN(check.code, check.message);
    auto &names = r->sharedoptions;
    if (std::find(names.begin(), names.end(), name) != names.end())
        WL_RETURN(WL_BAD_PARAMS, "Option already added");
    names.push_back(name);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// A name that is not in the list is an error, which RenameSharedOption passes on to its caller.
int CCategoriesManager::RemoveSharedOption(int id, const wxString &name)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CategoryRecord *r = FindCategory(id);
    if (!r)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    auto &names = r->sharedoptions;
    auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end())
        WL_RETURN(WL_BAD_PARAMS, "Option doesn't exists");
    names.erase(at);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// The new name is checked before the old one is removed, so a refused name loses nothing. The
// renamed entry moves to the end: with A, B, C, renaming A to D gives B, C, D.
int CCategoriesManager::RenameSharedOption(int id, const wxString &oldName, const wxString &newName)
{
    WL_TRACE_ENTRY();
    const TraceOutcome check = ProductOptionLists::CheckName(newName);
    if (check.code != WL_OK)
        WL_RETURN(check.code, check.message);
    const int rc = RemoveSharedOption(id, oldName);
    if (rc != WL_OK)
        WL_RETURN(rc, "");
    // RemoveSharedOption has just found this id, so the index operator cannot create a new record
    // here.
    m_mapCategories[id].sharedoptions.push_back(newName);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Writes shared only when the category was found; after a failure it still holds the caller's
// value.
int CCategoriesManager::IsSharedOption(int id, const wxString &name, bool &shared)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(id, [&](const CategoryRecord &r) {
        shared = std::find(r.sharedoptions.begin(), r.sharedoptions.end(), name) != r.sharedoptions.end();
    });
    WL_RETURN(rc.code, rc.message);
}
