/*
 * Checks that a provider found by kind and target reads and writes the right engine property, and
 * what the factory does when there is none. Values go in through Set and come back through Get or
 * straight from the engine component, so both directions are covered. The later tests turn to
 * lists of targets, to proxies that stand for themselves and to replacing the mediator behind a
 * kind.
 */
#include "framework_ext/value_providers/engine_providers.h"
#include "framework_ext/value_providers/value_provider_factory.h"
#include "support/engine_test.h"
#include "support/matchers.h"

namespace Quorin::ValueProviders {
namespace {

using Engine::Color;
using Engine::Vector3;
using Testing::IsNear;

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

class ValueProviderTest : public Testing::EngineTest {
protected:
    // Set and Get use the provider without a null check, so the object must already have what the
    // kind needs. Get also needs the exact stored type, as any_cast converts nothing.
    template <class T>
    void Set(const char* kind, const T& value) {
        factory.GetProvider<T>(kind, object)->SetValue(value);
    }

    template <class T>
    T Get(const char* kind) {
        return std::any_cast<T>(factory.GetProvider(kind, object)->ValueObj());
    }

    ValueProviderFactory& factory = ValueProviderFactory::Instance();
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Object");
};

TEST_F(ValueProviderTest, GlobalValuesAllowForTheParent) {
    Engine::Transform& parent = Engine::SceneObject::Create("Parent")->GetTransform();
    object->GetTransform().SetParent(parent);
    parent.SetLocalScale({4, 1, 2});
    parent.SetLocalPosition({10, 0, 0});

    // The global scale replaces this one altogether: 2 divided by the parent's (4, 1, 2) gives
    // (0.5, 2, 1), with no trace of the 7.
    Set(ValueKind::Vector3_TransformLocalScale, Vector3{7, 7, 7});
    Set(ValueKind::Vector3_TransformGlobalScale, Vector3{2, 2, 2});
    // The parent's offset is taken off before its scale: (18 - 10) / 4 is 2 in x, and y stays 1.
    Set(ValueKind::Vector3_TransformGlobalPosition, Vector3{18, 1, 0});
    EXPECT_THAT(Get<Vector3>(ValueKind::Vector3_TransformLocalScale), IsNear(Vector3{0.5f, 2, 1}));
    EXPECT_THAT(Get<Vector3>(ValueKind::Vector3_TransformLocalPosition), IsNear(Vector3{2, 1, 0}));

    parent.SetLocalEulerAngles({0, 0, 30});
    // A global angle of 50 under a parent turned by 30 leaves 20 locally; the local 50 set next
    // adds up to 80 globally.
    Set(ValueKind::Quaternion_TransformGlobalAngle, Engine::Quaternion::Euler({0, 0, 50}));
    EXPECT_THAT(object->GetTransform().LocalEulerAngles(), IsNear(Vector3{0, 0, 20}));
    Set(ValueKind::Quaternion_TransformLocalAngle, Engine::Quaternion::Euler({0, 0, 50}));
    EXPECT_THAT(object->GetTransform().EulerAngles(), IsNear(Vector3{0, 0, 80}));
}

TEST_F(ValueProviderTest, AProviderOutlivesItsTarget) {
    const auto provider = factory.GetProvider<Vector3>(ValueKind::Vector3_TransformLocalScale, object);
    EXPECT_THROW(provider->SetValueObj(1.0f), Base::InvalidCastError);
    Engine::DestroyNow(object);
    // After the target is destroyed a held provider ignores writes and reads a default value,
    // while the factory makes no new provider for it.
    provider->SetValueObj(Vector3{1, 2, 3});
    EXPECT_EQ(provider->Value(), Vector3{});
    EXPECT_EQ(factory.GetProvider(ValueKind::Vector3_TransformLocalScale, object), nullptr);
}

TEST_F(ValueProviderTest, TheMainColourIsInTheVerticesElseTheMaterialElseTheSprite) {
    EXPECT_EQ(factory.GetProvider(ValueKind::Color_Main, object), nullptr);
    const auto sprite = object->AddComponent<Engine::SpriteRenderer>();
    Set(ValueKind::Color_Main, RED);
    sprite->GetDrawing();
    Set(ValueKind::Float_MainColorAlpha, 0.5f);

    const auto material = std::make_shared<Engine::Material>();
    const auto mesh = std::make_shared<Engine::Mesh>();
    material->SetMainColor(BLUE);
    mesh->SetVertices({{}, {}});
    sprite->SetSharedMaterial(material);
    const auto filter = object->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    // The mesh has no vertex colours yet, so the material takes this alpha although a mesh is
    // present.
    Set(ValueKind::Float_MainColorAlpha, 0.25f);

    // This reaches the filter because nothing has replaced its mesh so far. From here on the
    // vertices come before the material.
    mesh->SetColors({BLUE, BLUE});
    Set(ValueKind::Color_Main, RED);
    // The colour goes to all vertices but the alpha to the first alone, which gives 0.75 and then
    // 1 in the result.
    Set(ValueKind::Float_MainColorAlpha, 0.75f);

    EXPECT_EQ(sprite->GetColor(), RED.WithAlpha(0.5f));
    EXPECT_EQ(sprite->SharedMaterial()->MainColor(), BLUE.WithAlpha(0.25f));
    EXPECT_EQ(filter->SharedMesh()->Colors(), (std::vector{RED.WithAlpha(0.75f), RED}));
    // Writing put a changed copy on the filter, and likewise on the renderer. The mesh and
    // material made above may be shared, so both keep their blue.
    EXPECT_EQ(mesh->Colors()[0], BLUE);
    EXPECT_EQ(factory.GetProvider<Color>(ValueKind::Color_Main, material)->Value(), BLUE);
    EXPECT_EQ(factory.GetProvider<float>(ValueKind::Color_Main, object), nullptr);
    // The mesh has two vertices, so index 2 is past the end and gives no provider.
    EXPECT_EQ(MeshFilterColorProvider::Instantiate(object, 2), nullptr);
    // The sprite's alpha is made like the material's, with a field name that it has no use for.
    EXPECT_EQ(SpriteRendererAlphaProvider::Instantiate(object, "_Tint")->Value(), 0.5f);
    EXPECT_EQ(MaterialAlphaProvider::Instantiate(object, Engine::Material::MAIN_COLOR)->Value(), 0.25f);
}

TEST_F(ValueProviderTest, AViewportIsMovedAndSizedSeparately) {
    const auto camera = object->AddComponent<Engine::Camera>();
    CameraRectPositionProvider(object).SetValue({0.1f, 0.2f});
    CameraRectSizeProvider(camera).SetValue({0.3f, 0.4f});
    EXPECT_EQ(camera->Viewport(), (Engine::Rect{0.1f, 0.2f, 0.3f, 0.4f}));
    // The size written through the camera is read through its object, and the position set before
    // it is untouched. The field name has no effect.
    EXPECT_EQ(CameraRectSizeProvider::Instantiate(object, "_Anything")->Value(),
              (Engine::Vector2{0.3f, 0.4f}));
}

TEST_F(ValueProviderTest, CollectionsKeepTheirGapsAndProvidersStandForThemselves) {
    const auto proxy = std::make_shared<ProxyValueProvider<Vector3>>(nullptr, nullptr);
    const std::vector<ValueTarget> targets{object, std::make_shared<Engine::Material>(), proxy};
    // The material has no position, and its null stays in place so that results line up with
    // targets by index. The proxy is returned as it is, even for an unknown kind.
    EXPECT_THAT(factory.GetProviders<Vector3>(ValueKind::Vector3_TransformLocalPosition, targets),
                testing::ElementsAre(testing::NotNull(), nullptr, proxy));
    EXPECT_THAT(factory.GetProviders("Unknown", proxy), testing::ElementsAre(proxy));
}

TEST_F(ValueProviderTest, AMediatorIsReplacedOnlyByForce) {
    const auto source = object->AddComponent<Engine::AudioSource>();
    const auto volume = std::make_shared<SimpleValueProviderMediator>(
        std::vector<SimpleValueProviderMediator::Factory>{&AudioSourceVolumeProvider::Instantiate});
    EXPECT_EQ(factory.GetProvider(ValueKind::Float_AudioVolume, object), nullptr);

    // One refused entry makes the whole call return false, yet the other entry is registered: the
    // volume kind works right after.
    EXPECT_FALSE(factory.RegisterValueProviderMediators(
        {{ValueKind::Color_Main, volume}, {ValueKind::Float_AudioVolume, volume}}));
    // The spelling is that of the logged message and has to match it.
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::EndsWith("mediator dublicate for valueKind = 'Color_Main'")));
    Set(ValueKind::Float_AudioVolume, 0.5f);
    EXPECT_EQ(source->volume, 0.5f);
    // The colour kind still has its former mediator, which finds no colour on an object with just
    // an audio source.
    EXPECT_EQ(factory.GetProvider(ValueKind::Color_Main, object), nullptr);

    EXPECT_TRUE(factory.RegisterValueProviderMediator(ValueKind::Color_Main, volume, true));
    // Once forced, the colour kind yields the volume as a float: the mediator decides what a kind
    // means, not its name.
    EXPECT_EQ(Get<float>(ValueKind::Color_Main), 0.5f);
}

}  // namespace
}  // namespace Quorin::ValueProviders
