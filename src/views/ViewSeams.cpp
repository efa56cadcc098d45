/*
 * Routes key queries and product drags through two replaceable functions, falling back to the
 * toolkit when none is installed. The replacements are shared by the whole program, so whoever
 * installs one should put the returned one back.
 */
#include "views/ViewSeams.h"

#include "views/CCollapsableDropTarget.h"
#include "widgets/MainWindowLink.h"

#include <wx/dnd.h>
#include <wx/icon.h>
#include <wx/utils.h>

namespace {
// Returned by reference so that the setter can swap the stored function in place; it is created on
// first use.
ViewSeams::KeyStateReader &Reader()
{
    static ViewSeams::KeyStateReader reader;
    return reader;
}

ViewSeams::DragStarter &Starter()
{
    static ViewSeams::DragStarter starter;
    return starter;
}

wxIcon SkinIcon(const wxString &name)
{
    wxBitmap picture;
    wxIcon icon;
    // A missing picture leaves an empty icon and does not stop the drag.
    if (MainWindowLink::GetSkinBitmap(name, picture) && picture.IsOk())
        icon.CopyFromBitmap(picture);
    return icon;
}

// The toolkit's drag, in the program's private format only: text from other programs never
// looks like one of our products.
void RealDrag(wxWindow *source, const wxString &text)
{
    wxCustomDataObject data(CCollapsableDropTarget::ProductFormat());
    const wxScopedCharBuffer bytes = text.utf8_str();
    data.SetData(bytes.length(), bytes.data());
    wxDropSource drag(data, source, SkinIcon("MiniProductPlus.png"), SkinIcon("MiniProduct.png"),
                      SkinIcon("MiniProductForbidden.png"));
    // Blocks until the drop or cancel, so the data object can live on the stack.
    drag.DoDragDrop(wxDrag_AllowMove);
}
}

bool ViewSeams::IsKeyDown(wxKeyCode key)
{
    return Reader() ? Reader()(key) : wxGetKeyState(key);
}

void ViewSeams::StartDrag(wxWindow *source, const wxString &text)
{
    if (Starter())
        Starter()(source, text);
    else
        RealDrag(source, text);
}

ViewSeams::KeyStateReader ViewSeams::SetKeyStateReader(KeyStateReader reader)
{
    // After the swap the by-value parameter holds the previous reader, which is what the caller
    // gets back.
    std::swap(Reader(), reader);
    return reader;
}

ViewSeams::DragStarter ViewSeams::SetDragStarter(DragStarter starter)
{
    std::swap(Starter(), starter);
    return starter;
}
