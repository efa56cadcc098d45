#pragma once
// The themes on this computer. A theme is a package file (".wlt", a ZIP file with a
// "descriptor.xml") in a base folder of the themes folder, directly or one sub folder down. The
// themes folder is the registry value "ThemesPath"; without one, the program's own folder in the
// user's data folder is made, filled with the packages that lie beside the program and stored.
// Interface thread only. Results: WL_OK, WL_NOT_INITIALISED, WL_FAILED unless stated otherwise.
#include "foundation/StyleRecord.h"
#include "themes/StyleEntry.h"

#include <wx/image.h>
#include <wx/string.h>

#include <map>
#include <vector>

// Whether this program can use a theme package.
enum StyleStatus {
    StyleUsable = 0,
    StyleTooOld = 1,
    StyleTooNew = 2,
    StyleUnreadable = 4,
    StyleMissing = 7,
};

// DeleteStyle's answer when the package file cannot be removed.
constexpr int WL_STYLE_NOT_REMOVED = -14981;

class StyleManager
{
public:
    // The one manager, made (not initialised) on first use.
    static StyleManager *GetInstance();
    ~StyleManager();
    StyleManager(const StyleManager &) = delete;
    StyleManager &operator=(const StyleManager &) = delete;

    // Finds the themes folder (which may ask the user) and lists its base folders.
    int Init();
    int Done();
    bool IsInitialised() const { return m_initialised; }
    wxString GetLastError() const { return m_lastError; }

    // Reads the registry every time. A value naming a missing folder is asked for until an
    // existing folder is chosen; a cancelled chooser fails.
    int GetThemesPath(wxString &path);
    int GetStylesPathForLang(wxString &path);

    int LoadBaseFolders(const wxString &themesPath);
    int GetBaseFolderVector(std::vector<wxString> &folders);
    // Appends the packages directly in the folder and in its sub folders, in file system order.
    int LoadStylesFromFolder(const wxString &folder, std::vector<StyleEntry> &styles);
    // The packages of one base folder (the default one for an empty or missing name), by name.
    int GetStyleVector(const wxString &baseFolder, std::vector<StyleEntry> &styles);

    static int GetDefaultStyle(wxString &baseFolder, wxString &themeName);
    // <themes>/<base>[/<sub>]/<theme>.wlt. Names that are not plain file names (a separator, "."
    // or "..") give WL_FAILED and an empty path: a project file cannot point outside the folder.
    int GetStylePath(wxString &path, const wxString &baseFolder, const wxString &subFolder,
                     const wxString &themeName);

    // Reads the package's descriptor into the record (not reset first) and answers its status.
    // Without previews the preview pictures' entries are named but not decoded: a generation run
    // shows none.
    int LoadStyle(const wxString &packagePath, StyleRecord &style, bool withPreviews = true);
    int CheckStyleInfo(const StyleRecord &style) const;
    // WL_OK for a usable theme; WL_FAILED otherwise, the record keeping what was read.
    int GetStyle(const wxString &themeName, const wxString &baseFolder, const wxString &subFolder,
                 StyleRecord &style, bool withPreviews = true);
    // Stores the status and, for an unusable theme, tells the user why.
    int GetStyleStatus(const wxString &themeName, const wxString &baseFolder, const wxString &subFolder,
                       int &status);
    int DeleteStyle(const wxString &baseFolder, const wxString &themeName, const wxString &subFolder);

    // The theme programs (ThemePrograms.cpp). The theme designer is found through the registry:
    // the Pro edition or the other one, each a key with its "Location" folder and "Version". True
    // when a usable designer (version 3.9, its executable in place) was found.
    bool ReadDesignerInfo();
    // Opens the package in the Pro designer of version 3.9, with "/SUGGESTUPGRADE" (mode 0) or
    // "/SUGGESTDOWNGRADE" (mode 1) after it, or tells the user, with a link to the designer, why
    // it cannot. True when the designer started or another version of the Pro designer is
    // installed; false when no usable Pro designer is there.
    bool EditStyle(const wxString &packagePath, int mode);
    // The theme warning box's edit action: (package path, mode, unused, the manager).
    static bool EditStyleCallback(const wxString &packagePath, int mode, bool, void *manager);
    // Starts the theme package installer beside the program on the package, or tells the user it
    // is missing. Always 0.
    int InstallStylePackage(const wxString &packagePath);

private:
    StyleManager() = default;
    int AskForThemesFolder(const wxString &why, wxString &chosen);
    int LoadApplicationInfo(const class KryptoXmlNode &application, StyleRecord &style);
    int LoadBaseStyle(const wxString &packagePath, const KryptoXmlNode &baseStyle, StyleRecord &style, bool withPreviews);
    int LoadImagePreview(const wxString &entryName, const wxString &packagePath, wxImage &image);

    // A package's status as read last, kept while its size and modification time stay: listing a
    // folder again opens no package that has not changed.
    struct KnownStatus
    {
        long long size;
        long long modified;
        int status;
    };
    int PackageStatus(const wxString &packagePath);

    std::map<wxString, KnownStatus> m_knownStatus;
    std::vector<wxString> m_baseFolders;
    wxString m_designerExecutable;
    wxString m_designerVersion;
    bool m_designerInstalled = false;
    bool m_designerIsPro = false;
    bool m_initialised = false;
    wxString m_lastError;

    static StyleManager *s_instance;
};
