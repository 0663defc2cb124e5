/*
 * Exercises scene helpers on real object trees: searches through parents and children, template
 * copies, world-space setters, drawing order, object pooling and the debug overlay. Each fixture
 * prepares what its tests share, such as coloured squares, one pool with a template, or an overlay
 * that reports when it is drawn. Effects that depend on the frame loop appear only after a step or
 * a capture, so the order of changes, steps and checks matters.
 */
#include "base/errors.h"
#include "base/type_builder.h"
#include "engine/input/input.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "services/debug/custom_gui.h"
#include "services/extensions/scene_extensions.h"
#include "services/utilities/box2d_collider_scaler.h"
#include "services/utilities/object_pool.h"
#include "services_test.h"
#include "support/screen_test.h"

namespace {

using namespace Modules::General;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// Counts the calls to Restore, which lets the pool tests see whether returning an object twice
// resets it twice.
struct Marker : Engine::Component, Pool::IPoolRestorable {
    void Restore() override { ++restores; }

    int restores = 0;
};

using Hierarchy = Testing::ServicesTest;

TEST_F(Hierarchy, SearchesDifferInWhatTheyDoWithInactiveObjects) {
    using namespace SceneObjectExtension;
    const auto top = Make<Marker>("Top");
    const auto middle = SceneObject::Create("Middle", top->GetTransform())->AddComponent<Marker>();
    const auto leaf = SceneObject::Create("Leaf", middle->GetTransform());
    // Switching off Middle makes Leaf inactive in the hierarchy too, while Top stays active; the
    // searches below differ on this point.
    middle->Owner().SetActive(false);

    EXPECT_EQ(FindComponentInParent<Marker>(leaf), middle);
    // Skips the inactive Middle and finds Top. The search starts above the given object, so it
    // yields nothing for Top itself despite its own Marker.
    EXPECT_EQ(GetComponentOnlyInParent<Marker>(leaf), top);
    EXPECT_EQ(GetComponentOnlyInParent(leaf, Base::TypeOf<Marker>()), top);
    EXPECT_FALSE(GetComponentOnlyInParent<Marker>(top->Owner()));
    // The vector starts with an entry to show that results are appended. Top therefore appears
    // twice, and the inactive Middle is included.
    std::vector<Ref<Marker>> found{top};
    FindComponentsInChildren(top->Owner(), found);
    EXPECT_EQ(found, (std::vector{top, top, middle}));
    EXPECT_EQ(TransformExtension::FullTransformName(leaf->GetTransform()), "/Top/Middle/Leaf");

    const auto renderer = leaf->AddComponent<Engine::MeshRenderer>();
    renderer->SetSortingOrder(5);
    // Without an order argument the renderer keeps its sorting order of 5. The change also reaches
    // inactive children.
    SetSortingLayerRecursively(top->Owner(), 2);
    SetLayerRecursively(top->Owner(), 9);
    EXPECT_EQ(std::tuple(renderer->SortingLayer(), renderer->SortingOrder(), leaf->Layer()),
              std::tuple(2, 5, 9));
}

TEST_F(Hierarchy, AScenesComponentIsAnActiveOneIfPossible) {
    using EngineClassesExtension::GetRootComponent;
    // Lies outside the loaded scene and must not be returned for it.
    Make<Engine::MeshFilter>("Elsewhere");
    WriteAsset("scenes/Two.json", R"({"children": [
        {"name": "Off", "active": false, "components": [{"type": "Engine.MeshFilter"}]},
        {"name": "On", "components": [{"type": "Engine.MeshFilter"}]}]})");
    const Engine::Scene scene = Engine::Scenes::LoadNow("Two");
    EXPECT_EQ(GetRootComponent<Engine::MeshFilter>(scene)->Owner().Name(), "On");
    // Deactivates the root that holds both children. With no active candidate left, the first in
    // order, "Off", is returned.
    scene.RootObjects().at(0)->SetActive(false);
    EXPECT_EQ(GetRootComponent<Engine::MeshFilter>(scene)->Owner().Name(), "Off");
    EXPECT_FALSE(GetRootComponent<Engine::MeshFilter>({}));
}

TEST_F(Hierarchy, TemplatesAndMaterialsAreCopiedByPath) {
    using EngineClassesExtension::Instantiate;
    WriteAsset("Templates/Piece.json", R"({"components": [{"type": "Engine.MeshFilter"}]})");
    const auto parent = SceneObject::Create("Parent");
    EXPECT_EQ(Instantiate<Engine::MeshFilter>("Templates/Piece", parent->GetTransform())->Owner().Path(),
              "Parent/Piece");
    EXPECT_THROW(Instantiate<Marker>("Templates/Piece"), Engine::AssetError);

    const auto material = Instantiate<Engine::Material>("Materials/Sprite");
    // This material has neither a "_Lightmap" nor an "_AO" texture, so the setter has no effect
    // and the getter returns nothing.
    MaterialExtension::SetLightmapTexture(*material, Engine::Texture::White());
    EXPECT_FALSE(MaterialExtension::GetLightmapTexture(*material));
    material->SetTexture("_AO", Engine::Texture::Black());
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(*material), Engine::Texture::Black());
    // Once both textures are present, "_Lightmap" takes precedence over "_AO".
    material->SetTexture("_Lightmap", Engine::Texture::White());
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(*material), Engine::Texture::White());
    // A new copy lacks the textures set above, so those changes stayed on the first copy and did
    // not reach the shared material.
    EXPECT_FALSE(MaterialExtension::IsAOMaterial(*Instantiate<Engine::Material>("Materials/Sprite")));
}

