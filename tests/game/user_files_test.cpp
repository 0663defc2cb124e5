/*
 * Tests what the game keeps on disk: photos stored as meshes, the Storage layer with its active,
 * backup and temporary copies, and the UserData and PlayerData documents kept through it. Tests
 * save through the game's own calls, then often use the fixture's Read and Write to inspect or
 * spoil single files past that layer, and load again. Where a save, load or delete may be cut
 * short, a FaultyDisk fails or stops one step after another until a run gets through untouched.
 * Logged errors count as results too, since they tell a lost save from one its twin rescued.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "base/files.h"
#include "engine/render/mesh.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/json/json_binary_formatter.h"
#include "framework/json/json_string_formatter.h"
#include "game/core/content/io_helper.h"
#include "game/core/content/photo_artwork.h"
#include "game/core/content/storage.h"
#include "game/core/content/user_data.h"
#include "game/core/player.h"
#include "game/register_types.h"
#include "support/engine_test.h"
#include "support/faulty_disk.h"
#include "support/folder_in_place.h"

namespace {

namespace PhotoArtwork = Kelvary::Serialization::PhotoArtwork;
using Base::Bytes;
using Quorin::Json::JsonNode;
using testing::ElementsAre;
using testing::HasSubstr;
using enum StorageScope;

class UserFiles : public Testing::EngineTest {
protected:
    // The host is built after the types are registered. A test that calls RestartEngine has to
    // build it again itself, because this constructor runs once for a test.
    UserFiles() {
        Libraries::Game::RegisterTypes();
        Quorin::QuorinFoundation::CreateHost()->BuildAndRun();
    }

    static Bytes Read(const std::string& path) {
        return Base::Files::ReadBytes(IOHelper::GetAbsolutePath(path));
    }

    // Writes one file and leaves its twin as it was, unlike a save through Storage. That is what
    // lets a test damage or age a single copy.
    static void Write(const std::string& path, Base::ByteView contents) {
        const auto file = IOHelper::CreateFile(path);
        file->Write(contents);
        file->Close();
    }
};

// The values are chosen to be told apart when read back: the triangle starts at vertex 2, and the
// alpha of 0.5 shows that a photo does not keep alpha, since it returns as 1.
Engine::Mesh Triangle() {
    Engine::Mesh mesh;
    mesh.SetVertices({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}});
    mesh.SetTriangles({2, 0, 1});
    mesh.SetNormals({{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}});
    mesh.SetColors(std::vector<Engine::Color>(3, {0.25f, 0.5f, 1, 0.5f}));
    return mesh;
}

TEST_F(UserFiles, PhotosTakeTheNextFreeNumberAndReadBack) {
    const Engine::Mesh mesh = Triangle();
    EXPECT_EQ(PhotoArtwork::Save(mesh), "Photo_0");
    EXPECT_EQ(PhotoArtwork::Save(mesh), "Photo_1");
    // With the counter set back, the save has to find that 0 and 1 are taken instead of
    // overwriting them. It settles on 2 and leaves the counter one past that, at 3.
    Player::Instance().PhotoIdx = 0;
    EXPECT_EQ(PhotoArtwork::Save(mesh), "Photo_2");
    EXPECT_EQ(Player::Instance().PhotoIdx, 3);

    Base::MemoryStream file(Read("Photos/Photo_2.poly"));
    Base::BinaryReader reader(file);
    // The file is a count of 4 bytes and then 40 bytes for each vertex: position (12), one
    // triangle index (4), normal (12) and colour without alpha (12). Three vertices make 4 + 3 *
    // 40 = 124. The first index is therefore at 4 + 12 = 16 and the first colour at 16 + 4 + 12 =
    // 32.
    EXPECT_EQ(file.Length(), 124);
    EXPECT_EQ(reader.ReadInt32(), 3);
    file.SetPosition(16);
    EXPECT_EQ(reader.ReadInt32(), 2);
    file.SetPosition(32);
    EXPECT_EQ(reader.ReadFloat(), 0.25f);

    Write("Photo_1.sav", "{}");
    // Takes the photo and the .sav file of the same name, which lies outside the Photos folder.
    // Deleting a photo that does not exist is no error, but a name that holds a path is refused,
    // so a delete cannot wander to another file.
    PhotoArtwork::Delete("Photo_1");
    PhotoArtwork::Delete("Photo_9");
    EXPECT_FALSE(IOHelper::FileExists("Photo_1.sav"));
    EXPECT_THROW(PhotoArtwork::Delete("../Photos/Photo_0"), Base::ArgumentError);

    const auto loaded = PhotoArtwork::LoadAll();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]->Name(), "Photo_2");
    EXPECT_EQ(loaded[1]->Vertices(), mesh.Vertices());
    EXPECT_EQ(loaded[1]->Triangles(), mesh.Triangles());
    EXPECT_EQ(loaded[1]->Normals(), mesh.Normals());
    EXPECT_EQ(loaded[1]->Colors(), std::vector<Engine::Color>(3, {0.25f, 0.5f, 1, 1}));
    // The mesh had no texture coordinates and the file has no room for them, so the load fills in
    // one default pair for each vertex.
    EXPECT_EQ(loaded[1]->Uvs(), std::vector<Engine::Vector2>(3));
}

TEST_F(UserFiles, APhotoSkipsANumberWhoseNameIsTakenByAnythingButAFile) {
    const std::string taken = IOHelper::GetAbsolutePath("Photos/Photo_0.poly");
    const std::string nowhere = IOHelper::GetAbsolutePath("nowhere");
    const struct {
        const char* what;
        std::function<void()> take;
    } cases[] = {{"a folder", [&] { Base::Files::CreateFolder(taken); }},
                 {"a link to nowhere", [&] { std::filesystem::create_symlink(nowhere, taken); }}};
    for (const auto& [what, take] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from an empty folder and a counter of 0. The save of the case before
        // moved the counter past the taken name, which would then not be tried at all.
        Base::Files::DeleteFolder(IOHelper::GetAbsolutePath("Photos"));
        Base::Files::CreateFolder(IOHelper::GetAbsolutePath("Photos"));
        Player::Instance().PhotoIdx = 0;
        take();
        EXPECT_EQ(PhotoArtwork::Save(Triangle()), "Photo_1");
        EXPECT_EQ(PhotoArtwork::LoadAll().size(), 1u);
        // Opening the link for writing would have created its target, so a missing target shows
        // that the save did not write through it.
        EXPECT_FALSE(Base::Files::Exists(nowhere));
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(UserFiles, ADamagedPhotoIsAnErrorThatNamesItAndLeavesIt) {
    const std::string path = "Photos/Photo_0.poly";
    PhotoArtwork::Save(Triangle());
    const Bytes good = Read(path);
    // Gives a copy of the good file with one byte replaced. Integers are stored lowest byte first,
    // so offset 3 is the top byte of the count: 0x7F there turns 3 into 2130706435, and 0xFF makes
    // it negative. Offsets 16 and 19 do the same to the first triangle index, where 3 is one past
    // the last vertex, 2.
    const auto with = [&](std::size_t offset, std::uint8_t byte) {
        Bytes changed = good;
        changed[offset] = byte;
        return changed;
    };
    const Bytes cut(good.begin(), good.end() - 1);
    // Too short for its count, a negative count, and a triangle that names a missing vertex.
    for (const Bytes& damaged : {Bytes(), cut, with(3, 0x7F), with(3, 0xFF), with(16, 3), with(19, 0xFF)}) {
        Write(path, damaged);
        EXPECT_THAT(PhotoArtwork::LoadAll, testing::ThrowsMessage<Base::IoError>(HasSubstr(path)));
        // A photo has no twin to fall back on, so the load must leave the damaged bytes where they
        // are.
        EXPECT_EQ(Read(path), damaged);
    }
}

TEST_F(UserFiles, APhotoReadsItsCountOfVerticesAndIgnoresWhatFollows) {
    const Engine::Mesh mesh = Triangle();
    PhotoArtwork::Save(mesh);
    const Bytes good = Read("Photos/Photo_0.poly");
    Bytes longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    Bytes oneMore = good;
    // Appends a whole record of 40 bytes while the count still says 3. A reader that worked out
    // the number of vertices from the length of the file would find 4.
    oneMore.insert(oneMore.end(), good.end() - 40, good.end());
    Bytes none = good;
    none[0] = 0;

    const struct {
        Bytes file;
        std::size_t vertices;
    } cases[] = {{longer, 3}, {oneMore, 3}, {none, 0}};
    for (const auto& [file, vertices] : cases) {
        Write("Photos/Photo_0.poly", file);
        const auto loaded = PhotoArtwork::LoadAll();
        ASSERT_EQ(loaded.size(), 1u) << file.size() << " bytes";
        EXPECT_EQ(loaded[0]->Vertices(),
                  std::vector(mesh.Vertices().begin(), mesh.Vertices().begin() + vertices));
        // A vertex record carries one index, so a count of 0 gives a mesh without triangles too,
        // and it is still returned as a photo.
        EXPECT_EQ(loaded[0]->Triangles().size(), vertices);
    }
}

TEST_F(UserFiles, AShortMeshIsNotSaved) {
    Engine::Mesh mesh = Triangle();
    // One normal for three vertices cannot fill the records. The save reports this with one logged
    // error and an empty result, does not throw, and leaves no file behind for LoadAll to trip
    // over.
    mesh.SetNormals({{1, 0, 0}});
    EXPECT_EQ(PhotoArtwork::Save(mesh), std::nullopt);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(PhotoArtwork::LoadAll().empty());
}

/// One number in each of the three forms. A negative one fails after it has been written.
struct Counter : IBinarySerializable, IXmlSerializable, IXmlDocumentSerializable {
    explicit Counter(int start = 0) : value(start) {}

    void Serialize(Base::BinaryWriter& writer) const override {
        // The number goes out before the throw, so the failure comes when the file being written
        // already has contents. A save that wrote straight into the active copy would have spoilt
        // it by then.
        writer.WriteInt32(value);
        if (value < 0) {
            throw Base::FormatError("Negative.");
        }
    }

    void Serialize(pugi::xml_node& parent) const override { parent.append_child("count").text() = value; }
    void Serialize(pugi::xml_document& document) const override {
        document.append_child("root").text() = value;
    }
    void Deserialize(Base::BinaryReader& reader, int) override { value = reader.ReadInt32(); }
    void Deserialize(const pugi::xml_node& parent, int) override {
        // pugixml gives 0 for a missing element, so a wrong document reads as a count of 0 and
        // does not fail here.
        value = parent.child("count").text().as_int();
    }
    void Deserialize(const pugi::xml_document& document) override {
        value = document.child("root").text().as_int();
    }

    int value;
};

// Takes the name as well, unlike the XML and JSON helpers, whose names are fixed. Tests that run
// over the three forms wrap it in a lambda to give it the same signature.
void SaveCount(const std::string& name, int value) {
    const Counter counter(value);
    Storage::SaveBinary(name, &counter);
}

/// The count in each of the other forms, each in a file of its own.
void SaveXmlCount(int value) {
    const Counter counter(value);
    Storage::SaveXml("a.xml", &counter);
}

void SaveJsonCount(int value) {
    Storage::SaveJson("b.dat", JsonNode::ParseJsonString("{count: " + std::to_string(value) + "}"));
}

TEST_F(UserFiles, ASaveKeepsATwinAndAFailedOneChangesNothing) {
    SaveCount("n.dat", 1);
    SaveCount("n.dat", 2);
    EXPECT_FALSE(Storage::FileExists("n.dat", Temp));

    const auto tooDeep = JsonNode::ParseJsonString("[]");
    auto inner = tooDeep;
    // Each turn puts a new empty array into the innermost one and moves inner down to it. After
    // 300 turns tooDeep is 301 arrays, one within another, which is more than the formatter
    // accepts.
    for (int depth = 0; depth < 300; ++depth) {
        const auto child = JsonNode::ParseJsonString("[]");
        std::exchange(inner, child)->Add(child);
    }
    EXPECT_THROW(SaveCount("n.dat", -1), Base::FormatError);
    EXPECT_THROW(Storage::SaveJson("n.dat", tooDeep), Base::FormatError);
    // The stream is dropped without being closed, which gives the save up: the 9 reaches neither
    // copy. Closing is what puts a written file in place.
    StorageFileStream::Create("n.dat")->WriteByte(9);
    EXPECT_THAT(Read("n.dat"), ElementsAre(2, 0, 0, 0));
    // The backup holds the same save as the active copy and not the one before, so losing either
    // of them loses no progress.
    EXPECT_THAT(Read("n_old.dat"), ElementsAre(2, 0, 0, 0));

    // Saving a null node erases the save instead of writing an empty one.
    Storage::SaveJson("n.dat", nullptr);
    EXPECT_FALSE(Storage::FileExists("n.dat"));
    // The suffix goes before the extension of the last part of the path: n.dat becomes n_tmp.dat.
    // The dot in the folder a.b starts no extension, so here the suffix comes at the very end.
    EXPECT_EQ(Storage::GetFileName("a.b/c", Temp), "a.b/c_tmp");
    EXPECT_THROW(Storage::GetFileName("c", static_cast<StorageScope>(3)), Base::NotSupportedError);
}

TEST_F(UserFiles, AFolderUnderAnyNameOfAFileBlocksNoSave) {
    long put = 0;
    // Adds up what the helper returns, to compare with the folders found at the end. A save may
    // move a folder out of its way but must not delete it, as it could hold something of the
    // player's.
    const auto putFolder = [&](const char* name) {
        put += Testing::PutFolderInPlaceOf(IOHelper::GetAbsolutePath(name));
    };
    for (const char* name : {"n.dat", "n_old.dat", "n_tmp.dat"}) {
        SCOPED_TRACE(name);
        SaveCount("n.dat", 1);
        putFolder(name);
        EXPECT_NO_THROW(SaveCount("n.dat", 2));
        // A second save, because the first may have changed what stands under the three names.
        // Both have to get through.
        EXPECT_NO_THROW(SaveCount("n.dat", 3));
        Counter counter;
        EXPECT_TRUE(Storage::LoadBinary("n.dat", counter));
        EXPECT_EQ(counter.value, 3);
        Storage::Delete("n.dat");
        EXPECT_FALSE(Storage::FileExists("n.dat"));
    }
    EXPECT_EQ(Testing::CountPutFolders(IOHelper::GetAbsolutePath("")), put) << "every folder is kept";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(UserFiles, ALoadFallsBackOnTheBackupAndReportsWhenNothingCouldBeRead) {
    // Each copy is missing, good or corrupt. The active one holds 1, the backup 2.
    const struct {
        std::string copies;
        bool succeeds;
        int value;
        std::string failures;
    } cases[] = {{"--", true, 0, ""},  {"gg", true, 1, ""},   {"gc", true, 1, "b"},  {"-g", true, 2, ""},
                 {"cg", true, 2, "a"}, {"c-", false, 0, "a"}, {"-c", false, 0, "b"}, {"cc", false, 0, "ab"}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.copies);
        Storage::Delete("n.dat");
        for (std::uint8_t i = 0; i < 2; ++i) {
            if (const char kind = expected.copies[i]; kind != '-') {
                // A good copy is the four bytes of its number, 1 or 2. The corrupt one is a single
                // byte, too short for the integer that Counter reads.
                Write(i ? "n_old.dat" : "n.dat",
                      kind == 'g' ? Bytes{std::uint8_t(i + 1), 0, 0, 0} : Bytes{7});
            }
        }
        Counter counter;
        std::string failures;
        const auto note = [&](char copy) {
            return [&failures, copy](std::exception_ptr) { failures += copy; };
        };
        EXPECT_EQ(Storage::LoadBinary("n.dat", counter, note('a'), note('b')), expected.succeeds);
        EXPECT_EQ(counter.value, expected.value);
        EXPECT_EQ(failures, expected.failures);
        // Only a loss is an error: a damaged copy beside a good one is a warning.
        EXPECT_EQ(TakeErrors().size(), expected.succeeds ? 0 : failures.size());
        // A damaged copy is set aside, and the next save is kept in both.
        for (const auto& [copy, isDamaged] : {std::pair{"n.dat", expected.copies[0] == 'c'},
                                              std::pair{"n_old.dat", expected.copies[1] == 'c'}}) {
            const std::string setAside = IOHelper::GetAbsolutePath(copy) + ".damaged";
            EXPECT_EQ(Base::Files::Exists(setAside), isDamaged) << copy;
            // Removed here so that a later case does not mistake it for its own.
            Base::Files::Delete(setAside);
        }
        SaveCount("n.dat", 3);
        EXPECT_THAT(Read("n_old.dat"), ElementsAre(3, 0, 0, 0));
    }
}

TEST_F(UserFiles, ALoadTakesTheLaterSaveThoughAnOlderActiveCopyWasPutBack) {
    const auto binary = [](int value) { SaveCount("c.bin", value); };
    // Turns a failed load into -1, a number that is not saved in this test, so that a failure
    // cannot pass for a value.
    const auto loadXml = [] {
        Counter read;
        return Storage::LoadXml("a.xml", read) ? read.value : -1;
    };
    const auto loadJson = [] {
        const auto node = Storage::LoadJson("b.dat");
        return node ? node->OptInt32("count", -1) : -1;
    };
    const auto loadBinary = [] {
        Counter read;
        return Storage::LoadBinary("c.bin", read) ? read.value : -1;
    };
    const struct {
        std::string name;
        Base::Callback<void(int)> save;
        Base::Callback<int()> load;
    } cases[] = {
        {"a.xml", SaveXmlCount, loadXml}, {"b.dat", SaveJsonCount, loadJson}, {"c.bin", binary, loadBinary}};
    for (const auto& [name, save, load] : cases) {
        SCOPED_TRACE(name);
        save(5);
        const Bytes older = Read(name);
        // Both copies now hold 6, and the raw write below puts 5 back into the active one alone.
        // The load has to prefer the backup although the active copy is whole. The contents cannot
        // tell it which is later: a binary count is just its four bytes.
        save(6);
        // As a restore or a sync tool brings it back: without the number of its save.
        Write(name, older);
        EXPECT_EQ(load(), 6);
        EXPECT_EQ(Read(name), Read(Storage::GetFileName(name, Backup))) << "the older copy is written anew";
        // A call that fails at any step of such a load loses nothing.
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(nth);
            Write(name, older);
            std::size_t calls = 0;
            {
                Base::Files::FaultyDisk disk;
                disk.FailAt(std::nullopt, nth);
                // The result under a fault is left open. What counts is the load below, made once
                // the faulty disk is gone, which must still find 6.
                load();
                calls = disk.Calls().size();
            }
            EXPECT_EQ(load(), 6);
            if (calls < static_cast<std::size_t>(nth)) {
                break;
            }
        }
    }
    TakeErrors();
}

TEST_F(UserFiles, AnOlderVersionsSaveThatAStopLeftInTheTemporaryCopyIsTaken) {
    const auto binary = [](int value) { SaveCount("c.bin", value); };
    const auto loadXml = [] {
        // Starts at -1 because a load without a file succeeds and leaves the counter alone.
        // Starting at 0 would make nothing found look like a saved 0.
        Counter read(-1);
        return Storage::LoadXml("a.xml", read) ? read.value : -1;
    };
    const auto loadJson = [] {
        const auto node = Storage::LoadJson("b.dat");
        return node ? node->OptInt32("count", -1) : -1;
    };
    const auto loadBinary = [] {
        Counter read(-1);
        return Storage::LoadBinary("c.bin", read) ? read.value : -1;
    };
    const struct {
        std::string name;
        Base::Callback<void(int)> save;
        Base::Callback<int()> load;
    } forms[] = {
        {"a.xml", SaveXmlCount, loadXml}, {"b.dat", SaveJsonCount, loadJson}, {"c.bin", binary, loadBinary}};
    // An older version wrote the temporary copy whole, moved the active copy over the backup and then the
    // temporary copy over the active one. Each copy holds the save of that number; 0 is no copy, and a
    // negative number the first half of that save.
    const struct {
        const char* layout;
        int active, backup, temp;
        int loaded;
    } layouts[] = {
        {"stopped between the moves", 0, 5, 6, 6},
        {"stopped before the first move", 5, 4, 6, 6},
        {"a first save stopped before its move", 0, 0, 6, 6},
        {"stopped while writing", 5, 4, -6, 5},
    };
    for (const auto& [name, save, load] : forms) {
        std::map<int, Bytes> saves;
        // Collects the bytes of three real saves and erases each, so that the layouts below can be
        // put together copy by copy with no trace of the way they were made.
        for (const int number : {4, 5, 6}) {
            save(number);
            saves[number] = Read(name);
            Storage::Delete(name);
        }
        for (const auto& [layout, active, backup, temp, loaded] : layouts) {
            SCOPED_TRACE(name + ", " + layout);
            for (const auto& [scope, number] : {std::pair{Active, active}, {Backup, backup}, {Temp, temp}}) {
                if (number != 0) {
                    const Bytes& bytes = saves.at(std::abs(number));
                    Write(Storage::GetFileName(name, scope),
                          number > 0 ? bytes : Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2));
                }
            }
            EXPECT_EQ(load(), loaded);
            // Whether the temporary copy was taken, as with 6, or turned down, as with the half of
            // 6, the load leaves none behind. A later load could otherwise take it over a newer
            // save.
            EXPECT_FALSE(Storage::FileExists(name, Temp));
            // The game saves what it loaded, and that is what it finds next.
            save(load());
            EXPECT_EQ(load(), loaded);
            EXPECT_THAT(Read(Storage::GetFileName(name, Backup)), testing::ContainerEq(Read(name)));
            Storage::Delete(name);
        }
        // Erases first, so that there is no active copy: the backup holds 5 and the temporary copy
        // 6, as in the first layout.
        const auto leaveStoppedBetweenTheMoves = [&, &name = name] {
            Storage::Delete(name);
            Write(Storage::GetFileName(name, Backup), saves.at(5));
            Write(Storage::GetFileName(name, Temp), saves.at(6));
        };
        // A stop, or a power cut, anywhere in the load that takes it and the save after loses it not. The
        // forms differ only in what tells a whole copy, so one of them shows it.
        using Base::Files::FaultyDisk;
        for (const bool isPowerCut : {false, true}) {
            if (name != "c.bin") {
                break;
            }
            bool isDone = false;
            // Stops at step 1, then 2 and so on, rebuilding the same files each time. Done means
            // that the load and the save ended before the chosen step came, so the loop is
            // through. The bound of 60 keeps a run that does not end from looping for good.
            for (int step = 1; !isDone; ++step) {
                SCOPED_TRACE(std::to_string(step) + (isPowerCut ? ", power cut" : ""));
                ASSERT_LT(step, 60);
                leaveStoppedBetweenTheMoves();
                isDone = FaultyDisk::InChild([&, &save = save, &load = load](FaultyDisk& disk) {
                             if (isPowerCut) {
                                 // A plain stop keeps what was written so far. A power cut also
                                 // loses what was not yet synced, so it catches a move made before
                                 // the contents were flushed.
                                 disk.LoseUnsyncedAtStop();
                             }
                             disk.StopAt(step);
                             save(load());
                         }) == FaultyDisk::Ending::Done;
                // Unlike a stopped save of a new value, this has one right answer at each step: 6
                // is in the files from the start and is also what is saved, so falling back to 5
                // would be a loss.
                EXPECT_EQ(load(), 6);
            }
        }
        // An erase takes the temporary copy too, or its save would come back; a copy or a move takes it
        // along.
        leaveStoppedBetweenTheMoves();
        // Now the active copy and the backup hold 5 and the temporary one 6. No load comes
        // between, so Copy and Move have to carry the three files as they are.
        Write(name, saves.at(5));
        Storage::Copy(name, "copied");
        Storage::Move(name, "moved");
        EXPECT_FALSE(Storage::FileExists(name, Temp));
        for (const char* other : {"copied", "moved"}) {
            EXPECT_EQ(Base::TextOf(Read(Storage::GetFileName(other, Temp))), Base::TextOf(saves.at(6)))
                << other;
            Storage::Delete(other);
            EXPECT_FALSE(Storage::FileExists(other, Temp)) << other;
        }
        leaveStoppedBetweenTheMoves();
        Storage::Delete(name);
        EXPECT_EQ(load(), -1);
    }
    TakeErrors();
}

TEST_F(UserFiles, ADamagedCopyIsSetAsideBeforeASaveEvenBeforeAnyLoad) {
    // Each form, saved with 5, 6 and then 7 in the run after its active copy was damaged, before any load.
    const auto binary = [](int value) { SaveCount("c.bin", value); };
    const struct {
        std::string name;
        Base::Callback<void(int)> save;
        Bytes damage;
        // Whether the save itself is expected to notice the damage. XML and JSON can be parsed
        // without knowing what they hold, but a binary file is judged by the object that reads it,
        // so for that form the test asks just for equal copies after the save.
        bool isChecked;
    } cases[] = {{"a.xml", SaveXmlCount, Base::ToBytes("<count>6"), true},
                 {"b.dat", SaveJsonCount, Bytes{7, 1}, true},
                 {"c.bin", binary, Bytes{7}, false}};
    for (const auto& [name, save, damage, isChecked] : cases) {
        SCOPED_TRACE(name);
        const std::string backup = Storage::GetFileName(name, Backup);
        save(5);
        save(6);
        EXPECT_EQ(Read(backup), Read(name)) << "the twin holds the last save";
        Write(name, damage);
        // A new run, so that the save cannot rely on what the previous one remembered about its
        // files.
        RestartEngine();
        Quorin::QuorinFoundation::CreateHost()->BuildAndRun();
        save(7);
        EXPECT_EQ(Read(backup), Read(name));
        if (isChecked) {
            EXPECT_EQ(Read(name + ".damaged"), damage);
        }
        // Saves once more, now over copies that are whole again, to show that the twin is still
        // kept up after the repair.
        save(8);
        EXPECT_EQ(Read(backup), Read(name));
    }
    TakeErrors();
}

TEST_F(UserFiles, WhenNeitherCopyLoadsNoSaveDestroysEither) {
    // The XML and JSON forms, each with its active copy cut and its backup garbled, in the run after.
    const struct {
        std::string name;
        Base::Callback<void(int)> save;
        Bytes cut, garbled;
    } cases[] = {{"a.xml", SaveXmlCount, Base::ToBytes("<count>6"), Base::ToBytes("<<>")},
                 {"b.dat", SaveJsonCount, Bytes{7, 1}, Bytes{1, 2, 3}}};
    for (const auto& [name, save, cut, garbled] : cases) {
        SCOPED_TRACE(name);
        save(5);
        Write(name, cut);
        // With both copies spoilt there is no twin to rescue the save, so these bytes may be the
        // last trace of the player's progress and have to survive.
        Write(Storage::GetFileName(name, Backup), garbled);
        RestartEngine();
        Quorin::QuorinFoundation::CreateHost()->BuildAndRun();
        Counter read;
        if (name == "a.xml") {
            EXPECT_FALSE(Storage::LoadXml(name, read));
        } else {
            EXPECT_EQ(Storage::LoadJson(name), nullptr);
        }
        // Two saves, so that one which writes over a copy just set aside by the other would be
        // caught.
        save(7);
        save(8);
        std::vector<Bytes> kept;
        // Looks through the whole folder by contents, since the test does not fix the names under
        // which the spoilt copies are kept.
        for (const std::string& path : Base::Files::List(Base::Path::Folder(Storage::GetFilePath(name)))) {
            kept.push_back(Base::Files::ReadBytes(path));
        }
        EXPECT_THAT(kept, testing::Contains(cut));
        EXPECT_THAT(kept, testing::Contains(garbled));
    }
    TakeErrors();
}

TEST_F(UserFiles, ASaveStoppedAtAnyStepLeavesThatSaveOrTheOneBefore) {
    using Base::Files::FaultyDisk;
    const auto save = [](int value) {
        const Counter counter(value);
        Storage::SaveXml("a.xml", &counter);
    };
    bool isDone = false;
    for (int step = 1; !isDone; ++step) {
        SCOPED_TRACE(step);
        ASSERT_LT(step, 40);
        // Puts the files back to a known whole save, as the round before ended with 7.
        save(5);
        isDone = FaultyDisk::InChild([&](FaultyDisk& disk) {
                     disk.StopAt(step);
                     save(6);
                 }) == FaultyDisk::Ending::Done;
        Counter read;
        EXPECT_TRUE(Storage::LoadXml("a.xml", read));
        // A stopped save may leave 5 or 6, but nothing else. One that ran to its end must have
        // left 6.
        EXPECT_TRUE(read.value == 6 || (!isDone && read.value == 5)) << read.value;
        // And the game plays on.
        save(7);
        EXPECT_TRUE(Storage::LoadXml("a.xml", read));
        EXPECT_EQ(read.value, 7);
        EXPECT_EQ(Read("a_old.xml"), Read("a.xml"));
        // A stop in the middle of a save is an ordinary event: the leftovers are cleared up
        // without an error.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(UserFiles, ADeleteThatStopsLeavesTheLastSaveOrNothing) {
    using Base::Files::FaultyDisk;
    bool isDone = false;
    for (int step = 1; !isDone; ++step) {
        SCOPED_TRACE(step);
        ASSERT_LT(step, 20);
        SaveXmlCount(5);
        isDone = FaultyDisk::InChild([step](FaultyDisk& disk) {
                     disk.StopAt(step);
                     Storage::Delete("a.xml");
                 }) == FaultyDisk::Ending::Done;
        // Once the erase has taken the active copy, the backup is as good as gone.
        const bool isUntouched = Storage::FileExists("a.xml", Active);
        const bool exists = Storage::FileExists("a.xml");
        Counter read;
        EXPECT_TRUE(Storage::LoadXml("a.xml", read));
        // An erased save loads as nothing found, which succeeds and leaves the counter at 0. The
        // backup must not bring the 5 back.
        EXPECT_EQ(read.value, isUntouched ? 5 : 0);
        EXPECT_EQ(exists, isUntouched);
        EXPECT_FALSE(isDone && isUntouched);
    }
}

TEST_F(UserFiles, XmlWithANulByteIsDamaged) {
    const Counter five(5), six(6);
    Counter read;
    Storage::SaveXml("a.xml", &five);
    Storage::SaveXml("a.xml", &six);
    // The length is given because a string made from the bare literal would end at the NUL. The
    // closed element takes 16 bytes, so the NUL is byte 16, as the log line says. A parser that
    // stopped there would find a complete count and miss the rubbish after it. The 20 bytes
    // include the NUL that ends the literal.
    Write("a.xml", std::string("<count>6</count>\0<<", 20));
    EXPECT_TRUE(Storage::LoadXml("a.xml", read));
    EXPECT_EQ(read.value, 6);
    EXPECT_EQ(CountLogged({"a.xml is damaged (Broken XML at byte 16", "a_old.xml is used instead"}), 1u);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "the twin lost nothing";
}

TEST_F(UserFiles, XmlAndJsonTextReadBack) {
    const Counter five(5), six(6);
    Counter read;
    Storage::SaveXml("a.xml", &five);
    Storage::SaveXml("a.xml", &six);
    // The cut text still shows a 6, so the value alone does not tell which copy was read. The log
    // line does.
    Write("a.xml", "<count>6");
    EXPECT_TRUE(Storage::LoadXml("a.xml", read));
    EXPECT_EQ(read.value, 6);
    EXPECT_EQ(CountLogged({"a.xml is damaged (Broken XML", "a_old.xml is used instead"}), 1u);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "the twin lost nothing";

    // Goes through the overloads of Counter for a whole document, which store the number under
    // root and not under count.
    Storage::SaveXmlDocument("b.xml", &six);
    EXPECT_TRUE(Storage::LoadXmlDocument("b.xml", read));
    EXPECT_EQ(read.value, 6);

    Quorin::Json::JsonStringFormatter text;
    Storage::SaveJson("c.json", JsonNode::ParseJsonString("{a: 7}"), &text);
    EXPECT_EQ(Base::Files::ReadText(Storage::GetFilePath("c.json")), R"({"a":7})");
    // The file is text, so it has to be read with the same formatter that wrote it.
    EXPECT_EQ(Storage::LoadJson("c.json", text)->OptInt32("a", 0), 7);
    EXPECT_EQ(Storage::LoadJson("none.json"), nullptr);
}

TEST_F(UserFiles, CopyingAndMovingTakeTheBackupAlong) {
    SaveCount("a", 1);
    SaveCount("a", 2);
    // As an older version left it: the save before.
    Write("a_old", Bytes{1, 0, 0, 0});
    SaveCount("lone", 3);
    Storage::Delete("lone", Backup);
    Storage::Copy("a", "b");
    // The copy takes the backup as it is, here the older 1, and does not make a new twin from the
    // active file.
    EXPECT_EQ(Read("b_old")[0], 1);
    EXPECT_THROW(Storage::Copy("lone", "b"), Base::IoError);
    EXPECT_THROW(Storage::Move("a", "b"), Base::IoError);
    // The form that names the scopes answers an occupied target with false, where the one without
    // them throws.
    EXPECT_FALSE(Storage::Move("a", Active, "b", Active));

    Storage::Copy("lone", "b", true);
    EXPECT_EQ(Read("b")[0], 3);
    // The source has no backup, so the one that b had must go. It belongs to another save, and a
    // later load could fall back on it.
    EXPECT_FALSE(Storage::FileExists("b", Backup));

    Storage::Move("a", "c");
    EXPECT_FALSE(Storage::FileExists("a"));
    EXPECT_EQ(Read("c")[0], 2);
    EXPECT_EQ(Read("c_old")[0], 1);
}

TEST_F(UserFiles, UserDataIsWrittenOnlyWhenLoadedAndChanged) {
    UserData data("u.dat");
    UserData::CachedInt32Property level("Game.Level", 4);
    UserData::CachedStringProperty name("Game.Name", std::nullopt);
    UserData::CachedDateTimeProperty seen("Seen", {});
    const Base::DateTime noon(2026, 3, 1, 12, 0, 0, Base::DateTimeKind::Utc);

    // Even a forced save writes nothing before Load, or an empty document could replace the
    // player's file. The check that there is no file covers this call as well as the plain save
    // below.
    data.Save(true);
    data.Load();
    // Setting the default value is no change, so it does not make the document due for saving.
    EXPECT_FALSE(level.SetValue(data, 4));
    data.Save();
    EXPECT_FALSE(Storage::FileExists("u.dat"));

    EXPECT_TRUE(level.SetValue(data, 5));
    EXPECT_TRUE(name.SetValue(data, "Ann"));
    EXPECT_TRUE(seen.SetValue(data, noon.ToLocalTime()));
    // Times are compared as moments: the local time stored above and this one in UTC are the same
    // instant. The file holds it as the ticks of the UTC time.
    EXPECT_FALSE(seen.SetValue(data, noon));
    data.Save();
    // The missing backup serves as a tell-tale: a save that wrote anything would create it again.
    Storage::Delete("u.dat", Backup);
    data.Save();
    EXPECT_FALSE(Storage::FileExists("u.dat", Backup)) << "nothing changed, so nothing was written";

    data.Save(true);
    Bytes cut = Read("u.dat");
    cut.pop_back();
    Write("u.dat", cut);
    UserData again("u.dat");
    again.Load();
    EXPECT_EQ(CountLogged({"u.dat is damaged", "u_old.dat is used instead"}), 1u);
    EXPECT_EQ(again.Data().OptInt32FromPath("Game.Level", 0), 5);
    EXPECT_EQ(again.Data().OptStringFromPath("Game.Name", {}), "Ann");
    EXPECT_EQ(again.Data().OptInt64("Seen", 0), noon.Ticks());
}

TEST_F(UserFiles, UserDataMadeWhileItsFileCouldNotBeReadIsSavedAndTakesItUpOnceItCan) {
    UserData::CachedInt32Property level("Game.Level", 4);
    {
        UserData data("u.dat");
        data.Load();
        level.SetValue(data, 5);
        data.Save();
    }
    RestartEngine();
    Quorin::QuorinFoundation::CreateHost()->BuildAndRun();
    UserData data("u.dat");
    {
        Base::Files::FaultyDisk disk;
        // Reading fails for both copies, though their contents are whole. This differs from
        // damage: the files may become readable again, so the save made meanwhile must not replace
        // them.
        for (const StorageScope scope : {Active, Backup}) {
            disk.FailAll(Base::Files::Step::Read, Storage::GetFilePath("u.dat", scope));
        }
        data.Load();
        EXPECT_EQ(data.Data().OptInt32FromPath("Game.Level", 0), 0) << "made afresh";
        data.Data().SetInt32ToPath("Fresh", 1);
        data.Save(true);
        // The save went to the temporary copy, where it waits until the two others can be read.
        EXPECT_FALSE(Storage::FileExists("u.dat", Temp)) << "the save was kept";
    }
    TakeErrors();
    // Readable again: the next save takes up what the file holds, and the document holds that.
    data.Save(true);
    EXPECT_FALSE(Storage::FileExists("u.dat", Temp));
    EXPECT_EQ(data.Data().OptInt32FromPath("Game.Level", 0), 5);
    for (const StorageScope scope : {Active, Backup}) {
        Quorin::Json::JsonBinaryFormatter formatter;
        // Opens each copy directly. A load through Storage could fall back on the other one and
        // hide that this one was not written.
        auto stream = StorageFileStream::Open("u.dat", scope);
        EXPECT_EQ(formatter.Deserialize(*stream)->ToObject().OptInt32FromPath("Game.Level", 0), 5)
            << static_cast<int>(scope);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(UserFiles, PlayerDataKeepsItsSwitchesUnderTheirStoredNames) {
    PlayerData& player = PlayerData::Instance();
    player.SetMusicEnabled(false);
    player.Load();
    EXPECT_FALSE(player.MusicEnabled());
    EXPECT_TRUE(player.SfxEnabled());

    PlayerData::CachedInt32 coins("Coins", 10);
    coins.SetValue(3);
    // Reset stores the default of 10 and does not remove the entry, for a missing one would read
    // as 0 below.
    coins.Reset();
    player.SetSfxEnabled(false);
    player.Save();
    const auto stored = Storage::LoadJson("player.dat");
    // The key has to keep this spelling, because files already written use it. Under another one
    // the lookup would give its fallback, true, and the player's choice would be lost.
    EXPECT_FALSE(stored->ToObject().OptBooleanFromPath("Player.SxfEnabled", true));
    EXPECT_EQ(stored->OptInt32("Coins", 0), 10);

    struct Other : PlayerData {};
    // The single instance already exists as a plain PlayerData, so asking for it as a derived type
    // has to fail instead of returning an object of the wrong type.
    EXPECT_THROW(PlayerData::GetInstance<Other>(), Base::InvalidCastError);
}

}  // namespace
