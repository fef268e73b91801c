/*
 * Checks how skins are unlocked, bought, selected and announced, with a wiped settings store for
 * each test. Items are registered with the manager first; BuySkin and UpdateAchievementSkinItem
 * then work on those items. A purchase takes its price from the PointManager on the same object,
 * and achievement skins ask whichever AchievementProgress is installed. Unlocks, the current skin
 * and the points go through the store, while the item registry and the list of skins to show live
 * in the manager, so clearing one leaves the other as it was.
 */
#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"
#include "game/core/messenger.h"
#include "game/data/point_manager.h"
#include "game/skins/achievement_progress.h"
#include "game/skins/skin_manager.h"
#include "tests/game/host/host_fixture.h"

namespace {

class SkinManagerTest : public test::HostTest {
  protected:
    SkinManagerTest() {
        engine::SettingsStore::Main().DeleteAll();
        // Before the components are added, since clearing later would also drop any listeners they
        // register.
        game::Messenger::Clear();
        auto* o = scene->CreateObject("Skins");
        skins = o->AddComponent<game::SkinManager>();
        o->AddComponent<game::PointManager>();
    }
    ~SkinManagerTest() override { engine::SettingsStore::Main().DeleteAll(); }

    game::UISkinItem* Item(int id, game::SkinGainWay way, int target) {
        auto* item = scene->CreateObject("Item")->AddComponent<game::UISkinItem>();
        // The meaning of target depends on the way: a price for Buy, an achievement's id for
        // Achievement. Free skins pass 0.
        item->Init({id, way, target, "Skin"});
        skins->RegisterItem(item);
        return item;
    }

