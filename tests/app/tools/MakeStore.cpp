// Saves a store for the whole-program test: make_store <project path> <shop name> [secrets].
#include "settings/ConfigWLM.h"
#include "support/StoreMaker.h"

#include <wx/init.h>

#include <cstdio>

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk() || argc < 3) {
        std::fprintf(stderr, "usage: make_store <project path> <shop name> [secrets]\n");
        return 2;
    }
    ConfigWLM *config = ConfigWLM::GetInstance();
    wxString error;
    const bool made = config->OpenSettings() && MakeStore(wxString::FromUTF8(argv[1]), wxString::FromUTF8(argv[2]),
                                                          argc > 3, 0, error);
    if (!made)
        std::fprintf(stderr, "make_store: %s%s\n", static_cast<const char *>(config->GetLastError().utf8_str()),
                     static_cast<const char *>(error.utf8_str()));
    ConfigWLM::DeleteInstance();
    return made ? 0 : 1;
}
