// The products grid's undo steps: registered alone or as one group, and replayed by putting the
// whole product back through the products manager, which tells the other views.
#include "views/ItemsGridTable.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"
#include "views/ItemsGridTableUndoRedoInfo.h"

ItemsGridTable::Batch::Batch(ItemsGridTable &table) : m_table(table), m_outer(table.m_batch == nullptr)
{
    if (m_outer)
        m_table.m_batch = &m_records;
}

ItemsGridTable::Batch::~Batch()
{
    if (!m_outer)
        return;
    m_table.m_batch = nullptr;
    if (m_records.empty())
        return;
    // Several records are one step however many cells they cover.
    const bool group = m_records.size() > 1;
    if (group)
        m_table.BeginGroupActions(m_records.front()->undoDescription, m_records.front()->redoDescription);
    for (auto &record : m_records)
        m_table.Register(std::move(record));
    if (group)
        m_table.EndGroupActions();
}

int ItemsGridTable::UndoAction(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    WL_RETURN(Replay(record, true), "");
}

int ItemsGridTable::RedoAction(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    WL_RETURN(Replay(record, false), "");
}

int ItemsGridTable::Replay(CUndoRedoInfoBase *base, bool undo)
{
    if (!m_initialized)
        return WL_NOT_INITIALISED;
    auto *record = dynamic_cast<ItemsGridTableUndoRedoInfo *>(base);
    if (!record)
        return WL_BAD_PARAMS;
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    bool registering = false;
    manager->IsEnabledRegisterActions(registering);
    manager->EnableRegisterActions(false);
    const int from = undo ? record->newCategoryId : record->categoryId;
    const int to = undo ? record->categoryId : record->newCategoryId;
    CProductManager *pm = CProductManager::GetInstance();
    int rc = from == to ? WL_OK : pm->MoveProduct(from, to, record->productId);
    if (rc == WL_OK && from != to && undo) {
        // Back at its place among the category's products.
        int first = 0;
        std::vector<int> changed;
        if (pm->ReArrangeProductsForUndo(to, record->productId, record->position, first, changed) == WL_OK)
            if (MainWindowServices *window = CatalogueHost::MainWindow())
                window->CalculateProductsPositions(to, first, changed);
    }
    // Through ModifyProduct, so that the list view and the detail panel show the product too.
    if (rc == WL_OK)
        rc = pm->ModifyProduct(to, record->productId, undo ? record->before : record->after);
    manager->EnableRegisterActions(registering);
    if (rc != WL_OK)
        return rc;
    int row = -1;
    for (size_t i = 0; i < m_rows.size() && row < 0; ++i)
        if (m_rows[i].productId == record->productId) {
            m_rows[i].categoryId = to;
            row = int(i);
        }
    if (wxGrid *grid = GetView()) {
        grid->ForceRefresh();
        if (row >= 0 && record->column >= 0 && record->column < kColumns) {
            grid->MakeCellVisible(row, record->column);
            grid->SetGridCursor(row, record->column);
            grid->SelectBlock(row, record->column, row, record->column);
        }
    }
    return WL_OK;
}
