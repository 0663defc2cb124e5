/*
 * Exercises the game's core without loading a scene: the catalogue of artworks and its packs,
 * saved states and the player's record, counters, clocks, sound, themes and geometry. Most tests
 * follow one path: write assets or files, restart the engine as a new launch would, then read the
 * result through the singletons. The files in the data folder carry over from one start to the
 * next, and the tests of damaged or newer files rely on that. Timer, geometry and money need no
 * engine and stand on their own.
 */
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <map>

#include "base/errors.h"
#include "base/files.h"
#include "base/serializer.h"
#include "base/text.h"
#include "base/value.h"
#include "desktop/net/curl_transport.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "framework/foundation/quorin_foundation.h"
#include "game/core/content/artworks_library.h"
#include "game/core/content/sound_manager.h"
#include "game/core/login_days.h"
#include "game/core/notification_manager.h"
#include "game/core/player.h"
#include "game/core/service_initialization.h"
#include "game/core/statistics_manager.h"
#include "game/core/timer.h"
#include "game/core/util/geometry_helper.h"
#include "game/core/util/help.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/sphere_settings.h"
#include "game/puzzle/theme/background.h"
#include "game/puzzle/theme/theme_switchers.h"
#include "game/register_types.h"
#include "presentation/toolkit/vq_sprite.h"
#include "support/engine_test.h"
#include "support/faulty_disk.h"
#include "support/loopback_server.h"
#include "support/matchers.h"

namespace {

using namespace Engine;
using Base::DateTime;
using Kelvary::ArtworksLibrary;
using Kelvary::Serialization::ArtworkStateData;
using testing::ElementsAre;
using Testing::IsNear;

/// The framework runs, but no scene is loaded.
class Core : public Testing::EngineTest {
protected:
    // The types are registered once, ahead of the first start; later restarts in a test build on
    // that.
    Core() {
        Libraries::Game::RegisterTypes();
        Restart();
    }

    // Stands for a quit and a new launch. Singletons have to be fetched again afterwards, while
    // saved files and preferences remain.
    void Restart() {
        RestartEngine();
        Quorin::QuorinFoundation::CreateHost()->BuildAndRun();
    }

    /// One artwork for each letter, named by its index: plain, in a bundle, or unavailable.
    ArtworksLibrary& Catalogue(const std::string& kinds) {
        // Any letter other than 'b' or 'u' makes a plain artwork, so "pub" gives A0 plain, A1
        // unavailable and A2 in the bundle. An unavailable one is never in a bundle here.
        std::string artworks;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            artworks += std::string(i ? "," : "") + R"({"_type": "Free", "_name": "A)" + std::to_string(i) +
                        R"(", "Bundle": ")" + (kinds[i] == 'b' ? "Cats" : "") +
                        R"(", "_isAvailableOnStart": )" + (kinds[i] == 'u' ? "false}" : "true}");
        }
        WriteAsset("Library/ArtworksLibrary.json",
                   R"({"type": "Kelvary.ArtworksLibrary", "_artworks": [)" + artworks + "]}");
        // The library has to be loaded anew to see the file just written. Saved states are left
        // alone, so a second call with the same letters acts as the next launch.
        Restart();
        ArtworksLibrary::Instance().Initialize();
        return ArtworksLibrary::Instance();
    }

    // The main copy of a state. The second one lies beside it with "_bak" after the name.
    std::string StateFile(const std::string& name) const { return DataFolder() + "/" + name + ".sav"; }
};

std::string Plain(int count) {
    return std::string(count, 'p');
}

