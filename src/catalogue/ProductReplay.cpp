// Undo and redo of the product manager's records. The replay goes through the category view when
// there is one, as the user's own edits do (the view calls the manager back), and straight to the
// model otherwise. A step that fails makes the replay fail, so that the history never runs apart
// from the model.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductUndoRedoInfo.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

// Carries out one stored step of the product manager backwards or forwards. Replay picks the
// action by the record's kind: additions, deletions and selections go to small helpers that drive
// the view or the model, a change to whole records goes to RestoreRecords, and the remaining kinds
// go to ReplayFields, which puts back single values and refreshes the main window. Registering
// with the undo manager is off while a step runs, because calls such as AddSelectedProduct record
// themselves. The helpers hand their result codes up, and Replay reduces them to success or
// failure.
int CProductManager::UndoAction(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    WL_RETURN(Replay(record, true), "");
}

int CProductManager::RedoAction(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    WL_RETURN(Replay(record, false), "");
}

int CProductManager::Replay(CUndoRedoInfoBase *base, bool undo)
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    // A null record and one of another type both come out null here. The static_casts further down
    // check nothing, so they rely on this test and on kind matching the concrete record type.
    auto *record = dynamic_cast<CProductManagerUndoRedoInfo *>(base);
    if (!record)
        return WL_BAD_PARAMS;
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    // From here to the matching call below no case may return early, or registering would stay
    // off; each case therefore leaves its result in rc and breaks.
    manager->EnableRegisterActions(false);
    int rc = 0;
    const int cat = record->categoryId, id = record->productId;
    switch (record->kind) {
    case PMUndoAddProduct:
        if (undo) {
            rc = DeleteAgain(cat, id);
        } else {
            // Redoing an addition is the same work as undoing a deletion, so the added record is
            // wrapped as a deletion record and ReAdd serves both. The position it passes on is -1,
            // not a stored place.
            CPMDelProductUndoRedoInfo again(id, cat, static_cast<CPMAddProductUndoRedoInfo *>(record)->record, -1, false);
            rc = ReAdd(again);
        }
        break;
    case PMUndoDelProduct: {
        auto *del = static_cast<CPMDelProductUndoRedoInfo *>(record);
        if (undo)
            rc = ReAdd(*del);
        else if (!del->withCategory) // else its category's removal deletes it
            rc = DeleteAgain(cat, id);
        break;
    }
    case PMUndoSelectProduct:
        rc = undo ? DeselectOne(cat, id) : SelectAgain(cat, {id});
        break;
    case PMUndoDeselectProduct: {
        auto *sel = static_cast<CPMSelectUnselectUndoRedoInfo *>(record);
        // A record without a list stands for the single product it names. The list that
        // ClearSelectedProducts stores brings back the category's whole selection.
        rc = undo ? SelectAgain(cat, sel->productIds.empty() ? std::vector<int>{id} : sel->productIds)
                  : ClearSelection();
        break;
    }
    case PMUndoRecords:
        rc = RestoreRecords(*static_cast<CPMRecordsUndoRedoInfo *>(record), undo);
        break;
    default:
        rc = ReplayFields(record, undo);
        break;
    }
    manager->EnableRegisterActions(true);
    // A replay changes the project whether or not each of its steps went through a counted call.
    ProjectChangeCounter::Bump();
    // Any negative code becomes WL_FAILED, so the caller learns that the step failed but not why.
    return rc < 0 ? WL_FAILED : WL_OK;
}

int CProductManager::DeleteAgain(int categoryId, int productId)
{
    // Checked first because the test at the end only looks for absence: a product that was never
    // there would otherwise pass as deleted.
    if (!FindProduct(categoryId, productId))
        return WL_BAD_PARAMS;
    if (CategoryViewServices *view = CatalogueHost::CategoryView()) {
        view->DelProduct(categoryId, productId);
    } else {
        // DelProduct reports the old position and the products after it; a replay has no use for
        // them, as the record already exists.
        int position = 0;
        std::vector<int> following;
        DelProduct(categoryId, productId, position, following);
    }
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        window->SetUpInterface();
        window->SetUpArrows();
    }
    // Success is the product gone; a failed refresh of the properties tab does not undo that.
    return FindProduct(categoryId, productId) ? WL_FAILED : WL_OK;
}

int CProductManager::ReAdd(const CPMDelProductUndoRedoInfo &record)
{
    std::vector<int> following;
    // The model comes first: if it refuses the product, the window is not touched. The list of
    // following products it is given is then passed on to the window.
    const int rc = AddProductForUndo(record.categoryId, record.productId, record.record, record.position, following);
    if (rc != WL_OK)
        return rc;
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        window->OnLoadProduct(record.categoryId, record.productId, record.record, 1, record.position, following);
        window->SetUpInterface();
        window->SetUpArrows();
    }
    return WL_OK;
}

int CProductManager::SelectAgain(int categoryId, const std::vector<int> &ids)
{
    CategoryViewServices *view = CatalogueHost::CategoryView();
    for (int id : ids) {
        // A product that is gone since is not selected again.
        if (!FindProduct(categoryId, id))
            continue;
        if (view)
            view->ActivateProduct(id, categoryId);
        // With a view, its callback may have selected the product already; AddSelectedProduct then
        // returns WL_OK without counting it twice. Only WL_BAD_PARAMS stops the loop, since
        // WL_FAILED there means that the properties tab did not refresh while the product is
        // selected all the same.
        if (AddSelectedProduct(categoryId, id) == WL_BAD_PARAMS)
            return WL_BAD_PARAMS;
    }
    return WL_OK;
}

