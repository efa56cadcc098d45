// Saves a store for the whole-program tests and the road's benchmark:
// make_store <project path> <shop name> [secrets] [pictures] [product count].
#include "settings/ConfigWLM.h"
#include "support/StoreMaker.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    bool secrets = false;
    bool pictures = false;
    int products = 0;
    bool understood = init.IsOk() && argc >= 3;
    for (int i = 3; i < argc && understood; ++i) {
        const std::string word = argv[i];
        if (word == "secrets")
            secrets = true;
        else if (word == "pictures")
            pictures = true;
        else if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos)
            products = std::atoi(word.c_str());
        else
            understood = false;
    }
    if (!understood) {
        std::fprintf(stderr, "usage: make_store <project path> <shop name> [secrets] [pictures] [product count]\n");
        return 2;
    }
    // The pictures are encoded here as the program would read them.
    if (pictures)
        wxInitAllImageHandlers();
    ConfigWLM *config = ConfigWLM::GetInstance();
    wxString error;
    const bool made = config->OpenSettings() && MakeStore(wxString::FromUTF8(argv[1]), wxString::FromUTF8(argv[2]),
                                                          secrets, products, error, pictures);
    if (!made)
        std::fprintf(stderr, "make_store: %s%s\n", static_cast<const char *>(config->GetLastError().utf8_str()),
                     static_cast<const char *>(error.utf8_str()));
    ConfigWLM::DeleteInstance();
    return made ? 0 : 1;
}