/// The test's own BSON: little-endian numbers, and elements as a kind, a name and a value.
template <class T>
std::string Bytes(T number) {
    // Copies the number as it lies in memory, which is little-endian on such a machine only. The
    // type chosen by the caller sets the width: an int32 gives 4 bytes, a double 8, a bool 1.
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

std::string Element(char kind, const std::string& name, const std::string& value) {
    // The zero is added as a char. Inside a string literal it would end the text and be lost.
    return kind + name + '\0' + value;
}

std::string Document(const std::string& elements) {
    // The length covers itself (4 bytes) and the closing zero (1), hence the 5; an empty document
    // is 5 bytes long.
    return Bytes<std::int32_t>(static_cast<std::int32_t>(elements.size() + 5)) + elements + '\0';
}

std::string Text(const std::string& text) {
    // Unlike a document's, this length leaves itself out but counts the closing zero: "off" is
    // written with 4.
    return Bytes<std::int32_t>(static_cast<std::int32_t>(text.size() + 1)) + text + '\0';
}

TEST_F(Core, StartingTheServicesWithoutTheirQueueSaysWhatIsMissing) {
    const std::string trace = ">>>>> VN ServiceInitialization.Initialize ";
    // Kept aside because the loop overwrites the option, and the second round needs the game's own
    // folders back.
    const std::vector<std::string> gameAssets = options.assetFolders;
    // The round without the queue comes first, so the middle stage is checked as absent before the
    // configured round logs it.
    for (const bool isConfigured : {false, true}) {
        options.assetFolders = isConfigured ? gameAssets : std::vector{DataFolder()};
        Restart();
        ServiceInitialization().Initialize();
        for (const std::string stage : {"Start", "DoesInstanceExist", "End"}) {
            // Start and End are logged either way, so a missing queue must not break off the
            // initialization; it merely skips the stage between them.
            EXPECT_EQ(WasLogged(trace + stage), isConfigured || stage != "DoesInstanceExist")
                << stage << (isConfigured ? "" : " without the queue");
        }
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_EQ(errors.size(), isConfigured ? 0u : 1u);
        for (const std::string& error : errors) {
            EXPECT_THAT(error, testing::HasSubstr("settings/InitializationQueueConfiguration.json"));
        }
    }
}

// The last threshold is the number of artworks outside bundles in the packs before the last one.
// Sizes 18, 14, 14 and 0 give 46. With 31 plain ones before a bundle, the first two packs hold 32
// artworks, one of them bundled, which gives 31. An unavailable artwork counts like a plain one:
// 18 + 16 less the two bundled gives 32.
TEST_F(Core, ArtworksAreDealtIntoPacksWithTheirThresholds) {
    const struct {
        std::string kinds;
        std::vector<std::size_t> sizes;
        int lastThreshold;
    } cases[] = {
        {Plain(5), {5, 0}, 5},
        {"bb" + Plain(19), {18, 1}, 18},
        {Plain(18 + 28), {18, 14, 14, 0}, 46},
        {Plain(18 + 13) + "bb" + Plain(3), {18, 14, 4}, 31},
        {Plain(18) + "ubb" + Plain(15), {18, 16, 2}, 32},
    };
    for (const auto& [kinds, sizes, lastThreshold] : cases) {
        // "bb" at the very front is dealt into no pack: the sizes 18 and 1 add up to 19 of its 21
        // artworks. Both 5 and 46 plain artworks end in an empty pack, so a reader of the packs
        // must cope with one.
        ArtworksLibrary& library = Catalogue(kinds);
        std::vector<std::size_t> dealt;
        for (const auto& [number, pack] : library.ArtworksByPackDict()) {
            dealt.push_back(pack.size());
        }
        EXPECT_EQ(dealt, sizes) << kinds;
        EXPECT_EQ(library.ArtworksCountForUnlockPack().rbegin()->second, lastThreshold) << kinds;
    }
}

// No catalogue is written here, so this checks the game's shipped data. A mistake in that file
// fails this test and not the code.
TEST_F(Core, TheGamesOwnCatalogueCanBePlayedToItsEnd) {
    ArtworksLibrary& library = ArtworksLibrary::Instance();
    library.Initialize();
    const auto& packs = library.ArtworksByPackDict();
    ASSERT_GE(packs.size(), 2u);
    EXPECT_FALSE(packs.rbegin()->second.empty()) << "the gallery would have nothing to scroll to";
    for (const auto& [number, pack] : packs) {
        for (const auto& artwork : pack) {
            SCOPED_TRACE(artwork->Name());
            EXPECT_TRUE(artwork->MeshExist());
            EXPECT_TRUE(artwork->IsAvailableOnStart());
            EXPECT_EQ(artwork->Type(), Kelvary::ArtworkType::Free);
            // The lookup gives one artwork for a name. If two shared it, at least one of them
            // would get the other back.
            EXPECT_EQ(library.GetArtworkByName(artwork->Name()), artwork) << "the name is used twice";
            if (artwork->IsPartOfBundle()) {
                EXPECT_GE(number, 2) << "an earlier bundle never shows its card";
                const auto bundle = library.GetBundleByName(artwork->Bundle);
                ASSERT_TRUE(bundle);
                EXPECT_THAT(bundle->Artworks, testing::Contains(artwork->Name()));
            }
        }
    }
    for (const auto& bundle : library.GetBundles()) {
        for (const auto& preview : bundle->BundlePreviewIndex()) {
            // A preview refers to its artwork by a name worked out from an index, so a wrong index
            // would show up as a name that is not found.
            EXPECT_TRUE(library.GetArtworkByName(bundle->GetPreviewName(preview._previewIdx)));
        }
    }
}

TEST_F(Core, ALostOrDamagedStateLeavesItsArtworkAvailableAndTheOthersUntouched) {
    const std::string kinds = "b" + Plain(21);
    // "a0" finds A0, as the lookup ignores case. One finished artwork is in the bundle and one
    // outside, which the two counters at the end tell apart.
    for (const char* name : {"a0", "A21"}) {
        const auto state = Catalogue(kinds).GetArtworkByName(name)->CachedStateData();
        state->isComplete = true;
        state->Save();
    }
    // Both copies of each: the state has no second one to come back from.
    ArtworkStateData::Delete("A19");
    for (const char* file : {"A20.sav", "A20_bak.sav"}) {
        Base::Files::WriteAtomically(DataFolder() + "/" + file, R"({"name": "A20", "Prog)");
    }
    // A restart lies in this call, so the states are read from the files. All 22 artworks must be
    // available, among them A19 without a state and A20 with two broken copies.
    EXPECT_EQ(Catalogue(kinds).GetArtworksIsAvailable().size(), kinds.size());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("A20.sav"), testing::HasSubstr("A20_bak.sav")));
    EXPECT_TRUE(ArtworkStateData::Load("A20")->isAvailable);

    StatisticsManager::Instance()->CatchUpWithSavedArtworks();
    // Both finished artworks count, A0 and A21, but A0 belongs to the bundle and is left out of
    // the second figure.
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompleteCount(), 2);
    EXPECT_EQ(StatisticsManager::Instance()->NotBundleArtworksCompleteCount(), 1);
}

TEST_F(Core, AStateComesBackWholeFromEitherCopyAfterAnyDamageAndTheDamageIsKept) {
    const std::string kinds = Plain(18);
    const auto state = Catalogue(kinds).GetArtworkByName("A3")->CachedStateData();
    state->isComplete = true;
    state->Save();
    // Taken from a real save, since the repaired files are compared with it character by
    // character.
    const std::string good = Base::Files::ReadText(StateFile("A3"));
    const std::string copies[] = {StateFile("A3"), DataFolder() + "/A3_bak.sav"};
    // Damage is more than broken JSON: besides an empty, a cut and an unparsable text there are
    // three that parse but hold no state, namely another file's content, an empty object and a
    // list.
    const std::string damages[] = {"",
                                   good.substr(0, good.size() / 2),
                                   "{\"name\":\"A3\",\"Progress\":[\x01]}",
                                   R"({"integers": {"match_count": 3}, "floats": {}, "texts": {}})",
                                   "{}",
                                   "[]"};
    for (const std::string& damage : damages) {
        for (const std::string& damaged : copies) {
            SCOPED_TRACE(damaged + " holds " + damage);
            for (const std::string& copy : copies) {
                // Both copies are written anew in each round, so that exactly one is damaged
                // whatever the round before left.
                Base::Files::WriteAtomically(copy, copy == damaged ? damage : good);
            }
            EXPECT_TRUE(Catalogue(kinds).GetArtworkByName("A3")->CachedStateData()->isComplete);
            EXPECT_EQ(Base::Files::ReadText(damaged + ".damaged"), damage) << "the damage is kept";
            // Removed so that the next round cannot pass on a file left from this one.
            Base::Files::Delete(damaged + ".damaged");
            for (const std::string& copy : copies) {
                EXPECT_EQ(Base::Files::ReadText(copy), good) << "both copies are whole again";
            }
            EXPECT_TRUE(WasLogged(damaged + " is damaged"));
        }
    }
    // A save that follows no load of the damage puts it aside too, instead of writing over it.
    Base::Files::WriteAtomically(copies[0], damages[1]);
    // The state comes from memory here, so Save itself has to look at the file that it is about to
    // replace.
    ArtworksLibrary::Instance().GetArtworkByName("A3")->CachedStateData()->Save();
    EXPECT_EQ(Base::Files::ReadText(copies[0] + ".damaged"), damages[1]);
    EXPECT_EQ(Base::Files::ReadText(copies[0]), good);
}

