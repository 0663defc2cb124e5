/*
 * Checks how a vqTextMesh turns text with inline commands into a shown string and a mesh of four
 * vertices a character. The fixture gives it a made-up font with round sizes, so expected
 * positions can be worked out by hand, and is used both without a screen and with one. Most tests
 * set properties, let Shown set the text and run the frame that builds it, then read string,
 * vertices, colours or bounds. The last one compares drawn pixels instead.
 */
#include <functional>

#include "base/text.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "presentation/presentation_test.h"
#include "presentation/toolkit/vq_text_mesh.h"
#include "support/screen_test.h"

namespace {

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

/// Its font has solid glyphs of 8 x 16 for ASCII, at an advance of 10, on lines of 20.
template <class Fixture>
class WithTextMesh : public Testing::Hosted<Fixture> {
protected:
    WithTextMesh() {
        font->lineHeight = 20;
        font->chars.resize(128);
        for (vqFontChar& glyph : font->chars) {
            // p0 is the upper left corner and p1 the lower right, with y pointing up from the
            // bottom of the glyph.
            glyph.p0 = {0, 16, 0};
            glyph.p1 = {8, 0, 0};
            glyph.advance = 10;
        }
        font->material = std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default"));
        mesh->SetFont(font);
    }

    std::string Shown(const std::string& text) {
        mesh->SetText(text);
        this->Step();
        return Base::EncodeUtf8(mesh->FormattedText().Text());
    }

