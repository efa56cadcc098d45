/*
 * Holds one pointer per destination, null until Set, and never deletes a publisher.
 */
#include "site/Publishers.h"

namespace {
ServerPublisher *g_server = nullptr;
HostedPublisher *g_hosted = nullptr;

// The slot is a reference, so the global itself changes; passing nullptr leaves none registered.
template <typename T> T *Replace(T *&slot, T *publisher)
{
    T *old = slot;
    slot = publisher;
    return old;
}
} // namespace

ServerPublisher *ServerPublisher::Get()
{
    return g_server;
}

ServerPublisher *ServerPublisher::Set(ServerPublisher *publisher)
{
    return Replace(g_server, publisher);
}

HostedPublisher *HostedPublisher::Get()
{
    return g_hosted;
}

HostedPublisher *HostedPublisher::Set(HostedPublisher *publisher)
{
    return Replace(g_hosted, publisher);
}