TEST_F(Core, AMemberOfANewerKindKeepsItsDefaultAndTheStateLoads) {
    const std::string kinds = Plain(18);
    // Each value has a kind or size that the member cannot take: 1.5 is no integer, and 4294967296
    // is 2 to the power of 32, too large for a 32-bit one. In Progress just the middle element is
    // wrong.
    const std::pair<const char*, const char*> cases[] = {
        {"attemptsCount", "1.5"}, {"AttemptsCount", "4294967296"}, {"isComplete", "\"yes\""},
        {"Edited", "2"},          {"History", "{\"a\": 1}"},       {"Progress", "[0, \"x\", 1]"},
    };
    for (const auto& [member, value] : cases) {
        SCOPED_TRACE(std::string(member) + " = " + value);
        // Several members are written under two names, such as attemptsCount and AttemptsCount.
        // When one is unreadable its twin still supplies the value, which is why the state below
        // has 2 attempts and is complete in every case.
        std::vector<std::pair<std::string, std::string>> members = {
            {"name", "\"A3\""},         {"Progress", "[0.0, 0.5, 1.0]"},
            {"Edited", "false"},        {"History", "[]"},
            {"Unlocked", "true"},       {"isNew", "false"},
            {"isAvailable", "true"},    {"isComplete", "true"},
            {"isHardArtwork", "false"}, {"attemptsCount", "2"},
            {"IsOpen", "true"},         {"IsNew", "false"},
            {"IsAvailable", "true"},    {"IsComplete", "true"},
            {"IsHardArtwork", "false"}, {"AttemptsCount", "2"}};
        std::string text;
        for (const auto& [name, written] : members) {
            text += (text.empty() ? "{\"" : ", \"") + name + "\": " + (name == member ? value : written);
        }
        for (const std::string& copy : {StateFile("A3"), DataFolder() + "/A3_bak.sav"}) {
            Base::Files::WriteAtomically(copy, text + "}");
        }
        const auto said = [&] { return CountLogged({StateFile("A3"), std::string("\"") + member}); };
        // The log is not emptied between cases or launches, so lines are counted from here.
        const std::size_t saidBefore = said();
        // The second launch reads what the first saved.
        for (int launch = 0; launch < 2; ++launch) {
            const auto state = Catalogue(kinds).GetArtworkByName("A3")->CachedStateData();
            EXPECT_TRUE(state->isComplete && state->Unlocked && state->isAvailable) << "launch " << launch;
            EXPECT_EQ(state->attemptsCount, 2);
            // The unreadable element becomes 0 and the others keep their places: [0, "x", 1] is
            // read as 0, 0, 1.
            EXPECT_EQ(state->Progress,
                      (std::vector<float>{0, member == std::string("Progress") ? 0 : 0.5f, 1}));
            // The second launch logs once more, because the first saved the unreadable value back
            // as it was. The count thus rises by 1 and then by 2.
            EXPECT_EQ(said(), saidBefore + 1 + launch)
                << "one line in each run names the file and the member";
            state->Save();
        }
        // A member of another kind is not damage, so the file must not be put aside.
        EXPECT_FALSE(Base::Files::Exists(StateFile("A3") + ".damaged"));
        // After two loads and saves the file still holds the value that this version could not
        // use, so a newer one would find it again.
        const Base::Value saved = Base::ParseJson(Base::Files::ReadText(StateFile("A3")))[member];
        EXPECT_TRUE(saved == Base::ParseJson(value))
            << Base::ToJson(saved) << " is not written back as it was";
    }
}

TEST_F(Core, TheCatalogueDecidesAvailabilityInTheFirstPackAlwaysAndElsewhereOnlyAtFirst) {
    // The first pack takes 18 artworks, which puts A0 in it and A18 in the second. The catalogue
    // marks both as unavailable.
    const std::string kinds = "u" + Plain(17) + "u";
    for (const auto& artwork : Catalogue(kinds).AllArtworks()) {
        // Saved against the catalogue on purpose, to see which of the two wins at the next start.
        artwork->CachedStateData()->isAvailable = true;
        artwork->CachedStateData()->Save();
    }
    const auto unavailable = [&] {
        std::vector<std::string> names;
        for (const auto& artwork : Catalogue(kinds).AllArtworks()) {
            if (!artwork->CachedStateData()->isAvailable) {
                names.push_back(artwork->Name());
            }
        }
        return names;
    };
    EXPECT_THAT(unavailable(), ElementsAre("A0"));
    // Without this key the next start counts as the first, and the catalogue's word then holds for
    // A18 too.
    CustomPrefs::DeleteKey(ArtworksLibrary::INITIALIZED_KEY);
    EXPECT_THAT(unavailable(), ElementsAre("A0", "A18"));
}

TEST_F(Core, EditingTheCatalogueAddsNothingTwiceAndCountsPlacesAfterTheRemoval) {
    ArtworksLibrary& library = Catalogue("ppp");
    // A copy of the list: it keeps the former order while the library's own is changed below.
    const ArtworksLibrary::Artworks old = library.GetArtworks();
    const auto added = std::make_shared<Kelvary::ArtworkData>();
    added->Category = 1;
    // A place before the start is taken as the front. The AddArtwork after it finds the artwork
    // present and changes nothing.
    library.InsertArtwork(-5, added);
    library.AddArtwork(added);
    // The place is counted once the artwork is taken out: of four, three remain, so 3 means the
    // end.
    library.MoveArtworkTo(old[0], 3);
    EXPECT_THAT(library.AllArtworks(), ElementsAre(added, old[1], old[2], old[0]));
    // The three artworks from the file have category 0, which leaves just the one added with
    // category 1.
    library.RemoveAllArtworksOfCategory(0);
    EXPECT_THAT(library.AllArtworks(), ElementsAre(added));

    for (const char* name : {"Birds", "Fish", "Birds", "Trees"}) {
        library.AddCategory(name);
    }
    // The repeated "Birds" was not added, so there are three categories. With one taken out the
    // places run from 0 to 2, and 3 is refused instead of being brought into range.
    library.MoveCategoryTo(0, 1);
    EXPECT_THAT(library.GetCategories(), ElementsAre("Fish", "Birds", "Trees"));
    EXPECT_THROW(library.MoveCategoryTo(0, 3), Base::ArgumentOutOfRangeError);
}

