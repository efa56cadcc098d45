/*
 * Checks that five event types of the program differ from one another and from four of wxWidgets'
 * own, since events are matched to handlers by this number.
 */
#include "foundation/EventTypes.h"

#include <gtest/gtest.h>
#include <set>

TEST(EventTypes, AreDistinctAndNotTheToolkits)
{
    const std::set<wxEventType> ours = {wxEVT_TOOLBARBOOK_PAGE_CHANGED, wxEVT_NIMBREL_NOTIFY,
                                        wxEVT_FTPWORKER_STATE, wxEVT_FTPWORKER_PROGRESS,
                                        wxEVT_FTPWORKER_CONFIRM};
    // A set drops duplicates, so two equal values would make it smaller.
    EXPECT_EQ(ours.size(), 5u);
    for (wxEventType toolkit : {wxEventType(wxEVT_BUTTON), wxEventType(wxEVT_MENU), wxEventType(wxEVT_THREAD), wxEventType(wxEVT_IDLE)})
        EXPECT_EQ(ours.count(toolkit), 0u);
}
