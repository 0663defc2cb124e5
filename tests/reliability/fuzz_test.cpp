#include <gtest/gtest.h>

#include <random>

#include "base/errors.h"
#include "base/files.h"
#include "base/streams.h"
#include "base/type_builder.h"
#include "base/value.h"
#include "desktop/partner/partner_stand_in.h"
#include "engine/assets/resources.h"
#include "engine/core/prefs.h"
#include "engine/render/mesh.h"
#include "engine/render/picture.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/json/json_binary_formatter.h"
#include "framework/json/json_string_formatter.h"
#include "framework_ext/io/base64_stream.h"
#include "game/core/content/artwork_state.h"
#include "game/core/content/photo_artwork.h"
#include "game/core/content/storage.h"
#include "game/core/player.h"
#include "game/register_types.h"
#include "partner_sdk/vantor_plugin.h"
#include "reliability/effort.h"
#include "services/json/plain_json.h"
#include "services/utilities/csv_reader.h"
#include "support/engine_test.h"
#include "support/test_pictures.h"

namespace {

using Kelvary::Serialization::ArtworkStateData;

constexpr const char* DOCUMENT =
    R"({"name":"Fox 狐\u00e9\ud83e\udd8a\n","Progress":[0.0,-1.5e-7,1],"History":[2147483647,-1],)"
    R"("isNew":true,"none":null,"big":9007199254740993,"inner":{"list":[[],{},"x"]}})";

/// What parsers tend to trip over.
const std::string SPLINTERS[] = {"\"",
                                 "\\",
                                 "\\u",
                                 "\\ud800",
                                 "[",
                                 "]",
                                 "{",
                                 "}",
                                 ":",
                                 ",",
                                 "null",
                                 "-",
                                 "1e999",
                                 "99999999999999999999",
                                 "=",
                                 "<",
                                 "</",
                                 "&#",
                                 "\n",
                                 "\xef\xbb\xbf",
                                 "\xf0\x9f",
                                 "\xff\xff\xff\xff",
                                 "\xff\xff\xff\x7f",
                                 std::string(4, '\0'),
                                 std::string(600, '[')};

/// Feeds a reader damaged copies of good input. It may refuse them with one of our errors or in the log, but
/// must not crash, hang, exhaust the memory or throw anything else.
class Fuzz : public Testing::EngineTest {
protected:
    Fuzz() {
        Libraries::Game::RegisterTypes();
        Engine::Log::SetVerbosity(Engine::Log::Verbosity::Silent);
        Quorin::QuorinFoundation::CreateHost();
    }

    void Feed(const std::vector<std::string>& samples, const Base::Callback<void(const std::string&)>& read,
              int cost = 1) {
        for (const std::string& sample : samples) {
            ASSERT_NO_THROW(read(sample)) << "a sample is no good input";
        }
        for (int round = Testing::Rounds(3000) / cost; round > 0; --round) {
            const std::string input = Damage(samples[Below(samples.size())]);
            try {
                read(input);
            } catch (const Base::Error&) {
            } catch (const std::exception& error) {
                FAIL() << error.what() << " for " << testing::PrintToString(input);
            }
            TakeErrors();
        }
    }

    /// Writes the input to a file first; quickly, since nothing depends on its reaching the disk.
    void FeedFile(const std::string& name, const std::string& sample, const Base::Action& read,
                  int cost = 1) {
        Feed(
            {sample},
            [&](const std::string& input) {
                {
                    Base::FileStream file(DataFolder() + "/" + name, Base::FileMode::Create);
                    file.Write(input);
                    file.Flush();
                }
                read();
            },
            cost);
    }

    std::size_t Below(std::size_t limit) { return limit ? _random() % limit : 0; }

private:
    std::string Damage(std::string text) {
        for (std::size_t edits = 1 + Below(4); edits > 0; --edits) {
            const std::size_t place = Below(text.size() + 1), length = Below(12);
            const std::string& splinter = SPLINTERS[Below(std::size(SPLINTERS))];
            switch (Below(6)) {
                case 0:
                    text.replace(place, 1, 1, static_cast<char>(_random()));
                    break;
                case 1:
                    text.erase(place, length);
                    break;
                case 2:
                    text.insert(place, splinter);
                    break;
                case 3:
                    text.replace(place, splinter.size(), splinter);
                    break;
                case 4:
                    text.insert(place, text.substr(Below(text.size()), length));
                    break;
                default:
                    text.resize(std::max(place, Below(text.size())));
            }
        }
        return text;
    }