TEST_F(Core, AStateThatCouldNotBeReadAtTheStartIsTakenUpOnceItCanBeAndKeepsTheWinOfTheRun) {
    const std::string kinds = Plain(2);
    {
        const auto state = Catalogue(kinds).GetArtworkByName("A1")->CachedStateData();
        state->Unlocked = true;
        state->attemptsCount = 7;
        state->Save();
    }
    // Declared outside the block because the same object is saved again after the disk has
    // recovered.
    Kelvary::ArtworkData::State state;
    {
        Base::Files::FaultyDisk disk;
        // Only reading fails. The file on the disk stays good, and the state must not mistake it
        // for one that does not exist.
        disk.FailAll(Base::Files::Step::Read, DataFolder(), EIO);
        state = Catalogue(kinds).GetArtworkByName("A1")->CachedStateData();
        EXPECT_FALSE(state->Unlocked) << "made afresh, as nothing could be read";
        // Won in this run.
        state->isNew = true;
        state->attemptsCount = 1;
        state->isComplete = true;
        // This save must not replace the stored file with the fresh state, or the unlocking and
        // the 7 attempts would be gone.
        state->Save();
    }
    TakeErrors();
    // The disk reads again: the next save takes up the stored state, with the win and the attempt.
    state->Save();
    EXPECT_TRUE(state->Unlocked);
    EXPECT_TRUE(state->isComplete);
    EXPECT_FALSE(state->isNew) << "the file's";
    // The attempts of the run are added to the stored ones, 7 + 1. Unlocked and isNew come from
    // the file, and isComplete from the run.
    EXPECT_EQ(state->attemptsCount, 8);
    for (const std::string& copy : {StateFile("A1"), DataFolder() + "/A1_bak.sav"}) {
        EXPECT_EQ(Base::Files::ReadText(copy), Base::ToJson(Base::Serializer().ToValue(*state))) << copy;
    }
    // The merge happens once: a later save writes 9 as it is and does not add it to the 8 in the
    // file.
    state->attemptsCount = 9;
    state->Save();
    EXPECT_EQ(ArtworkStateData::Load("A1")->attemptsCount, 9) << "and saves from there on";
}

TEST_F(Core, AStateFileHasItsSixteenMembersAndCannotChooseWhereItIsSaved) {
    Base::Files::WriteAtomically(StateFile("Fox"),
                                 R"({"name": "../x", "Progress": [0, 0.1, 1], "Unlocked": true,
        "IsOpen": false, "isavailable": true, "attemptsCount": 2, "extra": 1})");
    // The state goes back to the file it was loaded from, whatever name stands inside. The output
    // shows "Fox" in place of "../x".
    ArtworkStateData::Load("Fox")->Save();
    // Where two names of one member disagree, the false of "IsOpen" wins over the true of
    // "Unlocked". "isavailable" is matched without regard to case, the unknown "extra" is dropped,
    // and members that were absent are written with their defaults.
    EXPECT_EQ(
        Base::Files::ReadText(StateFile("Fox")),
        R"({"name":"Fox","Progress":[0.0,0.1,1.0],"Edited":false,"History":[],"Unlocked":false,"isNew":false,)"
        R"("isAvailable":true,"isComplete":false,"isHardArtwork":false,"attemptsCount":2,"IsOpen":false,)"
        R"("IsNew":false,"IsAvailable":true,"IsComplete":false,"IsHardArtwork":false,"AttemptsCount":2})");
    // A name given by the caller is checked as well, and one that leads out of the folder is
    // refused.
    EXPECT_THROW(ArtworkStateData().Save("../x"), Base::ArgumentError);
}

TEST_F(Core, AStateSavedOnAPoolThreadComesBeforeWhateverReadsOrSavesItNext) {
    ArtworkStateData state;
    state.name = "Fox";
    state.Progress = {0.5f};
    // Many times, as a read or a save that overtook the pool's would show only now and then.
    for (int round = 1; round <= 20; ++round) {
        state.attemptsCount = round;
        state.SaveInPool();
        // The load comes right after the save was handed to the pool, so it has to wait for that
        // save to see this round's number.
        EXPECT_EQ(ArtworkStateData::Load("Fox")->attemptsCount, round);
        // A number that must not survive: if the pool wrote after the direct save below, the load
        // would find it.
        state.attemptsCount = -round;
        state.SaveInPool();
        state.attemptsCount = round * 100;
        state.Save();
        EXPECT_EQ(ArtworkStateData::Load("Fox")->attemptsCount, round * 100);
    }
}

