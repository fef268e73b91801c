/*
 * Checks the meshes TextMesh builds from strings, and Font loading on a bad path. The TextMesh
 * tests set a text and then inspect the renderer's mesh: triangles count the glyph quads, bounds
 * show the layout, and Version() tells whether a rebuild happened. They need the default font, so
 * the fixture skips them when it is absent.
 */
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "tests/support/scene_fixture.h"

namespace {

class TextMeshTest : public test::SceneTest {
  protected:
    void SetUp() override {
        if (!engine::Font::Default())
            GTEST_SKIP() << "the build did not copy DejaVuSans-Bold.ttf into its assets";
    }
};

TEST_F(TextMeshTest, OneQuadPerVisibleGlyphCentredOnTheObject) {
    auto* text = scene->CreateObject("Tip")->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(1.0f);
    text->SetText("+3");
    const engine::Mesh& mesh = *text->Renderer()->GetMesh();
    EXPECT_EQ(mesh.TriangleCount(), 4u);
    const engine::Bounds& b = mesh.GetBounds();
    EXPECT_NEAR(b.Center().x, 0.0f, 0.08f);
    EXPECT_NEAR(b.Center().y, 0.0f, 0.3f);
    EXPECT_GT(text->Width(), 0.5f);
    EXPECT_LT(b.Size().y, 1.0f);
    // A space takes room but no quad; a second line doubles the height.
    text->SetText("LEVEL 5\n+3");
    // The first line has six visible glyphs and the second two: 8 quads, 16 triangles.
    EXPECT_EQ(text->Renderer()->GetMesh()->TriangleCount(), 2u * 8u);
    EXPECT_GT(text->Renderer()->GetMesh()->GetBounds().Size().y, 1.2f);
}

TEST_F(TextMeshTest, SameTextDoesNotRebuildAndUnknownCharactersDrawAsQuestionMarks) {
    auto* text = scene->CreateObject("Label")->AddComponent<engine::TextMesh>();
    text->SetText("12");
    const std::uint32_t version = text->Renderer()->GetMesh()->Version();
    text->SetText("12");
    EXPECT_EQ(text->Renderer()->GetMesh()->Version(), version);
    text->SetText("\x01");
    EXPECT_EQ(text->Renderer()->GetMesh()->TriangleCount(), 2u);
}

// A plain TEST outside the fixture, so it runs even without the default font.
TEST(Font, MissingFileIsLoggedAndGivesNull) {
    engine::LogCapture capture;
    EXPECT_EQ(engine::Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "font"));
}

}  // namespace
