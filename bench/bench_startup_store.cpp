// The large store of the start-up benchmark: saves a store of 10,000 products (or the count given)
// through the project manager at the path given, then times ProjectManager::LoadProject of it alone and prints the
// medians of wall and CPU time in milliseconds. Each of the five loads runs in a fresh process of
// its own, as the program's start-up loads its store once in a fresh process: a load repeated in
// one warm process (heap grown, code and parser tables already touched) would be the smaller figure
// and flatter the ratio against start-up. Settings come from $XDG_CONFIG_HOME.
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "support/StoreMaker.h"

#include "WallAndCpu.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
const char kLoadOnce[] = "--load-once";

// One load in this process: prints "wall cpu" in seconds.
int LoadOnce(const wxString &path)
{
    CUndoRedoManager::GetInstance()->Init();
    CCore *core = CCore::GetInstance();
    if (core->Init() != 0)
        return 1;
    int loaded = -1;
    const Interval load = Measure(RUSAGE_SELF, [&] { loaded = ProjectManager::GetInstance()->LoadProject(path); });
    delete core;
    CUndoRedoManager::DeleteInstance();
    if (loaded != 0) {
        std::fprintf(stderr, "bench_startup_store: the store could not be loaded\n");
        return 1;
    }
    std::printf("%.6f %.6f\n", load.wall, load.cpu);
    return 0;
}

// Runs this program with --load-once on the store; false when it failed.
bool LoadInFreshProcess(const std::string &path, Interval &load)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return false;
    const std::string command = "'" + std::string(self, length) + "' " + kLoadOnce + " '" + path + "'";
    FILE *child = popen(command.c_str(), "r");
    if (!child)
        return false;
    const bool read = std::fscanf(child, "%lf %lf", &load.wall, &load.cpu) == 2;
    return pclose(child) == 0 && read;
}
}

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    const bool once = argc == 3 && std::strcmp(argv[1], kLoadOnce) == 0;
    const int products = !once && argc == 3 ? std::atoi(argv[2]) : 10000;
    const char *given = once ? argv[2] : argv[1];
    if (!init.IsOk() || !(argc == 2 || argc == 3) || products <= 0 || std::strchr(given, '\'')) {
        std::fprintf(stderr, "usage: bench_startup_store <project path, without quotes> [products]\n");
        return 2;
    }
    const wxString path = wxString::FromUTF8(given);
    wxString error;
    if (!ConfigWLM::GetInstance()->OpenSettings()) {
        std::fprintf(stderr, "bench_startup_store: the settings could not be opened\n");
        return 1;
    }
    if (once) {
        const int result = LoadOnce(path);
        ConfigWLM::DeleteInstance();
        return result;
    }
    if (!MakeStore(path, "Large Store", false, products, error)) {
        std::fprintf(stderr, "bench_startup_store: the store could not be saved: %s\n",
                     static_cast<const char *>(error.utf8_str()));
        return 1;
    }
    ConfigWLM::DeleteInstance();
    Side load;
    for (int run = 0; run < 5; ++run) {
        Interval sample;
        if (!LoadInFreshProcess(argv[1], sample)) {
            std::fprintf(stderr, "bench_startup_store: a load failed\n");
            return 1;
        }
        load.Add(sample);
    }
    std::printf("%.0f %.0f\n", load.Wall() * 1000, load.Cpu() * 1000);
    return 0;
}
