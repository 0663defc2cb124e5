#include "app/start_up.h"

#include <algorithm>

#include "base/files.h"
#include "desktop/net/curl_transport.h"
#include "desktop/partner/partner_stand_in.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/localization/language_manager.h"
#include "engine/scene/scenes.h"
#include "engine/text/font.h"
#include "framework_ext/register_types.h"
#include "game/core/statistics_manager.h"
#include "game/register_types.h"
#include "services/register_types.h"

namespace App {

namespace {

constexpr const char* FIRST_SCENE = "Main";

/// Now, so that a missing one stops the program with its own message instead of leaving every label blank.
void LoadFonts() {
    for (const char* font : {"Fonts/PT_Sans-Bold", "Fonts/PT_Sans-Regular"}) {
        Engine::Resources::Load<Engine::Font>(font);
    }
}

}  // namespace

void DescribeProduct(Engine::RuntimeOptions& options) {
    options.productName = "Mosaro";
    options.identifier = "com.kelvary.mosaro";
    options.version = MOSARO_VERSION;
}

void RegisterTypes() {
    Libraries::FrameworkExt::RegisterTypes();
    Libraries::Game::RegisterTypes();
}

void ChooseLanguage(const std::string& code) {
    const auto& languages = Engine::LanguageManager::Instance().SupportedLanguages();
    const auto language = std::ranges::find(languages, code, &Engine::Language::code);
    Engine::Prefs::SetInt(StatisticsManager::LANGUAGE_KEY, static_cast<int>(language - languages.begin()));
    Engine::Prefs::Save();
    // The game applies the stored choice only once its services are up, and the loader speaks before that.
    Engine::LanguageManager::Instance().ChangeLanguage(code);
}

void StartGame() {
    Base::Files::DeleteUnfinishedWrites(Engine::Application::DataFolder());
    LoadFonts();
    Desktop::InstallWeb();
    Desktop::InstallPartnerStandIn();
    Libraries::Services::StartUp();
    Libraries::Game::StartUp();
    Engine::Scenes::LoadNow(FIRST_SCENE);
}

}  // namespace App
