#pragma once
// One active hosting account (site) of the user.
#include <string>

struct HostingAccount
{
    std::string slug;
    std::string publishUrl;
    std::string apiUrl;
    int id = 0;
};