int CProductManager::ClearSelection()
{
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        return view->UnActivateAllProducts() ? WL_OK : WL_FAILED;
    for (auto &cat : m_categories)
        if (!cat.second.selected.Empty())
            ClearSelectedProducts(cat.first);
    return WL_OK;
}

int CProductManager::DeselectOne(int categoryId, int productId)
{
    // Only the product that the step selected; the rest of the selection stays.
    if (CategoryViewServices *view = CatalogueHost::CategoryView())
        view->UnActivateProduct(productId, categoryId);
    // Also called after the view has done its part: erasing an id that is no longer selected
    // leaves the count alone and is no error.
    return EraseSelectedProduct(categoryId, productId);
}

// Each case takes the before or after record by direction, sets the model, and returns on a
// non-zero result before the window shows anything. The flags for changed fields travel with the
// value, so undoing a first edit also takes back its mark. A kind without a case here returns
// WL_OK.
int CProductManager::ReplayFields(CUndoRedoInfoBase *base, bool undo)
{
    auto *record = static_cast<CProductManagerUndoRedoInfo *>(base);
    const int cat = record->categoryId, id = record->productId;
    MainWindowServices *window = CatalogueHost::MainWindow();
    switch (record->kind) {
    case PMUndoMainHeader: {
        auto *fields = static_cast<CPMModifFieldsUndoRedoInfo *>(record);
        const ProductRecord &to = undo ? fields->before : fields->after;
        if (int rc = SetMainHeaderForUndo(cat, id, to.title, to.anyfieldnotdefault, to.mainheaderisset))
            return rc;
        if (window) {
            window->SetMainHeaderProductList(cat, id, to.title);
            window->SetMainHeaderProductDetail(cat, id, to.title);
            // The title text follows the product selected last, so it is rewritten only when the
            // replayed product is that one.
            if (id == m_iLastSelectedProductId) {
                window->SetTitleText(to.title);
                window->RefreshTitleRemaining();
            }
        }
        return WL_OK;
    }
    case PMUndoSecondaryHeader: {
        auto *fields = static_cast<CPMModifFieldsUndoRedoInfo *>(record);
        const ProductRecord &to = undo ? fields->before : fields->after;
        if (int rc = SetSecondaryHeaderForUndo(cat, id, to.shortdescription, to.anyfieldnotdefault,
                                               to.secondaryheaderisset))
            return rc;
        if (window) {
            window->SetSecondaryHeaderProductList(cat, id, to.shortdescription);
            window->SetSecondaryHeaderProductDetail(cat, id, to.shortdescription);
            if (id == m_iLastSelectedProductId) {
                window->SetDescriptionText(to.shortdescription);
                window->RefreshDescriptionRemaining();
            }
        }
        return WL_OK;
    }
    case PMUndoPrice: {
        auto *fields = static_cast<CPMModifFieldsUndoRedoInfo *>(record);
        const ProductRecord &to = undo ? fields->before : fields->after;
        return SetPriceForUndo(cat, id, to.retailprice, to.anyfieldnotdefault, to.priceisset);
    }
    case PMUndoImage: {
        auto *image = static_cast<CPMModifImageUndoRedoInfo *>(record);
        const ProductRecord &to = undo ? image->before : image->after;
        // The slot picks one picture of the record and goes to the model as well, so it must be a
        // valid index of images.
        const ImageRecord &slot = to.images[image->slot];
        return SetOriginalImageUndo(cat, id, slot.full, image->slot, to.anyfieldnotdefault, slot.isset);
    }
    case PMUndoRearrange: {
        auto *move = static_cast<CPMRearrangeUndoRedoInfo *>(record);
        int firstChanged = 0;
        std::vector<int> changedIds;
        // The model call is given firstChanged and changedIds to fill, and the window needs them
        // to place the products again, so it has to run first.
        if (int rc = ReArrangeProductsForUndo(cat, id, undo ? move->undoPosition : move->redoPosition, firstChanged,
                                              changedIds))
            return rc;
        if (window)
            window->CalculateProductsPositions(cat, firstChanged, changedIds);
        return WL_OK;
    }
    default:
        return WL_OK;
    }
}

int CProductManager::RestoreRecords(const CPMRecordsUndoRedoInfo &record, bool undo)
{
    // Each record as it was, but for what the step did not change: the selection state and the
    // search.
    std::map<int, std::vector<int>> changed;
    int rc = 0;
    for (const auto &change : record.changes) {
        ProductRecord *stored = FindProduct(change.categoryId, change.productId);
        if (!stored) {
            // A missing product makes the whole step fail in the end, but the remaining records
            // are still restored.
            rc = WL_BAD_PARAMS;
            continue;
        }
        // Works on a copy, since the record's own before and after must stay intact for the next
        // undo or redo.
        ProductRecord to = undo ? change.before : change.after;
        to.status = stored->status;
        to.prevstatus = stored->prevstatus;
        to.visible = stored->visible;
        if (ReplaceRecord(change.categoryId, change.productId, to) != WL_OK)
            rc = WL_BAD_PARAMS;
        else
            changed[change.categoryId].push_back(change.productId);
    }
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        window->ModifyProducts(changed);
        if (const ProductRecord *last = FindProduct(m_iLastSelectedCategoryId, m_iLastSelectedProductId))
            window->SetYourPriceText(FormatMoney(last->yourprice));
    }
    return rc;
}
