// WebHost: the host activity of the browser page, the desktop host's counterpart.
//
// Advertisements are simulated as on the desktop (the same overlay draws them over the page).
// Analytics go to the browser's console, one entry an event, as
// console.info('analytics', {category, name, value}). The model is the browser's own description
// (its user agent), memory is what the browser tells (navigator.deviceMemory, in whole GB, else
// 400 MB), and a vibration reaches the phone through navigator.vibrate where the browser has it.
// The host's loading cover is the page's own splash (its download progress), which the game's
// HideFakeLoading takes away through Module.onLinkrunHideSplash(). Everything else is the desktop
// host's.
#pragma once

#include "game/host/desktop_host.h"

namespace app {

class WebHost : public game::DesktopHost {
  public:
    WebHost();

    game::HostValue Call(std::string_view method, std::span<const game::HostArg> args) override;

  private:
    std::string mModel;
};

}  // namespace app
