// Fuzz target for the configuration-table loader: any bytes, read as each of the game's tables.
//
// The row splitter and the converters see whatever the fuzzer makes; every record type is parsed so
// each field kind and enumeration is reached, and the ID-keyed maps are built so duplicate keys are
// exercised too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/log.h"
#include "game/data/achievement_item_data.h"
#include "game/data/challenge_data.h"
#include "game/data/data_reader.h"
#include "game/data/skin_item_data.h"
#include "game/data/snake_data.h"
#include "game/data/spawn_data.h"
#include "game/data/special_endless_config_data.h"
#include "game/data/special_level_config_data.h"

namespace {

template <class T>
void ParseAs(std::string_view text) {
    auto records = game::DataReader::ParseTable<T>(text, game::RecordInfo<T>::Name);
    for (const T& r : records) (void)r;
}

template <class T>
void KeyedBy(std::string_view text, std::string_view key) {
    std::optional<std::vector<T>> list = game::DataReader::ParseTable<T>(text, game::RecordInfo<T>::Name);
    auto table = game::DataReader::LoadTable<std::int32_t, T>(list, key);
    auto groups = game::DataReader::LoadTableList<std::int32_t, T>(list, key);
    (void)table;
    (void)groups;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParseAs<game::SnakeData>(text);
    ParseAs<game::SpawnData>(text);
    KeyedBy<game::ChallengeData>(text, "ID");
    KeyedBy<game::AchievementItemData>(text, "ID");
    KeyedBy<game::SkinItemData>(text, "ID");
    KeyedBy<game::SpecialLevelConfigData>(text, "Level");
    KeyedBy<game::SpecialEndlessConfigData>(text, "PlayCount");
    return 0;
}
