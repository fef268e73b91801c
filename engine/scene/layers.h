// Layers: names for the 32 object layers. Physics reads them for its collision matrix.
// The engine names 0-5; the game names its own layers (8 and up) at start-up.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    // The layer's number, or -1 for a name no layer has.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static const std::string& LayerToName(int layer);
    // Names a layer; the first few are fixed ("Default" is 0).
    static void SetName(int layer, std::string name);
    [[nodiscard]] static unsigned Mask(std::string_view name);
};

}  // namespace engine
