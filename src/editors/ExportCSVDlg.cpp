/*
 * Builds one dialog that serves as both the import and the export form for a .csv file. The
 * constructor makes the controls, then SetMode picks the direction, its wording and the rows on
 * show. A file picked with the folder button goes through OnBrowse and ChooseFile, and on import
 * to AutoDetectFormat, which presets the separator and the operating system. The getters read the
 * controls directly, hidden ones too, and m_created guards them until the controls exist.
 */
#include "editors/ExportCSVDlg.h"

#include "core/ProjectManager.h"
#include "editors/EditorWarning.h"
#include "foundation/CSVHelper.h"
#include "foundation/DataArchive.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>

wxIMPLEMENT_DYNAMIC_CLASS(ExportCSVDlg, wxDialog);

namespace {
// The separator choice's entries, in order, and the character each stands for.
const char kSeparators[] = {',', ';', '|'};
constexpr int kLabelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
constexpr int kControlFlags = wxALIGN_CENTER_VERTICAL | wxALL;

// The column names stand outside _(), so a translation changes the advice around them but not the
// header line the user has to copy.
wxString ImportHelp()
{
    return _(" Use this tool to import product information from a .csv file into your shop.") + " " +
           _("Each value must be separated by a comma, a semicolon or a pipe.") +
           _("\n\nThe following text must be the first line in your .csv file (it defines your column headers):") +
           "\n\nsku,title,shortdescription,longdescription,weight,weightunits,showweight,metakeywords,"
           "metadescription, featured,upload,options1,options2,options3,options4,options5,forceoptions,category,"
           "parentcategory, retailprice,discount,applypercent,tax,shipping,handling,defaultshipping,typequantity,"
           "defaultquantity, minrangequantity,maxrangequantity,stockunits,storeunits,showstock,image0,image1,image2,"
           "image3,image4" +
           _("\n\nA few things to keep in mind:") + "\n\n- " + _("The columns must be in this order.") + "\n- " +
           _("Every field but the SKU is optional.") + "\n- " + _("Images must be given with their full path.") +
           "\n\n" +
           _("Browse for your .csv file, choose its field separator and operating system under More Options if "
             "they were not detected, and click Import.");
}

wxString ExportHelp()
{
    return _("Use this tool to export product information from your shop to a .csv file. This information can "
             "later be imported into this or another shop.") +
           "\n\n" +
           _("Choose the file to write, the field separator, the operating system that will read the file and the "
             "information to export, then click Export.");
}
}

