// The catalogue tools' commands: products in from and out to CSV files, the products grid's
// columns by named field sets, and the names and order of a product's option lists.
#include "mainwindow/CInterfaz.h"

#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "editors/CSVErrorDialog.h"
#include "editors/ExportCSVDlg.h"
#include "editors/GridSettingsDlg.h"
#include "editors/OptionsLabelDlg.h"
#include "foundation/ResultCodes.h"
#include "mainwindow/MainWindowIds.h"
#include "views/ItemsGrid.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/artprov.h>

namespace {
constexpr int kImportMenuId = 103;
constexpr int kExportMenuId = 102;
}

void CInterfaz::BindCatalogueTools()
{
    Bind(wxEVT_MENU, &CInterfaz::OnImportCSV, this, kImportMenuId);
    Bind(wxEVT_MENU, &CInterfaz::OnExportCSV, this, kExportMenuId);
    Bind(wxEVT_BUTTON, &CInterfaz::OnConfigureColumns, this, MainWindowId::ConfigureColumns);
}

void CInterfaz::OnImportCSV(wxCommandEvent &)
{
    if (AskSaveProject() == wxCANCEL)
        return;
    ExportCSVDlg dialog(this, wxGetTranslation("Export to .csv"), wxSize(400, 300));
    dialog.SetMode(true);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A long import can be cancelled from the progress window; no auto-save runs in between.
    int millis = 0;
    const bool autoSave = AutoSaveOptions(millis);
    if (autoSave)
        StopAutoSaveTimer();
    m_progressCancelled = false;
    if (CWLMGaugeDlg *gauge = Gauge())
        gauge->Start(-1, wxGetTranslation("Loading Products..."), wxGetTranslation("Import Products"), wxID_CANCEL,
                     false);
    EnableGaugeButtons(false, true);
    SetGaugeCloseHandler(
        [](int button, bool *mayClose, void *window) {
            // The import ends at its next step and closes the window itself.
            *mayClose = false;
            if (button == wxID_CANCEL) {
                auto *self = static_cast<CInterfaz *>(window);
                self->m_progressCancelled = true;
                self->EnableGaugeButtons(false, false);
            }
        },
        this);
    // The line end follows the choice's position: its text is translated.
    const int result = ProjectManager::GetInstance()->ImportFromCSV(dialog.GetFileName(), dialog.GetFieldSeparator(),
                                                                    dialog.GetLineEndKind());
    SetGaugeCloseHandler(nullptr, nullptr);
    FinishGauge(false);
    if (autoSave)
        StartAutoSaveTimer(millis);
    if (result != WL_OK && !m_progressCancelled)
        ShowCSVErrors(wxGetTranslation("Import Error"));
}

void CInterfaz::OnExportCSV(wxCommandEvent &)
{
    ExportCSVDlg dialog(this, wxGetTranslation("Export to .csv"), wxSize(400, 300));
    dialog.SetMode(false);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (ProjectManager::GetInstance()->ExportToCSV(dialog.GetFileName(), wxString(dialog.GetFieldSeparator()),
                                                   dialog.GetLineEnd(), dialog.GetInformationToExport()) != WL_OK)
        ShowCSVErrors(wxGetTranslation("Export Error"));
}

void CInterfaz::ShowCSVErrors(const wxString &caption)
{
    std::vector<StringPair> errors;
    ProjectManager::GetInstance()->GetCSVError(errors);
    CSVErrorDialog dialog(this, caption, wxSize(400, 300));
    dialog.SetErrors(errors);
    dialog.SetBitmap(wxArtProvider::GetBitmap(wxART_ERROR, wxART_OTHER));
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
}

GridSettingsDlg *CInterfaz::GetGridSettings()
{
    if (!m_pGridSettings) {
        m_pGridSettings = new GridSettingsDlg(this, wxGetTranslation("Grid Settings"), wxSize(400, 300));
        m_pGridSettings->InitBitmaps(this);
    }
    return m_pGridSettings;
}

void CInterfaz::OnConfigureColumns(wxCommandEvent &)
{
    GridSettingsDlg *settings = GetGridSettings();
    settings->LoadFromProject();
    if (settings->ShowModal() != wxID_OK)
        return;
    settings->SaveToProject();
    if (m_pItemsGrid)
        m_pItemsGrid->HideColumns(settings->GetHiddenColumns());
}

void CInterfaz::OnEditOptionLabels()
{
    // The dialog works on one product: without a single selected one there is nothing to rename.
    int categoryId = -1, productId = -1;
    if (CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) != WL_OK)
        return;
    OptionsLabelDlg dialog(this, wxGetTranslation("Optional Fields"), wxSize(500, 300));
    dialog.LoadOptions(categoryId, productId);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.ApplyOptions(categoryId, productId);
    CCore::GetInstance()->SetPropertiesTabInfo();
}
