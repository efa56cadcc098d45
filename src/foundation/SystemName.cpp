/*
 * Asks the kernel once through uname and joins the answers for display.
 */
#include "foundation/SystemName.h"

#include <cstdio>
#include <sys/utsname.h>

SystemName SystemName::OfThisMachine()
{
    SystemName name;
    struct utsname system;
    if (uname(&system) != 0)
        return name;
    name.kernel = wxString::FromUTF8(system.sysname);
    name.release = wxString::FromUTF8(system.release);
    name.machine = wxString::FromUTF8(system.machine);
    // Both numbers must parse: "6.1.0-18-amd64" gives 6 and 1, while "6" alone resets both to -1.
    if (std::sscanf(system.release, "%d.%d", &name.major, &name.minor) != 2)
        name.major = name.minor = -1;
    return name;
}

wxString SystemName::Description() const
{
    return kernel + " " + release + " " + machine;
}
