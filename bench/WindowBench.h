#pragma once
// The main window as the program makes it, over a started core with undo recording on, for the
// benchmarks of the window's commands; and its end with the core.
#include "core/Core.h"
#include "foundation/UndoRedoManager.h"
#include "mainwindow/CInterfaz.h"
#include "settings/ConfigWLM.h"

#include <cstdio>

// Null, with the reason printed, when the core or the window cannot start. The settings are open.
inline CInterfaz *OpenBenchWindow()
{
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0)
        return nullptr;
    auto *window = new CInterfaz;
    if (!window->Create("Wareloom", wxSize(1050, 750)) || !window->InitPostShowInterface()) {
        std::fprintf(stderr, "%s\n", window->GetLastError().utf8_string().c_str());
        delete window;
        return nullptr;
    }
    window->Show();
    CCore::GetInstance()->SetInterfacePointer(window);
    CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
    return window;
}

inline void CloseBenchWindow(CInterfaz *window)
{
    delete window;
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
}
