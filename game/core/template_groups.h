// TemplateGroups: the object-template groups the game controller copies at creation, and what each
// holds. Every subsystem adds its managers, creators and setting holders to a group from its own
// Register function; RegisterGroups makes one template per group whose copy carries one child
// object per member, in the order members were added, so a member's creation step can rely on the
// members (and groups) before it.
//
//   TemplateGroups::Add(TemplateGroups::kManager, "SnakeManager",
//                       [](engine::GameObject& o) { o.AddComponent<SnakeManager>(); });
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/resources.h"

namespace game {

class TemplateGroups {
  public:
    static constexpr std::string_view kGameReference = "Prefab/GameReference";
    static constexpr std::string_view kSetting = "Prefab/Setting";
    static constexpr std::string_view kManager = "Prefab/Manager";
    static constexpr std::string_view kCreator = "Prefab/Creator";
    static constexpr std::string_view kAdsController = "Prefab/AdsController";
    // The theme group: the sausage prefix followed by "Independent".
    static constexpr std::string_view kIndependent = "Prefab/Sausage/Independent";

    // Adds a member to a group (or replaces the member of that name). The group's template exists
    // once RegisterGroups has run; members added later still appear in later copies.
    static void Add(std::string_view group, std::string name, engine::Template::Builder builder);
    // Removes a member; nothing when there is none.
    static void Remove(std::string_view group, std::string_view name);
    // Registers the template of every group that has members (or is one of the six above).
    static void RegisterGroups();
    // Member names of a group, in copy order.
    [[nodiscard]] static std::vector<std::string> Members(std::string_view group);
    // Forgets every member and unregisters the group templates (tests).
    static void Clear();
};

}  // namespace game
