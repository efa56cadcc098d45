/*
 * Keeps one callback with its context and passes failed job outcomes to it, dropping them while
 * unbound.
 */
#include "publish/JobFailedHook.h"

JobFailedHook &JobFailedHook::Get()
{
    static JobFailedHook hook;
    return hook;
}

void JobFailedHook::Bind(Callback callback, void *context)
{
    m_callback = callback;
    m_context = context;
}

void JobFailedHook::Call(const JobOutcome &outcome) const
{
    if (m_callback)
        m_callback(outcome, m_context);
}
