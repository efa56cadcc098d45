// The other programs that work on themes: the theme designer, a product of its own found through
// the registry, and the theme package installer beside this program. Both start with an argument
// vector and are not waited for.
#include "themes/StyleManager.h"

#include "foundation/DataArchive.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/ResultCodes.h"
#include "foundation/UserPrompt.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace {
const char *const ProDesignerKey = "Vantorell Loomwright Pro";
const char *const OtherDesignerKey = "Vantorell Loomwright";
// The one designer version this program works with.
const int DesignerMajor = 3;
const int DesignerMinor = 9;
const char *const NeedPro = "\nIn order to edit a theme you need to have Loomwright Pro installed.";

// Returns true so that EditStyle can end with this call when another version is installed; without
// a Pro designer it ignores the result and answers false.
bool ShowDesignerNotice(const wxString &message)
{
    UserPrompt::Get().AskWithLink("Loomwright", message, _("Click here to obtain Loomwright"),
                                  ConfigWLM::GetInstance()->GetDesignerProductUrl(), UserPrompt::OkOnly);
    return true;
}
}

// Leaves its findings in the designer fields, which EditStyle reads. When both editions have a
// key, the Pro one is taken and the other is not looked at, even if the Pro one proves unusable.
bool StyleManager::ReadDesignerInfo()
{
    RegistryFile registry;
    registry.Load();
    const wxString pro = MakerKey(ProDesignerKey);
    const wxString other = MakerKey(OtherDesignerKey);
    const bool isPro = registry.KeyExists(pro);
    // Cleared before the first early return, so that a path found by an earlier call cannot
    // outlive its designer.
    m_designerExecutable.clear();
    m_designerInstalled = isPro || registry.KeyExists(other);
    if (!m_designerInstalled)
        return false;
    const wxString key = isPro ? pro : other;
    wxString location;
    registry.GetValue(key, "Location", location);
    registry.GetValue(key, "Version", m_designerVersion);
    // Set before the version is checked: a Pro designer of another version must still count as
    // Pro, or EditStyle could not show its message about the version.
    m_designerIsPro = isPro;
    // Compared as text, so only exactly "3.9" passes; "3.9.1" does not.
    if (m_designerVersion != wxString::Format("%d.%d", DesignerMajor, DesignerMinor))
        return false;
    const wxString executable = wxFileName(location, isPro ? "lmwpro" : "lmwbasic").GetFullPath();
    if (!wxFileName::IsFileExecutable(executable)) {
        // A key without its program is no designer to offer: no version message about it either.
        m_designerIsPro = false;
        return false;
    }
    m_designerExecutable = executable;
    return true;
}

bool StyleManager::EditStyle(const wxString &packagePath, int mode)
{
    // Read again at each call, so that a designer installed or removed since Init is noticed
    // without a restart.
    if (m_initialised)
        ReadDesignerInfo();
    if (!m_initialised || !m_designerIsPro) {
        ShowDesignerNotice(NeedPro);
        return false;
    }
    // ReadDesignerInfo leaves the Pro flag up with no executable when the version is not the
    // expected one, so the message can name the version found.
    if (m_designerExecutable.empty())
        return ShowDesignerNotice(wxString::Format("\nLoomwright %s is currently installed on your computer, but this "
                                                   "version \nof Wareloom will only work correctly with Loomwright %d.%d.",
                                                   m_designerVersion, DesignerMajor, DesignerMinor));
    // The program comes first and the package second as separate arguments, so spaces in a path
    // need no quoting. Modes other than 0 and 1, such as the 2 from GetStyleStatus, add no switch.
    std::vector<wxString> argv{m_designerExecutable, packagePath};
    if (mode == 0)
        argv.push_back("/SUGGESTUPGRADE");
    else if (mode == 1)
        argv.push_back("/SUGGESTDOWNGRADE");
    ProgramLauncher::Get().Start(argv);
    return true;
}

// Static, so that it can be handed over as a plain function; the manager comes back as an untyped
// pointer, and a null one gives false.
bool StyleManager::EditStyleCallback(const wxString &packagePath, int mode, bool, void *manager)
{
    return manager && static_cast<StyleManager *>(manager)->EditStyle(packagePath, mode);
}

int StyleManager::InstallStylePackage(const wxString &packagePath)
{
    // The parts are joined without a separator, so GetProgramFolder has to end in one.
    const wxString installer = GetProgramFolder() + "unpacking_tool_wnd/unpacking";
    // The installer is started inside the condition, so a tool that is absent and one that fails
    // to start lead to the same message.
    if (!wxFileName::IsFileExecutable(installer) || !ProgramLauncher::Get().Start({installer, packagePath}))
        UserPrompt::Get().Ask(_("Warning"), "\nCouldn't find the tool for unpacking. Please re-install the application.",
                              UserPrompt::OkOnly);
    return WL_OK;
}
