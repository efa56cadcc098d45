#pragma once
// What the list view's parts ask of the main window and the products manager in passing, each
// nothing when there is no main window.
#include "catalogue/MainWindowServices.h"

class ListWindowCalls
{
public:
    static void Switch(MainWindowServices::ListCommand command, bool enable);
    static void SetUpArrows();
    // Whether the category holds its one blank product.
    static bool HoldsBlank(int categoryId);
};
