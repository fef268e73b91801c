// TextMesh: a line or lines of text in the world ("+3" over eaten food, "LEVEL 5" over the track).
//
// It fills the mesh of a MeshRenderer on its object (added if missing) with one quad a glyph,
// facing -z like every flat thing, and gives the renderer the font's material; fades change that
// renderer's material ("_Color" alpha) as for any other renderer. The mesh is rebuilt only when
// the text or a setting changes, and keeps its capacity, so a counter that changes each frame does
// not allocate once it has reached its longest text. "\n" starts a new line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace engine {

class Font;
class Mesh;

enum class TextAnchor : std::int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment : std::int32_t { Left, Center, Right };

class TextMesh final : public Component {
  public:
    void Awake() override;

    void SetText(std::string_view text);
    // Room for this many glyphs before the mesh regrows (a label longer than a count).
    void ReserveGlyphs(std::size_t glyphs);
    [[nodiscard]] const std::string& Text() const { return mText; }
    // World height of one line.
    void SetCharacterSize(float size);
    [[nodiscard]] float CharacterSize() const { return mSize; }
    void SetAnchor(TextAnchor anchor);
    void SetAlignment(TextAlignment alignment);
    // Vertex colour of the glyphs (the material's "_Color" multiplies it).
    void SetColor(const glm::vec4& color);
    [[nodiscard]] const glm::vec4& Color() const { return mColor; }
    void SetFont(std::shared_ptr<Font> font);
    // World width of the widest line.
    [[nodiscard]] float Width() const { return mWidth; }
    [[nodiscard]] MeshRenderer* Renderer() const { return mRenderer.Get(); }

  private:
    void Rebuild();

    std::string mText;
    std::shared_ptr<Font> mFont;
    std::shared_ptr<Mesh> mMesh;
    std::size_t mReservedGlyphs = 4;
    Ref<MeshRenderer> mRenderer;
    glm::vec4 mColor{1.0f};
    float mSize = 1.0f;
    float mWidth = 0.0f;
    TextAnchor mAnchor = TextAnchor::MiddleCenter;
    TextAlignment mAlignment = TextAlignment::Center;
};

}  // namespace engine
