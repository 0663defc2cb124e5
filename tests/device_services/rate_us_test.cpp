/*
 * Runs the rating popup on a template that the fixture generates, with a fake shell recording the
 * pages that would open. A test shows the popup, lets a frame pass and raises button clicks by
 * object name. It then checks which objects are visible, which pages were opened and whether the
 * game counts as rated.
 */
#include "device_services/rate_us/rate_us.h"

#include "base/text.h"
#include "device_test.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "services/custom_prefs.h"
#include "support/fake_shell.h"

namespace {

using namespace RateUs;
using Engine::SceneObject;

class RateUsTest : public Testing::DeviceTest {
protected:
    RateUsTest() {
        constexpr const char* STAR = R"({"button": "Star#", "bounceAnimator": "Star#", "fillStar": "Fill#"})";
        constexpr const char* OBJECTS = R"({"name": "Fill#"},
            {"name": "Star#", "rect": "fill", "components": [{"type": "Engine.Button"}, {"type": "Engine.Animator"}]})";
        Texts stars, objects;
        // Each # becomes the star's number, so a popup entry and the child objects it names stay
        // in step.
        for (const char* number : {"1", "2", "3", "4", "5"}) {
            stars.push_back(Base::Replace(STAR, "#", number));
            objects.push_back(Base::Replace(OBJECTS, "#", number));
        }
        WriteAsset("Templates/Stars.json",
                   R"({"components": [{"type": "RateUs.RateUsPopup", "closePopupButton": "Close",
            "rateStateButton": {"activeButton": "Rate", "inactiveButtonRoot": "Grey"},
            "starButtons": [)" +
                       Base::Join(stars, ",") + R"(]}], "children": [{"name": "Grey"},
            {"name": "Rate", "rect": "fill", "components": [{"type": "Engine.Button"}]},
            {"name": "Close", "rect": "fill", "components": [{"type": "Engine.Button"}]},)" +
                       Base::Join(objects, ",") + "]}");
        // The path has a backslash while the file was saved under a forward slash, so loading has
        // to treat both alike.
        WriteAsset("settings/RateUsSettings.json", R"({"type": "RateUs.RateUsSettings",
            "urlAndroid": "https://example.org/store", "rateUsTemplatePath": "Templates\\Stars.json"})");
        // browser already exists here, because member initialisers run before the constructor's
        // body.
        Base::Slot<Engine::IShell>::Install(browser);
    }

    static void Press(const std::string& name) {
        SceneObject::Find(name)->GetComponent<Engine::Button>()->Clicked.Raise();
    }

    static std::string Shown() {
        Texts names{"Fill1", "Fill2", "Fill3", "Fill4", "Fill5", "Grey", "Rate"};
        // Find gives nothing for an inactive object, so the names that remain are those on show.
        std::erase_if(names, [](const std::string& name) { return !SceneObject::Find(name); });
        return Base::Join(names, " ");
    }

    const std::shared_ptr<Testing::FakeShell> browser = std::make_shared<Testing::FakeShell>();
};

TEST_F(RateUsTest, StarsFillUpToTheLastOnePressed) {
    RateUsPopup::Show();
    Step();
    EXPECT_EQ(Shown(), "Grey");
    Press("Star5");
    // A lower star after a higher one must empty the stars above it, not just add to the fill.
    Press("Star2");
    EXPECT_EQ(Shown(), "Fill1 Fill2 Rate");
    EXPECT_FALSE(SceneObject::Find("Star3")->GetComponent<Engine::Animator>()->IsEnabled());
}

TEST_F(RateUsTest, EveryCloseMarksTheGameButOnlyFourStarsOpenTheStore) {
    const struct {
        const char *star, *button;
        std::size_t pages;
    } cases[] = {{"Star3", "Rate", 0}, {"Star4", "Rate", 1}, {"Star5", "Close", 0}};
    for (const auto& [star, button, pages] : cases) {
        SCOPED_TRACE(star);
        CustomPrefs::DeleteAll();
        const auto popup = RateUsPopup::Show();
        Step();
        // Switching the popup off and on must not double its listeners: with four stars the page
        // would then open twice.
        popup->SetEnabled(false);
        popup->SetEnabled(true);
        Press(star);
        EXPECT_FALSE(RateUsService::Instance()->WasGameRated());
        Press(button);
        Step();
        EXPECT_FALSE(popup);
        EXPECT_TRUE(RateUsService::Instance()->WasGameRated());
        // The exchange empties the record for the next case. Texts(pages, ...) repeats the address
        // that many times, so 0 gives an empty list.
        EXPECT_EQ(std::exchange(browser->urls, {}), Texts(pages, "https://example.org/store"));
    }
    // Writing false under this key does not undo the mark left by the last case.
    CustomPrefs::SetBool("was_game_rated", false);
    EXPECT_TRUE(RateUsService::Instance()->WasGameRated());
}

TEST_F(RateUsTest, AnAnimationTriggerStartsItsClip) {
    const auto star = Build(R"({"name": "Star", "components": [
        {"type": "Engine.Animator", "clips": [{"name": "Grow", "tracks": [{"property": "Scale"}]}]},
        {"type": "AnimationTrigger", "triggerName": "Grow", "animator": "."}]})");
    // The template names the track but gives it no keys, so the expected scale of 3 comes from
    // this one, added before the first frame.
    star->GetComponent<Engine::Animator>()->clips[0].tracks[0].curve.AddKey({.time = 0, .value = 3});
    Step(3);
    EXPECT_EQ(star->GetTransform().LocalScale().x, 3);
}

}  // namespace
