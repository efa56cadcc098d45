// The shop owner's road through the real program, from a fresh user's first start to a sold item
// back in stock, one step after another on one running program. A step that fails names itself
// and leaves its screenshots in the output folder; the steps after it, which stand on it, skip.
// The steps after the store is saved may also run in parts of their own (see SavedStore.h).
#include "road/RoadSteps.h"
#include "road/SavedStore.h"

#include <gtest/gtest.h>

namespace {

class RoadStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (s_broken)
            GTEST_SKIP() << "an earlier step of the road failed";
    }
    void TearDown() override
    {
        if (HasFailure()) {
            s_broken = true;
            const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            try {
                std::cerr << "screenshot: " << Road::Get().Screenshot(name + "-failed") << '\n';
                if (Road::Get().Running())
                    for (const TopWindow &top : Road::Get().Tops())
                        if (top.shown)
                            std::cerr << "window \"" << top.title << "\"" << (top.modal ? " (modal)" : "") << ":\n"
                                      << Road::Get().Tree(top.title);
            } catch (const std::exception &error) {
                std::cerr << "no picture of the failure: " << error.what() << '\n';
            }
        }
    }

    Road &road = Road::Get();
    static bool s_broken;
};

bool RoadStep::s_broken = false;

// A step after the store is saved. A run that starts here, rather than walking the road from its
// start, opens a copy of the store an earlier run kept.
class SavedStoreStep : public RoadStep
{
protected:
    void SetUp() override
    {
        RoadStep::SetUp();
        if (!IsSkipped() && !road.Running() && !SavedStore::Folder().empty())
            SavedStore::OpenCopy(road);
    }
};

TEST_F(RoadStep, Step01_FirstStartMakesANewStore) { FirstStart(road); }
TEST_F(RoadStep, Step02_TheCatalogueIsTypedIn) { BuildCatalogue(road); }
TEST_F(RoadStep, Step03_TaxesShippingAndShopSettings) { SetStoreRules(road); }
TEST_F(RoadStep, Step04_SavedStoreComesBackAfterARestart)
{
    SaveQuitAndReopen(road);
    if (!HasFailure())
        SavedStore::Keep(road);
}
TEST_F(SavedStoreStep, Step05_PreviewShowsTheTypedProduct) { GenerateAndPreview(road); }
TEST_F(SavedStoreStep, Step06_PublishOverFtpFtpsAndSftp) { PublishEveryWay(road); }
TEST_F(SavedStoreStep, Step07_OnlyChangesTravel) { PublishOnlyChanges(road); }
TEST_F(SavedStoreStep, Step08_ABrokenLineLeavesNoHalfFile) { PublishThroughABrokenLine(road); }
TEST_F(SavedStoreStep, Step09_ASaleComesBackIntoStock) { SellThroughThePhpStore(road); }
TEST_F(SavedStoreStep, Step10_CsvExportAndImport) { CsvRoundTrip(road); }
TEST_F(SavedStoreStep, Step11_AutoSaveSurvivesAKill) { AutoSaveSurvivesAKill(road); }

} // namespace
