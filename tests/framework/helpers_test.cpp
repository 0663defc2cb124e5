/*
 * Checks the framework's helpers against worked values: easing curves, display names of types,
 * list and range helpers, copies of templates, and application profiles. The first groups and the
 * last one call the helpers directly and share no state. The tests in between run on an engine
 * fixture that registers the framework's types before each body, then make objects or write an
 * asset and look at what the helpers return. Failures are pinned as closely as results, since
 * callers see a null result in one place and a particular exception in another.
 */
#include "base/errors.h"
#include "engine/scene/rect_transform.h"
#include "framework/ease.h"
#include "framework/foundation/behaviour_wrapper.h"
#include "framework/helpers/engine_helpers.h"
#include "framework/helpers/type_name_helper.h"
#include "framework/helpers/value_helpers.h"
#include "framework/profiles/app_profile.h"
#include "framework/register_types.h"
#include "support/engine_test.h"

namespace Ns {

// Two levels of templates, so that a display name has to keep the arguments of the outer class
// apart from those of the inner one.
template <class A>
struct Outer {
    template <class B, class C>
    struct Inner {};
};

}  // namespace Ns

namespace {

using namespace Quorin::Helpers;

// Fixes the fifth parameter at 2, so that a curve with an overshoot fits the table's pointer to a
// function of four. Back::EaseIn after a quarter is then 0.25² * (3 * 0.25 - 2) = -0.078125.
template <float (*Function)(float, float, float, float, float)>
float WithOvershoot(float t, float b, float c, float d) {
    return Function(t, b, c, d, 2);
}

// The arguments are time, start, change and duration. A start of 10 and a change of -2 make a
// curve that forgets to shift or scale fail: Quad::EaseOut after a quarter must give 10 - 2 *
// 0.4375 = 9.125.
TEST(Ease, CurvesPassThroughTheirKnownPoints) {
    using namespace Ease;
    // Each with its progress after a quarter and after three quarters of the time.
    const struct {
        float (*curve)(float, float, float, float);
        float early, late;
    } cases[] = {{Linear::EaseInOut, 0.25f, 0.75f},
                 {Quad::EaseOut, 0.4375f, 0.9375f},
                 {Cubic::EaseIn, 0.015625f, 0.421875f},
                 {Cubic::EaseInOut, 0.0625f, 0.9375f},
                 {Quart::EaseOut, 0.683594f, 0.996094f},
                 {Strong::EaseInOut, 0.015625f, 0.984375f},
                 {Sine::EaseIn, 0.076120f, 0.617317f},
                 {Sine::EaseOut, 0.382683f, 0.923880f},
                 {Sine::EaseInOut, 0.146447f, 0.853553f},
                 {Expo::EaseOut, 0.823223f, 0.994476f},
                 {Expo::EaseInOut, 0.015625f, 0.984375f},
                 {Circ::EaseIn, 0.031754f, 0.338562f},
                 {Circ::EaseOut, 0.661438f, 0.968246f},
                 {Circ::EaseInOut, 0.066987f, 0.933013f},
                 {WithOvershoot<Back::EaseIn>, -0.078125f, 0.140625f},
                 {WithOvershoot<Back::EaseInOut>, -0.128125f, 1.128125f},
                 {Bounce::EaseIn, 0.027344f, 0.527344f},
                 {Bounce::EaseInOut, 0.117188f, 0.882813f},
                 {Elastic::EaseIn, -0.005524f, 0.088388f},
                 {Elastic::EaseOut, 0.911612f, 1.005524f},
                 {Elastic::EaseInOut, 0.011969f, 0.988031f}};
    for (const auto& point : cases) {
        // Times 1 and 3 of a duration of 4 are the quarters in the table; 0 and 4 demand that the
        // curve starts and ends exactly on its range.
        const std::pair<float, float> progress[] = {{0, 0}, {1, point.early}, {3, point.late}, {4, 1}};
        for (const auto& [t, expected] : progress) {
            EXPECT_NEAR(point.curve(t, 10, -2, 4), 10 - 2 * expected, 1e-5f)
                << "case " << &point - cases << " at " << t;
        }
    }
    // This curve stops a thousandth of the change short of its end, 1000 - 1 = 999, so it cannot
    // stand in the table, which demands the full change.
    EXPECT_FLOAT_EQ(Expo::EaseIn(4, 0, 1000, 4), 999);
    // Time past the duration is not clamped: (2 / 1)² = 4.
    EXPECT_FLOAT_EQ(Quad::EaseIn(2, 0, 1, 1), 4);
    // Twice the change as amplitude gives the phase p / 12: 2^-2.5 * 2 * sin(60°) + 1.
    EXPECT_NEAR(Elastic::EaseOut(0.25f, 0, 1, 1, 2, 1), 1.306186f, 1e-5f);
}

TEST(Ease, QuadEaseOutIsExactToTheLastBit) {
    // Points where the product -c t (t - 2) and c (1 - (1 - t)^2) round apart: the curve is the product.
    const struct {
        float t, b, c, d, expected;
    } cases[] = {{0.1f, 0, 1, 1, 0.189999998f},  {0.3f, 0, 1, 1, 0.510000050f}, {0.4f, 0, 1, 1, 0.640000045f},
                 {0.95f, 0, 1, 1, 0.997499943f}, {0.6f, 3, 7, 6, 4.32999992f},  {4.8f, 3, 7, 6, 9.72000027f}};
    for (const auto& point : cases) {
        // EXPECT_FLOAT_EQ would forgive a few units in the last place and so accept either way of
        // rounding; only plain equality tells them apart.
        EXPECT_EQ(Ease::Quad::EaseOut(point.t, point.b, point.c, point.d), point.expected)
            << "at " << point.t;
    }
}

TEST(TypeNames, ShowNestingArgumentsAndArrays) {
    using namespace Modules::Quorin;
    using namespace TypeNameHelper;
    using Nested = Ns::Outer<unsigned>::Inner<std::string, Ns::Outer<std::uint8_t>>;
    // A dot follows a namespace and a plus sign an enclosing class, whose own argument, uint, is
    // left out of the name.
    EXPECT_EQ(GetTypeDisplayName<Nested>(), "Ns.Outer<uint>+Inner<string, Ns.Outer<byte>>");
    // Without namespaces the enclosing class goes too, but the arguments stay.
    EXPECT_EQ(GetTypeDisplayName(typeid(Nested), false), "Inner<string, Outer<byte>>");
    // A vector counts as an array of one dimension and comes first; the inner array shows its two
    // dimensions as a comma and loses its sizes.
    EXPECT_EQ(GetTypeDisplayName<std::vector<int[2][3]>>(), "int[][,]");
    EXPECT_EQ(GetTypeDisplayName(nullptr), std::nullopt);

    // C++ has no typeid for a template without arguments, so the open type is described by hand.
    const TypeName open{
        "Map",
        "Ns",
        nullptr,
        {{.name = "K", .isGenericParameter = true}, {.name = "V", .isGenericParameter = true}}};
    // Parameter names are left out unless asked for, while the comma still shows that there are
    // two.
    EXPECT_EQ(GetTypeDisplayName(open), "Ns.Map<,>");
    EXPECT_EQ(GetTypeDisplayName(open, true, true), "Ns.Map<K, V>");
}

TEST(ValueHelpers, WrapJoinAndClamp) {
    using namespace CollectionsHelper;
    const std::vector<int> items = {1, 2, 3};
    EXPECT_EQ(GetNextIndex(items, 2), 0);
    EXPECT_EQ(GetPreviousIndex(items, 0), 2);
    // An empty list has no index to wrap to, hence -1 and not 0.
    EXPECT_EQ(GetNextIndex(std::vector<int>(), 0), -1);
    EXPECT_FALSE(IsValidIndex(items, -1));
    EXPECT_FALSE(IsNullOrEmpty(&items));
    EXPECT_EQ(ToString(items), "1, 2, 3");
    // The brackets go round each converted item, not round the list as a whole.
    EXPECT_EQ(ToFormatedString(
                  items, [](int item) { return item * 2; }, "", "<", ">"),
              "<2><4><6>");
    // The bounds are in reverse and are not swapped. The lower one is tested first, so 5 gives 10,
    // while 15 passes it and is cut to 0.
    EXPECT_EQ(NormalizeHelper::MinMax(5, 10, 0), 10);
    EXPECT_EQ(NormalizeHelper::MinMax(15, 10, 0), 0);
}

class EngineHelpers : public Testing::EngineTest {
protected:
    EngineHelpers() { Libraries::Framework::RegisterTypes(); }
};

// A copy takes its layer from the parent and starts with a neutral transform, whatever the
// template had. The scale of 2 and the parent's offset are there so that a value carried over
// would show.
TEST_F(EngineHelpers, ACopyLandsAtItsParentsOriginOnItsLayer) {
    const auto original = Make<Quorin::BehaviourWrapper>();
    original->transform().SetLocalScale({2, 2, 2});
    const auto parent = Engine::SceneObject::Create("Parent");
    parent->GetTransform().SetLocalPosition({5, 6, 7});
    parent->SetLayer(9);

    const auto copy = TemplateHelper::Instantiate(original, parent);
    EXPECT_EQ(copy->Owner().Parent(), parent.Get());
    EXPECT_EQ(copy->Owner().Layer(), 9);
    EXPECT_EQ(copy->transform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(copy->transform().LocalScale(), (Engine::Vector3{1, 1, 1}));
    // A template that does not exist gives a null result, not an exception.
    EXPECT_FALSE(TemplateHelper::LoadTemplate<Quorin::BehaviourWrapper>("Templates/Missing", parent));

    // Has to be asked before rectTransform(), which hands out a component even where there was
    // none; the lookup below then finds that same one.
    EXPECT_FALSE(copy->HasRectTransform());
    const Engine::RectTransform* rect = &copy->rectTransform();
    EXPECT_EQ(ComponentHelper::GetComponentInterface<Engine::RectTransform>(copy).Get(), rect);
}

TEST_F(EngineHelpers, ProfilesLoadAsAssets) {
    WriteAsset("Profiles/Pc.json",
               R"({"type": "WindowsStandaloneAppProfile", "_name": "Desk", "DefaultScreenWidth": 800})");
    const auto profile = SettingsAssetHelper::LoadOrCreate<WindowsAppProfile>("Profiles", "Pc");
    EXPECT_EQ(profile->GetNameOrIdentifier(), "Desk");
    EXPECT_EQ(profile->DefaultScreenWidth, 800);
    // The asset exists but holds another kind of profile, which is reported as if the file were
    // missing; loading it as a template is a cast error instead.
    EXPECT_THROW(SettingsAssetHelper::LoadOrCreate<IosAppProfile>("Profiles", "Pc"), Base::FileNotFoundError);
    EXPECT_THROW(TemplateHelper::LoadTemplate("Profiles/Pc", Engine::SceneObject::Create("Parent")),
                 Base::InvalidCastError);
    EXPECT_THROW(Quorin::Application::AppProfile::Instance(), Engine::AssetError);
}

TEST(AppProfiles, BuildStoreAddresses) {
    const auto profile = AppProfile::Instance();
    EXPECT_EQ(profile->GetApplicationReviewPageUrl(AppUrlType::AppLink, "a.b"), "market://details?id=a.b");
    EXPECT_TRUE(profile->GetApplicationPageUrl(AppUrlType::Http, "")
                    .ends_with("/store/apps/details?id=" + profile->BundleId));
    EXPECT_TRUE(IosAppProfile()
                    .GetApplicationReviewPageUrl(AppUrlType::AppLink, "42")
                    .ends_with("/app/id42?action=write-review"));
    // No name was set, so the identifier stands in for it.
    EXPECT_EQ(profile->GetNameOrIdentifier().size(), 36u);
    EXPECT_NE(profile->Identifier(), AppProfile::Android()->Identifier());
    // The current profile is not one for iOS, and asking for it as such throws where a caller
    // might expect null.
    EXPECT_THROW(AppProfile::Ios(), Base::InvalidCastError);
}

}  // namespace
