// A scene with the recording host attached, a fresh settings store and clock, and a run flow that
// counts what the advertising flow asks of it.
#pragma once

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/store/settings_store.h"
#include "game/core/messenger.h"
#include "game/host/ads_controller.h"
#include "game/host/host_callback_pump.h"
#include "game/host/platform.h"
#include "game/host/recording_host.h"
#include "game/host/run_flow.h"
#include "game/host/screen_capture.h"
#include "tests/support/scene_fixture.h"

namespace test {

class CountingRunFlow : public game::RunFlow {
  public:
    void Revive() override {
        ++revives;
        reviveThread = std::this_thread::get_id();
    }
    void StartTransition(float delay) override { transitionDelays.push_back(delay); }
    void EnterInterstitialInterface() override { ++interstitialInterfaces; }

    int revives = 0;
    std::thread::id reviveThread;
    std::vector<float> transitionDelays;
    int interstitialInterfaces = 0;
};

using KeyedEvent = std::tuple<std::string, std::string, std::string>;

class HostTest : public SceneTest {
  protected:
    HostTest() {
        Fresh();
        game::Platform::SetActivity(&host);
        game::RunFlow::Attach(&flow);
    }
    ~HostTest() override { Fresh(); }

    // The controller on its own object, created and enabled.
    game::Ads::AdsController& MakeAds() {
        return *scene->CreateObject("AdsController")->AddComponent<game::Ads::AdsController>();
    }

    // Every keyed analytics event the host received, in order.
    [[nodiscard]] std::vector<KeyedEvent> KeyedEvents() const {
        std::vector<KeyedEvent> out;
        for (const auto& r : host.CallsOf(game::HostMethod::FlurryLogEventMap)) {
            out.emplace_back(std::get<std::string>(r.args.at(0)), std::get<std::string>(r.args.at(1)),
                             std::get<std::string>(r.args.at(2)));
        }
        return out;
    }

    // Delivers what the host posted, as the frame loop does.
    void Pump(int frames = 1) {
        game::HostCallbackPump::Install(*runtime);
        Step(frames);
    }

    static void Fresh() {
        game::Platform::ResetStatics();
        game::RunFlow::Attach(nullptr);
        game::ScreenCapture::Attach(nullptr);
        engine::Clock::Pin(std::nullopt);
        engine::SettingsStore::Main().DeleteAll();
        game::Messenger::Clear();
    }

    game::RecordingHost host;
    CountingRunFlow flow;
};

}  // namespace test
