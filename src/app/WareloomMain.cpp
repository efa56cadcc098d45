// Entry point of the Wareloom program. Until the main window exists, the program starts the
// foundation and the configuration, reports that it did, and shuts them down in order.
#include "foundation/TraceLog.h"
#include "foundation/VersionNumber.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"

#include <wx/app.h>
#include <wx/init.h>
#include <cstdio>

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        std::fprintf(stderr, "Wareloom: could not initialise the toolkit.\n");
        return 1;
    }
    TraceLog::Get()->Start("Vantorell Wareloom Pro", wxEmptyString, false, false);
    TraceLog::Get()->SetVerbose();

    // Reads "config_weight.ini", then finds, makes or upgrades the settings file.
    ConfigWLM *config = ConfigWLM::GetInstance();
    const bool opened = config && config->OpenSettings();
    // No setup program records the installed version on this platform: the theme package installer
    // checks packages against what the program writes here.
    if (!StoreRegistryValue(MakerKey(WareloomThemesSubKey), "Version", GetVersionText(true)))
        std::fprintf(stderr, "Wareloom: could not record the version in %s.\n", RegistryFile::DefaultPath().utf8_str().data());
    if (opened) {
        std::printf("Wareloom: the foundation and the settings started; the main window is not built yet.\n");
    } else {
        const wxString why = config ? config->GetLastError() : wxString("out of memory");
        std::fprintf(stderr, "Wareloom: could not open the settings.\n%s\n", why.utf8_str().data());
    }

    if (config)
        config->SaveWeightUnitDigits();
    ConfigWLM::DeleteInstance();
    TraceLog::Get()->Stop();
    TraceLog::Destroy();
    return opened ? 0 : 1;
}
