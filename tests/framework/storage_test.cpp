/*
 * Exercises how game data is saved, loaded, backed up and deleted, from single storages up to the
 * singletons that are stored when a run ends. The typical test saves notes with different numbers,
 * disturbs their files or makes the disk fail, and then tells from the number it loads which save
 * survived. Steps that may be cut short run in a child process, so the test lives on to inspect
 * the folder left behind. Logged errors add up until they are taken, so tests take them after a
 * provoked failure before they judge the next one.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <span>

#include "base/files.h"
#include "base/text.h"
#include "base/value.h"
#include "engine/core/prefs.h"
#include "engine/math/color.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/storage/host_data.h"
#include "framework/storage/key_value_storages.h"
#include "framework/storage/platform_file_system_storage.h"
#include "framework/storage/storages_manager.h"
#include "support/engine_test.h"
#include "support/faulty_disk.h"
#include "support/folder_in_place.h"

namespace {

using namespace Quorin;
using namespace Quorin::IO::DataProviders;
using namespace Quorin::IO::StorageFiles;
using namespace Quorin::IO::Storages;
using namespace Quorin::IO::Storages::PlatformFileSystem;
using enum FileReplicaType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

struct Note : IStorageFileData {
    // Names the members that are stored, and under which key; a member not listed here never
    // reaches a file.
    static void Describe(Base::TypeBuilder<Note>& type) { type.Field("number", &Note::number); }

    explicit Note(int number = 0) : number(number) {}
    // Differs from the 0 of a new note, so a test can tell a note that was reset from one merely
    // constructed.
    void ResetToDefault() override { number = -1; }

    int number;
};

/// A note's file as any version of the game writes it, byte by byte: {"number": number}.
Base::Bytes NoteBytes(std::uint8_t number) {
    // Bytes written this way carry no save number, which is how the tests below imitate files of
    // an older game. The number is a single byte, so it ends at 255.
    return {17, 0, 0, 0, 0x10, 'n', 'u', 'm', 'b', 'e', 'r', 0, number, 0, 0, 0, 0};
}

// Nothing loaded counts as 0, which is why saved notes have other numbers. An object of another
// class throws instead of passing for a note.
int NumberOf(const std::shared_ptr<Base::Object>& note) {
    return note ? dynamic_cast<const Note&>(*note).number : 0;
}

// A singleton with a file of its own. It writes down which of its hooks ran, and in what order.
struct Wallet : StorageFileSingleton<Wallet> {
    static void Describe(Base::TypeBuilder<Wallet>& type) {
        type.Extends<StorageFileSingleton>()
            .Field("coins", &Wallet::coins)
            .Field("tint", &Wallet::tint)
            .Field("since", &Wallet::since);
    }

    void ResetToDefault() override {
        coins = 10;
        calls += "reset ";
    }

    // Goes through Instance() on purpose: the singleton must already be reachable while its own
    // hook runs.
    void OnAfterLoad() override { Instance().calls += "loaded"; }

    int coins = 0;
    Engine::Color tint;
    Base::DateTime since;
    // Not described above and so not stored; in a new run it holds just what that run called.
    std::string calls;
};

// A part of the host data rather than a file of its own. A count of 1 comes from a reset and 0
// from construction alone.
struct Visits : QuorinHostDataSegmentSingleton<Visits> {
    static void Describe(Base::TypeBuilder<Visits>& type) { type.Field("count", &Visits::count); }

    void ResetToDefault() override { count = 1; }

    int count = 0;
};

/// A serializer with only one of the two forms.
struct TextOnly : Serializers::IStringSerializer {
    // Passes on to the JSON serializer but shows the storage just the text form, so the storage
    // has to manage without streams.
    std::string Serialize(const Base::Object& value) const override { return json.Serialize(value); }
    std::shared_ptr<Base::Object> Deserialize(std::string_view text, const Base::Type& type) const override {
        return json.Deserialize(text, type);
    }

    Serializers::LibJsonSerializer json;
};

struct StreamOnly : Serializers::IStreamSerializer {
    // The counterpart: the same JSON, offered through streams alone.
    void Serialize(Base::Stream& stream, const Base::Object& value) const override {
        json.Serialize(stream, value);
    }
    std::shared_ptr<Base::Object> Deserialize(Base::Stream& stream, const Base::Type& type) const override {
        return json.Deserialize(stream, type);
    }

    Serializers::LibJsonSerializer json;
};

// Gives each test a built and running host, and a storage and a definition to use directly,
// without the manager. The constructor runs anew for each test.
class Storage : public Testing::EngineTest {
protected:
    Storage() { QuorinFoundation::CreateHost()->BuildAndRun(); }

    // Ends the run, which stores the singletons and wrapped files, and starts the next one.
    // Singletons have to be fetched again afterwards.
    void NextRun() {
        RestartEngine();
        QuorinFoundation::CreateHost()->BuildAndRun();
    }

    std::string PathOf(const std::string& name) const { return DataFolder() + "/" + name; }

    /// Saves the note of 3 in a child whose disk stops it, or fails, at that step of the save.
    Base::Files::FaultyDisk::Ending SaveThreeStoppedOrFailedAt(
        const PlatformFileSystemStorageFileDefinition& definition, bool stops, int step) {
        // The child changes the real folder, so what it leaves is there for the parent to load,
        // even if it was stopped in the middle of a write.
        return Base::Files::FaultyDisk::InChild([&](Base::Files::FaultyDisk& disk) {
            // A stop ends the child at that step, like a crash; a failure lets the save go on and
            // deal with the error.
            if (stops) {
                disk.StopAt(step);
            } else {
                disk.FailAt({}, step);
            }
            // A save reports failure by returning false, which alone would look like a child that
            // ended well, so it is turned into an exception.
            if (!storage.Save(definition, Note(3))) {
                throw Base::IoError("not saved");
            }
        });
    }

    PlatformFileSystemStorage storage;
    // On disk this definition becomes a.bson, with a_bak.bson as its backup and a_tmp.bson for a
    // save in progress; the tests reach for those names directly.
    PlatformFileSystemStorageFileDefinition file{
        "a.dat", Base::TypeOf<Note>(), FileSystemStorageScope::Native, BackupMode::KeepPreviousCopy};
};

// No save is called here: ending the run is what stores the wallet. With no file the first run
// resets and then loads, the second just loads, and 10 + 5 coins come back.
TEST_F(Storage, ASingletonChangedInOneRunIsReadBackInTheNext) {
    const auto noon = Base::DateTime(2026, 1, 31, 12, 0, 0, Base::DateTimeKind::Utc);
    EXPECT_EQ(Wallet::Instance().calls, "reset loaded");
    Wallet::Instance().coins += 5;
    Wallet::Instance().tint = {0.5f, 0.25f, 0.1f, 1};
    // The extra 999 is finer than the milliseconds of a BSON date, so exactly noon is expected
    // back.
    Wallet::Instance().since = noon + Base::TimeSpan(999);

    RestartEngine();
    // Between two runs there is no host, and asking for the singleton throws rather than giving a
    // stale object.
    EXPECT_THROW(Wallet::Instance(), Base::InvalidOperationError);
    QuorinFoundation::CreateHost()->BuildAndRun();
    const Wallet& wallet = Wallet::Instance();
    EXPECT_EQ(wallet.calls, "loaded");
    EXPECT_EQ(wallet.coins, 15);
    EXPECT_EQ(wallet.tint, (Engine::Color{0.5f, 0.25f, 0.1f, 1}));
    // The date comes back in local time though it went in as UTC; the instant is the same, so
    // dates should be compared after conversion.
    EXPECT_EQ(wallet.since.Kind(), Base::DateTimeKind::Local);
    EXPECT_EQ(wallet.since.ToUniversalTime(), noon);
    // Read from the raw file, as the version is stored beside the wallet's own members.
    EXPECT_EQ(Base::ParseBson(Base::Files::ReadBytes(PathOf("Wallet_FileId.bson")))["storageFileVersion"],
              "default");
}

// Reads the file while the engine is still up, so the destruction itself must have saved and not
// the end of the run.
TEST_F(Storage, DestroyingTheFoundationSavesToo) {
    Wallet::Instance().coins = 77;
    Engine::Destroy(QuorinFoundation::Instance().Owner());
    Step();
    EXPECT_EQ(Base::ParseBson(Base::Files::ReadBytes(PathOf("Wallet_FileId.bson")))["coins"].AsInt(), 77);
}

// The two definitions have similar names but separate files: deleting the single one must leave
// both copies of the other, whose backup holds its last save, 2.
TEST_F(Storage, WithoutBackupsOnlyTheCurrentFileCounts) {
    const PlatformFileSystemStorageFileDefinition single(
        "a", Base::TypeOf<Note>(), FileSystemStorageScope::External, BackupMode::Disabled);
    storage.Save(file, Note(1));
    storage.Save(file, Note(2));
    EXPECT_TRUE(storage.Save(single, Note(3)));
    EXPECT_EQ(NumberOf(storage.Load(single)), 3);
    EXPECT_TRUE(storage.Delete(single));
    EXPECT_FALSE(storage.Exists(single));
    EXPECT_EQ(storage.Load(single), nullptr);
    EXPECT_EQ(NumberOf(storage.Load(file, Backup)), 2);
}

// Tries step 1, 2, 3 and so on until the child's save ends untouched, so the test follows the
// number of steps if the save changes.
TEST_F(Storage, WithoutBackupsASaveStoppedOrFailedAtAnyStepLeavesThatSaveOrTheOneBefore) {
    using Base::Files::FaultyDisk;
    const PlatformFileSystemStorageFileDefinition single(
        "a", Base::TypeOf<Note>(), FileSystemStorageScope::External, BackupMode::Disabled);
    for (const bool stops : {true, false}) {
        bool isDone = false;
        for (int step = 1; !isDone; ++step) {
            SCOPED_TRACE(testing::Message() << "stops " << stops << " at step " << step);
            // Ends the test if the child never finishes; without it the loop could run for ever.
            ASSERT_LT(step, 40);
            // Puts a known save back before each round, so 1 means the one before and 3 the
            // interrupted one.
            ASSERT_TRUE(storage.Save(single, Note(1)));
            const FaultyDisk::Ending ending = SaveThreeStoppedOrFailedAt(single, stops, step);
            isDone = ending == FaultyDisk::Ending::Done;
            const int loaded = NumberOf(storage.Load(single));
            // A save that was done must be there. After a stop or a failure either number is
            // right, as the new file may already have been in place, but 0 would mean that both
            // are lost.
            EXPECT_TRUE(loaded == 3 || (!isDone && loaded == 1)) << loaded;
            TakeErrors();
        }
    }
}

TEST_F(Storage, APlainFileStorageMakesDoWithATextSerializer) {
    // The least that a file storage needs: an id, a path, a type, a serializer and a provider. It
    // takes the path as it is, so the file here is a.dat and not a.bson.
    struct TextFiles : CommonFileSystemStorage<PlatformFileSystemStorageFileDefinition> {
        using File = const PlatformFileSystemStorageFileDefinition&;

        std::string Id() const override { return "text"; }
        std::string GetPath(File file) const override { return folder + "/" + file.Path; }
        const Base::Type& GetDataType(File file) const override { return file.DataType; }
        SerializerPointer GetSerializer(File) const override { return std::make_shared<TextOnly>(); }
        FileProviderPointer GetDataProvider(File) const override {
            return std::make_shared<CommonFileSystemDataProvider>();
        }

        std::string folder;
    } files;
    files.folder = DataFolder();

    // Deleting what is not there returns false and is no error.
    EXPECT_FALSE(files.Delete(file));
    EXPECT_TRUE(files.Save(file, Note(4)));
    EXPECT_EQ(Base::Files::ReadText(PathOf("a.dat")), R"({"number":4})");
    EXPECT_EQ(NumberOf(files.Load(file)), 4);

    const std::string mark(Base::BYTE_ORDER_MARK);
    // One byte order mark is skipped. A second one is part of the text, which then is no JSON, so
    // that load gives null and logs an error.
    Base::Files::WriteAtomically(PathOf("a.dat"), mark + R"({"number":5})");
    EXPECT_EQ(NumberOf(files.Load(file)), 5);
    Base::Files::WriteAtomically(PathOf("a.dat"), mark + mark + R"({"number":6})");
    EXPECT_EQ(files.Load(file), nullptr);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to deserialize object from file")));

    EXPECT_TRUE(files.Delete(file));
    EXPECT_FALSE(files.Exists(file));
}

// Preferences hold text, so the bytes of a stream serializer have to be encoded first, and the
// load must undo this.
TEST_F(Storage, AKeyValueStorageKeepsAStreamAsBase64AndRefusesOtherSerializers) {
    struct Entries : Prefs::PrefsStorage {
        SerializerPointer GetSerializer() const override { return serializer; }

        SerializerPointer serializer = std::make_shared<StreamOnly>();
    } entries;
    const Prefs::PrefsStorageFileDefinition entry("note", Base::TypeOf<Note>());
    EXPECT_TRUE(entries.Save(entry, Note(4)));
    EXPECT_EQ(Engine::Prefs::GetString("note"), "eyJudW1iZXIiOjR9");
    EXPECT_EQ(NumberOf(entries.Load(entry)), 4);

    // This one offers neither text nor streams. The save is refused with one logged error and does
    // not throw.
    entries.serializer = std::make_shared<Serializers::ISerializer>();
    EXPECT_FALSE(entries.Save(entry, Note(5)));
    EXPECT_THAT(TakeErrors(), ElementsAre("Unsupported serializer type: Quorin.Serializers.ISerializer"));
}

// Both throw if the target exists and leave its contents alone. The failed copy comes first and
// leaves its source in place for the move.
TEST_F(Storage, CopiesAndMovesNeverOverwrite) {
    Base::Files::WriteAtomically(PathOf("new"), "new");
    Base::Files::WriteAtomically(PathOf("old"), "old");
    CommonFileSystemDataProvider provider;
    EXPECT_THROW(provider.CopyFile(PathOf("new"), PathOf("old")), Base::IoError);
    EXPECT_THROW(provider.MoveFile(PathOf("new"), PathOf("old")), Base::IoError);
    EXPECT_EQ(Base::Files::ReadText(PathOf("old")), "old");
}

// The backup holds the same save as the current file, not the one before it, so after each save
// both must give its number.
TEST_F(Storage, TheBackupIsATwinOfTheLastSave) {
    EXPECT_FALSE(storage.Exists(file));
    for (const int number : {1, 2, 3}) {
        EXPECT_TRUE(storage.Save(file, Note(number)));
        EXPECT_EQ(NumberOf(storage.Load(file)), number);
        EXPECT_EQ(NumberOf(storage.Load(file, Backup)), number);
    }
    // So a current copy that is lost costs nothing.
    Base::Files::Delete(PathOf("a.bson"));
    EXPECT_EQ(NumberOf(storage.Load(file)), 3);
    // The load above recovered the save from the backup, and the current copy can again be asked
    // for by name.
    EXPECT_EQ(NumberOf(storage.Load(file, Current)), 3);
    EXPECT_TRUE(Base::Files::Exists(PathOf("a_bak.bson")));
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(storage.Exists(file, Temp));
    EXPECT_TRUE(storage.Delete(file));
    EXPECT_FALSE(storage.Exists(file));
}

// Runs through the steps as in the test without backups, but for two copies, and once more with
// the current one already broken. What may be lost is the save that was interrupted, never the one
// before it.
TEST_F(Storage, SavesStoppedOrFailedAtAnyStepLeaveThatSaveOrTheOneBefore) {
    using Base::Files::FaultyDisk;
    // A current file cut short is lost already: its twin holds the same save.
    for (const bool isCurrentDamaged : {false, true}) {
        for (const bool stops : {true, false}) {
            bool isDone = false;
            for (int step = 1; !isDone; ++step) {
                SCOPED_TRACE(testing::Message()
                             << "damaged " << isCurrentDamaged << ", stops " << stops << " at step " << step);
                ASSERT_LT(step, 40);
                // Clears what the last round left, then saves twice so that both copies exist and
                // hold 2.
                storage.Delete(file);
                storage.Save(file, Note(1));
                storage.Save(file, Note(2));
                // Half a file stands for a write that was cut off. From here on the backup is the
                // one good copy, so the next save must not put it at risk before the new data is
                // in place.
                if (isCurrentDamaged) {
                    const Base::Bytes whole = Base::Files::ReadBytes(PathOf("a.bson"));
                    Base::Files::WriteAtomically(PathOf("a.bson"),
                                                 Base::ByteView(whole.data(), whole.size() / 2));
                }
                const FaultyDisk::Ending ending = SaveThreeStoppedOrFailedAt(file, stops, step);
                isDone = ending == FaultyDisk::Ending::Done;
                const int loaded = NumberOf(storage.Load(file));
                // Stopped at the first step the load may still give 2; once the child is done it
                // must give 3. A 1 would be a save long replaced, and 0 a loss.
                EXPECT_TRUE(loaded == 3 || (!isDone && loaded == 2)) << loaded;
                // And the game plays on.
                EXPECT_TRUE(storage.Save(file, Note(4)));
                EXPECT_EQ(NumberOf(storage.Load(file)), 4);
                EXPECT_EQ(NumberOf(storage.Load(file, Backup)), 4);
                // Copies set aside as damaged would pile up and change what the next round starts
                // from.
                for (const std::string& path : Base::Files::List(DataFolder())) {
                    if (path.ends_with(".damaged")) {
                        Base::Files::Delete(path);
                    }
                }
                TakeErrors();
            }
        }
    }
}

// A delete that stops halfway may leave the save whole or gone. It must not bring back the older
// save, 1, nor the unfinished file.
TEST_F(Storage, ADeleteThatStopsLeavesTheLastSaveOrNothing) {
    using Base::Files::FaultyDisk;
    bool isDone = false;
    for (int step = 1; !isDone; ++step) {
        SCOPED_TRACE(step);
        ASSERT_LT(step, 20);
        storage.Save(file, Note(1));
        storage.Save(file, Note(2));
        // What an older version left unfinished.
        Base::Files::WriteAtomically(PathOf("a_tmp.bson"), "unfinished");
        // Only stops are tried here, and the loop ends with the first child that gets through the
        // whole delete.
        isDone = FaultyDisk::InChild([&](FaultyDisk& disk) {
                     disk.StopAt(step);
                     storage.Delete(file);
                 }) == FaultyDisk::Ending::Done;
        // Asked before the load, which may itself tidy up the files; the answer has to match what
        // the load then finds.
        const bool exists = storage.Exists(file);
        const int loaded = NumberOf(storage.Load(file));
        EXPECT_TRUE(isDone ? loaded == 0 : loaded == 0 || loaded == 2) << loaded;
        EXPECT_EQ(exists, loaded != 0);
        storage.Delete(file);
    }
}

// A file counts as good only if it reads as the expected type. A broken copy is renamed, not
// deleted, and the other one is used without calling it an error.
TEST_F(Storage, ADamagedOrForeignCopyIsSetAsideAndNeverReplacesTheOther) {
    storage.Save(file, Note(1));
    storage.Save(file, Note(2));
    const Base::Bytes whole = Base::Files::ReadBytes(PathOf("a.bson"));
    // Cut, empty, a document with none of the members, and another program's document.
    const Base::Bytes damages[] = {Base::Bytes(whole.begin(), whole.end() - 3),
                                   {},
                                   Base::ToBson(Base::Value::Object()),
                                   Base::ToBson(Base::Value::Object({{"level", 4}, {"name", "x"}}))};
    // Four kinds of damage in two places make eight rounds, each starting from a fresh pair of
    // copies.
    for (const Base::Bytes& damage : damages) {
        for (const char* damaged : {"a.bson", "a_bak.bson"}) {
            SCOPED_TRACE(testing::Message() << damaged << " holds " << damage.size() << " bytes");
            storage.Delete(file);
            storage.Save(file, Note(1));
            storage.Save(file, Note(2));
            Base::Files::WriteAtomically(PathOf(damaged), damage);
            // Both copies held 2, so it does not matter which of them was damaged.
            EXPECT_EQ(NumberOf(storage.Load(file)), 2);
            // The bytes set aside must be the damaged ones to the last byte, so that somebody
            // could still recover data from them.
            EXPECT_EQ(Base::Files::ReadBytes(PathOf(damaged) + ".damaged"), damage);
            Base::Files::Delete(PathOf(damaged) + ".damaged");
            // Written to the log, but not as an error, as the next check confirms: the player
            // loses nothing.
            EXPECT_TRUE(WasLogged(PathOf(damaged) + " is damaged"));
            EXPECT_EQ(TakeErrors(), std::vector<std::string>()) << "nothing is lost";

            EXPECT_TRUE(storage.Save(file, Note(3)));
            EXPECT_EQ(NumberOf(storage.Load(file, Backup)), 3) << "the backup is the last save";
        }
    }
    // With neither copy good, each is an error and both are kept.
    storage.Save(file, Note(4));
    for (const char* damaged : {"a.bson", "a_bak.bson"}) {
        Base::Files::WriteAtomically(PathOf(damaged), damages[2]);
    }
    EXPECT_EQ(storage.Load(file), nullptr);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(PathOf("a_bak.bson"))));
    for (const char* damaged : {"a.bson", "a_bak.bson"}) {
        const std::string path = PathOf(damaged);
        // A copy may stay where it is or be set aside; either way its bytes have to survive.
        EXPECT_EQ(Base::Files::ReadBytes(Base::Files::Exists(path) ? path : path + ".damaged"), damages[2]);
    }
}

// If nothing loads, the game starts from defaults and soon saves them. That save must not cost the
// player the only files from which the old data might be recovered.
TEST_F(Storage, WhenNeitherCopyLoadsNoSaveDestroysEither) {
    const Base::Bytes whole = NoteBytes(6);
    // The cut copy has 13 bytes and the garbled one 9, so the files found at the end can be told
    // apart.
    const Base::Bytes cut(whole.begin(), whole.end() - 4);
    const Base::Bytes garbled = {9, 0, 0, 0, 0x10, 'x', 0, 1, 0};
    // Both whole but unreadable, as on a failing disk, or damaged.
    const struct {
        Base::Bytes current, backup;
        bool isUnreadable = false;
    } cases[] = {{whole, whole, true}, {cut, garbled}, {garbled, cut}, {garbled, garbled}, {{}, cut}};
    for (const auto& [current, backup, isUnreadable] : cases) {
        SCOPED_TRACE(testing::Message() << current.size() << " and " << backup.size() << " bytes");
        Base::Files::DeleteFolder(DataFolder());
        Base::Files::CreateFolder(DataFolder());
        Base::Files::WriteAtomically(PathOf("a.bson"), current);
        Base::Files::WriteAtomically(PathOf("a_bak.bson"), backup);
        {
            // The faults last as long as this object. The closing brace ends them, so the checks
            // below read the real contents.
            Base::Files::FaultyDisk disk;
            if (isUnreadable) {
                disk.FailAll(Base::Files::Step::Read, PathOf("a.bson"));
                disk.FailAll(Base::Files::Step::Read, PathOf("a_bak.bson"));
            }
            EXPECT_EQ(storage.Load(file), nullptr);
            EXPECT_FALSE(TakeErrors().empty());
            // The game starts from its defaults and saves them, twice, and the bytes are all still there.
            EXPECT_TRUE(storage.Save(file, Note(1)) || isUnreadable);
            EXPECT_TRUE(storage.Save(file, Note(2)) || isUnreadable);
        }
        // Collects the contents of whatever is in the folder, under any name, since the test asks
        // that the bytes exist and not where.
        std::vector<Base::Bytes> kept;
        for (const std::string& path : Base::Files::List(DataFolder())) {
            kept.push_back(Base::Files::ReadBytes(path));
        }
        EXPECT_THAT(kept, Contains(current));
        EXPECT_THAT(kept, Contains(backup));
        // Unreadable copies were never written over, and load once they can be read.
        EXPECT_EQ(NumberOf(storage.Load(file)), isUnreadable ? 6 : 2);
        TakeErrors();
    }
}

// Lays out by hand what such a save could leave, then checks which copy is used, that the log says
// why in one line, and that both copies are in order afterwards.
TEST_F(Storage, WhatAnOlderVersionLeftIsReadAsTheCopyItIs) {
    // Its save wrote "_tmp" whole, renamed the current file over "_bak" and then "_tmp" over the current, so
    // a stop left these.
    const auto older = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // An empty optional means that the file is absent, which is not the same as a file without
    // bytes.
    const struct {
        const char* layout;
        std::optional<Base::Bytes> current, backup, temp;
        int loaded;
        /// What the one line of the log about the copy that is used says.
        std::string said;
        bool isTempOld = false;
    } cases[] = {
        {"no stop",
         NoteBytes(5),
         NoteBytes(4),
         {},
         5,
         "neither carries its save's number: " + PathOf("a.bson") + ", which a save writes first, is used"},
        {"stopped before the first rename", NoteBytes(4), NoteBytes(3), NoteBytes(5), 5,
         "holds the last save"},
        {"stopped between the renames",
         {},
         NoteBytes(4),
         NoteBytes(5),
         5,
         "holds the last save, which a stop kept from its place, and takes it; " + PathOf("a.bson") +
             " was missing"},
        {"stopped while writing", NoteBytes(5), NoteBytes(4), Base::Bytes{40, 0, 0, 0, 0x10}, 5,
         "never finished"},
        // Which this version made, and could not remove, before saving again, whatever the clock says.
        {"an old temporary copy beside newer ones", NoteBytes(5), NoteBytes(4), NoteBytes(3), 5, "is older",
         true},
        {"a damaged current file", Base::Bytes{1, 2}, NoteBytes(4), {}, 4, "a_bak.bson is used instead"},
    };
    for (const auto& [layout, current, backup, temp, loaded, said, isTempOld] : cases) {
        SCOPED_TRACE(layout);
        Base::Files::DeleteFolder(DataFolder());
        Base::Files::CreateFolder(DataFolder());
        for (const auto& [name, bytes] : {std::pair{"a.bson", &current}, std::pair{"a_bak.bson", &backup},
                                          std::pair{"a_tmp.bson", &temp}}) {
            // The name is compared as a string because two literals would compare by address.
            if (*bytes && isTempOld && name != std::string("a_tmp.bson")) {
                // Just the two copies of this case are written with a third argument. The
                // temporary file goes without it and has to lose, however new it looks.
                Base::Files::WriteAtomically(PathOf(name), **bytes, 7);
            } else if (*bytes) {
                Base::Files::WriteAtomically(PathOf(name), **bytes);
            }
        }
        // The backup was the current file a save before. The times of the files count for nothing: a copy
        // or a restore gives them any.
        if (backup) {
            std::filesystem::last_write_time(PathOf("a_bak.bson"), older);
        }
        if (temp) {
            // The times contradict the right answer on purpose. The temporary file is normally an
            // hour older than the backup though it is the last save; in the one case where it must
            // lose, its time is an hour in the future.
            std::filesystem::last_write_time(PathOf("a_tmp.bson"), isTempOld ? older + std::chrono::hours(2)
                                                                             : older - std::chrono::hours(1));
        }
        // The log is never emptied, so the lines of this round are those after this position.
        const std::size_t linesBefore = Logged().size();
        EXPECT_EQ(NumberOf(storage.Load(file)), loaded);
        // Exactly one line: none would leave the choice unexplained, and several would tell the
        // same story twice.
        EXPECT_EQ(
            std::ranges::count_if(std::span(Logged()).subspan(linesBefore),
                                  [&](const std::string& line) { return line.find(said) != line.npos; }),
            1);
        EXPECT_FALSE(storage.Exists(file, Temp));
        // From here on both copies hold the save, and the game plays on from it.
        EXPECT_EQ(NumberOf(storage.Load(file, Current)), loaded);
        EXPECT_EQ(NumberOf(storage.Load(file, Backup)), loaded);
        EXPECT_TRUE(storage.Save(file, Note(loaded + 1)));
        EXPECT_EQ(NumberOf(storage.Load(file)), loaded + 1);
        // What an older game left is expected, so sorting it out is logged but not as an error.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(Storage, AFullDiskIsReportedAndTouchesNoGoodFile) {
    storage.Save(file, Note(1));
    storage.Save(file, Note(2));
    {
        Base::Files::FaultyDisk disk;
        // Writes fail for the files of this test while reads and renames still work, which is what
        // a full disk looks like.
        disk.FailAll(Base::Files::Step::Write, "", ENOSPC);
        EXPECT_FALSE(storage.Save(file, Note(3)));
        // The second failure is there for the count below: a game that saves often must not fill
        // its log with one message.
        EXPECT_FALSE(storage.Save(file, Note(4)));
    }
    EXPECT_EQ(CountLogged({"Failed to save file " + PathOf("a.bson")}), 1u) << "said once, not at each save";
    EXPECT_THAT(TakeErrors(), Contains("Failed to save file " + PathOf("a.bson")));
    EXPECT_EQ(NumberOf(storage.Load(file)), 2);
    EXPECT_EQ(NumberOf(storage.Load(file, Backup)), 2);
}

// The three files hold successive saves, with the last in the temporary one. If a copy cannot be
// read, the load must neither settle for the other nor throw the temporary file away.
TEST_F(Storage, AnOlderVersionsLastSaveIsKeptBesideACopyThatCannotBeRead) {
    for (const char* unreadable : {"a.bson", "a_bak.bson"}) {
        SCOPED_TRACE(unreadable);
        Base::Files::DeleteFolder(DataFolder());
        Base::Files::CreateFolder(DataFolder());
        Base::Files::WriteAtomically(PathOf("a_bak.bson"), NoteBytes(3));
        Base::Files::WriteAtomically(PathOf("a.bson"), NoteBytes(4));
        Base::Files::WriteAtomically(PathOf("a_tmp.bson"), NoteBytes(5));
        {
            Base::Files::FaultyDisk disk;
            disk.FailAll(Base::Files::Step::Read, PathOf(unreadable), EIO);
            EXPECT_EQ(NumberOf(storage.Load(file)), 5);
        }
        // Once it reads again, the game saves on from the last save.
        EXPECT_TRUE(storage.Save(file, Note(6)));
        EXPECT_EQ(NumberOf(storage.Load(file)), 6);
        TakeErrors();
    }
}

TEST_F(Storage, ACopyTooLargeToBeASaveIsNotReadIntoTheMemory) {
    // Sparse, so that it takes no room on the disk; read whole, its bytes would take this much memory.
    constexpr off_t LARGE = off_t{1} << 30;
    // The file that is that large, and the save that is used: the last finished one, or an older version's
    // unfinished save where the file is not one of this version.
    const std::pair<const char*, int> cases[] = {{"a_tmp.bson", 4}, {"a.bson", 5}};
    for (const auto& [large, used] : cases) {
        SCOPED_TRACE(large);
        Base::Files::DeleteFolder(DataFolder());
        Base::Files::CreateFolder(DataFolder());
        storage.Save(file, Note(4));
        Base::Files::WriteAtomically(PathOf("a_tmp.bson"), NoteBytes(5));
        // Sets the length without writing data, so the file reports 1 GiB while its old bytes stay
        // at the front.
        ASSERT_EQ(truncate(PathOf(large).c_str(), LARGE), 0);
        rusage own{};
        getrusage(RUSAGE_SELF, &own);
        // The load runs in a child because the peak memory of a process never falls: in the test's
        // own process an earlier peak could hide it.
        const auto ending = Base::Files::FaultyDisk::InChild([&, used = used](Base::Files::FaultyDisk&) {
            // A failed expectation in the child would not reach the parent's results, so a wrong
            // number is reported as an exception.
            if (NumberOf(storage.Load(file)) != used) {
                throw Base::FormatError("another save was used");
            }
        });
        EXPECT_EQ(ending, Base::Files::FaultyDisk::Ending::Done);
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        // On Linux ru_maxrss counts kilobytes, so the limit is 2^30 / 1024 / 8 = 131072, or 128
        // MiB. That leaves room for the child's own needs and is far below the file's size.
        EXPECT_LT(children.ru_maxrss - own.ru_maxrss, LARGE / 1024 / 8)
            << "kilobytes more than the test's own";
        EXPECT_FALSE(storage.Exists(file, Temp));
        // The child has put the folder in order, so the parent must find the same save without the
        // large file being in the way.
        EXPECT_EQ(NumberOf(storage.Load(file)), used);
    }
}

TEST_F(Storage, AnUnfinishedSaveThatCannotBeRemovedIsSaidInOneLine) {
    storage.Save(file, Note(4));
    Base::Files::WriteAtomically(PathOf("a_tmp.bson"), Base::Bytes{40, 0, 0, 0, 0x10});
    const std::size_t linesBefore = Logged().size();
    {
        Base::Files::FaultyDisk disk;
        // The fault is given a fragment of the name and hits just the removal; the copies
        // themselves can be read and loaded as usual.
        disk.FailAll(Base::Files::Step::Delete, "a_tmp", EACCES);
        EXPECT_EQ(NumberOf(storage.Load(file)), 4);
    }
    // Copies the new lines out, so that the checks below look at this load alone.
    const std::vector<std::string> lines(Logged().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                         Logged().end());
    // Two lines, one for the unfinished save and one for the failed removal, would read like two
    // problems, so both facts have to stand in the same one.
    EXPECT_EQ(
        std::ranges::count_if(lines, [](const std::string& line) { return line.find("a_tmp") != line.npos; }),
        1);
    EXPECT_THAT(lines, Contains(HasSubstr("never finished, is not used")));
    EXPECT_THAT(lines, Contains(HasSubstr("stays, as it cannot be removed")));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Both files are stored when the run ends. The failure of the first must be logged with its id and
// leave the other to be written.
TEST_F(Storage, AFileThatThrowsDoesNotStopTheOthersFromBeingSaved) {
    const StorageFileWrapper<Note> blocked("a");
    const StorageFileWrapper<Note> fine("b", std::make_shared<Note>(7));
    // Makes sure that the file exists and is loaded before the disk starts to fail.
    blocked.Save();
    {
        Base::Files::FaultyDisk disk;
        disk.FailAll(Base::Files::Step::Write, PathOf("a"));
        // Has to happen while the faults last, since it is the end of the run that saves.
        NextRun();
    }
    EXPECT_THAT(
        TakeErrors(),
        Contains("Error! StorageFilesDataManager.SaveAll() - storage file save error : fileId = 'a'"));
    // Neither a new note, 0, nor a reset one, -1, has this number, so it came from the file.
    EXPECT_EQ(StorageFileWrapper<Note>("b").Data()->number, 7);
}

TEST_F(Storage, AFileIsLoadedOnceUnlessForcedAndNotWrittenAfterAWipe) {
    StorageFilesDataManager& manager = StorageFilesDataManager::Instance();
    // Without an id the name is made from the type, Note_FileId, as the calls below rely on.
    const StorageFileWrapper<Note> wrapper;
    // Stores the reset value, -1. The 5 set next is in memory only, and so the forced load can be
    // told from a cached one.
    wrapper.Save();
    wrapper.Data()->number = 5;
    // The file is loaded already, so the note of 9 is dropped and the second wrapper shares the
    // first one's object.
    EXPECT_EQ(StorageFileWrapper<Note>(std::make_shared<Note>(9)).Data(), wrapper.Data());
    // An id that belongs to another type gives null, not an exception.
    EXPECT_EQ(manager.GetData<Wallet>("Note_FileId"), nullptr);
    // The last argument forces a load, which throws away the unsaved 5 and brings back the stored
    // -1.
    EXPECT_TRUE(manager.LoadData("Note_FileId", {}, true));
    EXPECT_EQ(manager.GetData<Note>("Note_FileId")->number, -1);

    // After the wipe the wrapper still holds its object. Neither its own save, which is refused
    // and logged, nor a pause may bring the deleted file back.
    manager.UnloadAndDeleteAllFiles();
    wrapper.Save();
    GetRuntime().SetPaused(true);
    EXPECT_FALSE(Base::Files::Exists(PathOf("Note_FileId.bson")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("file not loaded : fileId = 'Note_FileId'")));

    // No definition names no file, but an empty id is one that was never loaded.
    manager.Save(FileDefinitionPointer());
    manager.Save("");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Error! StorageFilesDataManager.Save() - file not loaded : fileId = ''"));
}

// A folder that has taken the name of a file cannot be written over or deleted like one. Saves and
// deletes have to get round it, log no error and keep the folder.
TEST_F(Storage, AFolderUnderAnyNameOfAFileBlocksNeitherItsSavesNorItsErase) {
    long put = 0;
    // Adds up how many folders were put, to compare with those found at the end.
    const auto putFolder = [&](const char* name) { put += Testing::PutFolderInPlaceOf(PathOf(name)); };
    for (const char* name : {"a.bson", "a_bak.bson", "a_tmp.bson"}) {
        SCOPED_TRACE(name);
        storage.Delete(file);
        storage.Save(file, Note(1));
        putFolder(name);
        EXPECT_TRUE(storage.Save(file, Note(2)));
        EXPECT_TRUE(storage.Save(file, Note(3)));
        EXPECT_EQ(NumberOf(storage.Load(file)), 3);

        // The saves have dealt with the first folder, so the delete gets one of its own to deal
        // with.
        putFolder(name);
        EXPECT_TRUE(storage.Delete(file));
        EXPECT_FALSE(storage.Exists(file));
        EXPECT_EQ(storage.Load(file), nullptr);
    }
    EXPECT_EQ(Testing::CountPutFolders(DataFolder()), put) << "every folder is kept";
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
}

// The manager picks the storage from the type of the definition, so the same calls serve memory
// and preferences.
TEST_F(Storage, KeyValueStoragesKeepJsonText) {
    const StoragesManager& manager = StoragesManager::Instance();
    const Prefs::PrefsStorageFileDefinition inPrefs("note", Base::TypeOf<Note>());
    const InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition inMemory("note", Base::TypeOf<Note>());
    for (const IStorageFileDefinition* definition :
         std::initializer_list<const IStorageFileDefinition*>{&inMemory, &inPrefs}) {
        EXPECT_EQ(manager.LoadFile(*definition), nullptr);
        // The two differ in one point: a missing entry is an error in memory, but passes silently
        // in the preferences.
        EXPECT_EQ(TakeErrors().empty(), definition == &inPrefs);
        EXPECT_FALSE(manager.DeleteFile(*definition));
        EXPECT_TRUE(manager.SaveFile(*definition, Note(4)));
        EXPECT_TRUE(manager.FileExists(*definition));
        EXPECT_EQ(manager.LoadFile<Note>(*definition)->number, 4);
    }
    EXPECT_EQ(Engine::Prefs::GetString("note"), R"({"number":4})");
    // The typed load checks what the definition describes and throws on a mismatch instead of
    // returning null.
    EXPECT_THROW(manager.LoadFile<Wallet>(inPrefs), Base::InvalidCastError);

    // A later version's number, and its member, outlive a save.
    Engine::Prefs::SetString("note", R"({"number":5000000000,"ink":"blue"})");
    const auto note = manager.LoadFile<Note>(inPrefs);
    ASSERT_NE(note, nullptr);
    // 5000000000 does not fit an int, so the member keeps the 0 of a new note. The save below
    // still writes the large number back, along with the member this class does not know.
    EXPECT_EQ(note->number, 0);
    EXPECT_TRUE(manager.SaveFile(inPrefs, *note));
    EXPECT_EQ(Engine::Prefs::GetString("note"), R"({"number":5000000000,"ink":"blue"})");
}

// Misuse of the manager or a storage returns false and logs one error each, in the order of the
// calls, and nothing throws.
TEST_F(Storage, WhatIsUnknownOrDuplicateIsLoggedAndRefused) {
    StoragesManager& manager = StoragesManager::Instance();
    // The host has already registered a storage under this id; the first one stays.
    EXPECT_FALSE(manager.RegisterStorage(std::make_shared<Prefs::PrefsStorage>()));
    EXPECT_FALSE(manager.FileExists("nothing"));
    // This definition describes a file on disk, which a storage for preferences cannot place.
    EXPECT_FALSE(Prefs::PrefsStorage().Save(file, Note()));
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(StartsWith("Failed to register a storage with id = 'Prefs_StorageId'"),
                    "Failed to check existence of file with id = 'nothing' because it's not registered",
                    StartsWith("Unsupported file definition type: Quorin.IO.")));
}

// A colour is an object of four members in which whole numbers keep their decimal point. One that
// lacks a member is refused rather than filled in.
TEST_F(Storage, SerializersWriteColoursAndBase64) {
    Wallet wallet;
    wallet.tint = {0.5f, 0.25f, 1, 1};
    const Base::Type& type = Base::TypeOf<Wallet>();
    const Serializers::LibJsonSerializer json;
    EXPECT_THAT(json.Serialize(wallet), HasSubstr(R"("tint":{"r":0.5,"g":0.25,"b":1.0,"a":1.0})"));
    EXPECT_THROW(json.Deserialize(R"({"tint":{"r":1,"g":1,"b":1}})", type), Base::SerializationError);

    const Serializers::LibBsonSerializer bson;
    // The text form of BSON is Base64, so the round trip covers the encoding as well; text that is
    // not Base64 fails before any BSON is read.
    EXPECT_EQ(dynamic_cast<Wallet&>(*bson.Deserialize(bson.Serialize(wallet), type)).tint, wallet.tint);
    EXPECT_THROW(bson.Deserialize("not base64!", type), Base::FormatError);
}

// A date outside the calendar must not cost the player the whole file: the coins load as stored,
// and the date ends in the last year there is, 9999.
TEST_F(Storage, AFileWithADateBeyondTheCalendarLoadsAndSaysWhatItClamped) {
    Base::RegisterType<Wallet>("Test.Wallet");
    // {"coins": 4, "since": the largest instant that the format holds}, written out by hand.
    Base::Bytes bytes = {31, 0, 0, 0, 0x10, 'c', 'o', 'i', 'n', 's', 0,
                         4,  0, 0, 0, 0x09, 's', 'i', 'n', 'c', 'e', 0};
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0});
    Base::Files::WriteAtomically(PathOf("a.bson"), bytes);
    PlatformFileSystemStorageFileDefinition wallet{
        "a.dat", Base::TypeOf<Wallet>(), FileSystemStorageScope::Native, BackupMode::KeepPreviousCopy};
    const auto loaded = std::dynamic_pointer_cast<Wallet>(storage.Load(wallet));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->coins, 4);
    EXPECT_EQ(loaded->since.Year(), 9999);
    // The log names the member and the number as stored, because the clamped date no longer shows
    // it.
    EXPECT_TRUE(WasLogged("\"since\", 9223372036854775807 ms"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Follows segments from their first use, through a new run and a reset, to data that holds a class
// unknown to this program.
TEST_F(Storage, HostDataKeepsItsSegmentsAcrossRuns) {
    Base::RegisterType<Visits>("Test.Visits");
    // No segment was asked for yet, so the list of them is left out altogether.
    EXPECT_EQ(Serializers::LibJsonSerializer().Serialize(QuorinHostData::Instance()),
              R"({"storageFileVersion":"default"})");
    // The first access creates the segment with its reset value, so 1 + 2 = 3 is stored.
    Visits::Instance().count += 2;
    EXPECT_THAT(Serializers::LibJsonSerializer().Serialize(QuorinHostData::Instance()),
                HasSubstr(R"("$dataSegments":[{"$type":"Test.Visits, Test","count":3}])"));
    NextRun();
    EXPECT_EQ(Visits::Instance().count, 3);
    // Drops the segments; the next access creates a new one, which starts at 1 again.
    QuorinHostData::Instance().ResetToDefault();
    EXPECT_EQ(Visits::Instance().count, 1);

    // A segment of a class that a later version has is written back as it was read.
    const std::string later = R"({"$type":"Later.Hats, Later","hats":[2]})";
    const auto read = Serializers::LibJsonSerializer().Deserialize(
        R"({"storageFileVersion":"default","$dataSegments":[)" + later +
            R"(,{"$type":"Test.Visits, Test","count":4}]})",
        Base::TypeOf<QuorinHostData>());
    EXPECT_THAT(Serializers::LibJsonSerializer().Serialize(*read),
                HasSubstr(R"([{"$type":"Test.Visits, Test","count":4},)" + later + "]"));
}

// The type names come from a file, so a class may be constructed only once it is known to be a
// segment; the trap fails the test if that check comes too late.
TEST_F(Storage, HostDataConstructsNothingButSegments) {
    struct Trap : Base::Object {
        Trap() { ADD_FAILURE(); }
    };
    Base::RegisterType<Trap>("Test.Trap");
    Base::RegisterType<Visits>("Test.Visits");
    // Of the five entries three must be skipped: a plain number, a class that is not registered
    // and one that is no segment.
    const Base::Value stored =
        Base::ParseJson(R"({"$dataSegments": [7, {"$type": "Test.Gone"}, {"$type": "Test.Trap"},
                                                   {"$type": "Test.Visits, Test", "count": 8},
                                                   {"$type": "Test.Visits", "count": 9}]})");
    Base::Files::WriteAtomically(PathOf("quorin_data.bson"), Base::ToBson(stored));
    // Two entries have the same class, and the singleton is the first of them. The file was put in
    // place before this first access, which reads it.
    EXPECT_EQ(Visits::Instance().count, 8);
    // A name without its module, as older files have it, still reads.
    const auto segments = QuorinHostData::Instance().GetDataSegments();
    ASSERT_EQ(segments->size(), 2u);
    EXPECT_EQ(dynamic_cast<const Visits&>(*segments->at(1)).count, 9);
}

}  // namespace
