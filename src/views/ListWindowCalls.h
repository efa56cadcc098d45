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
    // Copy and Delete for the product just selected, by a click or by the window: under automatic
    // generation the category's blank product can be neither, since Add Product makes no other.
    static void FollowSelectedProduct(int categoryId, int productId);
};
