#pragma once
// A started core whose shop weighs in kg (3 digits) and ships to three locations; its method
// "Normal Shipping" has the default ranges.
#include "support/ProjectFixture.h"

class WeightShipTest : public ProjectTest
{
protected:
    static constexpr const char *kMethod = "Normal Shipping";

    void SetUp() override
    {
        ProjectTest::SetUp();
        UseUnit(0);
        ASSERT_EQ(project->UpdateLocations({"Here", "There", "Far"}), 0);
    }

    void UseUnit(int unit)
    {
        ShopSettingsRecord shop = Settings();
        shop.weightunit = unit;
        ASSERT_EQ(project->SetProject(shop), 0);
    }
};
