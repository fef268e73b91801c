// MsgType: the kinds of message the game's parts send each other on the bus, with the argument list
// each kind carries. The list below is the one place a kind is declared: it gives the enumeration
// (numbered from 0 in this order; a kind is listed once something sends or hears it), the
// kind's name for logs and traces, and its argument types, which the bus checks at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

class Snake;
class Block;

// X(kind, argument types...)
#define LINKRUN_MSG_TYPES(X)          \
    X(OnScoreChange, int)             \
    X(OnRevive)                       \
    X(OnResetGame)                    \
    X(OnGameOver)                     \
    X(OnGameContinue)                 \
    X(OnLoadGame)                     \
    X(OnChallengeOver)                \
    X(OnGoalInfoUpdate)               \
    X(OnLevelOver)                    \
    X(OnLevelProgressUpdate, float)   \
    X(OnPassLevel)                    \
    X(OnPassLevelAnimFinish)          \
    X(OnMainSnakeLengthChange, int)   \
    X(OnMainSnakeEatFood, int)        \
    X(OnMainSnakeDeath, Snake*)       \
    X(OnMainSnakeChange, Snake*)      \
    X(OnMainSnakeDeathFeatureReback)  \
    X(OnBlockBreak, Block*)           \
    X(OnBlockCollided, Block*, float) \
    X(OnGainPoint, int)               \
    X(OnConsumePoint, int)            \
    X(OnGamePointChange, int)         \
    X(OnFingerDown)                   \
    X(CloseGameMenuUI)                \
    X(OnAdsVideoSkip)                 \
    X(StartCutTo)                     \
    X(AwardCollision)                 \
    X(AwardProgressChange, float)     \
    X(OnSnakeFall)                    \
    X(OnPlayerDeath)                  \
    X(OnChallengeStart)               \
    X(OnChallengeEnd)                 \
    X(OnScissorBlockReadyClip)        \
    X(OnScissorBlockClip)             \
    X(OnHammerBlockSmash)             \
    X(OnSkinChange, int)

#define LINKRUN_MSG_ENUM(kind, ...) kind,
enum class MsgType : std::int32_t { LINKRUN_MSG_TYPES(LINKRUN_MSG_ENUM) };
#undef LINKRUN_MSG_ENUM

#define LINKRUN_MSG_COUNT(kind, ...) +1
inline constexpr std::size_t kMsgTypeCount = 0 LINKRUN_MSG_TYPES(LINKRUN_MSG_COUNT);
#undef LINKRUN_MSG_COUNT
static_assert(kMsgTypeCount == 36);

// The kind's name as written above ("OnScoreChange"); "?" for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view MsgTypeName(MsgType kind) {
#define LINKRUN_MSG_NAME(kind, ...) #kind,
    constexpr std::array<std::string_view, kMsgTypeCount> names{LINKRUN_MSG_TYPES(LINKRUN_MSG_NAME)};
#undef LINKRUN_MSG_NAME
    const auto i = static_cast<std::size_t>(kind);
    return i < names.size() ? names[i] : std::string_view("?");
}

// The argument list of a kind: MsgTraits<MsgType::OnBlockCollided>::Signature is
// MsgSignature<Block*, float>.
template <class... A>
struct MsgSignature {};

template <MsgType K>
struct MsgTraits;

#define LINKRUN_MSG_TRAITS(kind, ...)                \
    template <>                                      \
    struct MsgTraits<MsgType::kind> {                \
        using Signature = MsgSignature<__VA_ARGS__>; \
    };
LINKRUN_MSG_TYPES(LINKRUN_MSG_TRAITS)
#undef LINKRUN_MSG_TRAITS

}  // namespace game
