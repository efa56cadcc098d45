// Whether this program can use a theme, the lookup of one theme, the explanation of an unusable
// one and the removal of a package.
#include "themes/StyleManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "settings/LeadingInt.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace {
// The program version and layout format that themes must be made for.
constexpr double ProgramVersion = 3.9;
constexpr long LayoutFormat = 120;

// The version read the same under every user locale: "3.9" and "3,9" are both 3.9.
bool ReadVersion(wxString text, double &value)
{
    text.Replace(",", ".");
    return !text.empty() && text.ToCDouble(&value);
}

struct StatusNotice
{
    const char *caption;
    const char *headline;
    const char *body;
    UserPrompt::Buttons buttons;
};

// Only a theme that is too old gets the button for editing it. A missing package and an unreadable
// one share the default notice.
StatusNotice NoticeFor(int status)
{
    switch (status) {
    case StyleTooOld:
        return {"Older Theme Version Alert", "This theme is for an older version of Wareloom Pro.",
                "Before you can use this theme with this version of Wareloom Pro it needs to be updated.\n\n"
                "You can easily update this theme in Loomwright Pro, or if you purchased this theme you can download "
                "the latest version from our website.",
                UserPrompt::CancelEditTheme};
    case StyleTooNew:
        return {"Newer Theme Version Alert", "This theme is for a newer version of Wareloom Pro.",
                "Before you can use this theme Wareloom Pro needs to be updated. You can easily download the latest "
                "version from our website.",
                UserPrompt::OkOnly};
    default:
        return {"Theme Fomat Error", "This theme's format appears to be corrupted.",
                "Oh no! It appears this theme has been modified by another program and can no longer be used.\n\n"
                "We suggest you to delete this theme from your system and re-download or re-create it.",
                UserPrompt::OkOnly};
    }
}
}

// The version decides first, and the layout format counts only when the version is equal. "4.0" is
// too new whatever its layout; "3.9" with 120 is usable, with 119 too old and with 121 too new.
int StyleManager::CheckStyleInfo(const StyleRecord &style) const
{
    if (!m_initialised)
        return StyleUnreadable;
    double version = 0;
    // Versions compare as decimal fractions, not part by part: "3.10" reads as 3.1 and so counts
    // as older than 3.9.
    if (!ReadVersion(style.info.version, version) || version < ProgramVersion)
        return StyleTooOld;
    if (version > ProgramVersion)
        return StyleTooNew;
    // A missing layout format or one that is no number becomes 0, which lies below LayoutFormat
    // and makes the theme too old.
    int layout = 0;
    if (!ReadLeadingInt(style.info.layoutstyleformatversion.utf8_string(), layout))
        layout = 0;
    if (layout < LayoutFormat)
        return StyleTooOld;
    return layout > LayoutFormat ? StyleTooNew : StyleUsable;
}

int StyleManager::GetStyle(const wxString &themeName, const wxString &baseFolder, const wxString &subFolder,
                           StyleRecord &style, bool withPreviews)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "StyleManager::GetStyle -> The Object is not initialized");
    // LoadStyle overwrites only what the descriptor names, so without this reset fields of a theme
    // read earlier would remain.
    style = StyleRecord();
    wxString path;
    GetStylePath(path, baseFolder, subFolder, themeName);
    if (LoadStyle(path, style, withPreviews) != StyleUsable)
        WL_RETURN(WL_FAILED, "The style is not valid for the application: " + path);
    WL_RETURN(WL_OK, "");
}

int StyleManager::GetStyleStatus(const wxString &themeName, const wxString &baseFolder, const wxString &subFolder,
                                 int &status)
{
    WL_TRACE_ENTRY();
    wxString path;
    GetStylePath(path, baseFolder, subFolder, themeName);
    StyleRecord scratch;
    status = LoadStyle(path, scratch);
    if (status == StyleUsable)
        WL_RETURN(WL_OK, "");
    // From here on a dialog is shown, so this must not be called where the user should not be
    // disturbed.
    const StatusNotice notice = NoticeFor(status);
    const UserPrompt::Answer answer =
        UserPrompt::Get().AskWithHeadline(notice.caption, notice.headline, notice.body, notice.buttons);
    // Mode 2 makes EditStyle add neither suggestion switch. The designer is not waited for, so the
    // status stays the one read before and the call still fails; the caller has to ask again after
    // the edit.
    if (notice.buttons == UserPrompt::CancelEditTheme && answer == UserPrompt::Ok)
        EditStyle(path, 2);
    WL_RETURN(WL_FAILED, "Couldn't find the style name defined for the project: " + themeName);
}

// Mind the order of the names: base, theme, sub folder here, but theme, base, sub folder in
// GetStyle and base, sub folder, theme in GetStylePath. All are strings, so the compiler does not
// notice a swap.
int StyleManager::DeleteStyle(const wxString &baseFolder, const wxString &themeName, const wxString &subFolder)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Asked for here, although GetStylePath does so again, to tell a missing themes folder
    // (WL_FAILED) from a package that could not be removed.
    wxString themes;
    if (GetThemesPath(themes) != WL_OK) {
        m_lastError = "Could not get the path for the themes.";
        WL_RETURN(WL_FAILED, m_lastError);
    }
    wxString path;
    // The order matters: the names are checked before the path they give is used for removing
    // anything.
    if (GetStylePath(path, baseFolder, subFolder, themeName) != WL_OK || !wxFileName::FileExists(path)
        || !wxRemoveFile(path))
        WL_RETURN(WL_STYLE_NOT_REMOVED, "Couldn't remove" + path);
    WL_RETURN(WL_OK, "");
}
