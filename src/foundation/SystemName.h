#pragma once
// The running system's kernel name, release and machine, read from the kernel at once. The
// toolkit's platform queries run "uname" and "lsb_release" as child processes, a dozen of them,
// which took half a second of the program's start.
#include <wx/string.h>

struct SystemName
{
    wxString kernel;  // "Linux"
    wxString release; // "6.1.0-18-amd64"
    wxString machine; // "x86_64"
    int major = -1;
    int minor = -1;

    static SystemName OfThisMachine();
    // As "uname -s -r -m" prints it.
    wxString Description() const;
};
