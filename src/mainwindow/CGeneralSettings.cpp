/*
 * Builds the options dialog, fills it from ConfigWLM and writes the choices back. Create makes the
 * controls once and hides the rows that have nothing to offer; each Show(true) then runs FillData.
 * The interval lives in a slider and a text field that keep each other in step through their
 * events, and SaveData reads the slider. Language changes and added dictionaries take effect at
 * once, while the other choices wait for SaveData, which the OK button does not call by itself.
 * Cancel goes back to the language FillData noted.
 */
#include "mainwindow/CGeneralSettings.h"

#include "foundation/LanguageManager.h"
#include "foundation/ProgramLauncher.h"
#include "mainwindow/LayoutHelpers.h"
#include "settings/ConfigWLM.h"
#include "spell/SpellChecker.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <algorithm>
#include <memory>
#include <set>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// These ids tie the controls made in CreateControls to their handlers in the event table.
enum
{
    ID_DIALOG = 12000,
    ID_AUTOSAVE = 12002,
    ID_RESUME = 12003,
    ID_EMPTY_STORE = 12004,
    ID_AUTOMATIC = 12005,
    ID_MANUAL = 12006,
    ID_SLIDER = 12007,
    ID_INTERVAL = 12008,
    ID_SKIN = 12009,
    ID_LANGUAGE = 10000,
    ID_DICTIONARY = 10001,
    ID_ADD_DICTIONARY = 10002,
    ID_DICTIONARY_LINK = 10003,
};
// The interval is stored in milliseconds but shown and edited in whole minutes.
const int kMinuteMillis = 60000;

// Whether the ZIP file holds a dictionary: an ".aff" and a ".dic" file of one name.
bool HoldsDictionary(const wxString &zipPath)
{
    wxFFileInputStream file(zipPath);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    std::set<wxString> aff, dic;
    // GetNextEntry hands over an entry the caller must delete, and null after the last one; the
    // unique_ptr frees each as the next is read.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        const wxFileName name(entry->GetName());
        // The extension may be in either case, but the rest of the path must match exactly, folder
        // included: "en/en_US.aff" pairs with "en/en_US.dic", while "a/en.aff" does not pair with
        // "b/en.dic".
        if (name.GetExt().Lower() == "aff")
            aff.insert(name.GetFullPath().BeforeLast('.'));
        else if (name.GetExt().Lower() == "dic")
            dic.insert(name.GetFullPath().BeforeLast('.'));
    }
    return std::any_of(aff.begin(), aff.end(), [&](const wxString &base) { return dic.count(base) != 0; });
}

// False without a spell checker, when the listing fails or when it is empty. On success names
// holds the list, which FillDictionaries uses and Create ignores.
bool HasDictionaries(wxArrayString &names)
{
    SpellChecker *spell = SpellChecker::GetInstance();
    return spell && spell->GetLanguages(names) && !names.empty();
}
}

wxIMPLEMENT_DYNAMIC_CLASS(CGeneralSettings, wxDialog);

// wxID_OK has no entry, so wxDialog's own handling of OK applies. The interval field's focus loss
// is bound in CreateControls instead.
wxBEGIN_EVENT_TABLE(CGeneralSettings, wxDialog)
    EVT_RADIOBUTTON(ID_RESUME, CGeneralSettings::OnResumeSelected)
    EVT_RADIOBUTTON(ID_EMPTY_STORE, CGeneralSettings::OnEmptyStoreSelected)
    EVT_RADIOBUTTON(ID_AUTOMATIC, CGeneralSettings::OnAutomaticallySelected)
    EVT_RADIOBUTTON(ID_MANUAL, CGeneralSettings::OnManuallySelected)
    EVT_CHECKBOX(ID_AUTOSAVE, CGeneralSettings::OnEnableAutoSaveClick)
    EVT_SLIDER(ID_SLIDER, CGeneralSettings::OnIntervalSliderUpdated)
    EVT_TEXT(ID_INTERVAL, CGeneralSettings::OnIntervalTextUpdated)
    EVT_CHOICE(ID_LANGUAGE, CGeneralSettings::OnLanguageSelected)
    EVT_BUTTON(ID_ADD_DICTIONARY, CGeneralSettings::OnAddDictionaryClick)
    EVT_HYPERLINK(ID_DICTIONARY_LINK, CGeneralSettings::OnDictionaryLinkClick)
    EVT_BUTTON(wxID_CANCEL, CGeneralSettings::OnCancelClick)
