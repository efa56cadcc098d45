#pragma once
// The data behind the products grid: one row per product that the search leaves shown, 38 fields
// in fixed columns. A row holds only the ids of its product; every cell is read from the products
// manager when the grid paints it, and every edit goes through the manager's setter for its field.
// Each edit, and each paste or multi-cell write as a whole, is one undo step of the participant
// "ItemGrid" holding the whole products before and after.
#include "foundation/OptionValue.h"
#include "foundation/UndoRedoBase.h"

#include <wx/grid.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ItemsGridTableUndoRedoInfo;
struct ProductRecord;

struct ItemsGridRow
{
    int categoryId = -1;
    int productId = -1;
};

class ItemsGridTable : public wxGridTableBase, public CUndoRedoBase
{
public:
    // Column numbers, as the field sets store them.
    enum Column
    {
        kSku = 0, kTitle, kCategory, kParentCategory, kShortDescription, kLongDescription, kMetaKeywords,
        kMetaDescription, kWeight, kWeightUnits, kShowWeight, kFeatured, kUpload, kRetailPrice, kDiscount,
        kPercentage, kTax, kShipping, kHandling, kDefaultShipping, kOptions1, kOptions5 = kOptions1 + 4,
        kRequireOptions, kTypeQuantity, kDefaultQuantity, kMinQuantity, kMaxQuantity, kSetInventory,
        kInventoryRemaining, kShowInventory, kImage1, kImage5 = kImage1 + 4, kColumns
    };
    static bool IsBoolColumn(int col);
    // The check boxes that the shop's show-price setting locks with the prices.
    static bool IsPriceColumn(int col) { return col >= kRetailPrice && col <= kDefaultShipping; }

    ItemsGridTable();
    ~ItemsGridTable() override;

    // Reloads the rows (lowest category id first, each category in display order) and the
    // category texts.
    bool LoadRows();
    void ClearRows() { m_rows.clear(); }
    bool GetRowIds(int row, int &categoryId, int &productId) const;
    // The row showing the product; -1 when none does.
    int FindProductRow(int categoryId, int productId) const;
    // "• Label" for a top-level category, "  - Label" for a subcategory; a label that several
    // categories share gets " <n>", n the category's place in the display order: the Category
    // cells and the grid's choices, in display order.
    const std::vector<wxString> &GetCategoryChoices() const { return m_categoryChoices; }
    // The category that a Category text names: its own forms, or a category label.
    static bool FindCategoryOfText(const wxString &text, int &categoryId);
    // The decimals of the weight of a row's product (those of its unit).
    int GetWeightDigits(int row) const;

    int GetNumberRows() override { return int(m_rows.size()); }
    int GetNumberCols() override { return kColumns; }
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString &text) override;
    wxString GetTypeName(int row, int col) override;
    bool CanGetValueAs(int row, int col, const wxString &typeName) override;
    bool CanSetValueAs(int row, int col, const wxString &typeName) override;
    long GetValueAsLong(int, int) override { return 0; }
    bool GetValueAsBool(int row, int col) override;
    void SetValueAsLong(int, int, long) override {}
    void SetValueAsBool(int row, int col, bool value) override;
    bool AppendRows(size_t count = 1) override;
    bool AppendCols(size_t count = 1) override;
    wxString GetRowLabelValue(int) override { return wxString(); }
    wxString GetColLabelValue(int col) override;

    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

    // The rules of two kinds of cells; false when the text changed nothing.
    bool SetOptionCell(int row, int slot, const wxString &text);
    bool SetImageCell(int row, int index, const wxString &path);

    // Clipboard text of the cells: TAB between the values of a grid row, LF between rows, check
    // boxes "1" or "0". False for no cells.
    bool BuildClipboardText(const wxGridCellCoordsArray &cells, wxString &text);
    // Writes pasted text over the cells, its lines and values repeated where the cells are more;
    // each value is checked for its column first and a refused one asked about. One undo step.
    bool PasteText(const wxGridCellCoordsArray &cells, const wxString &text);
    static bool CheckPasteValue(const wxString &text, int col, wxString &message);
    // Why an option list's name or values cannot be kept in the option text form; empty when
    // they can.
    static wxString OptionTextProblem(const wxString &name, const std::vector<OptionValue> &values);
    // One value, or one check-box state, into every cell; one undo step.
    bool SetTextToCells(const wxGridCellCoordsArray &cells, const wxString &text);
    bool SetBoolToCells(const wxGridCellCoordsArray &cells, bool value);

    // Orders the rows by the column's key; false without rows.
    bool SortByColumn(int col, bool descending);
    bool CompareRows(int left, int right, int col, bool descending) const;

private:
    // The mark before a category's label: a bullet at the top level, a dash below it.
    static wxString CategoryPrefix(int parentId);

    struct CategoryCell
    {
        int position = 0;
        int parentId = -1;
        wxString label;
        wxString text;
    };
    struct SortKey
    {
        int64_t number = 0;
        wxString text;
        bool byText = false;
    };
    // While one lives, edits keep their records; at its end they become one undo step.
    class Batch
    {
    public:
        explicit Batch(ItemsGridTable &table);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ItemsGridTable &m_table;
        std::vector<std::unique_ptr<ItemsGridTableUndoRedoInfo>> m_records;
        bool m_outer;
    };

    // The stored product of a row, or nullptr.
    const ProductRecord *Product(int row) const;
    const CategoryCell *Category(int categoryId);
    void LoadCategories();
    wxString CategoryText(int categoryId);
    wxString ParentLabel(int categoryId);

    // One edit of one cell: the rule run with the manager's own undo steps held back, and one
    // record when the product changed (kept by an open batch, else registered).
    void Edit(int row, int col, const std::function<void(const ItemsGridRow &)> &rule, bool boolCaption);
    void Register(std::unique_ptr<ItemsGridTableUndoRedoInfo> record);
    int Replay(CUndoRedoInfoBase *record, bool undo);
    void SetTextRule(int row, int col, const wxString &text);
    void SetBoolRule(int row, int col, bool value);
    void SetSkuCell(int row, const wxString &text);
    void SetCategoryCell(int row, const wxString &text);
    void SetWeightUnitCell(int row, const wxString &text);
    void SetMinMaxCell(int row, int col, const wxString &text);
    void CheckPrices(const ItemsGridRow &ids);
    // Repaints one row of the grid, or the whole grid.
    void RefreshRow(int row);
    void SelectRow(int row);
    SortKey KeyOf(const ItemsGridRow &ids, int col) const;
    static bool KeyBefore(const SortKey &a, const SortKey &b, bool descending);

    std::vector<ItemsGridRow> m_rows;
    std::unordered_map<int, CategoryCell> m_categories;
    std::vector<wxString> m_categoryChoices;
    std::vector<std::unique_ptr<ItemsGridTableUndoRedoInfo>> *m_batch = nullptr;
    bool m_initialized = false;
};
