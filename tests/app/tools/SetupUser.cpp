// Prepares a fresh user's settings for the whole-program test, before the program's first start:
// setup_user <update service address> [show tips (0 or 1)].
#include "settings/ConfigWLM.h"

#include <wx/init.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk() || argc < 2) {
        std::fprintf(stderr, "usage: setup_user <update service address> [show tips (0 or 1)]\n");
        return 2;
    }
    ConfigWLM *config = ConfigWLM::GetInstance();
    const bool opened = config->OpenSettings();
    if (opened) {
        config->SetUpdateServiceUrl(wxString::FromUTF8(argv[1]));
        if (argc > 2)
            config->SetShowDailyTips(std::strcmp(argv[2], "0") != 0);
    } else {
        std::fprintf(stderr, "setup_user: %s\n", static_cast<const char *>(config->GetLastError().utf8_str()));
    }
    ConfigWLM::DeleteInstance();
    return opened ? 0 : 1;
}
