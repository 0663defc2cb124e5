/*
 * Checks the shipped assets as a whole: each loadable file loads, the two languages match, and the
 * keys named in code, scenes and templates have a text. The fixture first takes the test data out
 * of the asset folders and restarts the engine, so the tests see the game's own files. The
 * language checks compare tables loaded through Texts, and the key search reads the source tree as
 * plain text.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>

#include "base/files.h"
#include "base/text.h"
#include "base/value.h"
#include "engine/assets/object_files.h"
#include "engine/assets/resources.h"
#include "engine/localization/language_manager.h"
#include "game_support/game_test.h"
#include "presentation/scenes/root_object.h"
#include "presentation/scenes/scene_transition.h"

namespace {

using namespace Engine;
namespace Path = Base::Path;

class Assets : public Testing::GameTest {
protected:
    Assets() {
        // The restart must come after the folder is removed, since the engine that is already
        // running was set up with it.
        std::erase_if(options.assetFolders,
                      [](const std::string& folder) { return folder.ends_with("/test_data"); });
        RestartEngine();
    }

    static std::map<std::string, std::string> Texts(const std::string& language) {
        return Resources::Load<LanguageTable>("languages/" + language)->texts;
    }
};

TEST_F(Assets, EveryOneLoadsAndEverySceneHasARootThatAnimatesItself) {
    for (const std::string& file : Resources::ListFiles("")) {
        // Assets are loaded by a path without its extension, so "scenes/Main" stands for the file
        // whatever its ending.
        const std::string path = file.substr(0, file.size() - Path::Extension(file).size());
        const std::string folder = Path::Folder(file);
        if (folder == "scenes") {
            const Ref<SceneObject> root = ReadScene(Path::Stem(file));
            EXPECT_TRUE(path == "scenes/Main" ||
                        root->GetComponent<Quorin::RootObject>().As<Quorin::ISelfAnimatible>())
                << file;
        } else if (folder != "artworks" && !folder.starts_with("sounds") && folder != "streaming") {
            EXPECT_TRUE(Resources::LoadAsset(path) || Resources::LoadTemplate(path)) << file;
        }
    }
}

TEST_F(Assets, BothLanguagesHaveTheSameKeysWithTheSameMarkers) {
    const auto chinese = Texts("cn"), english = Texts("en");
    // Equal sizes, together with each Chinese key being found in English, prove that the key sets
    // are the same.
    EXPECT_EQ(chinese.size(), english.size());
    for (const auto& [key, text] : chinese) {
        ASSERT_TRUE(english.contains(key)) << key;
        for (const char* marker : {"<next>", "{0}"}) {
            // Splitting gives one piece more than there are markers, so equal piece counts mean
            // equally many markers, wherever they stand in the sentence.
            EXPECT_EQ(Base::Split(text, marker).size(), Base::Split(english.at(key), marker).size()) << key;
        }
    }
}

/// A key is a quoted, dotted name that begins like one of the table's, or the value of a key field.
TEST_F(Assets, EveryKeyThatTheCodeOrAnAssetNamesHasAText) {
    const auto texts = Texts("cn");
    std::string groups;
    for (const auto& [key, text] : texts) {
        // A key such as "Menu.Play" would add "Menu". Repeated groups stay in, which does not
        // change what the pattern matches.
        groups += (groups.empty() ? "" : "|") + key.substr(0, key.find('.'));
    }
    const std::regex keyPattern(R"re("((?:)re" + groups + R"re()\.[\w .]*\w)"|ocalizationKey": "([^"]+)")re");

    const std::filesystem::path assets = std::filesystem::canonical(options.assetFolders.at(1));
    std::set<std::string> named;
    for (const std::string folder :
         {assets.parent_path() / "src/game", assets / "scenes", assets / "Templates"}) {
        for (const std::string& file : Base::Files::List(folder, Base::Files::Depth::All)) {
            for (const std::string& line : Base::Split(Base::Files::ReadText(file), "\n")) {
                // Matching starts at the first quote. A line without one gives npos, which min
                // turns into the line's end, so nothing is searched.
                const auto start = line.begin() + std::min(line.find('"'), line.size());
                for (std::sregex_iterator match(start, line.end(), keyPattern), end; match != end; ++match) {
                    // One of the two groups is empty in any match, so joining them gives the key.
                    named.insert(match->str(1) + match->str(2));
                }
            }
        }
    }
    // A pattern that found nothing would let the loop below pass without a single check.
    EXPECT_GT(named.size(), texts.size() / 2) << "the search itself is broken";
    for (const std::string& key : named) {
        EXPECT_TRUE(texts.contains(key)) << key;
    }
}

}  // namespace