TEST_F(Hierarchy, WorldValuesMakeUpForTheParents) {
    const auto parent = Build(
        R"({"position": [10, 0, 0], "scale": 4, "children": [{"name": "Child", "position": [1, 1, 1]}]})");
    Engine::Transform& child = parent->GetTransform().Child(0);
    // The parent's scale of 4 is divided out: a world scale of 2 becomes 0.5 locally, and a world
    // z of 8 becomes 2, while the local x and y remain 1.
    EngineClassesExtension::SetGlobalScale(child, {2, 2, 2});
    TransformExtension::SetGlobalPositionZ(child, 8);
    EXPECT_EQ(child.LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(child.LocalPosition(), (Vector3{1, 1, 2}));
}

TEST_F(Hierarchy, AScaledColliderFollowsItsRectangle) {
    const auto object =
        Build(R"({"rect": {"pivot": [0, 0], "size": [10, 10]}, "components": [{"type": "Engine.BoxCollider"},
        {"type": "Modules.General.Utilities.Box2dColliderScaler"}]})");
    const auto collider = object->GetComponent<Engine::BoxCollider>();
    object->GetComponent<Utilities::Box2dColliderScaler>()->Reset();
    object->GetTransform().GetRect()->SetSize({40, 20});
    // The scaler follows the rectangle on a step. With the pivot in the corner the centre lies
    // half the size away, so 40 by 20 gives an offset of 20, 10.
    Step();
    EXPECT_EQ(collider->Size(), (Vector2{40, 20}));
    EXPECT_EQ(collider->Offset(), (Vector2{20, 10}));
}

class Drawn : public Testing::ScreenTest {
protected:
    Ref<SceneObject> MakeSquare(const Engine::Color& color, const Ref<Engine::Transform>& parent = {}) {
        // Each square gets a mesh of its own, since the colour is stored in the vertices and
        // sharing one would recolour the others. The quad has to be set first, because the colours
        // are sized by its vertex count.
        const auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetQuad({-50, -50}, {50, 50});
        mesh->SetColors(std::vector(mesh->VertexCount(), color));
        const auto square = SceneObject::Create("Square", parent);
        square->GetTransform().SetLocalPosition({0, 0, 5});
        square->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        square->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
            Engine::Resources::Load<Engine::Material>("Materials/VertexColor"));
        return square;
    }
};

TEST_F(Drawn, ASortingLayerOutranksTheOrder) {
    MakeCamera();
    // Both squares cover the same spot. Red has the higher layer but the lower order, so it shows
    // only if the layer is compared first.
    SceneObjectExtension::SetSortingLayerRecursively(MakeSquare({1, 0, 0, 1}), 1, -9);
    SceneObjectExtension::SetSortingLayerRecursively(MakeSquare({0, 0, 1, 1}), 0, 9);
    EXPECT_TRUE(Testing::IsNear(PixelAtWorld(0, 0), {255, 0, 0, 255}));
}

TEST_F(Drawn, AHierarchyIsRenderedAtOnceWhereItIsAsked) {
    MakeCamera();
    const auto root = SceneObject::Create("Root");
    // Far outside the camera's view, so the ordinary capture does not show the square.
    root->GetTransform().SetPosition({5000, 0, 0});
    MakeSquare({0, 1, 0, 1}, root->GetTransform());
    Capture();

    // The given position and scale replace the root's own. At double size the square reaches from
    // 100 to 300 across instead of 150 to 250, and it must be on the screen without another
    // capture.
    SceneObjectExtension::Render(root, {200, 0, 0}, {}, {2, 2, 2});
    const Engine::Picture screen = Engine::ReadBack(nullptr);
    EXPECT_TRUE(Testing::IsNear(screen.At(410, 480), {0, 255, 0, 255}));
    EXPECT_TRUE(Testing::IsNear(screen.At(310, 480), {0, 0, 0, 255}));
}

class ObjectPool : public Testing::ServicesTest {
protected:
    // The members below are initialised before this body runs, so the type is registered after the
    // template is made but before a test takes a copy.
    ObjectPool() { Base::RegisterType<Marker>("Test.Marker"); }

    Pool::Pool& pool = Pool::PoolManager::Instance().Pool();
    const Ref<Marker> original = Make<Marker>("Bullet");
};

