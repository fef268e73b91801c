/*
 * Keeps a process-wide table of property names and ids, a list of global shader values and a fixed
 * set of built-in shaders, and stores a material's properties as a list searched by id. Calls that
 * take a name turn it into an id first and then work on that list. Looks are compared in two
 * steps: a 64-bit key folds draw state and properties together, and an exact test settles it,
 * since different looks can share a key. The shared tables take no lock, and even a getter by name
 * can add to them, so calls from several threads need ordering from outside.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

struct NameTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// A function-local static is built on first use, so the table exists even when static
// initialisers, such as the material ids below, call PropertyToID before main.
NameTable& Names() {
    static NameTable table;
    return table;
}

struct Globals {
    std::vector<std::pair<int, glm::vec4>> values;
};

Globals& GlobalValues() {
    static Globals g;
    return g;
}

// The order must match the ShaderKind enum, because Get uses the kind as an index: Particle is 2
// and so must stay third. The array is never changed after it is built, so pointers and references
// to its shaders stay valid while materials hold them.
const std::array<Shader, 4>& BuiltIns() {
    static const std::array<Shader, 4> shaders{
        Shader("Lit", ShaderKind::Lit, RenderQueue::kGeometry),
        Shader("Unlit", ShaderKind::Unlit, RenderQueue::kGeometry),
        Shader("Particle", ShaderKind::Particle, RenderQueue::kTransparent),
        Shader("Text", ShaderKind::Text, RenderQueue::kTransparent),
    };
    return shaders;
}

}  // namespace

// An id is the name's position in the table plus one, so the first name stored at names[0] gets id
// 1. Zero is left free and matches the default id of an empty MaterialProperty. Names are never
// removed, which keeps ids stable for the whole run but not necessarily between runs.
int Shader::PropertyToID(std::string_view name) {
    NameTable& t = Names();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    const int id = static_cast<int>(t.names.size()) + 1;
    t.ids.emplace(key, id);
    t.names.push_back(std::move(key));
    return id;
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : BuiltIns()) {
        if (s.Name() == name) return &s;
    }
    return nullptr;
}

const Shader& Shader::Get(ShaderKind kind) {
    return BuiltIns()[static_cast<std::size_t>(kind)];
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
}
void Shader::SetGlobalFloat(int id, float value) {
    SetGlobalVector(id, glm::vec4(value, 0, 0, 0));
}

// Overwrites in place when the id is present, so the list holds one entry per id in the order they
// were first set.
void Shader::SetGlobalVector(int id, const glm::vec4& value) {
    for (auto& [k, v] : GlobalValues().values) {
        if (k == id) {
            v = value;
            return;
        }
    }
    GlobalValues().values.emplace_back(id, value);
}

float Shader::GetGlobalFloat(int id) {
    for (const auto& [k, v] : GlobalValues().values) {
        if (k == id) return v.x;
    }
    return 0.0f;
}

const std::vector<std::pair<int, glm::vec4>>& Shader::GlobalProperties() {
    return GlobalValues().values;
}

// The view points into the name table, and registering another name can move the strings, so copy
// the result if it must outlive the next new name.
std::string_view Shader::PropertyName(int id) {
    const NameTable& t = Names();
    if (id <= 0 || static_cast<std::size_t>(id) > t.names.size()) return {};
    return t.names[id - 1];
}

const int Material::kColorId = Shader::PropertyToID("_Color");
const int Material::kAlphaId = Shader::PropertyToID("_Alpha");
const int Material::kMainTexId = Shader::PropertyToID("_MainTex");
const int Material::kEmissionColorId = Shader::PropertyToID("_EmissionColor");
const int Material::kGlossId = Shader::PropertyToID("_Gloss");
const int Material::kRimId = Shader::PropertyToID("_Rim");

namespace {

bool IsColour(const MaterialProperty& p) {
    return p.id == Material::kColorId || p.id == Material::kEmissionColorId;
}

// What a batch stream carries in its vertices.
bool IsSurface(const MaterialProperty& p) {
    return IsColour(p) || p.id == Material::kGlossId || p.id == Material::kRimId;
}

// The old hash feeds into its own update through the shifts, so the result depends on the order in
// which values are mixed.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// The hashes of the properties are kept until a property is written (every write goes
// through FindOrAdd); the shader, the queue and the public state mix in at each call.
void Material::UpdateLookKeys() const {
    if (!mLookKeysStale) return;
    mLookKeysStale = false;
    std::uint64_t h = 0;
    // Summed where the key must not depend on the order the properties were set in.
    std::uint64_t summed = 0;
    for (const MaterialProperty& p : mProperties) {
        if (IsColour(p)) continue;
        // Each property is hashed from zero on its own, so the same k can be chained into one key
        // and summed into the other. The type is left out of the hash; the exact tests compare it.
        std::uint64_t k = Mix(0, static_cast<std::uint64_t>(p.id));
        for (int i = 0; i < 4; ++i) k = Mix(k, Bits(p.value[i]));
        k = Mix(k, reinterpret_cast<std::uintptr_t>(p.texture.get()));
        // Chaining keeps the order, as SameLookBesidesColour also does. For _Color, _Gloss,
        // _MainTex this mixes the last two in turn, while the sum below takes only _MainTex.
        h = Mix(h, k);
        if (!IsSurface(p)) summed += k;
    }
    mColourlessKey = h;
    mSurfacelessKey = summed;
}

std::uint64_t Material::StateKey() const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(mShader);
    h = Mix(h, static_cast<std::uint64_t>(mQueue));
    // Each field has its own bits: blend from bit 0, cull from bit 8, depthWrite at 16 and
    // receiveFog at 17. Alpha (1), Off (2), no depth write and fog on give 1 + 512 + 0 + 131072 =
    // 131585. A field added here belongs in SameState too.
    return Mix(h, static_cast<std::uint64_t>(blend) | static_cast<std::uint64_t>(cull) << 8 |
                      static_cast<std::uint64_t>(depthWrite) << 16 |
                      static_cast<std::uint64_t>(receiveFog) << 17);
}

bool Material::SameState(const Material& o) const {
    return mShader == o.mShader && mQueue == o.mQueue && blend == o.blend && cull == o.cull &&
           depthWrite == o.depthWrite && receiveFog == o.receiveFog;
}

std::uint64_t Material::LookKeyBesidesColour() const {
    UpdateLookKeys();
    return Mix(StateKey(), mColourlessKey);
}

// Walks both lists at once, stepping over colours on either side, so a material without
// _EmissionColor can still match one that has it.
bool Material::SameLookBesidesColour(const Material& o) const {
    if (!SameState(o)) return false;
    // The same properties in the same order (clones and materials made alike keep it).
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < mProperties.size() && IsColour(mProperties[i])) ++i;
        while (j < o.mProperties.size() && IsColour(o.mProperties[j])) ++j;
        if (i == mProperties.size() || j == o.mProperties.size()) break;
        const MaterialProperty& a = mProperties[i++];
        const MaterialProperty& b = o.mProperties[j++];
        if (a.id != b.id || a.type != b.type || a.value != b.value || a.texture != b.texture) return false;
    }
    // The walk stops when either list runs out, so both must be at their end. With _Color, _Alpha
    // against _Color alone, i stops at 1 of 2 and the looks differ.
    return i == mProperties.size() && j == o.mProperties.size();
}

std::uint64_t Material::LookKeyBesidesSurface() const {
    UpdateLookKeys();
    return Mix(StateKey(), mSurfacelessKey);
}

bool Material::SameLookBesidesSurface(const Material& o) const {
    if (!SameState(o)) return false;
    const auto counted = [](const std::vector<MaterialProperty>& list) {
        return std::count_if(list.begin(), list.end(),
                             [](const MaterialProperty& p) { return !IsSurface(p); });
    };
    // Ids are unique within a list, so equal counts plus a match in the other list for each
    // counted property prove that both hold the same set, whatever the order.
    if (counted(mProperties) != counted(o.mProperties)) return false;
    for (const MaterialProperty& a : mProperties) {
        if (IsSurface(a)) continue;
        const MaterialProperty* b = o.Find(a.id);
        if (!b || a.type != b->type || a.value != b->value || a.texture != b->texture) return false;
    }
    return true;
}

glm::vec2 Material::GlossAndRim() const {
    const MaterialProperty* gloss = Find(kGlossId);
    const MaterialProperty* rim = Find(kRimId);
    return {gloss ? gloss->value.x : 0.0f, rim ? rim->value.x : 0.0f};
}

glm::vec4 Material::Emission() const {
    const MaterialProperty* p = Find(kEmissionColorId);
    return p ? p->value : glm::vec4(0.0f);
}

Material::Material(const Shader& shader, std::string name)
    : mShader(&shader), mName(std::move(name)), mQueue(shader.DefaultQueue()) {
    // A missing vector reads as zero, so white is stored up front to give a new material a visible
    // main colour.
    SetColor(glm::vec4(1.0f));
    // Only the constructor derives draw state from the queue. Later calls to SetShader or
    // SetRenderQueue leave blend, depthWrite and cull as they are, and SetShader leaves the queue
    // alone too.
    if (mQueue >= RenderQueue::kFirstTransparent) {
        blend = shader.Kind() == ShaderKind::Particle ? BlendMode::Additive : BlendMode::Alpha;
        depthWrite = false;
        cull = CullMode::Off;
    }
}

// The constructor first applies the shader's defaults, and the lines after it overwrite them, so a
// new draw-state field must be copied here as well. Textures are shared, not duplicated. The
// cached hashes are not copied: the clone starts stale and computes its own.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*mShader, mName);
    m->mProperties = mProperties;
    m->mQueue = mQueue;
    m->blend = blend;
    m->cull = cull;
    m->depthWrite = depthWrite;
    m->receiveFog = receiveFog;
    return m;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        Log::Error("can't find shader {}", shaderName);
        return nullptr;
    }
    return std::make_shared<Material>(*s, std::move(name));
}

// The pointer lasts only until a property is added, as that can reallocate the list.
const MaterialProperty* Material::Find(int id) const {
    for (const MaterialProperty& p : mProperties) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// An existing property comes back with the type and name it was created with; both arguments
// matter only when the entry is new.
MaterialProperty& Material::FindOrAdd(int id, std::string_view name, PropertyType type) {
    mLookKeysStale = true;  // the caller writes to what this returns
    for (MaterialProperty& p : mProperties) {
        if (p.id == id) return p;
    }
    MaterialProperty& p = mProperties.emplace_back();
    p.id = id;
    p.name = std::string(name);
    p.type = type;
    // Offset 0 and scale 1, so setting just the texture or just its offset leaves the scale
    // neutral. GetTextureScale gives the same 1 for a missing property.
    if (type == PropertyType::Texture) p.value = glm::vec4(0, 0, 1, 1);
    return p;
}

MaterialProperty& Material::FindOrAddById(int id, PropertyType type) {
    for (MaterialProperty& p : mProperties) {
        if (p.id == id) return p;
    }
    const NameTable& t = Names();
    const bool known = id > 0 && static_cast<std::size_t>(id) <= t.names.size();
    // A new property needs its name for the backend to bind, so it is looked up from the id. Ids
    // outside the table get a placeholder name.
    return FindOrAdd(id, known ? std::string_view(t.names[id - 1]) : std::string_view("_Unknown"), type);
}

void Material::SetFloat(std::string_view name, float v) {
    FindOrAdd(PropertyToID(name), name, PropertyType::Float).value.x = v;
}
void Material::SetFloat(int id, float v) {
    FindOrAddById(id, PropertyType::Float).value.x = v;
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(PropertyToID(name));
}
float Material::GetFloat(int id) const {
    const MaterialProperty* p = Find(id);
    return p ? p->value.x : 0.0f;
}
void Material::SetColor(std::string_view name, const glm::vec4& c) {
    SetVector(name, c);
}
glm::vec4 Material::GetColor(std::string_view name) const {
    return GetVector(PropertyToID(name));
}
void Material::SetVector(std::string_view name, const glm::vec4& v) {
    FindOrAdd(PropertyToID(name), name, PropertyType::Vector).value = v;
}
void Material::SetVector(int id, const glm::vec4& v) {
    FindOrAddById(id, PropertyType::Vector).value = v;
}
glm::vec4 Material::GetVector(int id) const {
    const MaterialProperty* p = Find(id);
    return p ? p->value : glm::vec4(0.0f);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    FindOrAdd(PropertyToID(name), name, PropertyType::Texture).texture = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const MaterialProperty* p = Find(PropertyToID(name));
    return p ? p->texture : nullptr;
}
// Works before a texture is set: the entry is created with a null texture, and a later SetTexture
// fills it in without touching offset or scale.
void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    MaterialProperty& p = FindOrAdd(PropertyToID(name), name, PropertyType::Texture);
    p.value.x = offset.x;
    p.value.y = offset.y;
}
void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    MaterialProperty& p = FindOrAdd(PropertyToID(name), name, PropertyType::Texture);
    p.value.z = scale.x;
    p.value.w = scale.y;
}
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const MaterialProperty* p = Find(PropertyToID(name));
    return p ? glm::vec2(p->value.x, p->value.y) : glm::vec2(0.0f);
}
glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const MaterialProperty* p = Find(PropertyToID(name));
    return p ? glm::vec2(p->value.z, p->value.w) : glm::vec2(1.0f);
}

}  // namespace engine