ExportCSVDlg::ExportCSVDlg(wxWindow *parent, const wxString &caption, const wxSize &size)
{
    wxDialog::Create(parent, ID_DIALOG, caption, wxDefaultPosition, size,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog");
    // The controls come first: the size hints need m_mainSizer and InitBitmaps needs m_help.
    CreateControls();
    m_mainSizer->SetSizeHints(this);
    Centre(wxBOTH);
    m_moreOptions = false;
    InitBitmaps();
}

void ExportCSVDlg::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    auto *titleRow = new wxBoxSizer(wxHORIZONTAL);
    m_title = new wxStaticText(this, wxID_STATIC, _("Export"));
    m_title->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    titleRow->Add(m_title, 0, kControlFlags, 5);
    titleRow->Add(new wxStaticLine(this, wxID_STATIC), 1, kControlFlags, 5);
    m_help = new wxBitmapButton(this, ID_HELP, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    titleRow->Add(m_help, 0, kControlFlags, 5);
    m_mainSizer->Add(titleRow, 0, wxEXPAND | wxALL, 5);

    auto *fields = new wxFlexGridSizer(2, 0, 0);
    fields->AddGrowableCol(1);
    // These two spacers fill the first grid row and hold the columns at least 50 and 200 wide,
    // whichever rows are hidden.
    fields->Add(50, 0);
    fields->Add(200, 0);
    m_fileLabel = new wxStaticText(this, wxID_STATIC, _("File to Export:"));
    fields->Add(m_fileLabel, 0, kLabelFlags, 5);
    auto *fileRow = new wxBoxSizer(wxHORIZONTAL);
    // The path may be typed as well as chosen with the folder button.
    m_file = new wxTextCtrl(this, ID_FILE, "");
    fileRow->Add(m_file, 1, kControlFlags, 5);
    wxImage folder;
    LoadImageFromArchive(GetDataArchivePath(), "StaticImages/folder_image.png", wxBITMAP_TYPE_PNG, folder);
    m_browse = new wxBitmapButton(this, ID_BROWSE, folder.IsOk() ? wxBitmap(folder) : wxBitmap(16, 16));
    fileRow->Add(m_browse, 0, kControlFlags, 5);
    fields->Add(fileRow, 1, wxEXPAND);

    // Must keep the order of kSeparators: the choice's index is used directly as the table's
    // index.
    const wxString separators[] = {_("Comma (,)"), _("Semicolon (;)"), _("Pipe (|)")};
    m_separatorLabel = new wxStaticText(this, wxID_STATIC, _("Field Separator:"));
    m_separator = new wxChoice(this, ID_SEPARATOR, wxDefaultPosition, wxDefaultSize, 3, separators);
    m_separator->SetSelection(0);
    // The order has to match Windows and Mac, which are used as indexes into this choice.
    const wxString systems[] = {_("Windows"), _("Mac")};
    m_systemLabel = new wxStaticText(this, wxID_STATIC, _("Operating System:"));
    m_system = new wxChoice(this, ID_SYSTEM, wxDefaultPosition, wxDefaultSize, 2, systems);
    m_system->SetSelection(Windows);

    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    m_informationLabel = new wxStaticText(this, wxID_STATIC, _("Information to Export:"));
    m_information = new wxChoice(this, ID_INFORMATION);
    for (const auto &set : shop.gridfieldsets)
        m_information->Append(set.first);
    // Prefers the project's saved field set. If none is saved or its name is not in the list, the
    // first entry is chosen, and an empty list stays without a selection.
    if (shop.gridfieldset.empty() || !m_information->SetStringSelection(shop.gridfieldset))
        m_information->SetSelection(m_information->IsEmpty() ? wxNOT_FOUND : 0);

    // Each pair fills one grid row. The rows start hidden, and a sizer gives hidden windows no
    // room, so showing them later needs a Refit but no rebuilding of the grid.
    for (auto [label, control] : {std::pair<wxWindow *, wxWindow *>{m_separatorLabel, m_separator},
                                  {m_systemLabel, m_system},
                                  {m_informationLabel, m_information}}) {
        fields->Add(label, 0, kLabelFlags, 5);
        fields->Add(control, 0, kControlFlags | wxEXPAND, 5);
        label->Hide();
        control->Hide();
    }
    m_mainSizer->Add(fields, 1, wxEXPAND | wxALL, 5);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    m_more = new wxButton(this, ID_MORE, _("More Options"));
    buttons->Add(m_more, 0, wxALL, 5);
    buttons->AddSpacer(80);
    m_action = new wxButton(this, ID_ACTION, _("Export"));
    m_action->Disable();
    buttons->Add(m_action, 0, wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancel, 0, wxALL, 5);
    m_mainSizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(m_mainSizer);

    Bind(wxEVT_BUTTON, &ExportCSVDlg::OnMoreOptions, this, ID_MORE);
    Bind(wxEVT_BUTTON, &ExportCSVDlg::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_BUTTON, &ExportCSVDlg::OnHelp, this, ID_HELP);
    // GetFileName strips blanks, so a path of spaces alone keeps the button disabled.
    m_file->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { m_action->Enable(!GetFileName().empty()); });
    // Set last, as the getters and SetMode touch the controls only when it is true.
    m_created = true;
}

bool ExportCSVDlg::InitBitmaps()
{
    wxImage help;
    // A picture that cannot be loaded leaves the help button blank but still working; the
    // constructor ignores the result.
    if (!LoadImageFromArchive(GetDataArchivePath(), "StaticImages/help_16.png", wxBITMAP_TYPE_PNG, help)) {
        WL_TRACE_WRITE(TS_WARNING, "Error loading image: help_16.png");
        return false;
    }
    m_help->SetBitmap(wxBitmap(help));
    return true;
}

// Can be called again to switch direction, as it resets the labels and rows that differ and closes
// More Options. Export shows the format rows at once and has no More Options button; import hides
// them, because detection can fill them in.
bool ExportCSVDlg::SetMode(bool import)
{
    if (!m_created)
        return false;
    m_import = import;
    SetTitle(import ? _("Import From .csv") : _("Export to .csv"));
    m_title->SetLabel(import ? _("Import") : _("Export"));
    m_fileLabel->SetLabel(import ? _("File to Import:") : _("File to Export:"));
    m_action->SetLabel(import ? _("Import") : _("Export"));
    m_informationLabel->Show(!import);
    m_information->Show(!import);
    m_more->Show(import);
    m_moreOptions = false;
    m_more->SetLabel(_("More Options"));
    ShowFormatRows(!import);
    Refit();
    return true;
}

// The information row is left out: it depends on the mode alone.
void ExportCSVDlg::ShowFormatRows(bool show)
{
    for (wxWindow *control : {static_cast<wxWindow *>(m_separatorLabel), static_cast<wxWindow *>(m_separator),
                              static_cast<wxWindow *>(m_systemLabel), static_cast<wxWindow *>(m_system)})
        control->Show(show);
}

