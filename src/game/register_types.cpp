/*
 * Gives the game's types and enums the names they are registered under, and installs the
 * presentation host at start-up. RegisterTypes is the single entry for registration: it first
 * calls the advertising layer and declares the growing statistics, then goes through the groups of
 * the game. The groups in this namespace are plain lists, while puzzle, gallery and story types
 * come from functions declared elsewhere.
 */
#include "game/register_types.h"

#include "advertising/register_types.h"
#include "engine/scene/describe.h"
#include "game/core/ads/advertising_manager.h"
#include "game/core/app_delegate.h"
#include "game/core/content/artworks_library.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/loader_screen.h"
#include "game/core/notification_manager.h"
#include "game/core/player.h"
#include "game/core/presentation_host.h"
#include "game/core/statistics_manager.h"
#include "game/core/util/test_drawer.h"
#include "game/puzzle/geometry/polygon_mesh.h"
#include "game/puzzle/geometry/wireframe.h"
#include "game/puzzle/photo/photo_import_page.h"
#include "game/puzzle/photo/slider.h"
#include "game/puzzle/puzzle_types.h"
#include "game/puzzle/theme/background.h"
#include "game/puzzle/theme/theme_switchers.h"
#include "game/screens/gallery_types.h"
#include "game/screens/story_types.h"

namespace {

using Base::RegisterEnum;
using Base::RegisterType;
using namespace Kelvary;

// The names are spelled out by hand, so renaming a class leaves its registered name as it was.
// Prefixes vary from entry to entry and can't be worked out from the C++ namespace: Game goes
// without one, ArtworksLibrary has it.
void RegisterCoreTypes() {
    RegisterType<Game>("Game");
    RegisterType<CameraFit>("CameraFit");
    RegisterType<AppDelegate>("AppDelegate");
    RegisterType<LoaderScreen>("LoaderScreen");
    RegisterType<Player>("Player");
    RegisterType<StatisticsManager>("StatisticsManager");
    RegisterType<NotificationManager>("NotificationManager");
    RegisterType<SoundManager>("SoundManager");
    using Order = SoundManager::PlayingOrder;
    // Text and value are paired by hand, so a new enumerator needs its own entry here to get a
    // name.
    RegisterEnum<Order>(
        "SoundManager.PlayingOrder",
        {{"Default", Order::Default}, {"Random", Order::Random}, {"Shuffle", Order::Shuffle}});
    RegisterType<ArtworksLibrary>("Kelvary.ArtworksLibrary");
    using enum ArtworkType;
    // The bare enumerators come from the `using enum` above, which lasts until the end of this
    // function.
    RegisterEnum<ArtworkType>("Kelvary.ArtworkType", {{"Free", Free},
                                                      {"UserGenerated", UserGenerated},
                                                      {"Subscribe", Subscribe},
                                                      {"Video", Video},
                                                      {"Like", Like}});
}

void RegisterAdTypes() {
    RegisterType<AdvertisingManager>("AdvertisingManager");
    RegisterType<CrossPromoScreen>("CrossPromoScreen");
    RegisterEnum<AdType>("AdType", {{"MoPub", AdType::MoPub}});
}

// UIThemeSwitchable has no entry of its own here. The switchers bring in its two colour fields
// through Extends in their Describe functions.
void RegisterThemeTypes() {
    RegisterType<Background>("Kelvary.Background");
    RegisterType<BarsCover>("Kelvary.BarsCover");
    RegisterType<BackgroundTheme>("Kelvary.BackgroundTheme");
    RegisterType<BoxView>("Kelvary.BoxView");
    RegisterType<SpriteTheme>("Kelvary.SpriteTheme");
    RegisterType<TextLabelTheme>("Kelvary.TextLabelTheme");
    RegisterType<LineRendererTheme>("Kelvary.LineRendererTheme");
    RegisterType<MeshColorSwitch>("Kelvary.MeshColorSwitch");
    RegisterType<RendererColorSwitch>("Kelvary.RendererColorSwitch");
}

void RegisterGeometryAndPhotoTypes() {
    using namespace Quorin::Geometry;
    // Found through the using directive above, while the registered name carries the namespace in
    // full.
    RegisterType<PolygonMesh>("Quorin.Geometry.PolygonMesh");
    RegisterEnum<PolygonColorMode>(
        "Quorin.Geometry.PolygonColorMode",
        {{"Mesh", PolygonColorMode::Mesh}, {"Material", PolygonColorMode::Material}});
    RegisterType<MeshBaker>("Quorin.Geometry.MeshBaker");
    RegisterType<WireframeView>("Kelvary.WireframeView");
    RegisterType<PhotoImportPage>("Kelvary.PhotoImportPage");
    RegisterType<Slider>("Kelvary.Slider");
    RegisterType<TestDrawer>("TestDrawer");
}

}  // namespace

// Nothing here guards against a second call, which runs each step again, so whatever is added must
// bear repetition. Within this function `Game` means the namespace Libraries::Game and not the
// class, which is why `RegisterType<Game>` has to stay in a helper outside it.
void Libraries::Game::RegisterTypes() {
    Advertising::RegisterTypes();
    StatisticsManager::DeclareGrowingValues();
    RegisterCoreTypes();
    RegisterAdTypes();
    RegisterThemeTypes();
    RegisterGeometryAndPhotoTypes();
    RegisterPuzzleTypes();
    RegisterGalleryTypes();
    RegisterStoryAndResultTypes();
}

// Kept apart from RegisterTypes, which may be called repeatedly.
void Libraries::Game::StartUp() {
    InstallPresentationHost();
}
