#pragma once
// While one lives, the toolkit's idle turns send idle and interface-update events only to the
// windows that ask for them. Each turn otherwise sends both to every window of the program, a few
// thousand in the main window, and each update event climbs through the window's parents to the
// main window's long table of bound commands: over a millisecond a turn, of which a publication has
// hundreds. Nothing here handles update events, and every window that handles idle events asks for
// them (AskForIdle); the toolkit's own idle work of each window (sizing, focus, showing) runs on
// every turn all the same. Interface thread only; the modes in force before the first come back
// with the last one gone, in whatever order they go.
class wxWindow;

class IdleNarrowing
{
public:
    IdleNarrowing();
    ~IdleNarrowing();
    IdleNarrowing(const IdleNarrowing &) = delete;
    IdleNarrowing &operator=(const IdleNarrowing &) = delete;

    // For a window whose idle handler (its own or the toolkit's, as the rich-text editor's layout)
    // must run while the events are narrowed.
    static void AskForIdle(wxWindow &window);
};
