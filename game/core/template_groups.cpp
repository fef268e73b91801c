/*
 * Holds an ordered member list per group path in one program-wide map and turns each group into a
 * resource template. The registered builder captures only the path, so members are read anew for
 * each copy, and later additions or removals show in later copies. A group first added after
 * RegisterGroups has no template until that runs again.
 */
#include "game/core/template_groups.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

namespace {

struct Member {
    std::string name;
    engine::Template::Builder builder;
};

using GroupMap = std::map<std::string, std::vector<Member>, std::less<>>;

// The function-local static is built on first use, so Add works even from another file's static
// initialiser, whatever the order.
GroupMap& Groups() {
    static GroupMap groups;
    return groups;
}

constexpr std::string_view kSixGroups[] = {TemplateGroups::kGameReference, TemplateGroups::kSetting,
                                           TemplateGroups::kManager,       TemplateGroups::kCreator,
                                           TemplateGroups::kAdsController, TemplateGroups::kIndependent};

// The group's copy: one child per member, made in order. The members are looked up at copy time,
// so members added after the template was registered are still made.
void BuildGroup(const std::string& group, engine::GameObject& root) {
    auto it = Groups().find(group);
    if (it == Groups().end()) return;
    for (const Member& m : it->second) {
        engine::GameObject* child = root.GetScene().CreateObject(m.name, &root.GetTransform());
        m.builder(*child);
    }
}

}  // namespace

void TemplateGroups::Add(std::string_view group, std::string name, engine::Template::Builder builder) {
    auto& members = Groups()[std::string(group)];
    auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
    // Replacing in place keeps the member's position: with A, B and C listed, a new B is still
    // made between A and C.
    if (it != members.end()) {
        it->builder = std::move(builder);
        return;
    }
    members.push_back(Member{std::move(name), std::move(builder)});
}

void TemplateGroups::Remove(std::string_view group, std::string_view name) {
    auto g = Groups().find(group);
    if (g == Groups().end()) return;
    auto& members = g->second;
    members.erase(
        std::remove_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; }),
        members.end());
}

void TemplateGroups::RegisterGroups() {
    // Indexing creates an empty entry where there is none, so each of the six gets a template even
    // without members; its copy then has no children.
    for (std::string_view g : kSixGroups) Groups()[std::string(g)];
    for (const auto& [group, members] : Groups()) {
        std::string path = group;
        engine::Resources::Register(path, [path](engine::GameObject& root) { BuildGroup(path, root); });
    }
}

std::vector<std::string> TemplateGroups::Members(std::string_view group) {
    std::vector<std::string> names;
    auto g = Groups().find(group);
    if (g == Groups().end()) return names;
    for (const Member& m : g->second) names.push_back(m.name);
    return names;
}

void TemplateGroups::Clear() {
    // The map's keys tell which templates to unregister, so this loop must run before the map is
    // emptied.
    for (const auto& entry : Groups()) engine::Resources::Unregister(entry.first);
    Groups().clear();
}

}  // namespace game
