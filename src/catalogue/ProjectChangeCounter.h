#pragma once
// Counts changes to what a project saves. Undo steps alone cannot tell whether a project is
// modified: stock counts, pages, SKUs and settings change without one. Every mutating manager
// operation bumps the counter; the project manager compares it with the value it saw at the last
// save or load.
class ProjectChangeCounter
{
public:
    static void Bump();
    static unsigned long long Value();
};
