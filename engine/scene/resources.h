// Resources: object templates and text files, found by path.
//
// A template is a builder function registered under a path ("Prefab/Props/Crate"); instantiating
// it makes a root object named after the path's last part, runs the builder on it and then, once
// the whole hierarchy exists, every Awake and OnEnable. Text resources are files under the asset
// root: "Data/SnakeData" reads assets/Data/SnakeData.csv (or .txt, .json).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;

class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string path, Builder builder);

    [[nodiscard]] const std::string& Path() const { return mPath; }
    // The last part of the path: the name instances get.
    [[nodiscard]] const std::string& Name() const { return mName; }

    // A new instance as a child of parent (keeping the template's local placement), or as a root of
    // the active scene.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;

  private:
    std::string mPath;
    std::string mName;
    Builder mBuilder;
};

class Resources {
  public:
    // Registers (or replaces) the template at path.
    static void Register(std::string path, Template::Builder builder);
    static void Unregister(std::string_view path);
    // The template, or null for an unknown path (the caller logs).
    [[nodiscard]] static const Template* Load(std::string_view path);
    // prefix + "0", prefix + "1", ... up to the first path that is not registered.
    [[nodiscard]] static std::vector<const Template*> LoadSeries(std::string_view prefix);

    // Where text resources are read from. Defaults to "assets" beside the executable, then the
    // source tree's assets.
    static void SetAssetRoot(std::string root);
    [[nodiscard]] static const std::string& AssetRoot();
    // The file's text, or nullopt when there is none (the caller logs).
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
    // The size in bytes of the file LoadText would read for path (0 when already loaded), or
    // nullopt when there is none: lets a caller refuse an oversized file before reading it.
    [[nodiscard]] static std::optional<std::uintmax_t> TextSize(std::string_view path);
    // Full path of an asset file, whether or not it exists.
    [[nodiscard]] static std::string AssetPath(std::string_view relative);

    // Drops cached text; templates stay registered.
    static void UnloadUnusedAssets();
    // Returns spare memory held by caches to the system.
    static void CollectGarbage();
    [[nodiscard]] static std::size_t TemplateCount();
};

}  // namespace engine
