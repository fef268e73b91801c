// ABTest: the A/B group the host hands out, asked for once per process and kept class-wide.
// Nothing in the game branches on it yet; the host hears it through SaveABTestPostfix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

enum class ABType : std::int32_t { A = 0, B = 1 };

class ABTest {
  public:
    ABTest() = delete;

    // Declared for a stored group; the group is asked from the host at every launch instead.
    static constexpr std::string_view kABTestCurrentTypeKey = "ABTest_CurrentType";

    // The group, asking the host on first use (A without a host).
    [[nodiscard]] static ABType CurABType();
    // "A" or "B", asking the host on first use.
    [[nodiscard]] static std::string CurABTestPrefix();
    // Asks the host once; later calls do nothing.
    static void Init();
    // Switches to the other group.
    static void ChangeABType();

    // Back to a fresh process: not yet asked (tests).
    static void ResetStatics();

    static inline bool hasInit = false;
    static inline ABType curType = ABType::A;
    static inline std::string abTestPostfix;

  private:
    static void SetType(ABType type);
};

}  // namespace game
