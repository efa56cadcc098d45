// The service managers that the core fetches at start-up: made on first use, not initialised, and
// made anew after the old one is destroyed.
#include "catalogue/PagesManager.h"
#include "publish/WLMNetManager.h"
#include "site/WebManager.h"

#include <gtest/gtest.h>

template <class T>
class ServiceSingleton : public ::testing::Test
{
};
using Services = ::testing::Types<CPagesManager, WebManager, WLMNetManager>;
TYPED_TEST_SUITE(ServiceSingleton, Services);

TYPED_TEST(ServiceSingleton, AccessorMakesOneUninitialisedObjectUntilItIsDestroyed)
{
    TypeParam *first = TypeParam::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TypeParam::GetInstance(), first);
    EXPECT_FALSE(first->IsInitialized());

    delete first;
    TypeParam *second = TypeParam::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsInitialized());
    delete second;
}
