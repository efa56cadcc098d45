#pragma once
// The application's hybrid favourites (its rows of THybridFavorites), which pair a local folder
// with a remote favourite. This program only removes those whose remote favourite goes.
#include "settings/SettsBase.h"

class CfgAppHybridFavorites : public SettsBase
{
public:
    // False when the rows could not be deleted.
    bool OnDeleteRemoteFav(int idRemoteFavorite);
};
