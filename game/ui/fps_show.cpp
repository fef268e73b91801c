#include "game/ui/fps_show.h"

#include <array>

#include <spdlog/fmt/fmt.h>

#include "engine/scene/time.h"
#include "engine/widgets/ui_label.h"

namespace game {

void FPSShow::Update() {
    engine::UILabel* label = pfsLabel.Get();
    const float dt = engine::Time::DeltaTime();
    if (!label || dt <= 0.0f) return;
    // Formatted into a fixed buffer: the label copies only when the text changes.
    std::array<char, 32> text{};
    const auto end = fmt::format_to_n(text.data(), text.size() - 1, "fps : {:.2f}", 1.0f / dt);
    label->SetText(std::string_view(text.data(), end.size < text.size() - 1 ? end.size : text.size() - 1));
}

}  // namespace game
