/*
 * Keeps templates and loaded text in one registry, both keyed by path. Instantiating a template
 * creates its root and runs the builder between the scene's BeginConstruction and EndConstruction.
 * A text request looks in the cache, then checks the path, then tries each extension under the
 * asset root, which is worked out when first needed.
 */
#include "engine/scene/resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Registry {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::map<std::string, std::string, std::less<>> textCache;
    std::string assetRoot;
};

Registry& Reg() {
    static Registry r;
    return r;
}

std::string DefaultAssetRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        // Requires the Data folder too, so an unrelated "assets" directory beside the executable
        // is passed over for the source tree's.
        if (fs::is_directory(beside / "Data", ec)) return beside.string();
    }
    return LINKRUN_SOURCE_ASSETS;
}

}  // namespace

Template::Template(std::string path, Builder builder) : mPath(std::move(path)), mBuilder(std::move(builder)) {
    // Reads mPath because path has been moved from. In "Prefab/Props/Crate" the last slash is at
    // 12, so the name starts at 13: "Crate".
    std::size_t slash = mPath.rfind('/');
    mName = slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

GameObject* Template::Instantiate(Transform* parent) const {
    // A parent decides the scene, even when another one is active.
    Scene* scene = parent ? &parent->GetGameObject().GetScene() : Scene::Active();
    if (!scene) {
        Log::Error("no active scene to instantiate '{}' into", mPath);
        return nullptr;
    }
    return Instantiate(*scene, parent);
}

GameObject* Template::Instantiate(Scene& scene, Transform* parent) const {
    scene.BeginConstruction();
    GameObject* root = scene.CreateObject(mName, parent);
    // An empty builder leaves a bare root object; calling an empty std::function would throw. The
    // builder must finish before EndConstruction, so that the whole hierarchy exists by then.
    if (mBuilder) mBuilder(*root);
    scene.EndConstruction();
    return root;
}

void Resources::Register(std::string path, Template::Builder builder) {
    auto t = std::make_unique<Template>(path, std::move(builder));
    // Replacing a template destroys the old one, so pointers from an earlier Load of this path
    // must not be used afterwards.
    Reg().templates[std::move(path)] = std::move(t);
}

void Resources::Unregister(std::string_view path) {
    auto& m = Reg().templates;
    if (auto it = m.find(path); it != m.end()) m.erase(it);
}

const Template* Resources::Load(std::string_view path) {
    auto& m = Reg().templates;
    auto it = m.find(path);
    return it == m.end() ? nullptr : it->second.get();
}

std::vector<const Template*> Resources::LoadSeries(std::string_view prefix) {
    std::vector<const Template*> out;
    for (int i = 0;; ++i) {
        const Template* t = Load(std::string(prefix) + std::to_string(i));
        // A gap ends the series: with 0, 1 and 3 registered, only 0 and 1 are returned.
        if (!t) break;
        out.push_back(t);
    }
    return out;
}

void Resources::SetAssetRoot(std::string root) {
    Reg().assetRoot = std::move(root);
    // Cached text came from the old root and would otherwise hide the new root's files.
    Reg().textCache.clear();
}

const std::string& Resources::AssetRoot() {
    Registry& r = Reg();
    if (r.assetRoot.empty()) r.assetRoot = DefaultAssetRoot();
    return r.assetRoot;
}

std::string Resources::AssetPath(std::string_view relative) {
    return (std::filesystem::path(AssetRoot()) / std::string(relative)).string();
}

namespace {
// A resource path never leaves the asset root.
bool IsResourcePath(std::string_view path) {
    // Joining an absolute path to the root would discard the root, hence the leading slash test.
    // Two dots are refused anywhere, even inside a name such as "a..b".
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos;
}
// TextSize and LoadText share this order: where both a .csv and a .txt exist, the .csv is taken.
constexpr const char* kTextExtensions[] = {".csv", ".txt", ".json", ""};
}  // namespace

std::optional<std::uintmax_t> Resources::TextSize(std::string_view path) {
    Registry& r = Reg();
    if (r.textCache.find(path) != r.textCache.end()) return 0;
    if (!IsResourcePath(path)) return std::nullopt;
    for (const char* ext : kTextExtensions) {
        std::error_code ec;
        // With an error code, a missing file moves on to the next extension instead of throwing.
        const std::uintmax_t size = std::filesystem::file_size(AssetPath(std::string(path) + ext), ec);
        if (!ec) return size;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    Registry& r = Reg();
    if (auto it = r.textCache.find(path); it != r.textCache.end()) return it->second;
    if (!IsResourcePath(path)) return std::nullopt;
    for (const char* ext : kTextExtensions) {
        std::string file = AssetPath(std::string(path) + ext);
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        // Only successful reads are cached, so a file that appears after a miss can still be
        // found. The caller gets a copy, which stays valid when the cache is cleared.
        auto [it, _] = r.textCache.emplace(std::string(path), ss.str());
        return it->second;
    }
    return std::nullopt;
}

void Resources::UnloadUnusedAssets() {
    Reg().textCache.clear();
}

void Resources::CollectGarbage() {
    Reg().textCache.clear();
}

std::size_t Resources::TemplateCount() {
    return Reg().templates.size();
}

}  // namespace engine
