/*
 * Checks text from line breaking up to translated pages. The TextLayout tests need no scene: Wrap
 * splits a string into lines, and BuildMesh and Measure work on its result with glyphs of fixed
 * width. The Labels tests build objects from JSON and count rebuilds, which mostly wait for the
 * next frame, so the number of steps before each check matters. Translations adds two language
 * tables on top of that fixture and follows a key or a language change through to the text and
 * font size of the labels.
 */
#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/effects/line_renderer.h"
#include "engine/localization/language_manager.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "presentation/controls/button.h"
#include "presentation/legacy/localized.h"
#include "presentation/text/multiply_localized.h"
#include "presentation/text/text_label.h"
#include "presentation/tween/tweens.h"
#include "presentation_test.h"
#include "support/allocations.h"

namespace {

using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using testing::ElementsAre;

/// Every glyph is 10 wide, with a box of 8 x 14; lines are 25 apart.
TextLayout FixedPitch() {
    // The line step is fontSize + spacingY, 20 + 5, and not the native line height, which would
    // scale to 190 * 20 / 100 = 38.
    return {
        .glyphOf = [](char32_t) { return Engine::Glyph{.advance = 10, .minX = 1, .maxX = 9, .maxY = 14}; },
        .nativeSize = 100,
        .nativeLineHeight = 190,
        .nativeAscent = 80,
        .fontSize = 20,
        .spacingY = 5};
}

TEST(TextLayout, BreaksLines) {
    // A limit of 0 means none. At 70 the seven characters of one two fit exactly, at 69 they do
    // not, and the space at a break adds no width. A word too long for a line starts on a new one
    // and is split there, so bcdefg at 40 gives bcde and fg. Chinese text breaks between
    // characters without needing a space.
    const struct {
        const char* text;
        int maxWidth, maxHeight;
        // When set, a space after a digit is no place to break: at 80, a 10 000 b breaks after a
        // instead of after 000.
        bool keepsDigitGroups;
        std::vector<std::string> lines;
        std::vector<float> widths;
    } cases[] = {
        {"one two three", 0, 0, true, {"one two three"}, {130}},
        {"one two three", 70, 0, true, {"one two", "three"}, {70, 50}},
        {"one two three", 69, 0, true, {"one", "two", "three"}, {30, 30, 50}},
        {"a\n\nb", 0, 0, true, {"a", "", "b"}, {10, 0, 10}},
        {"a 10 000 b", 80, 0, true, {"a", "10 000 b"}, {10, 80}},
        {"a 10 000 b", 80, 0, false, {"a 10 000", "b"}, {80, 10}},
        {"a bcdefg", 40, 0, true, {"a", "bcde", "fg"}, {10, 40, 20}},
        {"ab", 5, 0, true, {"", "a", "b"}, {0, 10, 10}},
        {"转动球体拼图", 40, 0, true, {"转动球体", "拼图"}, {40, 20}},
        {"a b c d e", 10, 50, true, {"a", "b", "c"}, {10, 10, 10}},
    };
    for (const auto& [text, maxWidth, maxHeight, keepsDigitGroups, lines, widths] : cases) {
        TextLayout layout = FixedPitch();
        layout.maxWidth = maxWidth;
        layout.maxHeight = maxHeight;
        layout.keepsDigitGroups = keepsDigitGroups;
        const TextLabelInfo wrapped = layout.Wrap(text).value();
        EXPECT_EQ(wrapped.String, lines) << text << " in " << maxWidth;
        EXPECT_EQ(wrapped.Length, widths) << text << " in " << maxWidth;
    }
    EXPECT_FALSE(FixedPitch().Wrap(""));
}

TEST(TextLayout, AlignsTheBlockAboutTheOrigin) {
    const struct {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        // Where the pen starts. The block is 20 x 41, its height being one line step of 25 plus
        // the scaled ascent, 80 * 20 / 100 = 16. Top stands the block on the origin, so the first
        // baseline is at 41 - 16 = 25; Bottom hangs it below, at -16; Center is halfway, at 4.5.
        Vector2 firstPen;
    } cases[] = {{HorizontalAlignment::Center, VerticalAlignment::Center, {-10, 4.5f}},
                 {HorizontalAlignment::Left, VerticalAlignment::Top, {0, 25}},
                 {HorizontalAlignment::Right, VerticalAlignment::Bottom, {-20, -16}}};
    for (const auto& [horizontal, vertical, firstPen] : cases) {
        TextLayout layout = FixedPitch();
        layout.horizontal = horizontal;
        layout.vertical = vertical;
        const TextLabelInfo lines = layout.Wrap("ab\nc").value();
        Engine::Mesh mesh;
        layout.BuildMesh(lines, mesh);
        // The quad reaches half a unit beyond the glyph's box, so its upper left corner is 1 - 0.5
        // right of the pen and 14 + 0.5 above it.
        EXPECT_EQ(mesh.Vertices()[0].XY(), (firstPen + Vector2{0.5f, 14.5f}));
        EXPECT_EQ(mesh.Vertices()[8].y, mesh.Vertices()[0].y - 25);
        EXPECT_EQ(layout.Measure(lines), (Vector2{20, 41}));
    }
}

TEST(TextLayout, DrawsShadowsThenOutlinesThenGlyphs) {
    TextLayout layout = FixedPitch();
    layout.effect = TextEffect::OutlineAndShadow;
    layout.outlineSize = 2;
    layout.shadowOffset = {3, -4};
    layout.outlineColor = {0, 1, 0, 1};
    layout.color = {1, 0, 0, 0.25f};
    Engine::Mesh mesh;
    layout.BuildMesh(layout.Wrap("ab 字").value(), mesh);

    // Copies follow one another in the buffer: 0 is the shadow, 1 to 8 are the outlines and 9 is
    // the text itself. Each has room for one quad per character of the text, here four.
    const auto vertex = [](int copy, int glyph) { return 4 * (4 * copy + glyph); };
    ASSERT_EQ(mesh.VertexCount(), vertex(10, 0));
    const Vector3 third = mesh.Vertices()[vertex(9, 2)];
    // The space moves the pen but takes no quad, so index 2 is already the last character, at 3 *
    // 10. The slot this saves stays zeroed at the end of the copy.
    EXPECT_EQ(third.x - mesh.Vertices()[vertex(9, 0)].x, 30);
    EXPECT_EQ(mesh.Vertices()[vertex(0, 2)] - third, (Vector3{3, -4, 2}));
    EXPECT_EQ(mesh.Vertices()[vertex(1, 2)] - third, (Vector3{2, 0, 1}));
    EXPECT_EQ(mesh.Vertices()[vertex(8, 2)] - third, (Vector3{-2, -2, 1}));
    EXPECT_EQ(mesh.Vertices()[vertex(9, 3)], Vector3::Zero());
    EXPECT_EQ(mesh.Colors()[vertex(8, 2)], layout.outlineColor);
    // The alpha of 0.25 does not reach the vertices, which fits a label fading through its
    // material without a rebuild.
    EXPECT_EQ(mesh.Colors()[vertex(9, 2)], (Engine::Color{1, 0, 0, 1}));
    const Vector3 normal = mesh.Normals()[vertex(9, 2)];
    EXPECT_NEAR(normal.x / normal.y, -9.0f / 15, 1e-5);
    EXPECT_EQ(normal.z, 3);
}

class Labels : public Testing::PresentationTest {
protected:
    // Splices raw JSON, so the arguments need care: objectKeys must end with a comma, and fields
    // may close the label's own braces and open another component, which the text added here then
    // closes. Some tests use this to put a second component beside the label.
    Ref<TextLabel> MakeLabel(const std::string& fields, const std::string& objectKeys = {}) {
        return Build("{" + objectKeys + R"("template": "Templates/Common/Label",
                     "components": [{"type": "TextLabel", )" +
                     fields + "}]}")
            ->GetComponent<TextLabel>();
    }

    static std::shared_ptr<Engine::Material> MaterialOf(const Ref<TextLabel>& label) {
        return label->GetComponent<Engine::Renderer>()->SharedMaterial();
    }

    void CountRebuilds(const Ref<TextLabel>& label) {
        label->OnRebuilded.Add([this](TextLabel&) { ++rebuilds; });
    }

    int rebuilds = 0;
};

TEST_F(Labels, RebuildOnceForVisibleChangesAndNeverOtherwise) {
    const auto label = MakeLabel(R"("_text": "ab")");
    // The first build must be over before counting starts, or it would be counted as well.
    Step(2);
    CountRebuilds(label);
    label->SetText("ab");
    label->SetOutlineColor({0, 1, 0, 1});
    label->SetMaxWidth(-5);
    EXPECT_FALSE(label->Dirty());
    // Only Update may stand between the two counts, since a label with nothing to do must not
    // allocate in a frame.
    const auto allocations = Testing::AllocationCount();
    label->Update();
    EXPECT_EQ(Testing::AllocationCount(), allocations);
    Step(3);
    EXPECT_EQ(rebuilds, 0);

    const float oldWidth = label->Size().x;
    label->SetText("abab");
    label->SetColor({1, 0, 0, 1});
    // The setters leave the old size in place; the next frame then handles both changes in one
    // rebuild.
    EXPECT_EQ(label->Size().x, oldWidth);
    Step(3);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(label->Size().x, 2 * oldWidth);
}

TEST_F(Labels, AFadeUsesOneOwnMaterialAndNoRebuild) {
    const auto label = MakeLabel(R"("_text": "ab")");
    const auto other = MakeLabel(R"("_text": "ba")");
    // Labels that look alike share one material, so fading must not write to it. The fading label
    // moves to a material outside the shared set, keeps that one to the end, and returns to the
    // shared one when its colour matches again.
    ASSERT_EQ(MaterialOf(label), MaterialOf(other));
    CountRebuilds(label);

    QuorinTween::RunTween(label, QuorinTween::OpacityTo(0, 1));
    StepSeconds(0.2f);
    const auto fading = MaterialOf(label);
    EXPECT_FALSE(TextLabel::ContainMaterial(fading));
    StepSeconds(1);
    EXPECT_EQ(MaterialOf(label), fading);
    EXPECT_EQ(fading->GetFloat("_AlphaColor"), 0);
    EXPECT_EQ(MaterialOf(other)->GetFloat("_AlphaColor"), 1);

    label->SetColor(other->GetColor());
    Step();
    EXPECT_EQ(MaterialOf(label), MaterialOf(other));
    EXPECT_EQ(rebuilds, 0);
}

TEST_F(Labels, EveryKindOfMaterialFollowsTheFont) {
    const auto bold = Engine::Resources::Load<Engine::Font>("Fonts/PT_Sans-Bold");
    for (const char* fields :
         {R"("_text": "a")", R"("_color": "#00000080")", R"("_fxVariant": "AlphaScaleFX")"}) {
        const auto label = MakeLabel(fields);
        ASSERT_TRUE(MaterialOf(label)) << fields;
        label->SetFont(bold);
        Step();
        EXPECT_EQ(MaterialOf(label)->MainTexture(), bold->GetMaterial()->MainTexture()) << fields;
        EXPECT_EQ(MaterialOf(label)->IsKeywordEnabled("ALPHASCALEFX"),
                  label->FxVariant() != TextLabel::ShaderVariant::Alpha);
    }
}

TEST_F(Labels, OnlyTheirOwnFontsNewTextureRebuildsThem) {
    const auto label = MakeLabel(R"("_text": "ab")");
    CountRebuilds(label);
    Engine::Font::TextureRebuilt->Raise(*Engine::Resources::Load<Engine::Font>("Fonts/PT_Sans-Bold"));
    EXPECT_EQ(rebuilds, 0);
    // No frame runs in this test, so the rebuild has to happen inside Raise itself.
    Engine::Font::TextureRebuilt->Raise(*label->GetFont());
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(Labels, BindToTheirRectangle) {
    using Bind = TextLabel::RectBindMode;
    const auto bare = MakeLabel(R"("_text": "a")");
    // Without a rectangle there is nothing to bind to: the mode stays None and one error is
    // logged.
    bare->SetRectBind(Bind::FitIn);
    EXPECT_EQ(bare->RectBind(), Bind::None);
    EXPECT_EQ(TakeErrors().size(), 1u);

    const auto label = MakeLabel(R"("_text": "turn the sphere", "_rectBind": "FitIn")",
                                 R"("rect": {"size": [200.9, 400]},)");
    const auto rect = label->GetTransform().GetRect();
    // The width limit is a whole number, so 200.9 is cut to 200.
    EXPECT_EQ(label->MaxWidth(), 200);
    EXPECT_GT(label->Size().y, label->FontSize());

    label->SetRectBind(Bind::Downscale);
    Step();
    EXPECT_LT(label->Size().y, label->FontSize());
    EXPECT_THAT(label->Size().x, testing::AllOf(testing::Gt(180), testing::Le(200.9f)));
    const int shrunk = label->FontSize();
    label->SetText("a");
    Step();
    // Downscale lowers the font size for a long text but does not raise it again for a shorter
    // one.
    EXPECT_EQ(label->FontSize(), shrunk);

    label->SetRectBind(Bind::DriveSize);
    label->SetText("longer");
    Step();
    EXPECT_EQ(rect->Size(), label->Size());

    label->SetRectBind(Bind::Downscale);
    // Even a rectangle with no room leaves a font size of 1, never 0 or less.
    rect->SetSizeDelta({-1, 0});
    label->ForceRebuildAndUpdate();
    EXPECT_EQ(label->FontSize(), 1);
}

TEST_F(Labels, TheUnderlineSpansTheText) {
    const auto label = MakeLabel(R"("_text": "link"}, {"type": "UnderlineTextLabel")");
    const auto alone = Make<UnderlineTextLabel>();
    Step();
    const Vector2 half = label->Size() / 2;
    // The text is centred on its object, so the line runs from -half.x to half.x, 10 below the
    // lower edge.
    EXPECT_THAT(label->Owner().GetComponentInChildren<Engine::LineRenderer>()->Positions(),
                ElementsAre(Vector3{-half.x, -half.y - 10, 0}, Vector3{half.x, -half.y - 10, 0}));
    EXPECT_EQ(alone->GetTransform().ChildCount(), 0);
}

class Translations : public Labels {
protected:
    // The first table sets font sizes and the second has none, so switching between them also
    // shows whether a label gets its own size back.
    Translations() {
        WriteAsset("languages/cn.json",
                   R"({"type": "Engine.LanguageTable", "fontSizes": {"left": 30, "two": 30},
            "texts": {"left": "还差{0}幅", "two": "转动<next>球体"}})");
        WriteAsset("languages/en.json", R"({"type": "Engine.LanguageTable", "texts": {
            "left": "{0} to gö", "two": "Turn<next>", "three": "a<next>b<next>c",
            "page": "See <link>https://example.org<url>this<link>.<next><next><link>nowhere<link>"}})");
    }
};

TEST_F(Translations, ALabelFollowsKeyAndLanguageEvenWhileInactive) {
    const auto label =
        MakeLabel(R"("_fontSize": 50}, {"type": "Localized", "_toUpper": true)", R"("active": false,)");
    const auto localized = label->GetComponent<Localized>();
    localized->Formatter = {"3"};
    localized->SetLocalizationKey("left");
    EXPECT_EQ(label->Text(), "还差3幅");
    EXPECT_EQ(label->FontSize(), 30);

    // The object is inactive again when the language changes, so the label must be updated without
    // a frame or an active state.
    label->Owner().SetActive(true);
    label->Owner().SetActive(false);
    LanguageManagerExtensions::ChangeLanguageOnNext();
    EXPECT_EQ(label->Text(), "3 TO GÖ");
    EXPECT_EQ(label->FontSize(), 50);

    localized->SetLocalizationKey("unknown");
    EXPECT_EQ(label->Text(), "");
    EXPECT_TRUE(WasLogged("Key: unknown"));
}

TEST_F(Translations, TheLanguageIndexIsClampedAndWraps) {
    using namespace LanguageManagerExtensions;
    ChangeLanguage(7);
    // Two tables give the indices 0 and 1: 7 is cut to 1, the step from there wraps to 0, and -2
    // is raised to 0.
    EXPECT_EQ(CurrentLanguageIndex(), 1);
    ChangeLanguageOnNext();
    EXPECT_EQ(StringExtensions::Localize("two"), "转动<next>球体");
    ChangeLanguage(-2);
    EXPECT_EQ(CurrentLanguageIndex(), 0);
}

TEST_F(Translations, PiecesFillLabelsOnlyWhenTheirCountsMatch) {
    const auto texts =
        Build(
            R"({"components": [{"type": "MultiplyLocalized", "Labels": ["A", "B"], "_localizationKey": "two"}],
        "children": [{"name": "A", "template": "Templates/Common/Label"}, {"name": "B", "template": "Templates/Common/Caption"}]})")
            ->GetComponent<MultiplyLocalized>();
    const auto shown = [&] {
        std::string all;
        for (const auto& label : texts->Labels) {
            all += label->Text() + ":" + std::to_string(label->FontSize()) + " ";
        }
        return all;
    };
    Step();
    EXPECT_EQ(shown(), "转动:30 球体:30 ");
    LanguageManagerExtensions::ChangeLanguage(1);
    // The second piece is empty but still counts, so both labels are filled, and each goes back to
    // its own font size.
    EXPECT_EQ(shown(), "Turn:44 :56 ");
    texts->SetLocalizationKey("three");
    // Three pieces do not fit two labels, so neither is touched and an error is logged.
    EXPECT_EQ(shown(), "Turn:44 :56 ");
    EXPECT_THAT(TakeErrors(), ElementsAre("MultiplyLocalized not found"));
}

