// The large store of the start-up benchmark: saves a store of 10,000 products through the project
// manager at the path given, then times ProjectManager::LoadProject of it alone, five times, and
// prints the medians of wall and CPU time in milliseconds. Settings come from $XDG_CONFIG_HOME.
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "support/StoreMaker.h"

#include "WallAndCpu.h"

#include <wx/init.h>

#include <cstdio>

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk() || argc != 2) {
        std::fprintf(stderr, "usage: bench_startup_store <project path>\n");
        return 2;
    }
    const wxString path = wxString::FromUTF8(argv[1]);
    wxString error;
    if (!ConfigWLM::GetInstance()->OpenSettings() || !MakeStore(path, "Large Store", false, 10000, error)) {
        std::fprintf(stderr, "bench_startup_store: the store could not be saved: %s\n",
                     static_cast<const char *>(error.utf8_str()));
        return 1;
    }
    Side load;
    for (int run = 0; run < 5; ++run) {
        CUndoRedoManager::GetInstance()->Init();
        CCore *core = CCore::GetInstance();
        if (core->Init() != 0)
            return 1;
        int loaded = -1;
        load.Add(Measure(RUSAGE_SELF, [&] { loaded = ProjectManager::GetInstance()->LoadProject(path); }));
        delete core;
        CUndoRedoManager::DeleteInstance();
        if (loaded != 0) {
            std::fprintf(stderr, "bench_startup_store: the store could not be loaded\n");
            return 1;
        }
    }
    std::printf("%.0f %.0f\n", load.Wall() * 1000, load.Cpu() * 1000);
    ConfigWLM::DeleteInstance();
    return 0;
}
