#pragma once
// Runs the project manager's reads and edits of the live settings once it is initialised
// (WL_NOT_INITIALISED otherwise, nothing done). An edit counts as unsaved work when, at its end,
// what the project file keeps has changed: writing a value back as it was is no change.
#include "catalogue/ProjectChangeCounter.h"
#include "foundation/ResultCodes.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/TraceReturn.h"

#include <type_traits>

namespace SettingsAccess {

// work answers nothing (success) or its own outcome.
template <class Record, class Work>
TraceOutcome Run(bool initialised, Record &settings, Work &work)
{
    if (!initialised)
        return {WL_NOT_INITIALISED, "The Object is not initialized"};
    if constexpr (std::is_void_v<decltype(work(settings))>) {
        work(settings);
        return {WL_OK, ""};
    } else {
        return work(settings);
    }
}

template <class Work>
TraceOutcome Read(bool initialised, const ShopSettingsRecord &settings, Work work)
{
    return Run(initialised, settings, work);
}

template <class Work>
TraceOutcome Edit(bool initialised, ShopSettingsRecord &settings, Work work)
{
    const ShopSettingsRecord before = settings;
    const TraceOutcome outcome = Run(initialised, settings, work);
    if (!SameStoredSettings(before, settings))
        ProjectChangeCounter::Bump();
    return outcome;
}

} // namespace SettingsAccess
