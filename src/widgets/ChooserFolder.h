#pragma once
// Where a file chooser opens: the folder last used for that kind of file while it still exists,
// else the user's Documents folder, never the folder the program happened to start in.
#include <wx/string.h>

class ChooserFolder
{
public:
    // The remembered folder when it exists, else Documents.
    static wxString Start(const wxString &remembered);
    // The folder of the last picture chosen in this run, else Documents.
    static wxString ForPictures();
    // Remembers the folder of a chosen picture file.
    static void PictureChosen(const wxString &path);
};
