// Shader and Material: how a surface is drawn.
//
// A Shader is one of the engine's built-in GLSL ES 3.00 programs, found by name: "Lit" (the
// directional light, ambient, shadow and fog), "Unlit", "Particle" (camera-facing billboards) and
// "Text" (glyphs from a font atlas). A Material picks a shader and holds named properties the
// shader reads as uniforms of the same name: floats ("_Alpha"), colours ("_Color"), vectors and
// textures ("_MainTex", with an offset and scale read as "_MainTex_ST"). A property the shader
// does not use is kept and ignored. Ids are hashed once from the names (PropertyToID), so setting
// a property each frame costs a small search and no allocation once it exists.
//
// The render queue orders drawing: below 2500 is opaque (front to back), from 2500 on transparent
// (by queue, then back to front). Blending, depth writes and culling are per material and do not
// follow the queue: a fade needs a blend mode as well as a transparent queue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

enum class ShaderKind : std::int32_t { Lit, Unlit, Particle, Text };
enum class BlendMode : std::int32_t { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode : std::int32_t { Back, Front, Off };

namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kAlphaTest = 2450;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
constexpr int kFirstTransparent = 2500;
}  // namespace RenderQueue

class Shader {
  public:
    // The built-in shader of that name, or null (the caller logs).
    [[nodiscard]] static const Shader* Find(std::string_view name);
    [[nodiscard]] static const Shader& Get(ShaderKind kind);

    [[nodiscard]] const std::string& Name() const { return mName; }
    [[nodiscard]] ShaderKind Kind() const { return mKind; }
    [[nodiscard]] int DefaultQueue() const { return mDefaultQueue; }

    // The id of a property or uniform name; the same name always gives the same id.
    [[nodiscard]] static int PropertyToID(std::string_view name);

    // Global properties reach every material that does not set its own ("_mTime").
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(int id, const glm::vec4& value);
    [[nodiscard]] static float GetGlobalFloat(int id);
    // Every global set so far, as (id, value); floats sit in x.
    [[nodiscard]] static const std::vector<std::pair<int, glm::vec4>>& GlobalProperties();
    // The name an id was made from ("" for an unknown id).
    [[nodiscard]] static std::string_view PropertyName(int id);

    Shader(std::string name, ShaderKind kind, int defaultQueue)
        : mName(std::move(name)), mKind(kind), mDefaultQueue(defaultQueue) {}

  private:
    std::string mName;
    ShaderKind mKind;
    int mDefaultQueue;
};

enum class PropertyType : std::int32_t { Float, Vector, Texture };

struct MaterialProperty {
    int id = 0;
    std::string name;  // the uniform name the backend binds
    PropertyType type = PropertyType::Float;
    glm::vec4 value{0.0f};  // float in x; colour or vector; a texture's offset (xy) and scale (zw) as ST
    std::shared_ptr<Texture> texture;
};

class Material {
  public:
    explicit Material(const Shader& shader, std::string name = {});
    // A copy with its own properties (a renderer's instance).
    [[nodiscard]] std::shared_ptr<Material> Clone() const;
    // A new material on the named shader; null (and an error logged) when there is no such shader.
    [[nodiscard]] static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

    [[nodiscard]] const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    [[nodiscard]] const Shader& GetShader() const { return *mShader; }
    void SetShader(const Shader& shader) { mShader = &shader; }

    void SetFloat(std::string_view name, float v);
    void SetFloat(int id, float v);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] float GetFloat(int id) const;
    void SetColor(std::string_view name, const glm::vec4& c);
    void SetColor(int id, const glm::vec4& c) { SetVector(id, c); }
    [[nodiscard]] glm::vec4 GetColor(std::string_view name) const;
    [[nodiscard]] glm::vec4 GetColor(int id) const { return GetVector(id); }
    void SetVector(std::string_view name, const glm::vec4& v);
    void SetVector(int id, const glm::vec4& v);
    [[nodiscard]] glm::vec4 GetVector(int id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view name) const;
    [[nodiscard]] glm::vec2 GetTextureScale(std::string_view name) const;
    [[nodiscard]] bool HasProperty(std::string_view name) const {
        return Find(PropertyToID(name)) != nullptr;
    }

    // The main colour and texture ("_Color", "_MainTex").
    void SetColor(const glm::vec4& c) { SetColor(kColorId, c); }
    [[nodiscard]] glm::vec4 Color() const { return GetColor(kColorId); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    [[nodiscard]] int RenderQueue() const { return mQueue; }
    void SetRenderQueue(int queue) { mQueue = queue; }
    [[nodiscard]] bool IsTransparent() const { return mQueue >= RenderQueue::kFirstTransparent; }
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    bool receiveFog = true;

    [[nodiscard]] const std::vector<MaterialProperty>& Properties() const { return mProperties; }
    // Materials that differ only in "_Color" and "_EmissionColor" draw together, each instance with
    // its own colours: a key equal for all of them (and, rarely, for others: check SameLookBesidesColour)
    // and the exact test.
    [[nodiscard]] std::uint64_t LookKeyBesidesColour() const;
    [[nodiscard]] bool SameLookBesidesColour(const Material& other) const;
    // Beside the colours, a batch stream carries gloss and rim in its vertices: the key and test
    // of looks that can share one of its ranges (properties in any order).
    [[nodiscard]] std::uint64_t LookKeyBesidesSurface() const;
    [[nodiscard]] bool SameLookBesidesSurface(const Material& other) const;
    // "_Gloss" and "_Rim" (0 where unset, as the shader has them).
    [[nodiscard]] glm::vec2 GlossAndRim() const;
    // "_EmissionColor", or none (zero).
    [[nodiscard]] glm::vec4 Emission() const;
    [[nodiscard]] static int PropertyToID(std::string_view name) { return Shader::PropertyToID(name); }
    static const int kColorId;
    static const int kAlphaId;
    static const int kMainTexId;
    static const int kEmissionColorId;
    static const int kGlossId;
    static const int kRimId;

  private:
    [[nodiscard]] const MaterialProperty* Find(int id) const;
    MaterialProperty& FindOrAdd(int id, std::string_view name, PropertyType type);
    MaterialProperty& FindOrAddById(int id, PropertyType type);
    void UpdateLookKeys() const;
    [[nodiscard]] std::uint64_t StateKey() const;
    // The same shader, queue and draw state: what StateKey hashes.
    [[nodiscard]] bool SameState(const Material& o) const;

    const Shader* mShader;
    std::string mName;
    std::vector<MaterialProperty> mProperties;
    int mQueue;
    // Hashes of the properties for the look keys, kept between frames until a property changes.
    mutable std::uint64_t mColourlessKey = 0;
    mutable std::uint64_t mSurfacelessKey = 0;
    mutable bool mLookKeysStale = true;
};

}  // namespace engine