    std::mt19937 _random{Testing::Seed()};
};

TEST_F(Fuzz, JsonTextAndBson) {
    Feed({DOCUMENT}, [](const std::string& input) { Base::ToJson(Base::ParseJson(input)); });
    Feed({Base::TextOf(Base::ToBson(Base::ParseJson(DOCUMENT)))},
         [](const std::string& input) { Base::ToJson(Base::ParseBson(input)); });
}

TEST_F(Fuzz, TheJsonTreesTextAndBinaryForms) {
    using namespace Quorin::Json;
    Feed({DOCUMENT}, [](const std::string& input) { JsonStringFormatter().Deserialize(input); });

    Base::MemoryStream binary;
    JsonBinaryFormatter().Serialize(binary, JsonStringFormatter().Deserialize(DOCUMENT));
    Feed({Base::TextOf(binary.Contents())}, [](const std::string& input) {
        Base::MemoryStream stream(Base::ToBytes(input));
        JsonBinaryFormatter().Deserialize(stream);
    });
}

TEST_F(Fuzz, TheTypedJsonReader) {
    Feed({DOCUMENT}, [](const std::string& input) {
        PlainJson::Json::Deserialize<ArtworkStateData>(input);
        PlainJson::Json::Deserialize<std::map<std::string, std::vector<float>>>(input);
        PlainJson::Json::Deserialize<Base::Value>(input);
    });
}

TEST_F(Fuzz, Csv) {
    Feed({"key,text\nHello,\"\"Hi\"\"\",\" you\n[@comment] no\n,,\n"},
         [](const std::string& input) { CSVReader::SplitCsvGrid(input); });
}

TEST_F(Fuzz, StateFiles) {
    FeedFile("Fox.sav", DOCUMENT, [] { ArtworkStateData::Load("Fox"); });
}

TEST_F(Fuzz, TheBase64Stream) {
    using namespace Modules::Quorin::Io::Base64;
    Feed({"TW9zYXJvIGlzIGEgcHV6emxlLg==QUI=", "QUJD"}, [](const std::string& input) {
        Base::MemoryStream text(Base::ToBytes(input));
        Base64Stream(text, Base64StreamMode::Decode).ReadToEnd();
    });
}

TEST_F(Fuzz, PhotoPuzzles) {
    namespace PhotoArtwork = Kelvary::Serialization::PhotoArtwork;
    Engine::Mesh triangle;
    triangle.SetVertices({{0, 0}, {1, 0}, {0, 1}});
    triangle.SetNormals(std::vector(3, Engine::Vector3::Right()));
    triangle.SetColors(std::vector(3, Engine::Color::White()));
    triangle.SetTriangles({0, 1, 2});
    const std::string file = "Photos/" + PhotoArtwork::Save(triangle).value() + ".poly";
    FeedFile(file, Base::TextOf(Base::Files::ReadBytes(DataFolder() + "/" + file)),
             [] { PhotoArtwork::LoadAll(); });
}

TEST_F(Fuzz, PhotosFromOutside) {
    Engine::PictureCodec& codec = *Base::Slot<Engine::PictureCodec>::Find();
    std::vector<std::string> photos;
    for (const char* name :
         {"sun.jpg", "quadrants_cmyk.jpg", "quadrants_ycck_inverted.jpg", "quadrants_turned.jpg"}) {
        photos.push_back(
            Base::TextOf(Base::Files::ReadBytes(Engine::Resources::FindFile(std::string("photos/") + name))));
    }
    Engine::Picture pattern(24, 16);
    for (std::size_t i = 0; i < pattern.pixels.size(); ++i) {
        pattern.pixels[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                             static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i)};
    }
    photos.push_back(Base::TextOf(codec.EncodePng(pattern)));
    // Files that have been hostile before: arithmetic coding, cut or claiming far more than it holds, restart
    // markers, many scans, CMYK, interlaced and turned PNGs.
    using Testing::ClaimingSize;
    using Testing::WriteJpeg;
    using Testing::WritePng;
    const Base::Bytes arithmetic = WriteJpeg({.width = 40, .height = 24, .isArithmetic = true});
    std::vector<Testing::JpegScan> scans{{{}, 0, 0}};
    for (int coefficient = 1; coefficient < 64; ++coefficient) {
        scans.push_back({{}, coefficient, coefficient});
    }
    for (const Base::Bytes& file :
         {arithmetic, Base::Bytes(arithmetic.begin(), arithmetic.begin() + arithmetic.size() / 2),
          ClaimingSize(WriteJpeg({.isFlat = true, .isArithmetic = true}), 32000, 32000),
          ClaimingSize(WriteJpeg({.isArithmetic = true}), 9488, 10768),
          WriteJpeg({.width = 40, .height = 24, .isProgressive = true, .isArithmetic = true}),
          WriteJpeg({.width = 40, .height = 24, .isArithmetic = true, .restartRows = 1}),
          WriteJpeg({.width = 40, .height = 24, .restartRows = 1}),
          WriteJpeg({.width = 24, .height = 16, .components = 4, .isProgressive = true}),
          WriteJpeg({.width = 16, .height = 16, .components = 1, .scans = scans}),
          WritePng({.width = 9, .height = 7, .colorType = 3, .isInterlaced = true}),
          WritePng({.width = 9, .height = 7, .colorType = 6, .bitDepth = 16})}) {
        photos.push_back(Base::TextOf(file));
    }
    Feed(photos, [&codec](const std::string& input) {
        codec.Decode(Base::ByteView(input));
        codec.DecodeForSide(Base::ByteView(input), 2);
    });
}

