/*
 * Checks how assets and templates are read from files, shared, copied and freed. The fixture
 * registers three test types and writes a paint record and a gate template whose fields cover the
 * kinds of reference a file can hold. The freeing tests watch paints through weak pointers: a
 * paint that expires shows that whatever held it is gone. The others load, copy or nest the gate
 * and follow its references, or feed the loader broken files and match the error text.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/assets/resources.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/scene/describe.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Paint : Asset {
    static void Describe(Base::TypeBuilder<Paint>& type) {
        type.Field("color", &Paint::color).Field("drying", &Paint::drying);
    }

    Color color;
    Curve drying;
};

/// An asset that holds another.
struct Palette : Asset {
    static void Describe(Base::TypeBuilder<Palette>& type) { type.Field("paint", &Palette::paint); }

    std::shared_ptr<Paint> paint;
};

struct Gate : Component {
    // A reference inside a list element, so that resolving and copying must reach below the
    // component's own fields.
    struct Link {
        static void Describe(Base::TypeBuilder<Link>& type) { type.Field("gate", &Link::gate); }
        Ref<Gate> gate;
    };

    // These names are the keys a file may use for a gate; any other key makes loading fail.
    // wasReadyAtCreation is left out because HandleCreate computes it.
    static void Describe(Base::TypeBuilder<Gate>& type) {
        type.Field("width", &Gate::width)
            .Field("height", &Gate::height)
            .Field("hinge", &Gate::hinge)
            .Field("spare", &Gate::spare)
            .Field("links", &Gate::links)
            .Field("paint", &Gate::paint);
    }

    // Records whether references were resolved and the parent was set before this call, since
    // neither can be told apart afterwards.
    void HandleCreate() override { wasReadyAtCreation = hinge && GetTransform().Parent(); }

    int width = 0;
    int height = 0;
    Ref<Transform> hinge;
    // Filled from "@Gate", where the @ names a template file instead of an object within the same
    // one.
    Ref<SceneObject> spare;
    std::vector<Link> links;
    std::shared_ptr<Paint> paint;
    bool wasReadyAtCreation = false;
};

class Assets : public Testing::EngineTest {
protected:
    Assets() {
        Base::RegisterType<Paint>("Tests.Paint");
        Base::RegisterType<Gate>("Tests.Gate");
        Base::RegisterType<Palette>("Tests.Palette");
        WriteAsset("settings/Red.json",
                   R"({"type": "Tests.Paint", "color": "#ff000033", "drying": [[0, 0], [2, 1], [3, 0]]})");
        // "Hinge" is found two levels down by its bare name, "." is the gate's own object, and
        // "@Gate" is this very template, which makes it refer to itself.
        WriteAsset("Gate.json", R"({
            "components": [{"type": "Tests.Gate", "width": 1, "height": 2, "hinge": "Hinge", "spare": "@Gate",
                            "links": [{"gate": "."}], "paint": "Red"}],
            "children": [{"name": "Post", "children": [{"name": "Hinge"}]}, {"name": "Latch"}]})");
    }
};

TEST_F(Assets, ARecordIsReadOnceAndAWrongTypeOrPathGivesNothing) {
    const auto red = Resources::Load<Paint>("Red");
    EXPECT_EQ(red->Name(), "Red");
    // The last two digits are the alpha: hex 33 is 51, and 51 / 255 is 0.2.
    EXPECT_EQ(red->color, (Color{1, 0, 0, 0.2f}));
    // The curve is linear between keys: a quarter of the way from 0 to 1 at time 0.5, and a
    // quarter of the way back down at 2.25.
    EXPECT_NEAR(red->drying.Evaluate(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(red->drying.Evaluate(2.25f), 0.75f, 1e-6f);
    // Comparing shared pointers compares addresses, so this proves that the second load gave the
    // same object.
    EXPECT_EQ(Resources::Load<Paint>("Red"), red);
    EXPECT_FALSE(Resources::Load<TextAsset>("Red"));
    EXPECT_FALSE(Resources::Load<Paint>("Gate"));
    EXPECT_FALSE(Resources::LoadTemplate("Nothing"));
}

TEST_F(Assets, FreeingUnusedAssetsWaitsForTheFramesDestructionAndKeepsWhatIsStillHeld) {
    for (const char* paint : {"Blue", "Green", "Shared"}) {
        WriteAsset(std::string("settings/") + paint + ".json", R"({"type": "Tests.Paint"})");
    }
    WriteAsset("settings/Mix.json", R"({"type": "Tests.Palette", "paint": "Green"})");
    const auto writeScene = [this](const std::string& name, const std::string& paints) {
        WriteAsset("scenes/" + name + ".json",
                   R"({"name": ")" + name + R"(", "children": [)" + paints + "]}");
    };
    writeScene("Left", R"({"components": [{"type": "Tests.Gate", "paint": "Blue"}]},
                          {"components": [{"type": "Tests.Gate", "paint": "Shared"}]})");
    writeScene("Right", R"({"components": [{"type": "Tests.Gate", "paint": "Shared"}]})");
    const Scene left = Scenes::LoadNow("Left");
    Scenes::LoadNow("Right");
    // Weak pointers, so that the test itself keeps nothing alive; the shared ones returned by
    // LoadAsset end with this statement.
    const std::weak_ptr<Asset> blue = Resources::LoadAsset("Blue"), shared = Resources::LoadAsset("Shared"),
                               mix = Resources::LoadAsset("Mix"), green = Resources::LoadAsset("Green");
    Step();

    Scenes::Unload(left);
    // Asked for in the same frame as the unload, before the left scene's objects are really gone.
    // Looking for unused assets right away would still find Blue in use.
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_TRUE(blue.expired());
    EXPECT_TRUE(mix.expired());
    EXPECT_TRUE(green.expired()) << "held only by an asset that went";
    ASSERT_FALSE(shared.expired());
    // The right scene still holds Shared, so loading it again must give that object and not a
    // second copy.
    EXPECT_EQ(Resources::LoadAsset("Shared"), shared.lock());
}

TEST_F(Assets, FreeingUnusedAssetsFreesTheTemplatesThatNothingOutsideThemHolds) {
    for (const char* paint : {"Blue", "Green"}) {
        WriteAsset(std::string("settings/") + paint + ".json", R"({"type": "Tests.Paint"})");
    }
    WriteAsset("Fence.json", R"({"components": [{"type": "Tests.Gate", "paint": "Blue"}]})");
    WriteAsset("Shed.json", R"({"components": [{"type": "Tests.Gate", "paint": "Green"}]})");
    WriteAsset(
        "scenes/Yard.json",
        R"({"name": "Yard", "children": [{"components": [{"type": "Tests.Gate", "spare": "@Fence"}]}]})");
    const Scene yard = Scenes::LoadNow("Yard");
    // A handle in the test's hands counts as a use, just like a field of a live object.
    Ref<Gate> shed = Resources::LoadTemplate<Gate>("Shed");
    // Its fields point into it, and at its own file: no use from outside.
    Resources::LoadTemplate("Gate");
    const std::weak_ptr<Asset> red = Resources::LoadAsset("Red"), blue = Resources::LoadAsset("Blue"),
                               green = Resources::LoadAsset("Green");
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_TRUE(red.expired()) << "held only by a template that nothing uses";
    EXPECT_FALSE(blue.expired()) << "held by a template that a live object's field holds";
    EXPECT_FALSE(green.expired()) << "held by a template that a handle holds";
    ASSERT_TRUE(shed);
    EXPECT_EQ(Resources::LoadTemplate<Gate>("Shed"), shed);

    Scenes::Unload(yard);
    shed = {};
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_TRUE(blue.expired());
    EXPECT_TRUE(green.expired());
    // A freed template is read again when it is asked for.
    const Ref<Gate> again = Resources::LoadTemplate<Gate>("Gate");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->paint->Name(), "Red");
    EXPECT_EQ(again->links.at(0).gate, again);
}

TEST_F(Assets, TemplatesThatOnlyHoldEachOtherAreFreedTogether) {
    // Each template's field holds the next in its ring, and its paint shows whether it is still loaded.
    const struct {
        std::vector<std::string> ring;
        std::string held;
    } rings[] = {
        {{"Ann", "Bob"}, ""},
        {{"Cat", "Dan", "Eve"}, ""},
        {{"Fay", "Gus"}, "Gus"},
        {{"Hal", "Ida", "Jan"}, "Ida"},
    };
    std::map<std::string, std::weak_ptr<Asset>> paints;
    for (const auto& [ring, held] : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::string& name = ring[i];
            WriteAsset("settings/" + name + "Paint.json", R"({"type": "Tests.Paint"})");
            // The remainder leads the last template back to the first: in Cat, Dan, Eve, index 2
            // points to index 0. No member is therefore free of references, and counting them
            // alone would free none.
            WriteAsset(name + ".json", R"({"components": [{"type": "Tests.Gate", "paint": ")" + name +
                                           R"(Paint", "spare": "@)" + ring[(i + 1) % ring.size()] + "\"}]}");
        }
        // Loading the first brings in the rest through their fields.
        Resources::LoadTemplate(ring[0]);
        for (const std::string& name : ring) {
            paints[name] = Resources::LoadAsset(name + "Paint");
        }
    }
    // One ring is held by a handle, one by a live object's field.
    Ref<SceneObject> handle = Resources::LoadTemplate("Gus");
    WriteAsset(
        "scenes/Yard.json",
        R"({"name": "Yard", "children": [{"components": [{"type": "Tests.Gate", "spare": "@Ida"}]}]})");
    const Scene yard = Scenes::LoadNow("Yard");
    const auto freed = [&] {
        std::vector<std::string> names;
        for (const auto& [name, paint] : paints) {
            if (paint.expired()) {
                names.push_back(name);
            }
        }
        return names;
    };
    Resources::UnloadUnusedAssets();
    Step();
    // Holding one member keeps its whole ring: Gus keeps Fay, and Ida keeps Jan and, through it,
    // Hal. The names come out sorted because paints is a map.
    EXPECT_THAT(freed(), testing::ElementsAre("Ann", "Bob", "Cat", "Dan", "Eve"));
    EXPECT_EQ(Resources::LoadTemplate("Gus"), handle);

    handle = {};
    Scenes::Unload(yard);
    Resources::UnloadUnusedAssets();
    Step();
    EXPECT_EQ(freed().size(), paints.size());
}

TEST_F(Assets, ACopysInnerReferencesPointIntoTheCopy) {
    const auto original = Resources::LoadTemplate<Gate>("Gate");
    const auto copy = Instantiate(original, SceneObject::Create("Garden")->GetTransform());
    // Loading a template does not run its creation; only the copy goes through HandleCreate.
    EXPECT_FALSE(original->IsCreated());
    EXPECT_TRUE(copy->wasReadyAtCreation);
    EXPECT_EQ(copy->hinge->Owner().Path(), "Garden/Gate/Post/Hinge");
    // "." follows the copy, while the paint, being an asset, is shared with the original.
    EXPECT_EQ(copy->links.at(0).gate, copy);
    EXPECT_EQ(copy->paint, original->paint);
    EXPECT_EQ(original->links.at(0).gate, original);
}

TEST_F(Assets, ANestedTemplateIsChangedFieldByFieldAndKeepsItsOwnReferences) {
    // An entry with a template states only its differences. Right changes width and links, drops
    // Latch and moves Post, while its height of 2 and its hinge still come from Gate.json.
    const auto fence = Build(R"({"name": "Fence", "layer": 9, "children": [
        {"name": "Left", "template": "Gate"},
        {"name": "Right", "template": "Gate", "components": [{"type": "Tests.Gate", "width": 5, "links": [{"gate": "Left"}]}],
         "children": [{"name": "Latch", "remove": true}, {"name": "Post", "position": [3, 0]}]}]})");
    const auto gates = fence->GetComponentsInChildren<Gate>();
    ASSERT_EQ(gates.size(), 2u);
    const Gate& right = *gates[1];
    EXPECT_EQ(std::pair(right.width, right.height), std::pair(5, 2));
    EXPECT_EQ(right.hinge->Owner().Path(), "Fence/Right/Post/Hinge");
    // Only Post was moved; the hinge is its child and so shifts along with it.
    EXPECT_EQ(right.hinge->Position().x, 3);
    EXPECT_EQ(right.hinge->Owner().Layer(), 9);
    // "Left" was written in the outer file, so it is looked up among the fence's objects, not
    // inside the gate's own template.
    EXPECT_EQ(right.links.at(0).gate, gates[0]);
    EXPECT_EQ(right.GetTransform().ChildCount(), 1);
    // A reference to a template file stays on the template even when the object holding it is a
    // copy of that template.
    EXPECT_EQ(right.spare, Ref(*Resources::LoadTemplate("Gate")));
}

TEST_F(Assets, ABrokenFileNamesItselfItsObjectAndTheFault) {
    // child is spliced into the object "Close" as raw text, and fault is a part of the message
    // expected for it. The last fragment breaks the JSON itself, so its error gives a line in
    // place of an object path.
    const struct {
        std::string child, fault;
    } cases[] = {
        {R"("components": [{"type": "Tests.Gate", "colour": 1}])", "Bad/Close: Gate has no field \"colour\""},
        {R"("components": [{"type": "Tests.Door"}])", "Bad/Close: no type is registered as \"Tests.Door\""},
        {R"("components": [{"type": "Tests.Gate", "hinge": "Pin"}])",
         "Bad/Close: hinge: \"Pin\" leads nowhere"},
        {R"("components": [{"type": "Tests.Gate", "links": [{"gate": ".."}]}])", "\"..\" has no Gate"},
        {R"("components": [{"type": "Tests.Gate", "paint": "Blue"}])", "there is no Paint \"Blue\""},
        {R"("components": [{"type": "Tests.Gate", "paint": {"color": "red"}}])", "\"red\" is no colour"},
        {R"("postion": [0, 0])", "Bad/Close: an object has no key \"postion\""},
        {R"("template": "Bad")", "does a template include itself?"},
        {R"("active": )", "line 1"},
    };
    for (const auto& [child, fault] : cases) {
        WriteAsset("Bad.json", R"({"children": [{"name": "Close", )" + child + "}]}");
        // The same path is loaded for each case, so a failed load must leave nothing behind, or a
        // later case would not meet its own fault.
        EXPECT_THAT([] { Resources::LoadTemplate("Bad"); },
                    ThrowsMessage<AssetError>(AllOf(HasSubstr("Bad.json"), HasSubstr(fault))));
    }
}

}  // namespace
