#pragma once
// The position and size of the application's windows (table tWindows), by window id.
#include "settings/SettsBase.h"

#include <map>

struct WindowRow
{
    int wxID = -1;
    int topPos = 0;
    int leftPos = 0;
    int width = 0;
    int height = 0;
    int IDWin = -1;
};

class WindowsInfo : public SettsBase
{
public:
    // Reads the application's rows once; a later row of the same window id wins.
    void LoadFromTable();
    // The row held for the window id, or null.
    const WindowRow *GetWindow(int wxID);
    // Updates the window's row or inserts one; the held row changes only when the write succeeded.
    bool SaveWindow(const WindowRow &row);

private:
    bool m_loaded = false;
    std::map<int, WindowRow> m_windows;
};
