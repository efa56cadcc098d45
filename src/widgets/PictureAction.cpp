#include "widgets/PictureAction.h"

#include <wx/statbmp.h>

void PictureAction::Set(wxStaticBitmap *button, const wxBitmap &picture, Action action)
{
    if (!button)
        return;
    button->SetBitmap(picture);
    button->Enable(bool(action));
    // The press handler is bound once and runs whatever action the picture holds when pressed.
    if (!button->GetClientObject())
        button->Bind(wxEVT_LEFT_DOWN, [button](wxMouseEvent &) {
            // A copy: the action may give the picture a new one while it runs.
            const Action run = static_cast<PictureAction *>(button->GetClientObject())->m_action;
            if (run && button->IsEnabled())
                run();
        });
    button->SetClientObject(new PictureAction(std::move(action)));
}

void PictureAction::Set(wxStaticBitmap *button, bool acts, const wxBitmap &enabled, const wxBitmap &disabled,
                        Action action)
{
    Set(button, acts ? enabled : disabled, acts ? std::move(action) : nullptr);
}

bool PictureAction::Acts(const wxStaticBitmap *button)
{
    const auto *held = button ? static_cast<const PictureAction *>(button->GetClientObject()) : nullptr;
    return held && held->m_action && button->IsEnabled();
}