wxEND_EVENT_TABLE()

CGeneralSettings::CGeneralSettings(wxWindow *parent, bool showLanguages, const wxString &caption)
{
    Create(parent, showLanguages, caption);
}

bool CGeneralSettings::Create(wxWindow *parent, bool showLanguages, const wxString &caption)
{
    // Keeps command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, ID_DIALOG, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL))
        return false;
    // Makes every control and sets the sizer, so it must come before the sizing and the hiding
    // below, which use both.
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    if (!showLanguages) {
        languageLabel->Hide();
        languageChoice->Hide();
    }
    wxArrayString dictionaries;
    // Without dictionaries the whole row goes, the button for adding one included.
    if (!HasDictionaries(dictionaries))
        for (wxWindow *w : std::initializer_list<wxWindow *>{dictionaryLabel, dictionaryChoice, dictionaryLink,
                                                             addDictionaryButton})
            w->Hide();
    startLabel->SetLabel(_("When Wareloom Pro Opens:"));
    // Hidden controls take no room in a sizer, so the size is worked out again after the hiding.
    GetSizer()->SetSizeHints(this);
    return true;
}

// The grid has two columns and fills in the order of the calls, so each label() must be followed
// by one column(), or the later rows shift. The order of creation also matters for the radio
// buttons, whose groups are made of neighbours.
void CGeneralSettings::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *title = new wxStaticText(this, wxID_STATIC, _("Program Options"));
    title->SetFont(LayoutHelpers::Tahoma(8, true));
    auto *line = new wxStaticLine(this, wxID_STATIC);
    top->Add(title, 0, wxALL, 5);
    top->Add(line, 0, wxGROW | wxALL, 5);
    // Both stay in the sizer, where a hidden control takes no space.
    title->Hide();
    line->Hide();

    m_grid = new wxFlexGridSizer(0, 2, 0, 0);
    top->Add(m_grid, 1, wxGROW | wxALL, 5);
    const auto label = [&](const wxString &text) {
        auto *l = new wxStaticText(this, wxID_STATIC, text);
        l->SetFont(LayoutHelpers::Tahoma(8, true));
        m_grid->Add(l, 0, wxALIGN_TOP | wxALL, 5);
        return l;
    };
    // Stacks the controls in one grid cell and returns the box, so that more can be added under
    // them, as the interval row is.
    const auto column = [&](std::initializer_list<wxWindow *> controls) {
        auto *c = new wxBoxSizer(wxVERTICAL);
        for (wxWindow *w : controls)
            c->Add(w, 0, wxALL, 3);
        m_grid->Add(c, 0, wxALL, 2);
        return c;
    };

    startLabel = label(_("When Wareloom Pro Opens:"));
    // wxRB_GROUP opens a group, and the next radio button without it joins. Without the flag on
    // the automatic button further down, all four would exclude each other.
    resumeRadio = new wxRadioButton(this, ID_RESUME, _("Resume working with previous store"), wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
    emptyStoreRadio = new wxRadioButton(this, ID_EMPTY_STORE, _("Start with an empty store"));
    column({resumeRadio, emptyStoreRadio});

    createLabel = label(_("Create New Products and Categories:"));
    automaticRadio = new wxRadioButton(this, ID_AUTOMATIC, _("Automatically"), wxDefaultPosition, wxDefaultSize,
                                       wxRB_GROUP);
    manualRadio = new wxRadioButton(this, ID_MANUAL, _("Manually"));
    column({automaticRadio, manualRadio});
    // The first button of a group starts out checked, so this one is set explicitly; FillData
    // later puts the stored choice in place.
    manualRadio->SetValue(true);

    autoSaveLabel = label(_("AutoSaving:"));
    autoSaveBox = new wxCheckBox(this, ID_AUTOSAVE, _("Enable AutoSave"));
    wxBoxSizer *autoSave = column({autoSaveBox});
    auto *intervalRow = new wxBoxSizer(wxHORIZONTAL);
    intervalSlider = new wxSlider(this, ID_SLIDER, 5, 1, 10);
    intervalField = new wxTextCtrl(this, ID_INTERVAL, wxString(), wxDefaultPosition, wxSize(30, -1), wxTE_RIGHT);
    minutesLabel = new wxStaticText(this, wxID_STATIC, _("min"));
    intervalRow->Add(intervalSlider, 1, wxALL, 3);
    intervalRow->Add(intervalField, 0, wxALL, 3);
    intervalRow->Add(minutesLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    autoSave->Add(intervalRow, 0, wxGROW);
    // Focus events do not travel from a control to its parent, so an entry in the dialog's event
    // table would not see this one.
    intervalField->Bind(wxEVT_KILL_FOCUS, &CGeneralSettings::OnIntervalTextEnter, this);

    skinLabel = label(_("Choose Your Skin:"));
    skinChoice = new wxChoice(this, ID_SKIN);
    column({skinChoice});
    // The choice is hidden but still in use: FillData selects the stored skin in it and SaveData
    // reads it back, so the setting survives a save.
    skinLabel->Hide();
    skinChoice->Hide();

    languageLabel = label(_("Choose Your Language:"));
    languageChoice = new wxChoice(this, ID_LANGUAGE);
    // English is the texts as written, with no catalogue of its own.
    std::vector<wxString> languages;
    CLanguageManager::GetInstance()->GetAvailableLanguages(languages);
    if (std::find(languages.begin(), languages.end(), "English") == languages.end())
        languages.insert(languages.begin(), "English");
    for (const wxString &language : languages)
        languageChoice->Append(language);
    column({languageChoice});

    dictionaryLabel = label(_("Choose Dictionary:"));
    dictionaryChoice = new wxChoice(this, ID_DICTIONARY);
    column({dictionaryChoice});
    FillDictionaries();

    // Fills the label's cell, so that the link and the button land in the second column under the
    // dictionary choice.
    m_grid->AddSpacer(5);
    auto *links = new wxBoxSizer(wxHORIZONTAL);
    dictionaryLink = new wxHyperlinkCtrl(this, ID_DICTIONARY_LINK, _("Get More Dictionaries"),
                                         ConfigWLM::GetInstance()->GetDictionaryHelpUrl());
    addDictionaryButton = new wxButton(this, ID_ADD_DICTIONARY, _("Add Dictionary"));
    links->Add(dictionaryLink, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    links->Add(addDictionaryButton, 0, wxALL, 5);
    m_grid->Add(links);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Return in the interval presses OK, as in the program's other dialogs.
    okButton->SetDefault();
    cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(top);

    intervalSlider->SetRange(1, 10);
}

void CGeneralSettings::FillDictionaries()
{
    // Clearing also drops the selection; a caller that wants to keep it must note it first and
    // select it again, as AddDictionaryFile does.
    dictionaryChoice->Clear();
    wxArrayString names;
    if (HasDictionaries(names))
        dictionaryChoice->Append(names);
}

// Looks for the exact name, case included. When it is absent the selection stays as it was,
// instead of being cleared.
void CGeneralSettings::Select(wxChoice *choice, const wxString &name)
{
    const int index = choice->FindString(name, true);
    if (index != wxNOT_FOUND)
        choice->SetSelection(index);
}

bool CGeneralSettings::FillData()
{
    // Starting values passed by reference to GetGeneralOptions; the interval begins at 120000, two
    // minutes, like m_storedMillis.
    bool autogeneration = false, loadLastShop = true, autoSave = true;
    int millis = 120000;
    wxString skin, language, dictionary;
    ConfigWLM::GetInstance()->GetGeneralOptions(autogeneration, loadLastShop, autoSave, millis, skin, language,
                                                dictionary);
    // Each pair is a group of its own: checking one unchecks its partner.
    (autogeneration ? automaticRadio : manualRadio)->SetValue(true);
    (loadLastShop ? resumeRadio : emptyStoreRadio)->SetValue(true);
    SetAutoSave(autoSave, millis);
    // The skins are the main window's; the one stored stays chosen.
    if (skinChoice->FindString(skin, true) == wxNOT_FOUND)
        skinChoice->Append(skin);
    Select(skinChoice, skin);
    Select(languageChoice, language);
    // Noted for OnCancelClick, which goes back to this language whatever was chosen in between.
    m_filledLanguage = language;
    if (!dictionaryChoice->IsEmpty())
        Select(dictionaryChoice, dictionary);
    return true;
}

void CGeneralSettings::SetAutoSave(bool enabled, int millis)
{
    // The stored interval shows (and is kept) whether auto-save is on or off.
    m_storedMillis = millis;
    autoSaveBox->SetValue(enabled);
    intervalSlider->Enable(enabled);
    intervalField->Enable(enabled);
    // SetValue sends a text event, and OnIntervalTextUpdated moves the slider in answer; nothing
    // here sets the slider directly. The division drops part minutes: 120000 shows as 2, and 90000
    // as 1.
    intervalField->SetValue(wxString::Format("%d", millis / kMinuteMillis));
}

// Reads the controls as they stand. The minutes come from the slider, which the handlers of the
// text field keep up to date.
bool CGeneralSettings::SaveData()
{
    const bool autogeneration = automaticRadio->GetValue();
    const bool loadLastShop = resumeRadio->GetValue();
    const bool autoSave = autoSaveBox->GetValue();
    const int minutes = intervalSlider->GetValue();
    // Off and untouched, the stored interval stays exactly as it was.
    const int millis = !autoSave && minutes == m_storedMillis / kMinuteMillis ? m_storedMillis : minutes * kMinuteMillis;
    const wxString dictionary = dictionaryChoice->GetStringSelection();
    // The spell checker is set by a language code, whereas the configuration gets the name shown
    // in the list. Without a spell checker only the configuration is written.
    if (SpellChecker *spell = SpellChecker::GetInstance()) {
        wxString code;
        spell->GetLanguageCode(dictionary, code);
        spell->SetLanguage(code);
    }
    ConfigWLM::GetInstance()->SetGeneralOptions(autogeneration, loadLastShop, autoSave, millis,
                                                skinChoice->GetStringSelection(),
                                                languageChoice->GetStringSelection(), dictionary);
    return true;
}

// _() looks a text up when it runs, so setting the labels again brings them into the language now
// current.
bool CGeneralSettings::ChangeLanguage()
{
    startLabel->SetLabel(_("When Wareloom Pro Opens:"));
    resumeRadio->SetLabel(_("Resume working with previous store"));
    emptyStoreRadio->SetLabel(_("Start with an empty store"));
    createLabel->SetLabel(_("Create New Products and Categories:"));
    automaticRadio->SetLabel(_("Automatically"));
    manualRadio->SetLabel(_("Manually"));
    autoSaveLabel->SetLabel(_("AutoSaving:"));
    autoSaveBox->SetLabel(_("Enable AutoSave"));
    minutesLabel->SetLabel(_("min"));
    skinLabel->SetLabel(_("Choose Your Skin:"));
    languageLabel->SetLabel(_("Choose Your Language:"));
    okButton->SetLabel(_("&OK"));
    cancelButton->SetLabel(_("&Cancel"));
    // Translations differ in length, so the dialog is fitted to its new labels.
    Fit();
    return true;
}

// FillData runs on each Show(true), even if the dialog was already visible, so edits left over
// from an earlier showing are replaced by the stored options.
bool CGeneralSettings::Show(bool show)
{
    const bool done = wxDialog::Show(show);
    if (show)
        FillData();
    // Set after the filling: until the first Show has finished, the handlers of the two start-up
    // radio buttons do nothing.
    m_shownOnce = true;
    return done;
}

void CGeneralSettings::OnResumeSelected(wxCommandEvent &)
{
    if (!m_shownOnce)
        return;
    resumeRadio->SetValue(true);
}

void CGeneralSettings::OnEmptyStoreSelected(wxCommandEvent &)
{
    if (!m_shownOnce)
        return;
    emptyStoreRadio->SetValue(true);
}

// This pair has no m_shownOnce test, so its handlers act from the beginning.
void CGeneralSettings::OnAutomaticallySelected(wxCommandEvent &)
{
    automaticRadio->SetValue(true);
}

void CGeneralSettings::OnManuallySelected(wxCommandEvent &)
{
    manualRadio->SetValue(true);
}

// Only enables or disables the two interval controls; their value stays, so switching auto-save
// off and on again brings back the same number.
void CGeneralSettings::OnEnableAutoSaveClick(wxCommandEvent &)
{
    intervalSlider->Enable(autoSaveBox->GetValue());
    intervalField->Enable(autoSaveBox->GetValue());
}

void CGeneralSettings::OnIntervalSliderUpdated(wxCommandEvent &)
{
    // SetValue raises the text event, whose handler sets the slider to the number it already has.
    // The slider sends no event for that, so the exchange ends there.
    intervalField->SetValue(wxString::Format("%d", intervalSlider->GetValue()));
}

// Runs on each change of the field, typed or set by SetValue. It keeps the digits, caps the number
// at 10, puts the caret back and moves the slider.
void CGeneralSettings::OnIntervalTextUpdated(wxCommandEvent &)
{
    const wxString text = intervalField->GetValue();
    long caret = intervalField->GetInsertionPoint();
    wxString digits;
    // A character dropped before the caret pulls it back: in "3x" with the caret at 2, the x goes,
    // the caret becomes 1 and "3" remains.
    for (size_t i = 0; i < text.length(); ++i) {
        if (wxIsdigit(text[i]))
            digits += text[i];
        else if (static_cast<long>(i) < caret)
            --caret;
    }
    long number = 0;
    // An empty field is left empty, so that a number can be deleted and typed anew; number stays 0
    // then.
    if (!digits.empty())
        digits.ToLong(&number);
    // Typing 25 turns the field into 10, the top of the slider's range.
    if (number > 10) {
        number = 10;
        digits = "10";
    }
    // ChangeValue sends no text event, unlike SetValue, so the handler does not call itself.
    if (digits != text)
        intervalField->ChangeValue(digits);
    // The capped text can be shorter than the typed one: "100" with the caret at 3 becomes "10",
    // and the caret is held at 2.
    intervalField->SetInsertionPoint(std::min<long>(std::max<long>(caret, 0), digits.length()));
    intervalSlider->SetValue(static_cast<int>(number));
}

void CGeneralSettings::OnIntervalTextEnter(wxFocusEvent &event)
{
    // The text control needs to see the focus loss itself, so the event is passed on before the
    // slider is matched to the field once more.
    event.Skip();
    long number = 0;
    intervalField->GetValue().ToLong(&number);
    intervalSlider->SetValue(static_cast<int>(number));
}

void CGeneralSettings::OnLanguageSelected(wxCommandEvent &)
{
    CLanguageManager::GetInstance()->ChangeLanguage(languageChoice->GetStringSelection());
}

void CGeneralSettings::OnAddDictionaryClick(wxCommandEvent &)
{
    wxFileDialog chooser(this, _("Choose a File"), wxString(), wxString(), "*.zip", wxFD_OPEN);
    // A cancelled chooser passes an empty path, for which AddDictionaryFile shows no warning.
    AddDictionaryFile(chooser.ShowModal() == wxID_OK ? chooser.GetPath() : wxString());
}

void CGeneralSettings::AddDictionaryFile(const wxString &zipPath)
{
    SpellChecker *spell = SpellChecker::GetInstance();
    // Tested from left to right: the ZIP file is opened only if there is a spell checker, and
    // AddDictionary is called only once a matching pair was found in it. A missing spell checker
    // ends in the warning too.
    if (zipPath.empty() || (spell && HoldsDictionary(zipPath) && spell->AddDictionary(zipPath))) {
        // Refilling clears the selection, so the name is noted and selected again. A newly added
        // dictionary is listed but not chosen.
        const wxString shown = dictionaryChoice->GetStringSelection();
        FillDictionaries();
        Select(dictionaryChoice, shown);
        return;
    }
    WarningDialog warning(this, wxID_ANY, _("Warning"), wxSize(-1, 500));
    wxBitmap alert;
    // The picture is optional: if the skin has none by this name, the warning appears without it.
    if (MainWindowLink::GetSkinBitmap("alert_32.png", alert))
        warning.SetBitmap(alert);
    warning.SetMessage("\n" + _("The dictionary could not be added. Make sure the file is a .zip containing the "
                                "dictionary."));
    warning.ShowModal();
}

// The event is not skipped, which keeps wxHyperlinkCtrl from opening the address in the browser on
// its own.
void CGeneralSettings::OnDictionaryLinkClick(wxHyperlinkEvent &event)
{
    // Opened through the launcher, which hands over web addresses only.
    ProgramLauncher::OpenWebPage(event.GetURL());
}

void CGeneralSettings::OnCancelClick(wxCommandEvent &)
{
    // Undoes the switch OnLanguageSelected made at once. A dictionary added in the meantime stays
    // installed.
    CLanguageManager::GetInstance()->ChangeLanguage(m_filledLanguage);
    // EndModal is valid only for a dialog run with ShowModal.
    EndModal(wxID_CANCEL);
}
