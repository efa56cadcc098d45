/*
 * Passes the core's create, initialise and delete calls on to the one SpellChecker that
 * GetInstance() returns.
 */
#include "spell/SpellCheckerSlot.h"

#include "spell/SpellChecker.h"

void SpellCheckerSlot::Create()
{
    SpellChecker::GetInstance();
}

bool SpellCheckerSlot::Init(wxString &)
{
    SpellChecker *checker = SpellChecker::GetInstance();
    return checker && checker->Init();
}

void SpellCheckerSlot::Delete()
{
    delete SpellChecker::GetInstance();
}