TEST_F(ObjectPool, ReusesWhatWasRestoredFirst) {
    const auto first = pool.TakeSceneObject(*original);
    const auto second = pool.TakeSceneObject(Ref(original->Owner()));
    // Returning the second object twice succeeds both times, but its Restore runs once and it is
    // queued once.
    for (const auto& object : {second, first, second}) {
        EXPECT_TRUE(pool.Restore(object));
    }
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(second->GetComponent<Marker>()->restores, 1);
    // A pool refuses an object that another pool handed out.
    EXPECT_FALSE(Pool::PoolManager::Instance().MakePool("Other").Restore(first));

    // Parked objects come back in the order they were returned, so the second object is first.
    // Reuse leaves the count of created objects at 2.
    EXPECT_EQ(pool.TakeSceneObject(*original), second);
    EXPECT_EQ(second->Path(), "PoolManager/Work/Bullet");
    EXPECT_EQ(pool.CreatedCount(), 2);
}

TEST_F(ObjectPool, OutlivesItsRootAndItsTemplates) {
    const Ref<SceneObject> source = original->Owner();
    pool.Restore(pool.TakeSceneObject(source));
    // Destroys the parked copy along with the root, so the pool must drop the dead entry and build
    // both anew.
    Engine::DestroyNow(SceneObject::Find("PoolManager"));
    const auto fresh = pool.TakeSceneObject(source);
    ASSERT_TRUE(fresh);

    pool.Restore(fresh);
    Engine::DestroyNow(source);
    // A destroyed template still identifies its parked copies. When those run out nothing can be
    // cloned and the result is empty, whereas a reference that was not set at all throws.
    EXPECT_EQ(pool.TakeSceneObject(source), fresh);
    EXPECT_FALSE(pool.TakeSceneObject(source));
    EXPECT_THROW(pool.TakeSceneObject(Ref<SceneObject>()), Base::ArgumentError);
}

TEST_F(ObjectPool, AGroupAlsoPoolsComponentsAndPlainObjects) {
    Pool::UnitGroup markers(pool), plain(pool);
    // A component cannot be made without a template, but a plain object can, as the other group
    // shows.
    EXPECT_FALSE(markers.TakeUnit<Marker>());
    markers.SetTemplate(original->Owner());
    const Ref<Marker> marker = markers.TakeUnit<Marker>();
    const std::shared_ptr<Base::Object> object = plain.TakeUnit<Base::Object>();
    EXPECT_NE(marker, original);
    EXPECT_NE(plain.TakeUnit<Base::Object>(), object);

    EXPECT_TRUE(pool.Restore(marker));
    EXPECT_TRUE(pool.Restore(object));
    EXPECT_EQ(markers.TakeUnit<Marker>(), marker);
    EXPECT_EQ(plain.TakeUnit<Base::Object>(), object);
    // One marker and two plain objects were created; the units taken after Restore are reused and
    // do not count.
    EXPECT_EQ(pool.CreatedCount(), 3);
}

class DebugOverlay : public Testing::ServicesTest {
protected:
    Ref<SceneObject> MakeOverlay() {
        CustomGUI::OnDebugGUI->Add([this] { isShown = true; });
        // Taps count only within half the screen's width and height, so 100, 100 lies inside and
        // 400, 100 outside.
        return Build(
            R"({"components": [{"type": "CustomGUI", "shouldStopTouches": true, "clicksRectMaxRelativePosition": [0.5, 0.5]}]})");
    }

    /// Says whether the overlay is on afterwards.
    bool Tap(int times, Vector2 position, float secondsBetween = 0.1f) {
        for (int tap = 0; tap < times; ++tap) {
            Engine::Input::FingerDown(0, position);
            Engine::Input::FingerUp(0);
            StepSeconds(secondsBetween);
        }
        // Cleared after the taps, so the answer reflects the single frame that follows and not an
        // earlier one. With zero taps the method merely reports the current state.
        isShown = false;
        Step();
        return isShown;
    }

    bool isShown = false;
};

TEST_F(DebugOverlay, FiveQuickTapsInItsCornerSwitchItOnAndItThenSwallowsInput) {
    MakeOverlay();
    EXPECT_FALSE(Tap(5, {400, 100}));
    // The same corner fails when the taps are three seconds apart; at the default 0.1 seconds they
    // switch the overlay on, and one more tap does not switch it off.
    EXPECT_FALSE(Tap(5, {100, 100}, 3));
    EXPECT_TRUE(Tap(5, {100, 100}));
    EXPECT_TRUE(Tap(1, {100, 100}));

    // This touch is outside the tap corner, yet the visible overlay still hides it from the game.
    Engine::Input::FingerDown(0, {400, 100});
    Step();
    EXPECT_FALSE(Engine::Input::WasPointerPressed());

    // The right button closes the overlay.
    Engine::Input::PressRightButton();
    EXPECT_FALSE(Tap(0, {}));
}

TEST_F(DebugOverlay, RemovesItselfFromAReleaseBuild) {
    // Has to be set before the restart, which starts the engine with these options.
    options.isDebugBuild = false;
    RestartEngine();
    const auto object = MakeOverlay();
    Step();
    EXPECT_FALSE(object->GetComponent<CustomGUI>());
}

}  // namespace
