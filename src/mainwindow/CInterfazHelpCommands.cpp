// The Help menu's commands. The tips, the about box and the help document come with their own work;
// until then those commands do nothing.
#include "mainwindow/CInterfaz.h"

void CInterfaz::OnHelp(wxCommandEvent &) {}
void CInterfaz::OnOnlineHelp(wxCommandEvent &) {}
void CInterfaz::OnTipOfTheDay(wxCommandEvent &) {}
void CInterfaz::OnCheckForUpdates(wxCommandEvent &) { OnCheckForUpdates(); }
void CInterfaz::OnAbout(wxCommandEvent &) {}
