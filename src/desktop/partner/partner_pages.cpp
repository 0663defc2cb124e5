#include "desktop/partner/partner_pages.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/localization/language_manager.h"
#include "engine/render/shader.h"
#include "engine/ui/graphics.h"

namespace Desktop {

namespace {

constexpr char PAGE_TEMPLATE[] = "Templates/Partner/Page";
constexpr char FALLBACK_LANGUAGE[] = "en";

/// How light the game's theme is, from 0 for the dark one to 1, as the game hands it to every shader.
constexpr char LIGHT_MODE[] = "_LightMode";
/// The surface and the ink of the game's own cards, in the dark theme and in the light one.
struct Look {
    Engine::Color32 card, ink;
};
constexpr Look DARK{{0x2A, 0x31, 0x50, 255}, {0xEE, 0xF0, 0xF8, 255}};
constexpr Look LIGHT{{0xFF, 0xFD, 0xFA, 255}, {0x2B, 0x31, 0x47, 255}};

/// The page's shade covers the bars around the screen as well, over everything of the game's.
constexpr int PAGE_SHADE_ORDER = 100;
constexpr char SHADE[] = "Shade";

Base::Static<Engine::Ref<Engine::SceneObject>> openPage;
/// What the open page wears; the game's fade between its themes moves the value, frame by frame.
Base::Static<float> pageLightness;

std::string LoadText(const std::string& name) {
    const std::string& current = Engine::LanguageManager::Instance().CurrentLanguage().code;
    for (const char* language : {current.c_str(), FALLBACK_LANGUAGE}) {
        const std::string path = Base::Format("partner/{0}/{1}", language, name);
        const auto asset =
            Base::Path::IsPlainName(name) ? Engine::Resources::Load<Engine::TextAsset>(path) : nullptr;
        if (asset) {
            return Base::Trim(asset->text);
        }
    }
    throw Base::FileNotFoundError("There is no page \"" + name + "\".");
}

void SetLabel(const Engine::SceneObject& page, std::string_view name, std::string text) {
    for (const auto& label : page.GetComponentsInChildren<Engine::Text>()) {
        if (label->Owner().Name() == name) {
            label->SetText(std::move(text));
            return;
        }
    }
}

void WearTheGamesTheme(const Engine::SceneObject& page) {
    const float lightness = Engine::Shader::Globals().GetFloat(LIGHT_MODE);
    *pageLightness = lightness;
    const auto mix = [lightness](Engine::Color32 dark, Engine::Color32 light) {
        return Engine::Color::Lerp(dark.ToColor(), light.ToColor(), lightness);
    };
    for (const auto& image : page.GetComponentsInChildren<Engine::Image>()) {
        if (image->Owner().Name() == "Card") {
            image->SetColor(mix(DARK.card, LIGHT.card));
        }
    }
    for (const auto& label : page.GetComponentsInChildren<Engine::Text>()) {
        if (label->Owner().Name() != "Caption") {
            label->SetColor(mix(DARK.ink, LIGHT.ink));
        }
    }
}

/// A page may open while the theme fades, or the theme may be switched behind it.
void FollowTheGamesTheme() {
    if (*openPage && Engine::Shader::Globals().GetFloat(LIGHT_MODE) != *pageLightness) {
        WearTheGamesTheme(**openPage);
    }
}

Engine::Screen::SurroundCover PageShade() {
    if (*openPage) {
        for (const auto& image : (*openPage)->GetComponentsInChildren<Engine::RawImage>()) {
            if (image->Owner().Name() == SHADE) {
                return {image->GetColor(), image->GetColor()};
            }
        }
    }
    return {Engine::Color::Clear(), Engine::Color::Clear()};
}

void ClosePage() {
    Engine::Screen::RemoveSurroundCover(&*openPage);
    Engine::Destroy(*openPage);
}

void CloseOnBackKey() {
    if (Engine::Input::WasBackPressed()) {
        // Or the screen behind the page would go back too.
        Engine::Input::Reset();
        ClosePage();
    }
}

}  // namespace

void ShowPartnerPage(const std::string& name) {
    const std::string text = Base::Format(LoadText(name), Engine::Application::Version());
    const std::string title = text.substr(0, text.find('\n'));
    const std::string caption = LoadText("close");
    ClosePage();

    const Engine::Ref<Engine::SceneObject> page =
        Engine::Instantiate(Engine::Resources::LoadTemplate(PAGE_TEMPLATE));
    *openPage = page;
    page->MakePersistent();
    SetLabel(*page, "Title", title);
    SetLabel(*page, "Body", Base::TrimStart(text.substr(title.size())));
    SetLabel(*page, "Caption", caption);
    WearTheGamesTheme(*page);
    page->GetComponentInChildren<Engine::TapGesture>()->Tapped.Add(ClosePage);
    Engine::Input::Updated->Add(page.Get(), CloseOnBackKey);
    Engine::Input::Updated->Add(page.Get(), FollowTheGamesTheme);
    // Asks for the page itself, which may also go without being closed.
    Engine::Screen::AddSurroundCover(&*openPage, PAGE_SHADE_ORDER, PageShade);
}

}  // namespace Desktop