void ExportCSVDlg::Refit()
{
    // The minimum goes first, so that hiding rows shrinks the dialog as showing them grew it.
    SetMinSize(wxDefaultSize);
    m_mainSizer->SetSizeHints(this);
    Layout();
}

void ExportCSVDlg::OnMoreOptions(wxCommandEvent &)
{
    m_moreOptions = !m_moreOptions;
    ShowFormatRows(m_moreOptions);
    m_more->SetLabel(m_moreOptions ? _("Fewer Options") : _("More Options"));
    Refit();
}

void ExportCSVDlg::OnBrowse(wxCommandEvent &)
{
    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    const wxString proposed = MakeIdentifier(shop.name) + ".csv";
    const wxString path =
        m_import ? wxFileSelector(_("Select File"), "", proposed, "", "*.csv", wxFD_OPEN, this)
                 : wxFileSelector(_("Save File As"), "", proposed, "", "*.csv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, this);
    ChooseFile(path);
}

// ChangeValue sends no text event, unlike typing, so the action button is set here by hand. An
// empty path, which a cancelled selector returns, clears the field, disables the button and skips
// the detection. Detection runs for a chosen file only, not for a typed path.
void ExportCSVDlg::ChooseFile(const wxString &path)
{
    m_file->ChangeValue(path);
    m_action->Enable(!path.empty());
    if (m_import && !path.empty())
        AutoDetectFormat();
}

void ExportCSVDlg::AutoDetectFormat()
{
    CCSVHelper reader;
    // 0 and a blank stand for nothing found; the test at the end relies on these starting values.
    int kind = 0;
    char separator = ' ';
    const bool read = reader.AutoDetectLineFieldTerminator(GetFileName(), kind, separator);
    if (read) {
        // Whatever was recognised is applied even if the other half was not. A line end of another
        // kind, or a separator outside the table, leaves its choice unchanged. A semicolon is
        // found at index 1 and selects the second entry.
        if (kind == CCSVHelper::CrLf || kind == CCSVHelper::Lf)
            m_system->SetSelection(kind == CCSVHelper::CrLf ? Windows : Mac);
        const char *found = std::find(std::begin(kSeparators), std::end(kSeparators), separator);
        if (found != std::end(kSeparators))
            m_separator->SetSelection(found - kSeparators);
    }
    // The path stays, so that the user can set the choices by hand under "More Options".
    if (!read || kind == 0 || separator == ' ')
        ShowEditorWarning(this, _("Auto-Detect Error"), reader.GetLastError(), "delete_32.png");
}

void ExportCSVDlg::OnHelp(wxCommandEvent &)
{
    WarningDialog box(this, wxID_ANY, m_import ? _("Import From .csv Help") : _("Export to .csv Help"));
    box.SetYesNo(false);
    box.ShowCancelButton(false);
    wxBitmap picture;
    if (MainWindowLink::GetSkinBitmap("info_32.png", picture))
        box.SetBitmap(picture);
    box.SetHyperlinkLabel(_("Click here for more detailed information."));
    // The link is the same for both modes; only the caption and the text follow m_import.
    box.SetHyperlinkURL(ConfigWLM::GetInstance()->GetCsvHelpUrl());
    box.ShowHyperlink(true);
    box.SetMessage(m_import ? ImportHelp() : ExportHelp(), 550);
    box.SetBackgroundColour(*wxWHITE);
    box.ShowModal();
}

wxString ExportCSVDlg::GetFileName() const
{
    return m_created ? m_file->GetValue().Strip(wxString::both) : wxString();
}

// The fallback for no selection is a semicolon, though a new dialog starts on the comma at index
// 0. Selection 2 gives a pipe.
char ExportCSVDlg::GetFieldSeparator() const
{
    const int chosen = m_created ? m_separator->GetSelection() : wxNOT_FOUND;
    return chosen == wxNOT_FOUND ? ';' : kSeparators[chosen];
}

// Gives the label in the interface language, so code that has to decide by system should use
// GetLineEndKind instead.
wxString ExportCSVDlg::GetOperatingSystem() const
{
    return m_created ? m_system->GetStringSelection() : wxString();
}

int ExportCSVDlg::GetLineEndKind() const
{
    // The && binds tighter than the ?:, so both a Mac choice and a dialog without controls give
    // Lf.
    return m_created && m_system->GetSelection() == Windows ? CCSVHelper::CrLf : CCSVHelper::Lf;
}

// Derived from GetLineEndKind so that the two cannot disagree.
wxString ExportCSVDlg::GetLineEnd() const
{
    return GetLineEndKind() == CCSVHelper::CrLf ? "\r\n" : "\n";
}

wxString ExportCSVDlg::GetInformationToExport() const
{
    // Empty too when the project has no field sets, as nothing is selected then.
    return m_created ? m_information->GetStringSelection() : wxString();
}
