/*
 * Gives the program's parsers and decoders broken input and checks that they refuse it in an
 * orderly way. A test hands Feed or FeedFile some good samples and a function that reads one;
 * undamaged samples go first, then randomly damaged copies. RandomDeflate instead builds zlib
 * streams bit by bit, and the test compares two independent readings of each. All random choices
 * come from generators seeded by Testing::Seed, so the same seed and number of rounds bring back
 * the same inputs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <numeric>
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
#include "support/deflate_bits.h"
#include "support/engine_test.h"
#include "support/test_pictures.h"

namespace {

using Kelvary::Serialization::ArtworkStateData;

// Being a raw string, it keeps its escapes for the parser to read. It holds a surrogate pair, the
// largest 32-bit integer, and 2^53 + 1, the first whole number a double cannot hold exactly. The
// same text has to suit the generic, typed and state file readers.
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

    // Damage is worth little if the sample was refused from the start, so every sample must first
    // pass unharmed; one that throws ends the call. Slow readers pass a cost that divides the
    // rounds: 3000 at a cost of 10 makes 300.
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
                // Prints the input, so a failure can be repeated without running the rounds that
                // led to it.
                FAIL() << error.what() << " for " << testing::PrintToString(input);
            }
            // An error in the log is an accepted way to refuse, so what this input left there is
            // dropped before the next.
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
                    // The inner block closes the file before read opens it by the same name.
                    Base::FileStream file(DataFolder() + "/" + name, Base::FileMode::Create);
                    file.Write(input);
                    file.Flush();
                }
                read();
            },
            cost);
    }

    // A limit of 0 gives 0 instead of a division by zero, which matters once the edits have
    // emptied the text.
    std::size_t Below(std::size_t limit) { return limit ? _random() % limit : 0; }

private:
    // Makes one to four edits, each on the result of the last, so faults can overlap. The place
    // may equal the length, which the string functions accept as the end; a length that runs past
    // the end is cut there.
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
                    // Overwrites as many bytes as the splinter has, so whatever follows keeps its
                    // offset unless the splinter runs over the end.
                    text.replace(place, splinter.size(), splinter);
                    break;
                case 4:
                    text.insert(place, text.substr(Below(text.size()), length));
                    break;
                default:
                    // Never lengthens the text, since neither number exceeds its size. Taking the
                    // larger of the two makes small cuts likelier than deep ones.
                    text.resize(std::max(place, Below(text.size())));
            }
        }
        return text;
    }

    std::mt19937 _random{Testing::Seed()};
};

TEST_F(Fuzz, JsonTextAndBson) {
    // The result is written out again, so a damaged value that was accepted must also survive the
    // writer.
    Feed({DOCUMENT}, [](const std::string& input) { Base::ToJson(Base::ParseJson(input)); });
    Feed({Base::TextOf(Base::ToBson(Base::ParseJson(DOCUMENT)))},
         [](const std::string& input) { Base::ToJson(Base::ParseBson(input)); });
}

TEST_F(Fuzz, TheJsonTreesTextAndBinaryForms) {
    using namespace Quorin::Json;
    Feed({DOCUMENT}, [](const std::string& input) { JsonStringFormatter().Deserialize(input); });

    Base::MemoryStream binary;
    // The binary sample is made by the formatter itself, so it stays good input if the format
    // changes.
    JsonBinaryFormatter().Serialize(binary, JsonStringFormatter().Deserialize(DOCUMENT));
    Feed({Base::TextOf(binary.Contents())}, [](const std::string& input) {
        Base::MemoryStream stream(Base::ToBytes(input));
        JsonBinaryFormatter().Deserialize(stream);
    });
}

TEST_F(Fuzz, TheTypedJsonReader) {
    // The three reads run in turn and the first that throws ends the round, so the later ones see
    // just what the earlier accepted. The undamaged document must pass all three.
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
    // The file name must match the name given to Load, or the damaged file would not be the one
    // read.
    FeedFile("Fox.sav", DOCUMENT, [] { ArtworkStateData::Load("Fox"); });
}

TEST_F(Fuzz, TheBase64Stream) {
    using namespace Modules::Quorin::Io::Base64;
    // The first sample goes on after its padding, the second has no padding at all.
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
    // Saving a small real mesh gives both a good sample and the file name. FeedFile then writes
    // each damaged copy over that same file, where LoadAll finds it.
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
        // The products wrap at 256, so neighbouring pixels differ in every channel, alpha
        // included, and the PNG does not shrink to a few runs.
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
    // The first scan carries coefficient 0 and the loop adds one for each of the other 63, so a
    // tiny picture makes the decoder go through 64 scans.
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
    // The cut and overclaiming files are samples too, so Decode must turn them down without an
    // exception. The reduced decoding is tried on the same bytes after the full one.
    Feed(photos, [&codec](const std::string& input) {
        codec.Decode(Base::ByteView(input));
        codec.DecodeForSide(Base::ByteView(input), 2);
    });
}

/// Zlib streams of a few blocks of every kind, as encoders write them and as none would: empty blocks,
/// stored lengths that disagree, codes that leave room or have more codes than room, codes of one bit or
/// none, copies from before the start, symbols that stand for nothing; then some bits flipped, or the stream
/// cut.
class RandomDeflate {
public:
    explicit RandomDeflate(std::uint32_t seed) : _random(seed) {}

    // Writes one to five blocks and marks the last as final. A header of 16 random bits comes once
    // in 16 streams, and a block of the reserved type 3 once in 40. Faults are rare on purpose of
    // the odds used here, so many streams stay readable for several blocks.
    std::vector<std::uint8_t> Stream() {
        Testing::DeflateBits bits;
        _out = 0;
        Chance(16) ? bits.Bits(_random() & 0xFFFF, 16) : bits.ZlibHeader();
        for (int blocks = 1 + Below(5), block = 1; block <= blocks; ++block) {
            const bool isLast = block == blocks;
            switch (Chance(40) ? 3 : Below(3)) {
                case 0:
                    Stored(bits, isLast);
                    break;
                case 1:
                    bits.Bits(isLast ? 1 : 0, 1);
                    bits.Bits(1, 2);
                    // These are the code lengths the format fixes for block type 1, so no table is
                    // written into the stream.
                    Symbols(bits, FixedLengths(288, {{0, 8}, {144, 9}, {256, 7}, {280, 8}}),
                            FixedLengths(32, {{0, 5}}));
                    break;
                case 2:
                    OwnCodes(bits, isLast);
                    break;
                default:
                    // Bits go in from the lowest, so 6 is a cleared final flag followed by type 3,
                    // and 7 is the same with the flag set.
                    bits.Bits(isLast ? 7 : 6, 3);
            }
        }
        bits.ToByte();
        // Stands where the checksum belongs. Being random, it almost never matches the data.
        bits.Bits(_random(), 32);
        std::vector<std::uint8_t> stream = bits.Bytes();
        for (int flips = Chance(3) ? 1 + Below(3) : 0; flips > 0; --flips) {
            stream[Below(static_cast<int>(stream.size()))] ^= static_cast<std::uint8_t>(1 << Below(8));
        }
        if (Chance(4)) {
            // The cut may fall anywhere, even before the header, which leaves an empty stream.
            stream.resize(Below(static_cast<int>(stream.size())));
        }
        return stream;
    }

    int Below(int limit) {
        return limit > 0 ? static_cast<int>(_random() % static_cast<unsigned>(limit)) : 0;
    }
    bool Chance(int oneIn) { return Below(oneIn) == 0; }

private:
    using Lengths = std::vector<std::uint8_t>;

    // Each run fills up to the end and the next overwrites the tail, so runs must be given in
    // rising order. With {0, 8} and {144, 9}, symbols 0 to 143 keep 8 bits.
    static Lengths FixedLengths(std::size_t count, std::initializer_list<std::pair<int, int>> runs) {
        Lengths lengths(count);
        for (const auto& [from, length] : runs) {
            std::fill(lengths.begin() + from, lengths.end(), static_cast<std::uint8_t>(length));
        }
        return lengths;
    }

    void Stored(Testing::DeflateBits& bits, bool isLast) {
        bits.Bits(isLast ? 1 : 0, 1);
        bits.Bits(0, 2);
        bits.ToByte();
        const int length = Chance(2) ? 0 : Below(300);
        bits.Bits(static_cast<std::uint32_t>(length), 16);
        // The format repeats the length with all bits inverted. One time in eight the lowest bit
        // is left as it was: for a length of 5 that gives 0xFFFB instead of 0xFFFA.
        bits.Bits(static_cast<std::uint32_t>(length ^ (Chance(8) ? 0xFFFE : 0xFFFF)), 16);
        for (int i = 0; i < length; ++i) {
            bits.Bits(_random() & 0xFF, 8);
        }
        _out += static_cast<std::uint64_t>(length);
    }

    /// Lengths for `count` symbols of which those given have a code: a complete code of codes of at most
    /// `longest` bits, split at random leaves from a single one, or one code of one bit; but now and then one
    /// length moved or one code dropped.
    Lengths Code(int count, const std::vector<int>& symbols, int longest) {
        // Splitting a leaf replaces it by two that are one bit longer, which keeps the code
        // complete. For three symbols, {0} becomes {1, 1} and then perhaps {2, 1, 2}, and 1/4 +
        // 1/2 + 1/4 is 1. A leaf already at the longest length is passed over and another drawn.
        Lengths depths{symbols.size() == 1 ? std::uint8_t{1} : std::uint8_t{0}};
        while (depths.size() < symbols.size()) {
            std::uint8_t& leaf = depths[static_cast<std::size_t>(Below(static_cast<int>(depths.size())))];
            if (leaf < longest) {
                depths.push_back(++leaf);
            }
        }
        if (Chance(8)) {
            std::uint8_t& moved = depths[static_cast<std::size_t>(Below(static_cast<int>(depths.size())))];
            // From {2, 1, 2}, shortening a 2 asks for 1.25 of the room there is, while lengthening
            // the 1 fills only 0.75 of it.
            moved = static_cast<std::uint8_t>(std::clamp(moved + (Chance(2) ? 1 : -1), 1, longest));
        }
        if (depths.size() > 1 && Chance(8)) {
            depths.pop_back();
        }
        Lengths lengths(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < depths.size(); ++i) {
            lengths[static_cast<std::size_t>(symbols[i])] = depths[i];
        }
        return lengths;
    }

    /// So many of the symbols below `count`, at random, with the end of a block among them where asked.
    std::vector<int> Some(int count, int used, bool hasEnd) {
        std::vector<int> symbols(static_cast<std::size_t>(count));
        std::iota(symbols.begin(), symbols.end(), 0);
        std::shuffle(symbols.begin(), symbols.end(), _random);
        symbols.resize(static_cast<std::size_t>(std::min(used, count)));
        // The end symbol takes the last place instead of being added, so the number of symbols
        // stays as asked. This needs at least one symbol.
        if (hasEnd && std::find(symbols.begin(), symbols.end(), 256) == symbols.end()) {
            symbols.back() = 256;
        }
        return symbols;
    }

    /// Lengths in runs, as a block gives them: 16 repeats the one before, 17 and 18 give zeros.
    static std::vector<std::pair<int, int>> Runs(const Lengths& all) {
        // Zeros go out in runs of up to 138. Another length must be written once before 16 can
        // repeat it, three to six times at a go: eight 5s become a 5, a 16 with extra 3 for six
        // more, and a last 5. The second number of each pair is the value of the extra bits,
        // counted from the shortest run.
        std::vector<std::pair<int, int>> runs;
        for (std::size_t at = 0; at < all.size();) {
            std::size_t same = 1;
            while (at + same < all.size() && all[at + same] == all[at] && same < 138) {
                ++same;
            }
            if (all[at] == 0 && same >= 11) {
                runs.emplace_back(18, static_cast<int>(same) - 11);
            } else if (all[at] == 0 && same >= 3) {
                same = std::min<std::size_t>(same, 10);
                runs.emplace_back(17, static_cast<int>(same) - 3);
            } else if (at > 0 && all[at - 1] == all[at] && same >= 3) {
                same = std::min<std::size_t>(same, 6);
                runs.emplace_back(16, static_cast<int>(same) - 3);
            } else {
                same = 1;
                runs.emplace_back(all[at], 0);
            }
            at += same;
        }
        return runs;
    }

    // Writes a block that brings its own codes: first the lengths of the literal and distance
    // codes, themselves packed with a third code, then the data. The parts depend on each other,
    // so the runs must be final before the third code is built from the symbols they use.
    void OwnCodes(Testing::DeflateBits& bits, bool isLast) {
        // Now and then more lengths than there are symbols.
        const int literalCount = Chance(30) ? 287 + Below(2) : 257 + Below(30);
        const int distanceCount = Chance(30) ? 31 + Below(2) : 1 + Below(30);
        const std::vector<int> literalSymbols =
            Some(std::min(literalCount, 286), 1 + Below(Chance(2) ? 4 : literalCount), !Chance(20));
        const Lengths literals = Code(literalCount, literalSymbols, 15);
        const int distancesUsed = Chance(6) ? 0 : 1 + Below(Chance(2) ? 2 : distanceCount);
        const Lengths distances =
            Code(distanceCount, Some(std::min(distanceCount, 30), distancesUsed, false), 15);
        // The format treats both sets of lengths as one list, so a run may begin among the
        // literals and end among the distances.
        Lengths all = literals;
        all.insert(all.end(), distances.begin(), distances.end());
        std::vector<std::pair<int, int>> runs = Runs(all);
        // A repeat with nothing before it, or past the last length.
        if (Chance(20)) {
            runs.emplace(runs.begin(), 16, Below(4));
        }
        if (Chance(20)) {
            runs.emplace_back(Chance(2) ? 18 : 17, Chance(2) ? 7 : 127);
        }
        std::vector<int> used;
        for (const auto& [symbol, extra] : runs) {
            if (std::find(used.begin(), used.end(), symbol) == used.end()) {
                used.push_back(symbol);
            }
        }
        if (used.size() == 1) {
            // A single symbol would get one code of one bit and leave half the room empty. A
            // second symbol makes this code complete.
            used.push_back(used[0] == 0 ? 1 : 0);
        }
        // Three bits hold each of these lengths, so 7 is the longest. Now and then all 19 are
        // zero, which leaves no code to read the runs with.
        const Lengths lengthCode = Chance(40) ? Lengths(19) : Code(19, used, 7);
        bits.Bits(isLast ? 1 : 0, 1);
        bits.Bits(2, 2);
        bits.Bits(static_cast<std::uint32_t>(literalCount - 257), 5);
        bits.Bits(static_cast<std::uint32_t>(distanceCount - 1), 5);
        // The field counts from 4, so this announces all 19 lengths and none are left off at the
        // end.
        bits.Bits(19 - 4, 4);
        // The format lists the lengths in this order, not by symbol.
        for (const int symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15}) {
            bits.Bits(lengthCode[static_cast<std::size_t>(symbol)], 3);
        }
        for (const auto& [symbol, extra] : runs) {
            bits.Symbol(lengthCode, symbol);
            bits.Bits(static_cast<std::uint32_t>(extra), symbol == 16   ? 2
                                                         : symbol == 17 ? 3
                                                         : symbol == 18 ? 7
                                                                        : 0);
        }
        Symbols(bits, literals, distances);
    }

    /// A few literals and copies, or none, and the block's end.
    void Symbols(Testing::DeflateBits& bits, const Lengths& literals, const Lengths& distances) {
        // Draws up to 20 times for a symbol that has a code, and gives -1 when none turned up.
        // With few coded symbols that can happen even though one exists.
        const auto pick = [this](const Lengths& lengths, int from, int to) {
            for (int tries = 0; tries < 20 && from < to; ++tries) {
                const int symbol = from + Below(to - from);
                if (lengths[static_cast<std::size_t>(symbol)] > 0) {
                    return symbol;
                }
            }
            return -1;
        };
        for (int count = Chance(2) ? 0 : Below(40); count > 0; --count) {
            if (Chance(30)) {
                // Loose bits that belong to no symbol. From here on a reader is likely to see
                // other symbols than those written.
                bits.Bits(_random(), 1 + Below(16));
                continue;
            }
            // A copy needs something to copy, so none is chosen until some output has been
            // counted.
            const bool isCopy = _out > 0 && Chance(3);
            const int symbol =
                isCopy ? pick(literals, 257, static_cast<int>(literals.size())) : pick(literals, 0, 256);
            if (symbol < 0) {
                continue;
            }
            bits.Symbol(literals, symbol);
            if (!isCopy) {
                ++_out;
                continue;
            }
            // Length symbols 265 to 284 carry extra bits, one more for every four symbols: 265 has
            // 1 and 284 has 5.
            bits.Bits(_random(), symbol < 265 || symbol >= 285 ? 0 : (symbol - 261) / 4);
            const int distance =
                pick(distances, 0,
                     std::min<int>(static_cast<int>(distances.size()), 2 * std::bit_width(_out) + 1));
            if (distance >= 0) {
                bits.Symbol(distances, distance);
                bits.Bits(_random(), distance < 4 ? 0 : distance / 2 - 1);
            }
            // Counts the shortest possible copy, although the symbol may stand for a longer one.
            _out += 3;
        }
        bits.Symbol(literals, 256);
    }

    std::mt19937 _random;
    // A rough count of the bytes written by the blocks so far, used to choose copies and their
    // distances. Stream clears it, as each stream starts with nothing to copy from.
    std::uint64_t _out = 0;
};

// Inflating serves as the reference: the walk must end in the same way and after the same number
// of bytes. By default 9000 streams are tried, and those that end with a fault count as much as
// the good ones.
TEST_F(Fuzz, TheDeflateWalkAgreesWithInflating) {
    RandomDeflate random(Testing::Seed());
    std::map<std::pair<Desktop::ZlibWalk::End, bool>, int> kinds;
    for (int round = Testing::Rounds(3000) * 3; round > 0; --round) {
        const std::vector<std::uint8_t> stream = random.Stream();
        const Testing::Inflated inflated = Testing::Inflate(stream);
        // The walk gets the stream in pieces of 1 to 40 bytes, so symbols and headers are often
        // split between two of them. The size comes from the same generator, so it follows the
        // seed as well.
        const auto piece = static_cast<std::size_t>(1 + random.Below(40));
        const Desktop::ZlibWalk walk = Testing::Walk(stream, UINT64_MAX, UINT64_MAX, piece);
        ASSERT_EQ(walk.end, inflated.end) << testing::PrintToString(stream);
        ASSERT_EQ(walk.read, inflated.read) << testing::PrintToString(stream);
        ASSERT_LE(walk.carrying, walk.read) << testing::PrintToString(stream);
        // The walk must report carrying bytes exactly when inflating gives output.
        ASSERT_EQ(walk.carrying == 0, inflated.out == 0) << testing::PrintToString(stream);
        ++kinds[{walk.end, inflated.out > 0}];
        // It stops where the stream gives more than it may, and never past where inflating ends it.
        if (inflated.out > 0) {
            // Half the real output is always less than all of it, even 0 for a single byte, so the
            // walk has to stop early.
            const Desktop::ZlibWalk half = Testing::Walk(stream, inflated.out / 2, UINT64_MAX, piece);
            ASSERT_EQ(half.end, Desktop::ZlibWalk::End::Stopped) << testing::PrintToString(stream);
            ASSERT_LE(half.read, inflated.read) << testing::PrintToString(stream);
        }
    }
    // Each way of ending comes, with data and without.
    EXPECT_EQ(kinds.size(), 6u);
}

TEST_F(Fuzz, XmlUserData) {
    // The methods do nothing, so what is tried here is the loading and parsing up to the call.
    struct Reader : IXmlSerializable, IXmlDocumentSerializable {
        void Serialize(pugi::xml_node&) const override {}
        void Serialize(pugi::xml_document&) const override {}
        void Deserialize(const pugi::xml_node&, int) override {}
        void Deserialize(const pugi::xml_document&) override {}
    } reader;
    Storage::SaveXml("user.xml", &reader);
    // The saved file has little in it, so an element with entities, a CDATA section and a comment
    // is added for the damage to hit.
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
    // Restarting makes the engine drop what it has in memory, and the two calls at the end then
    // need the preferences and the player again. A restart is slow, hence the cost of 10.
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
                // Goes in by the engine's message call, the name choosing the receiving method,
                // and two steps follow so that work put off to a later frame also runs on the
                // damaged input.
                Engine::PostMessage("VNSdk", message.first, input);
                Step(2);
            },
            10);
    }
}

}  // namespace
