#pragma once
// How many categories and products a store may be given, and the warning shown when a new one
// would pass that number. Stores loaded or imported beyond it are shown whole.
class ListLimits
{
public:
    static constexpr int kMaxCategories = 300;
    static constexpr int kMaxProducts = 3000;

    // The modal warnings naming the limit.
    static void WarnCategories();
    static void WarnProducts();
    // Whether one more product, or category, is allowed; when not, the warning was shown.
    static bool MayAddProduct();
    static bool MayAddCategory();
};
