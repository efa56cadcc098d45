#pragma once
// Where the publishing jobs' failures go: one process-wide callback, bound by the publishing
// manager while it is initialised.
#include "publish/NetTask.h"

class JobFailedHook
{
public:
    using Callback = void (*)(const JobOutcome &outcome, void *context);

    // Made on first use.
    static JobFailedHook &Get();
    void Bind(Callback callback, void *context);
    void Clear() { Bind(nullptr, nullptr); }
    // Calls the callback when one is bound.
    void Call(const JobOutcome &outcome) const;

private:
    Callback m_callback = nullptr;
    void *m_context = nullptr;
};