TEST_F(Core, ThePlayersRecordSurvivesAQuitAndItsClockNeverGoesBack) {
    const auto bundled = Catalogue("pb").GetArtworkByName("A1");
    Player::Instance().SetLightMode(false);
    // Without a listener the change is ignored. This is why other tests add an empty listener
    // before they switch the mode.
    EXPECT_TRUE(Player::Instance().LightMode()) << "nobody listens";
    Player::LightModeChanged->Add([] {});
    Player::Instance().SetLightMode(false);
    // This number is above 2 to the power of 53, so its last digit would be lost if it passed
    // through a double on its way to the file and back.
    EXPECT_TRUE(Player::Instance().UnlockBundle("Cats", 639'000'000'000'000'001));
    // A second unlocking is refused and the first time stands, as the check after the restart
    // shows.
    EXPECT_FALSE(Player::Instance().UnlockBundle("Cats", 5));
    // Unlocking the bundle has marked its artwork as new.
    EXPECT_TRUE(bundled->CachedStateData()->isNew);
    const DateTime later(2027, 5, 1, 8, 0, 0, Base::DateTimeKind::Utc);
    Time::SetWallClock(later);
    // Called for what it records: the latest time seen goes into the record, and after the restart
    // the clock starts from there.
    Player::Instance().SafeUtcNow();

    Restart();
    EXPECT_FALSE(Player::Instance().LightMode());
    EXPECT_EQ(Player::Instance().GetBundleUnlockTime("Cats"), 639'000'000'000'000'001);
    EXPECT_EQ(Player::Instance().SafeUtcNow(), later);
}

TEST_F(Core, APlayersRecordWithADamagedFileKeepsTheLastSession) {
    // The two sessions end with different counts, so the value found at the end tells which was
    // restored: 5 would be the one before the last.
    Player::Instance().FinishedCount = 5;
    Restart();
    Player::Instance().FinishedCount = 6;
    Player::LightModeChanged->Add([] {});
    Player::Instance().SetLightMode(false);
    Restart();
    const std::string file = DataFolder() + "/Player_FileId.bson";
    const Base::Bytes whole = Base::Files::ReadBytes(file);
    // Cutting 5 bytes leaves a file whose stated length no longer fits its size. The record then
    // has to come from the other copy.
    Base::Files::WriteAtomically(file, Base::ByteView(whole.data(), whole.size() - 5));
    Restart();
    EXPECT_EQ(Player::Instance().FinishedCount, 6);
    EXPECT_FALSE(Player::Instance().LightMode());
}

TEST_F(Core, APlayersMemberOfANewerKindKeepsItsDefaultAndTheRecordLoads) {
    constexpr std::int64_t UNLOCKED = 639'000'000'000'000'001;
    const std::string cats = Element(0x12, "Cats", Bytes(UNLOCKED));
    // Most of these values differ from the defaults, so a member that was read can be told from
    // one that was not.
    const std::map<std::string, std::string> saved = {
        {"bgm", Element(0x08, "bgm", Bytes(false))},
        {"EcoMode", Element(0x08, "EcoMode", Bytes(true))},
        {"FinishedCount", Element(0x10, "FinishedCount", Bytes<std::int32_t>(6))},
        {"PhotoIdx", Element(0x10, "PhotoIdx", Bytes<std::int32_t>(3))},
        {"ImportLevel", Element(0x01, "ImportLevel", Bytes(0.25))},
        {"_lightMode", Element(0x08, "_lightMode", Bytes(false))},
        {"bundles", Element(0x03, "bundles", Document(cats))},
        {"Version", Element(0x02, "Version", Text("2.1"))}};
    // An empty member name means that the element is added to the others instead of replacing one.
    // logged is the name expected in the log, which for a map includes the entry's key, as in
    // "bundles.Dogs".
    const struct {
        const char* member;
        std::string newer;
        const char* logged;
    } cases[] = {
        {"FinishedCount", Element(0x12, "FinishedCount", Bytes(std::int64_t{1} << 40)), "FinishedCount"},
        {"PhotoIdx", Element(0x01, "PhotoIdx", Bytes(1.5)), "PhotoIdx"},
        {"bgm", Element(0x02, "bgm", Text("off")), "bgm"},
        {"bundles", Element(0x04, "bundles", Document(Element(0x02, "0", Text("Cats")))), "bundles"},
        {"bundles", Element(0x03, "bundles", Document(cats + Element(0x02, "Dogs", Text("soon")))),
         "bundles.Dogs"},
        {"ImportLevel", Element(0x01, "ImportLevel", Bytes(1e60)), "ImportLevel"},
        {"Version", Element(0x03, "Version", Document("")), "Version"},
        // Of types that this version has no kind for: a decimal, and binary data of a member of its own.
        {"PhotoIdx", Element(0x13, "PhotoIdx", std::string(15, '\0') + "\x30"), "PhotoIdx"},
        {"", Element(0x05, "Avatar", Bytes<std::int32_t>(3) + std::string("\0abc", 4)), "Avatar"},
        // As many members of its own as of others, which a later version may have added.
        {"",
         Element(0x10, "Hats", Bytes<std::int32_t>(1)) + Element(0x10, "Coats", Bytes<std::int32_t>(2)) +
             Element(0x08, "Quests", Bytes(true)) + Element(0x02, "Region", Text("eu")) +
             Element(0x03, "Pets", Document("")) + Element(0x04, "Hints", Document("")) +
             Element(0x10, "Level", Bytes<std::int32_t>(9)) + Element(0x01, "Zoom", Bytes(2.0)),
         "Hats"},
    };
    const std::string file = DataFolder() + "/Player_FileId.bson";
    for (const auto& [member, newer, logged] : cases) {
        SCOPED_TRACE(logged);
        std::string elements;
        for (const auto& [name, element] : saved) {
            // The replaced element keeps its place among the others, so just its kind or value
            // differs from a good record.
            elements += name == member ? newer : element;
        }
        elements += *member ? "" : newer;
        // Before the files change: a quit saves the record.
        StopEngine();
        for (const std::string& copy : {file, DataFolder() + "/Player_FileId_bak.bson"}) {
            Base::Files::WriteAtomically(copy, Base::ToBytes(Document(elements)));
        }
        // The quotes belong to the search, so that "bundles" does not also match "bundles.Dogs".
        const std::size_t saidBefore = CountLogged({file, std::string("\"") + logged + "\""});
        // The second launch reads what the first saved when it quit.
        for (int launch = 0; launch < 2; ++launch) {
            Restart();
            const Player& player = Player::Instance();
            const auto is = [&](const char* name) { return name == std::string(member); };
            // The saved value is false, so true here means the default, expected when bgm is the
            // member that could not be read.
            EXPECT_EQ(player.BgmEnabled(), is("bgm"));
            EXPECT_TRUE(player.EcoMode);
            EXPECT_FALSE(player.LightMode());
            EXPECT_EQ(player.FinishedCount, is("FinishedCount") ? 0 : 6);
            EXPECT_EQ(player.PhotoIdx, is("PhotoIdx") ? 0 : 3);
            EXPECT_EQ(player.ImportLevel, is("ImportLevel") ? 0.5f : 0.25f);
            EXPECT_EQ(player.Version, is("Version") ? std::nullopt : std::optional<std::string>("2.1"));
            // One bad entry costs that entry alone: Cats survives "bundles.Dogs" and is lost when
            // the whole member has the wrong kind.
            EXPECT_EQ(player.GetBundleUnlockTime("Cats"), logged == std::string("bundles") ? 0 : UNLOCKED);
            EXPECT_EQ(player.GetBundleUnlockTime("Dogs"), 0);
            if (launch == 0) {
                // Members that this version does not know are carried along without a word in the
                // log; a known one of a wrong kind gets one line.
                EXPECT_EQ(CountLogged({file, std::string("\"") + logged + "\""}),
                          saidBefore + (*member ? 1 : 0))
                    << "one line names the file and the member";
            }
        }
        EXPECT_FALSE(Base::Files::Exists(file + ".damaged"));
        // Read after the second start, so the file has been saved by the quit between the two
        // launches.
        const Base::Value saved = Base::ParseBson(Base::Files::ReadBytes(file));
        const Base::Value written = Base::ParseBson(Base::ToBytes(Document(newer)));
        for (const auto& [name, value] : written.Members()) {
            EXPECT_TRUE(saved[name] == value)
                << name << " is not written back as it was read, but as " << Base::ToJson(saved[name]);
        }
        // What the game sets anew is saved instead.
        Player::Instance().FinishedCount = 9;
        Restart();
        EXPECT_EQ(Player::Instance().FinishedCount, 9);
        TakeErrors();
    }
}

TEST_F(Core, LoginDaysCompareYearMonthAndDayEachOnItsOwn) {
    const struct {
        int month, day, count;
    } starts[] = {{4, 20, 1}, {4, 20, 1}, {3, 25, 2}, {3, 24, 2}, {4, 1, 3}};
    // A day is counted if its month or its day is greater than the last one's, taken separately.
    // 25 March after 20 April counts, as 25 exceeds 20; 24 March after that does not; 1 April
    // does, for its month.
    for (const auto& [month, day, count] : starts) {
        Time::SetWallClock(DateTime(2026, month, day, 12));
        LoginDays::CountToday();
        EXPECT_EQ(LoginDays::Count(), count) << month << "/" << day;
    }
    EXPECT_EQ(LoginDays::CountWithToday(), 3);
    Time::SetWallClock(DateTime(2026, 4, 2, 12));
    // CountWithToday does the counting as well as the reading, so the plain Count that follows has
    // already risen to 4.
    EXPECT_EQ(LoginDays::CountWithToday(), 4) << "a day has begun during the run";
    EXPECT_EQ(LoginDays::Count(), 4);
}

TEST_F(Core, DifficultyAndPlayTimeFollowTheCounters) {
    using enum Kelvary::DifficultyType;
    StatisticsManager& statistics = *StatisticsManager::Instance();
    // Neighbouring counts are tested where the difficulty changes, at 14 and 15 and at 24 and 25.
    for (const auto& [count, difficulty] : {std::pair{13, Default},
                                            {14, Default},
                                            {15, Hard},
                                            {24, Default},
                                            {25, Hard},
                                            {26, Hard},
                                            {28, SuperHard}}) {
        statistics.SetArtworksCompleteCount(count);
        EXPECT_EQ(statistics.GetDifficulty(), difficulty) << count;
    }
    // The rounds build on one another. Exactly 60 seconds are not yet a minute, and the minute
    // reached at 89.9 stays when the seconds are set back to 10.
    for (const auto& [seconds, minutes] : {std::pair{60.0f, 0}, {89.9f, 1}, {10, 1}}) {
        statistics.SetTotalSecondsIngame(seconds);
        EXPECT_EQ(statistics.MinutesInGame(), minutes) << seconds;
    }
    StepSeconds(2.5f);
    Restart();
    // The 10 seconds set last and the 2.5 of play make 12.5, of which the fraction does not
    // survive the restart. The tolerance is too narrow to let 12.5 pass.
    EXPECT_NEAR(StatisticsManager::Instance()->SecondsInGame(), 12, 0.1f);
}

TEST_F(Core, SlowWinsAreCountedUntilAQuickOne) {
    StatisticsManager& statistics = *StatisticsManager::Instance();
    const float limit = SphereSettings::Instance().timeToSeccessfullComplete;
    // A win that takes exactly the limit counts as slow already.
    SphereObject::OnTargetAchieved->Raise(limit, 1);
    SphereObject::OnTargetAchieved->Raise(limit + 1, 1);
    EXPECT_EQ(statistics.UnSeccessfullMatchCount(), 2);
    EXPECT_TRUE(statistics.IsNeedSeccesfullMatchByDate());
    // One quick win clears the whole count and with it the need, however many slow ones came
    // before.
    SphereObject::OnTargetAchieved->Raise(limit / 2, 1);
    EXPECT_EQ(statistics.UnSeccessfullMatchCount(), 0);
    EXPECT_FALSE(statistics.IsNeedSeccesfullMatchByDate());
}

TEST_F(Core, TheTimeCheckAddsTheServersOffsetAndSurvivesAnyAnswer) {
    EXPECT_EQ(StatisticsManager::Instance()->CurrentTimeState(), TimeState::Undefined)
        << "the game has no server";
    Desktop::InstallWeb();
    Testing::LoopbackServer server;
    const struct {
        const char* answer;
        TimeState state;
    } cases[] = {{"\"2026-01-31T14:00:00.000Z\"", TimeState::Cheated},
                 {"\"tomorrow\"", TimeState::Undefined}};
    for (const auto& [answer, state] : cases) {
        server.Answer(200, answer);
        TimeChecker checker(server.Url());
        bool isDone = false;
        // The callback must also come when the answer is useless, or a caller waiting for it would
        // wait forever.
        checker.CheckServerTime([&] { isDone = true; });
        ASSERT_TRUE(WaitUntil([&] { return isDone; }));
        EXPECT_EQ(StatisticsManager::Instance()->CurrentTimeState(), state);
        // The second checker cannot read its answer, yet still reports the date that the first one
        // received, so the date outlives the checker.
        EXPECT_EQ(checker.LastRealUtcDate(), DateTime(2026, 1, 31, 14));
        // The server's date is more than an hour ahead of the test's clock, and CurrentTime
        // includes that lead. After the unreadable answer no lead is added.
        EXPECT_EQ(checker.CurrentTime() > Time::Now().AddHours(1), state == TimeState::Cheated);
    }
}

TEST_F(Core, RemindersComeEveryOtherDayAndNeverBeforeTen) {
    // The first reminder keeps the time of day but drops the seconds, so 23:59:30 becomes 23:59.
    // Before ten it is moved up to ten: 8:30 becomes 10:00. Both come three days later.
    for (const auto& [now, first] : {std::pair{DateTime(2026, 1, 1, 8, 30), DateTime(2026, 1, 4, 10)},
                                     {DateTime(2026, 1, 1, 23, 59, 30), DateTime(2026, 1, 4, 23, 59)}}) {
        Time::SetWallClock(now);
        const auto reminders = NotificationManager::PlanReminders(VorloNotificationType::General);
        ASSERT_EQ(reminders.size(), 14u);
        EXPECT_EQ(reminders.front().fireDate, first);
        // Fourteen reminders have thirteen gaps of two days, hence 26.
        EXPECT_EQ(reminders.back().fireDate, first.AddDays(26));
    }
}

TEST_F(Core, MutingKeepsTheLevelAndASecondPlaylistSkipsNoTrack) {
    const auto sound =
        Instantiate(Resources::LoadTemplate("Templates/worldCamera")->GetComponentInChildren<SoundManager>());
    sound->SetMuteMusic(true);
    // A volume set while muted is stored but not heard: the mixer stays at -80 and goes to 20 once
    // the music is unmuted.
    sound->SetBgmVolume(1.5f);
    EXPECT_EQ(sound->Mixer->GetParameter("BgmVolume"), -80);
    sound->SetMuteMusic(false);
    EXPECT_EQ(sound->Mixer->GetParameter("BgmVolume"), 20);

    const std::vector<std::string> playlist = {SFX::UIButton, SFX::Gallery1, SFX::Gallery2};
    sound->PlayMusic(playlist);
    // The second call moves on to the next track in the list. Starting over would give both
    // sources the same clip, and skipping would give "gallery_2".
    sound->PlayMusic(playlist);
    ASSERT_TRUE(StepUntil([&] { return sound->MusicSource1->clip != sound->MusicSource2->clip; }));
    EXPECT_EQ(sound->MusicSource1->clip->Name(), "gallery_1");
    EXPECT_EQ(sound->MusicSource2->clip->Name(), "ui_button");
}

TEST_F(Core, TheBackgroundEasesBetweenTheThemesAndTurnsBackFromWhereItIs) {
    const auto lightness = [] { return Shader::Globals().GetFloat("_LightMode"); };
    const auto background = Make<Kelvary::Background>();
    Step();
    // Loading the record starts the first switch.
    Player::Instance();
    // The switch eases, so the value is not a straight share of its duration, and the theme does
    // not count as stable on the way.
    StepSeconds(0.25f);
    EXPECT_NEAR(lightness(), 0.5f, 0.02f);
    EXPECT_FALSE(background->ThemeIsStable());

    // Reversed in the middle: the fade starts from about 0.5 and must not jump to 1 first.
    Player::Instance().SetLightMode(false);
    StepSeconds(0.6f);
    EXPECT_EQ(lightness(), 0);
    EXPECT_TRUE(background->ThemeIsStable());
    Player::Instance().SetLightMode(true);
    StepSeconds(1.1f);
    EXPECT_EQ(lightness(), 1);
}

// In a window of another shape, the bars around the screen take the ends of the background's gradient in
// either theme, and fade with it.
TEST_F(Core, TheBarsAroundTheScreenFollowTheBackgroundThroughASwitch) {
    // The empty listener lets the mode be changed before any background exists. The restart then
    // saves the dark theme for the next start.
    Player::LightModeChanged->Add([] {});
    Player::Instance().SetLightMode(false);
    Restart();
    const auto background = Make<Kelvary::Background>();
    Step();
    const auto bars = [] {
        return std::pair{Color32::From(Screen::SurroundTop()), Color32::From(Screen::SurroundBottom())};
    };
    // The first switch of a player of the dark theme finds "_LightMode" at 0 already, with nothing to fade.
    Player::Instance();
    Step();
    EXPECT_EQ(bars(), std::pair(Color32{0x25, 0x2C, 0x48, 255}, Color32{0x14, 0x18, 0x27, 255}));

    Player::Instance().SetLightMode(true);
    StepSeconds(0.25f);
    // The lightness is read and not assumed, so the check holds wherever the steps leave the fade.
    // At 0.5 the green would be 44 + 203 * 0.5 = 145.5 of 255.
    const float lightness = Shader::Globals().GetFloat("_LightMode");
    EXPECT_NEAR(Screen::SurroundTop().g, (0x2C + (0xF7 - 0x2C) * lightness) / 255, 0.01f)
        << "halfway, at " << lightness;
    StepSeconds(1);
    EXPECT_EQ(bars(), std::pair(Color32{0xFB, 0xF7, 0xF1, 255}, Color32{0xED, 0xE6, 0xE2, 255}));
}

TEST_F(Core, ThemeSwitchersRecolourTheirTargets) {
    // The record is loaded first, so that the light theme is in force when the components are
    // built.
    Player::Instance();
    const auto object = Build(R"({"components": [
        {"type": "vqSprite", "sprite": "preview_frame"}, {"type": "Kelvary.SpriteTheme"}],
      "children": [
        {"name": "Mesh", "components": [{"type": "Engine.MeshFilter"},
                                        {"type": "Kelvary.MeshColorSwitch", "meshFilter": "Mesh"}]},
        {"name": "Bare", "components": [{"type": "Engine.MeshFilter"},
                                        {"type": "Kelvary.MeshColorSwitch", "meshFilter": "Bare"}]}]})");
    const auto sprite = object->GetComponent<vqSprite>();
    const auto filter = object->Children().front()->GetComponent<MeshFilter>();
    const auto shared = std::make_shared<Mesh>();
    shared->SetVertices({{0, 0}, {1, 0}, {0, 1}});
    filter->SetSharedMesh(shared);
    Step();
    EXPECT_EQ(sprite->color(), Color::Black());

    Player::Instance().SetLightMode(false);
    // No step lies between the switch and this check: without animation the colour changes during
    // the call.
    EXPECT_EQ(sprite->color(), Color::White());
    // The mesh had no colours, so one is made for each of its three vertices, on a copy that
    // belongs to this filter.
    EXPECT_EQ(filter->SharedMesh()->Colors(), std::vector(3, Color::White()));
    EXPECT_TRUE(shared->Colors().empty()) << "others may use that mesh";

    const auto theme = object->GetComponent<Kelvary::SpriteTheme>();
    theme->_animatable = true;
    // An animated switcher takes just the alpha from this colour; red and blue give way to the
    // theme's black. It needs a step to apply it.
    theme->_curentColor = {1, 0, 1, 0.5f};
    Player::Instance().SetLightMode(true);
    Step();
    EXPECT_EQ(sprite->color(), (Color{0, 0, 0, 0.5f}));
}

TEST(Timer, AnEventThatRemovesItselfHidesNoOther) {
    Timer timer(1);
    bool wasHeard = false;
    // The event is removed from inside its own call, while the timer is going through its events.
    // The one behind it must not be passed over when the list shrinks.
    timer.AddEvent("once", 1, [](Timer& self) { self.RemoveEvent("once"); });
    timer.AddEvent("last", 1, [&](Timer&) { wasHeard = true; });
    timer.Start();
    timer.Update(2);
    EXPECT_TRUE(wasHeard);
}

TEST(Timer, FinishesOneStepLateAndMayBeDestroyedByItsCallback) {
    std::string heard;
    auto timer = Timer::Create(2);
    timer->AddEvent("end", 2, [&](Timer&) { heard += "event "; });
    // The callback destroys the timer while its Update is still running, so Update must not depend
    // on the timer once the callback is done. The loop ends because the pointer is then empty.
    timer->Start([&](Timer&) { timer.reset(); });
    for (int step = 1; timer; ++step) {
        heard += std::to_string(step) + " ";
        timer->Update(0.5f);
    }
    // Four steps of 0.5 reach the duration of 2 and raise the event in the fourth, but the finish
    // comes in the sixth.
    EXPECT_EQ(heard, "1 2 3 4 event 5 6 ");
    EXPECT_FALSE(Timer::Create(NAN));
}

TEST(Timer, ALongLoopStepFinishesEveryRoundThatItPasses) {
    Timer timer(1);
    int events = 0, rounds = 0;
    timer.AddEvent("half", 0.5f, [&](Timer&) { ++events; });
    timer.OnFinished.Add([&](Timer&) { ++rounds; });
    timer.Start();
    // One step of 2.6 over a duration of 1 counts three rounds, the third included though only
    // begun, and raises the event once for each.
    timer.LoopUpdate(2.6f);
    EXPECT_THAT((std::vector{timer.LoopCount(), events, rounds}), ElementsAre(3, 3, 3));
    EXPECT_EQ(Timer::GetTimeHHMMSS(3725), "01:02:05");
    // The hours stop at 60, so 100 hours show as 60, and fractions of a second are cut off and not
    // rounded.
    EXPECT_EQ(Timer::GetTimeHHMMSS(100 * 3600 + 59.9f), "60:00:59");
}

TEST(Geometry, MeasuresTrianglesAndPolygons) {
    using namespace GeometryHelper;
    // A right triangle with sides 3, 4 and 5, whose measures are easy to check: its inscribed
    // circle has the radius (3 + 4 - 5) / 2 = 1.
    std::vector<Vector3> triangle = {{0, 0, 5}, {4, 0, 5}, {0, 3, 5}};
    EXPECT_THAT(ComputeTriangleIncenter(triangle), IsNear(Vector2{1, 1}));
    EXPECT_THAT(Compute2DPolygonCentroid(triangle), IsNear(Vector2{4.0f / 3, 1}));
    // The distance of the first point from the line through the other two: 3 * 4 / 5 = 2.4.
    EXPECT_FLOAT_EQ(GetDistance(triangle[0], triangle[1], triangle[2]), 2.4f);
    // The point lies on an edge, where the order of the corners decides: outside in one direction,
    // inside in the other. Its z differs from the corners' and plays no part.
    EXPECT_FALSE(InTriangle({2, 0, 0}, triangle[0], triangle[1], triangle[2]));
    EXPECT_TRUE(InTriangle({2, 0, 0}, triangle[0], triangle[2], triangle[1]));
    OptimizeCenter(triangle);
    Rescale(triangle, 8);
    // The box of 4 by 3 is centred first, which moves (4, 0) to (2, -1.5). Its longer side then
    // grows from 4 to 8, a factor of 2, which z takes too without having been centred.
    EXPECT_EQ(triangle[1], (Vector3{4, -3, 10}));
    // Three equal points have no perimeter to divide by, and the result is NaN instead of an
    // error, so callers have to expect it.
    EXPECT_TRUE(std::isnan(ComputeTriangleIncenter(std::vector<Vector3>(3)).x));

    // The second box's centre and half size do not add back up to its corners in single precision.
    for (const auto& [left, bottom, right, top] :
         {std::array{1.0f, 1.0f, 3.0f, 2.0f}, {0.1f, 1.1f, 0.2f, 2.3f}}) {
        Mesh piece;
        piece.SetVertices({{left, bottom}, {right, bottom}, {left, top}});
        piece.SetColors(std::vector(3, Color::White()));
        piece.SetTriangles({0, 1, 2});
        // The texture coordinates are compared exactly: the corners must give 0 and 1 without a
        // rounding error.
        EXPECT_THAT(Utils::CreateMeshWithUV(piece)->Uvs(),
                    ElementsAre(Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}))
            << left << " to " << right;
    }
}

TEST(Help, GroupsMoneyAndShortensMillions) {
    // The dot separates thousands and is no decimal point: 1234567890 is cut to 1234 millions,
    // written as "1.234KK". 9999999 is still written in full, and a minus sign does not disturb
    // the grouping.
    for (const auto& [money, text] :
         {std::pair{999, "999"}, {-100000, "-100.000"}, {9999999, "9.999.999"}, {1234567890, "1.234KK"}}) {
        EXPECT_EQ(Help::FormatMoney(money), text);
    }
}

}  // namespace
