// InstallRecord: the stored flag that marks the first play after install. The welcome menu and the
// tutorial's level follow it until the first run starts.
#pragma once

#include <string_view>

namespace game {

class InstallRecord {
  public:
    // The store key (its spelling is what installed games hold).
    static constexpr std::string_view kFirstPlayKey = "IsFisrtLoginIn";

    // True until the first run after install has started.
    [[nodiscard]] static bool IsFirstPlay();
    static void SetIsFirstPlay(bool firstPlay);
};

}  // namespace game