TEST_F(Translations, ADocumentGetsRowsAndLinks) {
    LanguageManagerExtensions::ChangeLanguage(1);
    const auto page = Build(R"({"rect": {"size": [1080, 900]}, "children": [{"name": "Content", "rect": {}}],
        "components": [{"type": "ScrollMultiplyLocalized", "_localizationKey": "page", "scrollView": ".",
                        "content": "Content", "font": "Fonts/PT_Sans-Regular"}]})")
                          ->GetComponent<ScrollMultiplyLocalized>();
    Step();
    page->UpdateText();
    Step();
    // The text is laid out twice, at the start and by UpdateText, and the link without an address
    // is reported each time.
    EXPECT_THAT(TakeErrors(), ElementsAre("URL is empty", "URL is empty"));

    std::vector<std::string> parts;
    for (const auto& label : page->Owner().GetComponentsInChildren<TextLabel>()) {
        const auto link = label->GetComponent<HyperlinkButton>();
        parts.push_back(label->Text() + (link ? ">" + link->URL : ""));
    }
    // Four labels after two passes show that the second pass replaces the first one's rows instead
    // of adding to them.
    EXPECT_THAT(parts, ElementsAre("See ", "this>https://example.org", ".", "nowhere>"));
    EXPECT_EQ(page->LinkCount(), 2);
    EXPECT_EQ(page->content->SizeDelta().y, 72 + 100 + 300);
    EXPECT_EQ(page->content->GetTransform().LocalPosition().y, -36);
}

}  // namespace
