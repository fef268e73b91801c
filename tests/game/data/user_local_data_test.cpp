#include "game/data/user_local_data.h"

#include <gtest/gtest.h>

#include "engine/store/settings_store.h"

namespace {

using game::UserLocalData;
using game::UserLocalDataType;

class UserLocalDataTest : public ::testing::Test {
protected:
    ~UserLocalDataTest() override {
        for (const char* key : {"UnDeath", "BestScore", "MusicOn", "ShakeOn", "SoundOn", "ChallengeLevel"})
            store.DeleteKey(key);
    }
    engine::SettingsStore& store = engine::SettingsStore::Main();
};

TEST_F(UserLocalDataTest, SwitchesReadTheirKeyAndAreOnOnlyAtOne) {
    auto& data = UserLocalData::Instance();
    struct Case {
        UserLocalDataType type;
        const char* key;
        bool byDefault;
    };
    for (const Case& c : {Case{UserLocalDataType::UnDeath, "UnDeath", false},
                          Case{UserLocalDataType::MusicOn, "MusicOn", true},
                          Case{UserLocalDataType::ShakeOn, "ShakeOn", true},
                          Case{UserLocalDataType::SoundOn, "SoundOn", true},
                          Case{UserLocalDataType::ChellengeLevel, "ChallengeLevel", false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(data.CheckAndGetKey(c.type), c.key);
        EXPECT_EQ(data.GetSetting(c.type), c.byDefault);
        for (int stored : {0, 2, -1}) {
            store.SetInt(c.key, stored);
            EXPECT_FALSE(data.GetSetting(c.type)) << stored;
        }
        data.SetSetting(c.type, true);
        EXPECT_EQ(store.GetInt(c.key, -7), 1);
        EXPECT_TRUE(data.GetSetting(c.type));
        data.SetSetting(c.type, false);
        EXPECT_EQ(store.GetInt(c.key, -7), 0);
        data.SetSetting(c.type, 42);
        EXPECT_EQ(store.GetInt(c.key, -7), 42);
        EXPECT_FALSE(data.GetSetting(c.type));
    }
}

}  // namespace
