#include <gtest/gtest.h>

#include "game/audio/vibration/vibrate_controller.h"
#include "tests/game/host/host_fixture.h"

namespace {

using game::VibrateController;

class VibrateControllerTest : public test::HostTest {
  protected:
    VibrateControllerTest() : vibrate(*scene->CreateObject("Vibrate")->AddComponent<VibrateController>()) {}

    void AllStrengths() {
        vibrate.MicroVibrate();
        vibrate.LightVibrate();
        vibrate.Vibrate();
        vibrate.MiddleVibrate();
        vibrate.HeavyVibrate();
    }
    std::vector<std::int64_t> Lengths() const {
        std::vector<std::int64_t> out;
        for (const auto& r : host.CallsOf(game::HostMethod::Vibrate))
            out.push_back(std::get<std::int64_t>(r.args.at(0)));
        return out;
    }
    VibrateController& vibrate;
};

TEST_F(VibrateControllerTest, EachStrengthAsksTheHostForItsLength) {
    EXPECT_EQ(VibrateController::Instance(), &vibrate);
    AllStrengths();  // a new player has vibration on
    EXPECT_EQ(Lengths(), (std::vector<std::int64_t>{10, 20, 20, 50, 100}));
}

TEST_F(VibrateControllerTest, TheStoredSwitchIsReadOnEveryRequest) {
    for (int stored : {0, 2, -1}) {  // only exactly 1 counts as on
        engine::SettingsStore::Main().SetInt("ShakeOn", stored);
        AllStrengths();
    }
    EXPECT_TRUE(Lengths().empty());

    engine::SettingsStore::Main().SetInt("ShakeOn", 1);
    vibrate.lightVibrateTime = 25;  // tuned by a template
    vibrate.LightVibrate();
    EXPECT_EQ(Lengths(), std::vector<std::int64_t>{25});
}

}  // namespace