    std::shared_ptr<vqFontData> font = std::make_shared<vqFontData>();
    Engine::Ref<vqTextMesh> mesh = this->template Make<vqTextMesh>();
};

using TextMesh = WithTextMesh<Testing::EngineTest>;
using DrawnTextMesh = WithTextMesh<Testing::ScreenTest>;

TEST_F(TextMesh, CommandsLeaveTheTextAndNumbersAreGroupedOrShortened) {
    // Each run of digits is grouped in threes from its right end, so the decimals 12345 become 12
    // 345. A doubled caret shows one; an incomplete colour or an unknown command loses just its
    // caret.
    const std::pair<const char*, const char*> cases[] = {{"1234567 of 123", "1 234 567 of 123"},
                                                         {"0.12345", "0.12 345"},
                                                         {"a^^b^cF00Fc^3d^", "a^bcd"},
                                                         {"^cF0 ^x", "cF0 x"},
                                                         {"<b>bold<color=hsv(1;2;3)>!", "bbold!"}};
    for (const auto& [source, shown] : cases) {
        EXPECT_EQ(Shown(source), shown);
    }
    mesh->SetUseShortNumbers(true);
    EXPECT_EQ(Shown("1500, 12000 and 1234567"), "1.5k, 12k and 1.2M");
}

TEST_F(TextMesh, ColoursStayWithTheirCharactersThroughGroupingAndShortening) {
    const auto colorsOf = [&](const std::string& text) {
        const std::size_t length = Shown(text).size();
        std::string letters;
        for (std::size_t i = 0; i < length; ++i) {
            // Each character owns four vertices, so its first is at i * 4. The length is in bytes,
            // which matches the character count because these texts are ASCII.
            const Color32 color = mesh->MeshColors32().at(i * 4);
            letters += color == RED ? 'r' : color == BLUE ? 'b' : color == Color32::White() ? 'w' : '?';
        }
        return letters;
    };
    EXPECT_EQ(colorsOf("<color=rgb(255;0;0)>A</color>B<color=hex(00;00;FF)>C<color=flt(1;0;0)>D"), "rwbr");
    // 1000 is shown as 1 000, so five characters are red: the inserted space takes the colour too.
    EXPECT_EQ(colorsOf("^cF00F1000^C0000FFFFx"), "rrrrrb");
    mesh->SetUseShortNumbers(true);
    EXPECT_EQ(colorsOf("a^cF00F12000^c00FFx"), "wrrrb");
}

TEST_F(TextMesh, ATextThatIsTooWideIsBrokenOrCut) {
    using enum LineBreakMode;
    // At 10 a character, 60 holds six. A longer word or grouped number is not split but gets its
    // own line, as 1 234 567 does at 90. The dots count towards the width, which leaves room for
    // abc, yet they still appear when 15 cannot hold them.
    const struct {
        LineBreakMode mode;
        float width;
        const char *source, *shown;
    } cases[] = {
        {LineBreak, 60, "aa bb cc dd", "aa bb\ncc dd"},
        {LineBreak, 60, "a overlong b overlong", "a\noverlong\nb\noverlong"},
        {LineBreak, 60, "a 1234567", "a\n1 234 567"},
        {ThreeDots, 60, "abcdefgh", "abc..."},
        {ThreeDots, 60, "abcdef", "abcdef"},
        {ThreeDots, 15, "abc", "..."},
        {DoNothing, 15, "a b c", "a b c"},
    };
    for (const auto& [mode, width, source, shown] : cases) {
        mesh->SetBreakMode(mode);
        mesh->SetMaxTextLength(width);
        EXPECT_EQ(Shown(source), shown);
    }
}

TEST_F(TextMesh, ACellScalesAndAnchorsIt) {
    mesh->RepositionForCell({GUILayouterType::Horizontal, AnchorType::Left, {0, 0, 200, 50}});
    EXPECT_EQ(mesh->GetTransform().LocalPosition().x, -100);
    Shown(std::string(40, 'a'));
    // Forty characters are 400 wide, so a cell of 200 halves the text, and its line of 20 becomes
    // 10 high.
    EXPECT_EQ(mesh->CurrentMeshBounds(), (Engine::Bounds{{100, 0, 0}, {200, 10, 0}}));
    Shown("a\nb\nc\nd\ne");
    EXPECT_EQ(mesh->CurrentMeshBounds().size, (Vector3{5, 50, 0}));
    mesh->SetShouldScaleInCellSize(true);
    Shown("ab");
    // Small text of 20 x 20 now grows too, by the lesser of 200 / 20 and 50 / 20, which is 2.5.
    EXPECT_EQ(mesh->CurrentMeshBounds().size, (Vector3{50, 50, 0}));
}

TEST_F(TextMesh, EachLineIsAlignedByItselfWithKerningAndSpacing) {
    font->kerning = {{'A', 'V', -4}};
    mesh->SetKerning(true);
    mesh->SetSpacing(1);
    mesh->SetLineSpacing(50);
    mesh->SetAnchor(Engine::Alignment::LowerRight);
    Shown("AV\nA");
    const std::vector<Vector3>& vertices = mesh->MeshVertices();
    ASSERT_EQ(vertices.size(), 12u);
    // From A to V is 10 + 1 - 4 = 7 and V adds 11, so the first line is 18 wide and starts at -18,
    // with V at -11. Index 2 of each four is the lower left corner.
    EXPECT_EQ(vertices[2].XY(), (Vector2{-18, 30}));
    EXPECT_EQ(vertices[6].XY(), (Vector2{-11, 30}));
    EXPECT_EQ(mesh->LastLetterVertices(),
              (std::array<Vector3, 4>{{{-11, 16, 0}, {-3, 16, 0}, {-11, 0, 0}, {-3, 0, 0}}}));
}

TEST_F(TextMesh, ASameScaleOrRawRetinaSpacingRebuildsButTheShownSpacingDoesNot) {
    WriteAsset("vq/vqSystem.json",
               R"({"type": "vqSystem", "usePlatform": "4x", "autoDetectPlatform": false})");
    mesh->SetSpacing(1);
    Shown("ab");
    ASSERT_EQ(mesh->Spacing(), 2);
    const std::vector<Vector3> built = mesh->MeshVertices();
    const struct {
        const char* name;
        std::function<void()> set;
        bool rebuilds;
    } cases[] = {{"the same scale", [this] { mesh->SetScale(mesh->scale()); }, true},
                 {"the stored spacing", [this] { mesh->SetSpacing(1); }, true},
                 {"the shown spacing", [this] { mesh->SetSpacing(2); }, false}};
    for (const auto& [name, set, rebuilds] : cases) {
        // Blank vertices stay blank unless the next frame rebuilds, so comparing with the first
        // build tells the two outcomes apart.
        mesh->SetMeshVertices(std::vector<Vector3>(built.size()));
        set();
        Step();
        EXPECT_EQ(mesh->MeshVertices() == built, rebuilds) << name;
    }
}

TEST_F(TextMesh, ItWaitsForAFontCountsUnknownCharactersAndNeverShrinks) {
    mesh->SetFont(nullptr);
    mesh->SetText("中文ab");
    Step(2);
    EXPECT_TRUE(mesh->MeshVertices().empty());
    mesh->SetFont(font);
    Step();
    EXPECT_EQ(mesh->MeshTriangles().size(), 24u);
    // Vertex 15 is the lower right corner of b, at 10 + 8: the unknown characters have quads but
    // take no width.
    EXPECT_EQ(mesh->MeshVertices().at(15).x, 18);

    Shown("a");
    // The buffers keep their size after a shorter text, and the quads left over are zeroed so that
    // they cover no area.
    EXPECT_EQ(mesh->MeshVertices().at(15), Vector3::Zero());
    EXPECT_EQ(mesh->MeshColors32().at(15), Color32());
}

TEST_F(TextMesh, TheKindOfFontDecidesWhatTheVerticesCarry) {
    mesh->SetColor({1, 0, 1, 0.5f});
    font->premultipliedAlpha = true;
    font->textureGradients = true;
    font->gradientCount = 4;
    mesh->SetTextureGradient(1);
    Shown("a^3b");
    EXPECT_EQ(mesh->MeshColors32().at(0), (Color32{128, 0, 128, 128}));
    // The gradient's index is divided by gradientCount: 1 / 4 from the mesh's own setting, 3 / 4
    // after the command ^3.
    EXPECT_EQ(mesh->MeshUV2().at(0).x, 0.25f);
    EXPECT_EQ(mesh->MeshUV2().at(4).x, 0.75f);

    font->isPacked = true;
    font->chars['a'].channel = 1;
    Shown("a");
    EXPECT_EQ(mesh->MeshColors32().at(0), (Color32{0, 255, 0, 0})) << "the channel's mask, untinted";
}

TEST_F(DrawnTextMesh, GlyphsShowTheirPartOfTheTextureUnderTheGradient) {
    MakeCamera();
    // Clear on the left, white on the right.
    const auto texture = std::make_shared<Engine::Texture>(2, 1);
    texture->SetPixel(1, 0, Engine::Color::White());
    texture->SetFilter(Engine::TextureFilter::Point);
    font->material->SetMainTexture(texture);
    font->chars['a'].uv1 = {1, 1};
    font->chars['b'].uv1 = {1, 1};
    font->chars['b'].flipped = true;
    mesh->SetAnchor(Engine::Alignment::LowerLeft);
    mesh->SetScale({20, 20, 1});
    mesh->SetColor(RED.ToColor());
    mesh->SetColor2(BLUE.ToColor());
    mesh->SetUseGradient(true);
    Shown("ab");

    using Testing::IsNear;
    // At scale 20 a glyph is 160 x 320 and the next one starts at 200. The flipped b is solid at
    // the upper left and clear at the lower right, the reverse of a.
    EXPECT_TRUE(IsNear(PixelAtWorld(40, 240), {0, 0, 0, 255}));
    // A quarter of the way up, the gradient is one quarter red and three quarters blue: 64 and
    // 191.
    EXPECT_TRUE(IsNear(PixelAtWorld(120, 80), {64, 0, 191, 255}));
    EXPECT_TRUE(IsNear(PixelAtWorld(240, 240), {191, 0, 64, 255}));
    EXPECT_TRUE(IsNear(PixelAtWorld(320, 80), {0, 0, 0, 255}));
}

}  // namespace