TEST_F(Fuzz, XmlUserData) {
    struct Reader : IXmlSerializable, IXmlDocumentSerializable {
        void Serialize(pugi::xml_node&) const override {}
        void Serialize(pugi::xml_document&) const override {}
        void Deserialize(const pugi::xml_node&, int) override {}
        void Deserialize(const pugi::xml_document&) override {}
    } reader;
    Storage::SaveXml("user.xml", &reader);
    const std::string sample = Base::Files::ReadText(DataFolder() + "/user.xml") +
                               R"(<a b="&amp;&#x72d0;"><![CDATA[c]]><!-- d --></a>)";
    FeedFile("user.xml", sample, [&] {
        Storage::LoadXml("user.xml", reader);
        Storage::LoadXmlDocument("user.xml", reader);
    });
}

TEST_F(Fuzz, PreferencesAndThePlayerFile) {
    Player::Instance().Save();
    const std::string player = Base::TextOf(Base::Files::ReadBytes(DataFolder() + "/Player_FileId.bson"));
    const auto restartAndRead = [&] {
        RestartEngine();
        Quorin::QuorinFoundation::CreateHost();
        Engine::Prefs::GetString("name");
        Player::Instance().SafeUtcNow();
    };
    FeedFile("Player_FileId.bson", player, restartAndRead, 10);
    FeedFile("preferences.json", R"({"integers":{"count":3},"floats":{"volume":0.5},"texts":{"name":"x"}})",
             restartAndRead, 10);
}

TEST_F(Fuzz, PartnerMessages) {
    Desktop::InstallPartnerStandIn();
    VantorPlugin::Instance().Init();
    const std::pair<const char*, const char*> messages[] = {
        {"onLoginSuccess", R"({"open_id":"guest","user_id":"1"})"},
        {"load_ad_config_success",
         R"({"code":0,"message":"success","data":[{"start_time":0,"end_time":99999999999,)"
         R"("ad_position":"{\"banner\":[{\"ad_position_id\":\"7\"}],\"reward\":[{\"ad_position_id\":\"8\"}]}"}],)"
         R"("priority_configs":[],"interval_configs":[]})"},
        {"adStatus",
         R"({"ad_status":"adFetchFail","ad_type":"banner","ad_position_id":"7","is_complete":true})"},
        {"cancelAccountDataCallback", R"({"code":1,"message":"no"})"},
        {"remainingTimeCallback", R"({"code":0,"remaining_time":60})"},
    };
    for (const auto& message : messages) {
        Feed(
            {message.second},
            [&](const std::string& input) {
                Engine::PostMessage("VNSdk", message.first, input);
                Step(2);
            },
            10);
    }
}

}  // namespace
