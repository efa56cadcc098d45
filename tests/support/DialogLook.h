#pragma once
// What a person sees of a modal dialog once it is up: every text at its full size inside the box,
// the box centred over its parent and wholly on the screen. A hook looks at each dialog a command
// shows, after the window manager has placed it, and answers it.
#include "support/RunUntil.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <string>
#include <vector>

struct DialogLook
{
    wxString title;
    bool textsFit = false;
    bool centred = false;
    bool onScreen = false;
    std::string described;

    bool Good() const { return textsFit && centred && onScreen; }
};

inline void CollectTexts(wxWindow *window, std::vector<wxStaticText *> &texts)
{
    for (wxWindow *child : window->GetChildren()) {
        if (auto *text = dynamic_cast<wxStaticText *>(child); text && text->IsShown() && !text->GetLabel().empty())
            texts.push_back(text);
        if (!child->IsTopLevel())
            CollectTexts(child, texts);
    }
}

inline std::string Described(const wxRect &r)
{
    return wxString::Format("%dx%d at %d,%d", r.width, r.height, r.x, r.y).utf8_string();
}

inline DialogLook LookAt(wxDialog *dialog)
{
    DialogLook look;
    look.title = dialog->GetTitle();
    const wxRect box = dialog->GetScreenRect();
    const wxRect client(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
    look.described = "box " + Described(box) + ";";
    std::vector<wxStaticText *> texts;
    CollectTexts(dialog, texts);
    look.textsFit = !texts.empty();
    for (wxStaticText *text : texts) {
        const wxRect at = text->GetScreenRect();
        const wxSize best = text->GetBestSize();
        const bool fits = at.width >= best.x - 1 && at.height >= best.y - 1 && client.Contains(at);
        look.textsFit = look.textsFit && fits;
        look.described += " \"" + text->GetLabel().Left(30).utf8_string() + "\" " + Described(at) + " needs " +
                          std::to_string(best.x) + "x" + std::to_string(best.y) + ";";
    }
    const wxRect screen = wxDisplay(dialog).GetGeometry();
    look.onScreen = screen.Contains(box);
    if (wxWindow *parent = dialog->GetParent()) {
        const wxRect over = parent->GetScreenRect();
        const wxPoint a = box.GetPosition() + wxPoint(box.width / 2, box.height / 2);
        const wxPoint b = over.GetPosition() + wxPoint(over.width / 2, over.height / 2);
        // The frame the window manager draws around the box moves it by a few pixels.
        look.centred = std::abs(a.x - b.x) <= 40 && std::abs(a.y - b.y) <= 40;
        look.described += " parent " + Described(over);
    } else {
        look.centred = true;
    }
    return look;
}

// Looks at each modal dialog once it is shown and its look is good or the wait is over, then
// closes it with the answer.
class DialogLooks : public wxModalDialogHook
{
public:
    explicit DialogLooks(int answer = wxID_CANCEL) : m_answer(answer) { Register(); }
    ~DialogLooks() override { Unregister(); }

    std::vector<DialogLook> seen;

protected:
    int Enter(wxDialog *dialog) override
    {
        dialog->CallAfter([this, dialog] {
            // The look kept is the first good one, or the last one seen when none was.
            DialogLook look;
            bool good = false;
            RunUntil([&] { return good || (dialog->IsShownOnScreen() && (good = (look = LookAt(dialog)).Good())); },
                     5000);
            if (!dialog->IsShownOnScreen()) {
                look = DialogLook();
                look.title = dialog->GetTitle();
                look.described = "never shown";
            }
            seen.push_back(look);
            if (dialog->IsModal())
                dialog->EndModal(m_answer);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog *) override {}

private:
    int m_answer;
};
