/*
 * Maps layer numbers to names through one table of 32 strings, built on first use and shared by
 * the lookups and SetName. NameToLayer searches it in order, and Mask turns the result into a bit.
 */
#include "engine/scene/layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& n = Names();
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers hold empty strings; without this test an empty name would match the first
        // of them.
        if (!n[i].empty() && n[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

unsigned Layers::Mask(std::string_view name) {
    int l = NameToLayer(name);
    // With the built-in names "UI" is layer 5, so its mask is 32; an unknown name selects no
    // layer.
    return l < 0 ? 0u : (1u << l);
}

}  // namespace engine
