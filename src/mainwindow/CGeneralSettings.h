#pragma once
// The program options: what happens with the last store at start-up, automatic creation of
// products and categories, auto-save and its interval, the interface language (switched at once,
// switched back on Cancel) and the spell-check dictionary, with the installation of more
// dictionaries. Made once by the main window; shown, it refills itself from the configuration.
#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxRadioButton;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

class CGeneralSettings : public wxDialog
{
public:
    CGeneralSettings() = default;
    // showLanguages: whether the program's "Languages" folder exists.
    CGeneralSettings(wxWindow *parent, bool showLanguages, const wxString &caption);
    bool Create(wxWindow *parent, bool showLanguages, const wxString &caption);

    bool FillData();
    bool SaveData();
    bool ChangeLanguage();
    bool Show(bool show = true) override;
    // Installs the dictionaries of a ZIP file and refills the choice, or warns that the file holds
    // none or could not be installed. An empty path (nothing chosen) only refills.
    void AddDictionaryFile(const wxString &zipPath);

    wxStaticText *startLabel = nullptr;
    wxRadioButton *resumeRadio = nullptr;
    wxRadioButton *emptyStoreRadio = nullptr;
    wxStaticText *createLabel = nullptr;
    wxRadioButton *automaticRadio = nullptr;
    wxRadioButton *manualRadio = nullptr;
    wxStaticText *autoSaveLabel = nullptr;
    wxCheckBox *autoSaveBox = nullptr;
    wxSlider *intervalSlider = nullptr;
    wxTextCtrl *intervalField = nullptr;
    wxStaticText *minutesLabel = nullptr;
    wxStaticText *skinLabel = nullptr;
    wxChoice *skinChoice = nullptr;
    wxStaticText *languageLabel = nullptr;
    wxChoice *languageChoice = nullptr;
    wxStaticText *dictionaryLabel = nullptr;
    wxChoice *dictionaryChoice = nullptr;
    wxHyperlinkCtrl *dictionaryLink = nullptr;
    wxButton *addDictionaryButton = nullptr;
    wxButton *okButton = nullptr;
    wxButton *cancelButton = nullptr;

private:
    void CreateControls();
    void SetAutoSave(bool enabled, int millis);
    void FillDictionaries();
    static void Select(wxChoice *choice, const wxString &name);

    void OnResumeSelected(wxCommandEvent &event);
    void OnEmptyStoreSelected(wxCommandEvent &event);
    void OnAutomaticallySelected(wxCommandEvent &event);
    void OnManuallySelected(wxCommandEvent &event);
    void OnEnableAutoSaveClick(wxCommandEvent &event);
    void OnIntervalSliderUpdated(wxCommandEvent &event);
    void OnIntervalTextUpdated(wxCommandEvent &event);
    void OnIntervalTextEnter(wxFocusEvent &event);
    void OnLanguageSelected(wxCommandEvent &event);
    void OnAddDictionaryClick(wxCommandEvent &event);
    void OnDictionaryLinkClick(wxHyperlinkEvent &event);
    void OnCancelClick(wxCommandEvent &event);

    wxFlexGridSizer *m_grid = nullptr;
    wxString m_filledLanguage;
    // The interval while auto-save is off, kept so that switching it off loses nothing.
    int m_storedMillis = 120000;
    bool m_shownOnce = false;

    wxDECLARE_DYNAMIC_CLASS(CGeneralSettings);
    wxDECLARE_EVENT_TABLE();
};