    game::SkinManager* skins = nullptr;
};

// Counts the events of category "Resource" with this name and value. The value is compared as
// text, so skin 3 is looked for as "3".
int CountEvents(const std::vector<test::KeyedEvent>& events, const char* name, const char* value) {
    int n = 0;
    for (const auto& [category, event, text] : events) {
        if (category == "Resource" && event == name && text == value) ++n;
    }
    return n;
}

TEST_F(SkinManagerTest, FirstUseIsReportedOnceAndSkinZeroEveryTime) {
    EXPECT_EQ(skins->GetCurrentSkinID(), 0);
    skins->SetCurrentSkinID(3);
    skins->SetCurrentSkinID(3);
    EXPECT_EQ(skins->GetCurrentSkinID(), 3);
    EXPECT_EQ(CountEvents(KeyedEvents(), "Resource_FirstUseSkin", "3"), 1);
    // Skin 0 never gets a "not used yet" record, so each selection of it is reported again.
    skins->SetCurrentSkinID(0);
    skins->SetCurrentSkinID(0);
    EXPECT_EQ(CountEvents(KeyedEvents(), "Resource_FirstUseSkin", "0"), 2);
    EXPECT_FALSE(engine::SettingsStore::Main().HasKey("SkinNotUse_0"));

    skins->UnLockSkin(4);
    // A repeated unlock changes nothing and is not reported a second time.
    skins->UnLockSkin(4);
    EXPECT_EQ(CountEvents(KeyedEvents(), "Resource_Skin", "4"), 1);
}

TEST_F(SkinManagerTest, FreeSkinsUnlockOnInitAndOthersStayLocked) {
    auto* free = Item(1, game::SkinGainWay::Free, 0);
    auto* buy = Item(3, game::SkinGainWay::Buy, 300);
    auto* ach = Item(10, game::SkinGainWay::Achievement, 1);
    EXPECT_TRUE(free->IsUnLock());
    EXPECT_FALSE(buy->IsUnLock());
    EXPECT_FALSE(ach->IsUnLock());
    EXPECT_EQ(buy->Cost, 300);
    EXPECT_EQ(ach->AchievementID, 1);
}

TEST_F(SkinManagerTest, PurchaseNeedsThePoints) {
    Item(3, game::SkinGainWay::Buy, 300);
    engine::LogCapture log;
    game::PointManager::SetGamePoint(100);
    // Refused at 100 of 300 points: the skin stays locked and the balance is untouched.
    EXPECT_FALSE(skins->BuySkin(3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no point"));
    EXPECT_FALSE(skins->IsUnLock(3));
    EXPECT_EQ(game::PointManager::GamePoint(), 100);

    game::PointManager::SetGamePoint(350);
    // Buying does three things at once: it unlocks the skin, selects it, and moves 300 of the 350
    // points from the balance to the consumed total.
    EXPECT_TRUE(skins->BuySkin(3));
    EXPECT_TRUE(skins->IsUnLock(3));
    EXPECT_EQ(skins->GetCurrentSkinID(), 3);
    EXPECT_EQ(game::PointManager::GamePoint(), 50);
    EXPECT_EQ(game::PointManager::GamePointConsume(), 300);

    // An id never registered is refused with a warning of its own, whatever the balance.
    EXPECT_FALSE(skins->BuySkin(42));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no skinitem in skin manager"));
}

TEST_F(SkinManagerTest, EarnedAchievementSkinsAreAnnouncedInRegistryOrder) {
    // Stands in for the achievement records: ids 0 to 7 have a progress, and any other id answers
    // -1.
    struct Progress final : game::AchievementProgress {
        float of[8] = {};
        [[nodiscard]] float Of(int id) const override { return id >= 0 && id < 8 ? of[id] : -1.0f; }
    } achievements;
    float* progress = achievements.of;
    game::AchievementProgress::Install(&achievements);
    Item(10, game::SkinGainWay::Achievement, 1);
    Item(11, game::SkinGainWay::Achievement, 2);
    progress[1] = 1.0f;
    // Past full also counts as earned; the test is for at least 1, not exactly 1.
    progress[2] = 1.5f;
    skins->UpdateAchievementSkinItem();
    EXPECT_EQ(skins->NeedToShowSkinItem, (std::vector<int>{10, 11}));
    EXPECT_TRUE(skins->NeedNotice(10));
    EXPECT_TRUE(skins->AchievementSkinNeedNotice(11));
    // Putting the skin on counts as having seen it, which clears both of its notices.
    skins->ReplaceSkin(11);
    EXPECT_FALSE(skins->NeedNotice(11));
    EXPECT_FALSE(skins->AchievementSkinNeedNotice(11));
    // The installed object is a local of this test, so it must be taken out before the test
    // returns.
    game::AchievementProgress::Install(nullptr);
}

}  // namespace

namespace {

TEST_F(SkinManagerTest, ABuySkinNeedsItsWholePriceAndNoMore) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    // The price exactly, one point short and one point over.
    const Case cases[] = {{300, true, 0}, {299, false, 299}, {301, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        engine::SettingsStore::Main().DeleteAll();
        // The wipe of the store does not reach the registry; without this, the item of the case
        // before would still be there under id 3.
        skins->skinItems.Clear();
        Item(3, game::SkinGainWay::Buy, 300);
        game::PointManager::SetGamePoint(c.balance);
        EXPECT_EQ(skins->BuySkin(3), c.bought);
        EXPECT_EQ(skins->IsUnLock(3), c.bought);
        EXPECT_EQ(skins->GetCurrentSkinID(), c.bought ? 3 : 0);
        EXPECT_EQ(game::PointManager::GamePoint(), c.after);
        EXPECT_EQ(game::PointManager::GamePointConsume(), c.bought ? 300 : 0);
    }
}

TEST_F(SkinManagerTest, AnEarnedSkinIsUnlockedAndAnnouncedOnlyOnce) {
    struct Progress final : game::AchievementProgress {
        float value = 0.5f;
        [[nodiscard]] float Of(int id) const override { return id == 1 ? value : -1.0f; }
    } achievements;
    game::AchievementProgress::Install(&achievements);
    auto* earned = Item(10, game::SkinGainWay::Achievement, 1);
    auto* unknown = Item(11, game::SkinGainWay::Achievement, 9);
    skins->UpdateAchievementSkinItem();
    EXPECT_TRUE(skins->NeedToShowSkinItem.empty());
    EXPECT_FALSE(earned->IsUnLock());

    achievements.value = 1.0f;
    skins->UpdateAchievementSkinItem();
    // The second update finds the skin already unlocked and must not add 10 to the list again.
    skins->UpdateAchievementSkinItem();
    EXPECT_EQ(skins->NeedToShowSkinItem, (std::vector<int>{10}));
    EXPECT_TRUE(earned->IsUnLock());
    EXPECT_FALSE(unknown->IsUnLock());
    EXPECT_FALSE(unknown->CanUnLock());

    // Unlocked for good, even should the record behind it ever read lower.
    achievements.value = 0.0f;
    // Emptied so that anything found in it below must come from the next update.
    skins->NeedToShowSkinItem.clear();
    skins->UpdateAchievementSkinItem();
    EXPECT_TRUE(earned->IsUnLock());
    EXPECT_TRUE(skins->NeedToShowSkinItem.empty());
    game::AchievementProgress::Install(nullptr);
}

}  // namespace
