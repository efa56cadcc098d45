// The Help menu's commands. Their dialogs and the help document come with their own work; until
// then the commands do nothing.
#include "mainwindow/CInterfaz.h"

void CInterfaz::OnHelp(wxCommandEvent &) {}
void CInterfaz::OnOnlineHelp(wxCommandEvent &) {}
void CInterfaz::OnTipOfTheDay(wxCommandEvent &) {}
void CInterfaz::OnCheckForUpdates(wxCommandEvent &) {}
void CInterfaz::OnAbout(wxCommandEvent &) {}
