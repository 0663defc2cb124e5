/*
 * Loads one font and checks its glyph metrics, its drawn pixels, the growth of its texture and the
 * error for a missing source file. A glyph reaches the screen by a single path: GetGlyph yields
 * its box and texture corners, Show turns them into a quad with the font's material, and a camera
 * made beforehand renders it for the pixel checks.
 */
#include "engine/text/font.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "support/screen_test.h"

namespace Engine {
namespace {

constexpr char32_t CHINESE_TEN = U'十';

class FontTest : public Testing::ScreenTest {
protected:
    /// In white, with the pen at the origin.
    void Show(const Glyph& glyph) {
        const auto mesh = std::make_shared<Mesh>();
        // The box grows by the margin on each side while the texture corners are used as given, so
        // both must cover the same area or the glyph would be drawn stretched.
        mesh->SetQuad({glyph.minX - Font::GLYPH_MARGIN, glyph.minY - Font::GLYPH_MARGIN},
                      {glyph.maxX + Font::GLYPH_MARGIN, glyph.maxY + Font::GLYPH_MARGIN}, glyph.uvBottomLeft,
                      glyph.uvTopRight);
        const auto renderer = Make<MeshRenderer>();
        renderer->Owner().AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        renderer->SetSharedMaterial(font->GetMaterial());
    }

    const std::shared_ptr<Font> font = Resources::Load<Font>("Fonts/PT_Sans-Bold");
};

TEST_F(FontTest, MetricsScaleWithTheSize) {
    const Glyph capital = font->GetGlyph(U'H', font->FontSize());
    EXPECT_NEAR(capital.maxY, font->Ascent(), 2);
    EXPECT_NEAR(capital.minY, 0, 1);
    EXPECT_NEAR(font->GetGlyph(U'H', 3 * font->FontSize()).advance, 3 * capital.advance, 2);
    // Heights count upwards from the baseline, so the tail of a g gives a negative minimum.
    EXPECT_LT(font->GetGlyph(U'g', 100).minY, -10);
    EXPECT_GT(font->GetGlyph(U' ', 100).advance, 10);
    EXPECT_EQ(font->GetGlyph(U'\n', 100).advance, 0);
    EXPECT_TRUE(font->HasCharacter(CHINESE_TEN));
    EXPECT_FALSE(font->HasCharacter(0x10fffd));
}

TEST_F(FontTest, AChineseCrossIsDrawnCrispEvenWhenHuge) {
    MakeCamera();
    Show(font->GetGlyph(CHINESE_TEN, 500));
    const Picture screen = Capture();

    // Through the upright stroke, well below the crossbar.
    int solid = 0, blurred = 0;
    // Walks along one row and sorts its pixels: full red is inside the stroke, anything between 0
    // and 255 is a softened edge. Three soft pixels at most, for both edges together, is what
    // counts as crisp.
    for (int x = 270; x < 540; ++x) {
        const int level = screen.At(x, 500).r;
        solid += level == 255;
        blurred += level > 0 && level < 255;
    }
    EXPECT_THAT(solid, ::testing::AllOf(::testing::Gt(15), ::testing::Lt(40)));
    EXPECT_LE(blurred, 3);
    EXPECT_EQ(screen.At(395, 500).r, 255);
}

TEST_F(FontTest, TheTextureGrowsInPlaceAndListenersMayRequestAgain) {
    MakeCamera();
    const auto texture = font->GetMaterial()->MainTexture();
    const int firstHeight = texture->Height();
    // Placed in the texture before it grows, so that drawing this letter at the end shows that
    // older glyphs still have valid texture corners.
    font->RequestCharacters("L");
    std::string text;
    for (char32_t character = CHINESE_TEN; character < CHINESE_TEN + 100; ++character) {
        Base::AppendUtf8(text, character);
    }

    int rebuilds = 0;
    // The listener requests the same text from inside the rebuild. That nested request must find
    // the characters present, or it would set off another rebuild; hence the count of one.
    Font::TextureRebuilt->Add([&](Font& rebuilt) {
        ++rebuilds;
        rebuilt.RequestCharacters(text);
    });
    font->RequestCharacters(text);
    font->RequestCharacters(text);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(font->GetMaterial()->MainTexture(), texture);
    EXPECT_GT(texture->Height(), firstHeight);

    Show(font->GetGlyph(U'L', 400));
    // The first point lies in the foot of the L, the second above the foot and to the right of the
    // upright, where nothing is drawn.
    EXPECT_EQ(PixelAtWorld(170, 20).r, 255);
    EXPECT_EQ(PixelAtWorld(170, 260).r, 0);
}

TEST_F(FontTest, AMissingFileNamesThePackageToInstall) {
    WriteAsset("Lost.json",
               R"({"type": "Engine.Font", "sources": [{"file": "/no/such.ttf", "package": "fonts-lost"}]})");
    EXPECT_THAT(
        [] { Resources::LoadAsset("Lost"); },
        ::testing::ThrowsMessage<AssetError>(::testing::ContainsRegex("such.ttf.*install.*fonts-lost")));
}

}  // namespace
}  // namespace Engine
