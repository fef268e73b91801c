#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>
// The engine keeps its copy of stb_truetype private; the test reads the font with its own.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/scene/resources.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_root.h"
#include "support/scene_fixture.h"

namespace {

class UILabelTest : public test::SceneTest {
  protected:
    UILabelTest() {
        root = engine::UIRoot::Create(*scene);
        label = scene->CreateObject("Label", &root->GetTransform())->AddComponent<engine::UILabel>();
        label->SetFontSize(48);
        label->SetFontStyle(engine::UIFontStyle::Bold);
    }
    engine::UIRoot* root = nullptr;
    engine::UILabel* label = nullptr;
};

// Reference width straight from the font file: advances and kerning at the label's scale.
float FontFileWidth(const char* text, float fontSize) {
    std::ifstream in(engine::UIAtlas::FontPath("DejaVuSans-Bold.ttf"), std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(data.empty());
    stbtt_fontinfo info;
    EXPECT_TRUE(stbtt_InitFont(&info, data.data(), 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, fontSize);
    float w = 0.0f;
    for (const char* c = text; *c; ++c) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, *c, &adv, &lsb);
        w += static_cast<float>(adv) * scale;
        if (c[1]) w += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, c[0], c[1])) * scale;
    }
    return w;
}

TEST_F(UILabelTest, LayoutWidthMatchesTheFontsAdvances) {
    label->SetOverflow(engine::UILabel::Overflow::Resize);
    label->SetText("LEVEL 12");
    const float expected = FontFileWidth("LEVEL 12", 48);
    EXPECT_NEAR(label->PrintedSize().x, expected, 1.0f);
    EXPECT_NEAR(label->Width(), expected, 1.0f);  // Resize takes the text's size
    EXPECT_NEAR(engine::UILabel::MeasureWidth("LEVEL 12", engine::UIFontStyle::Bold, 48), expected, 1.0f);
    // Twice the size, twice the width.
    label->SetFontSize(96);
    EXPECT_NEAR(label->PrintedSize().x, expected * 2, 2.0f);
}

TEST_F(UILabelTest, OverflowRules) {
    const char* text = "challenge success for everyone";
    const float full = engine::UILabel::MeasureWidth(text, engine::UIFontStyle::Bold, 48);
    label->SetText(text);
    label->SetSize({full * 0.6f, 400});

    label->SetOverflow(engine::UILabel::Overflow::Wrap);
    EXPECT_EQ(label->LineCount(), 2);
    EXPECT_LE(label->PrintedSize().x, full * 0.6f);

    label->SetOverflow(engine::UILabel::Overflow::Clamp);
    EXPECT_EQ(label->LineCount(), 1);

    label->SetSize({full * 0.6f, 60});
    label->SetOverflow(engine::UILabel::Overflow::Shrink);
    EXPECT_LT(label->PrintedFontSize(), 48.0f);
    EXPECT_LE(label->PrintedSize().x, full * 0.6f + 0.01f);
    EXPECT_LE(label->PrintedSize().y, 60.0f + 0.01f);

    // "\n" always breaks, and a changed text is laid out again.
    label->SetOverflow(engine::UILabel::Overflow::Wrap);
    label->SetSize({2000, 400});
    label->SetText("challenge\nsuccess");
    EXPECT_EQ(label->LineCount(), 2);
    EXPECT_NEAR(label->PrintedSize().x,
                engine::UILabel::MeasureWidth("challenge", engine::UIFontStyle::Bold, 48), 0.5f);
}

TEST_F(UILabelTest, DrawsOneQuadPerVisibleGlyphAndMoreWithAnOutline) {
    label->SetSize({600, 100});
    label->SetText("A B");
    const std::size_t plain = root->BuildDrawList().indices.size();
    EXPECT_EQ(plain, 12u);  // two glyphs, the space has no quad
    label->SetEffect(engine::UILabel::Effect::Outline);
    EXPECT_EQ(root->BuildDrawList().indices.size(), plain * 9);
    label->SetText("\xE2\x98\x85 \xFF");  // a star from the atlas, and a malformed byte drawn as '?'
    label->SetEffect(engine::UILabel::Effect::None);
    EXPECT_EQ(root->BuildDrawList().indices.size(), 12u);
}

}  // namespace
