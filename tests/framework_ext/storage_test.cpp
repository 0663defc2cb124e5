/*
 * Checks that saved models survive pauses, quits, crashes, disk faults, damaged files and data in
 * unfamiliar forms. Progress is the singleton model, which the running host loads on first use and
 * saves at pause and quit; separate file sources over the same file let a test write or inspect it
 * independently. Faults come from a storage that stops after some changes or from a disk that
 * fails at a chosen step, and the tests repeat a save for one stopping point after another. A
 * restart of the engine stands for the next run of the game, after which only what was stored is
 * left. The last tests cover storage folders and the conversion of colours and vectors.
 */
#include <gmock/gmock.h>

#include <map>

#include "base/files.h"
#include "base/type_builder.h"
#include "engine/core/prefs.h"
#include "engine/math/color.h"
#include "framework/error_text.h"
#include "framework_ext/storage/data_model_singleton.h"
#include "framework_ext/storage/data_sources.h"
#include "support/engine_test.h"
#include "support/faulty_disk.h"
#include "support/folder_in_place.h"

namespace Modules::Quorin::Storage {
namespace {

using enum DataSourceFileKind;
using Serialization::LibBsonSerializer;
using Serialization::LibJsonSerializer;
using testing::ElementsAre;
using Testing::ErrorText;
using testing::HasSubstr;
using testing::StartsWith;

struct Progress : DataModelSingleton<Progress> {
    static void Describe(Base::TypeBuilder<Progress>& type) {
        type.Field("level", &Progress::level).Field("stars", &Progress::stars);
    }

    void OnAfterLoad() override { ++loadCount; }

    // A negative level makes the save fail before anything is written, which gives tests a source
    // that fails on demand.
    void OnBeforeSave() override {
        if (level < 0) {
            throw Base::Error("negative level");
        }
    }

    int level = 0;
    // The default is not empty, so a load that appended to it instead of replacing it would show
    // up as an extra 9.
    std::vector<int> stars{9};
    // Describe leaves this field out, so it is not stored and counts the loads of this object
    // alone.
    int loadCount = 0;
};

// The colours start as ones, so a null in the text, which gives zeros, can be told from a member
// that was not touched.
struct Look : DataModel {
    static void Describe(Base::TypeBuilder<Look>& type) {
        type.Field("tint", &Look::tint).Field("pixel", &Look::pixel).Field("size", &Look::size);
    }

    Engine::Color tint{1, 1, 1, 1};
    Engine::Color32 pixel{1, 1, 1, 1};
    Engine::Vector3 size;
};

/// Stops for good at one of its changes to the disk, like a process that is killed.
struct DyingStorage : CommonFileSystemStorage {
    // With changesLeft at 2, two changes go through and the third throws. The counter then stays
    // below zero, so later changes throw as well.
    void Spend() {
        if (changesLeft-- <= 0) {
            throw Base::IoError("killed");
        }
    }

    // The file is created before the change is counted, so a stop here leaves a new file with
    // nothing written to it. The other operations count first and leave the disk as it was.
    std::unique_ptr<Base::Stream> CreateFile(const std::string& path) override {
        auto file = CommonFileSystemStorage::CreateFile(path);
        Spend();
        return file;
    }

    void DeleteFile(const std::string& path) override {
        Spend();
        CommonFileSystemStorage::DeleteFile(path);
    }

    void MoveFile(const std::string& source, const std::string& destination) override {
        Spend();
        CommonFileSystemStorage::MoveFile(source, destination);
    }

    void ReplaceFile(const std::string& source, const std::string& destination) override {
        Spend();
        CommonFileSystemStorage::ReplaceFile(source, destination);
    }

    int changesLeft = 0;
};

class DataSourceTest : public Testing::EngineTest {
protected:
    DataSourceTest() { StartHost(); }

    // The run has to succeed at once, without a step of the engine, because tests use the storage
    // service right after this.
    void StartHost() { EXPECT_TRUE(AppHost::CreateDefault()->Build()->RunAsync().IsSucceeded()); }

    // Ends the current run, during which open singletons are saved, and starts a host that knows
    // only what was stored.
    void StartAgain() {
        RestartEngine();
        StartHost();
    }

    static IStorageService& Service() { return AppHost::Instance()->StorageService(); }
    // Starts from the folder of DataFolder(), not from DataFolder() itself, which is where
    // StorageServiceGeneric puts its scopes.
    std::string InAppData(const std::string& path) {
        return Base::Path::Folder(DataFolder()) + "/AppData/" + path;
    }

    // Each call makes a separate source with its own model over one file. The name, scope and
    // format agree with those of the singleton's default source, so one can read what the other
    // wrote. Changes made through one are not seen by another until it loads or peeks.
    static std::shared_ptr<FileSystemDataSource<Progress>> FileSource(
        DataSourceBackupMode mode = DataSourceBackupMode::KeepPreviousCopy,
        std::shared_ptr<IFileSystemStorage> storage = std::make_shared<CommonFileSystemStorage>()) {
        return std::make_shared<FileSystemDataSource<Progress>>(
            "Progress.dat", storage, std::make_shared<LibBsonSerializer>(), StorageScope::Roaming, mode);
    }

    // Loading first is what gives the source a model to change. Returns what the save reported, so
    // false means that the level was not stored, while an error from the storage may also pass
    // through.
    static bool SaveLevel(FileSystemDataSource<Progress>& source, int level) {
        source.Load();
        source.Model()->level = level;
        return source.Model()->Save();
    }
};

TEST_F(DataSourceTest, ASingletonIsSavedAtPauseAndAtQuitAndReadInTheNextRun) {
    EXPECT_EQ(Progress::Instance()->loadCount, 1);
    Progress::Instance()->level = 3;
    Progress::Instance()->stars = {1, 2};
    GetRuntime().SetPaused(true);
    // A single save already leaves both copies, and no temporary file stays behind.
    EXPECT_THAT(Base::Files::List(InAppData("Roaming")),
                ElementsAre(InAppData("Roaming/Progress.dat"), InAppData("Roaming/Progress_bak.dat")));
    EXPECT_EQ(Base::ToJson(Base::ParseBson(Base::Files::ReadBytes(InAppData("Roaming/Progress.dat")))),
              R"({"level":3,"stars":[1,2]})");

    Step();
    // Nothing saves this change explicitly: the quit inside StartAgain has to do it.
    Progress::Instance()->level = 4;
    StartAgain();
    EXPECT_EQ(Progress::Instance()->level, 4);
    EXPECT_THAT(Progress::Instance()->stars, ElementsAre(1, 2));
    EXPECT_TRUE(Base::Files::Exists(InAppData("Roaming/Progress_bak.dat")));
    EXPECT_EQ(FileSource()->Peek(Backup)->level, 4) << "the twin holds the last save";
}

TEST_F(DataSourceTest, ASaveThatStopsAnywhereLeavesTheLastCompleteOne) {
    // A damaged actual file leaves the backup as the last complete save, which no later save may give away.
    for (const bool isActualDamaged : {false, true}) {
        const int lastGood = isActualDamaged ? 1 : 2;
        bool isSaved = false;
        // Each round lets one more change reach the disk, starting with none, so the save is
        // stopped at one point after another until it gets through.
        for (int changes = 0; !isSaved; ++changes) {
            SCOPED_TRACE(testing::Message() << "damaged " << isActualDamaged << ", changes " << changes);
            ASSERT_LT(changes, 10) << "the save never ends";
            ASSERT_TRUE(SaveLevel(*FileSource(), 1) && SaveLevel(*FileSource(), 2));
            if (isActualDamaged) {
                Base::Files::WriteAtomically(InAppData("Roaming/Progress.dat"), "cut");
            }
            const auto storage = std::make_shared<DyingStorage>();
            storage->changesLeft = changes;
            // If the storage throws, the assignment does not happen and isSaved stays false, which
            // also makes the loop go on.
            Engine::Log::Guard([&] {
                isSaved = SaveLevel(*FileSource(DataSourceBackupMode::KeepPreviousCopy, storage), 3);
            });
            TakeErrors();

            StartAgain();
            EXPECT_TRUE(FileSource()->IsExists());
            EXPECT_EQ(Progress::Instance()->level, isSaved ? 3 : lastGood);
            // The singleton must be closed before another source writes the file. Left open, it
            // would save its own older level at the next restart, over the 4.
            Progress::Instance()->Close();
            // What the broken save left behind must not block the next one.
            EXPECT_TRUE(SaveLevel(*FileSource(), 4));
            StartAgain();
            EXPECT_EQ(Progress::Instance()->level, 4);
            Progress::Instance()->Close();
            TakeErrors();
            // Clears the folder so that the next round does not start from the files of this one.
            Service().DataSources().DeleteAll();
        }
    }
}

TEST_F(DataSourceTest, AStopOrAFailureAtAnyStepOfASaveLeavesThatSaveOrTheOneBefore) {
    using Base::Files::FaultyDisk;
    for (const auto mode : {DataSourceBackupMode::KeepPreviousCopy, DataSourceBackupMode::Disabled}) {
        for (const bool isStop : {true, false}) {
            // Steps are counted from 1, and the loop ends with the first number that the save no
            // longer reaches.
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode)
                                                << (isStop ? ", stop" : ", fail") << " at step " << nth);
                ASSERT_LT(nth, 100) << "the save never ends";
                ASSERT_TRUE(SaveLevel(*FileSource(mode), 2));
                bool isDone = false;
                bool isSaved = false;
                if (isStop) {
                    // The stop takes place in a child, and only the way it ended comes back.
                    // isSaved therefore stays false for a stop, and isDone alone tells whether the
                    // save went through.
                    isDone = FaultyDisk::InChild([&](FaultyDisk& disk) {
                                 disk.StopAt(nth);
                                 SaveLevel(*FileSource(mode), 3);
                             }) == FaultyDisk::Ending::Done;
                } else {
                    FaultyDisk disk;
                    disk.FailAt(std::nullopt, nth);
                    Engine::Log::Guard([&] { isSaved = SaveLevel(*FileSource(mode), 3); });
                    // Fewer calls than nth mean that the failure was not reached. If a save takes
                    // six steps, the round with nth 7 records six and is the last.
                    isDone = disk.Calls().size() < static_cast<std::size_t>(nth);
                }
                TakeErrors();
                const auto source = FileSource(mode);
                source->Load();
                // Both levels are right: a stop can fall after the new save is in place but before
                // the save has returned.
                EXPECT_THAT(source->Model()->level, testing::AnyOf(2, 3));
                // A save may report success although one of its steps failed, and then its level
                // must be found.
                if (isDone || isSaved) {
                    EXPECT_EQ(source->Model()->level, 3) << "a save said to be done is kept";
                }
                if (isDone) {
                    break;
                }
            }
        }
    }
}

TEST_F(DataSourceTest, AModelMadeWhileItsFileCouldNotBeReadIsSavedAndTakesItUpOnceItCan) {
    using Base::Files::FaultyDisk;
    const std::string actual = InAppData("Roaming/Progress.dat");
    const std::string backup = InAppData("Roaming/Progress_bak.dat");
    for (const bool isActualDamaged : {true, false}) {
        SCOPED_TRACE(isActualDamaged ? "the backup unreadable, the file damaged" : "both unreadable");
        ASSERT_TRUE(SaveLevel(*FileSource(), 5));
        // In this round level 5 survives only in the backup, which cannot be read for the moment.
        // In the other round both copies are whole but unreadable.
        if (isActualDamaged) {
            Base::Files::WriteAtomically(actual, "damaged");
        }
        StartAgain();
        // The source is made outside the block because the test needs the same one, with its fresh
        // model, after the disk works again.
        const auto source = FileSource();
        {
            // The faults last as long as this object, so reading works again after the block.
            FaultyDisk disk;
            disk.FailAll(Base::Files::Step::Read, backup);
            if (!isActualDamaged) {
                disk.FailAll(Base::Files::Step::Read, actual);
            }
            source->Load();
            EXPECT_EQ(source->Model()->level, 0) << "made afresh";
            // This level must not end up over the stored 5, which is intact but hidden by the read
            // error.
            source->Model()->level = 1;
            EXPECT_TRUE(source->Save()) << "kept where nothing could be written over";
        }
        TakeErrors();
        // Readable again: the next save takes up the stored model, which the source goes on with.
        source->Model()->level = 2;
        EXPECT_TRUE(source->Save());
        // The stored model wins over the one made in its absence: level 2 is given up for 5.
        EXPECT_EQ(source->Model()->level, 5);
        // From here on the source saves normally again, and the new level reaches both copies.
        source->Model()->level = 6;
        EXPECT_TRUE(source->Save());
        for (const DataSourceFileKind kind : {Actual, Backup}) {
            EXPECT_EQ(FileSource()->Peek(kind)->level, 6) << static_cast<int>(kind);
        }
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(DataSourceTest, AModelsMemberOfANewerKindKeepsItsDefaultAndIsWrittenBack) {
    // {"level": 5000000000, "stars": [1, 2], "hat": "red"}, as a later version may write it.
    const auto element = [](char kind, const std::string& name, const std::string& bytes) {
        return std::string(1, kind) + name + '\0' + bytes;
    };
    const auto document = [](const std::string& elements) {
        // A BSON length counts the whole document, its own four bytes and the closing zero
        // included, so an empty document has the length 5.
        const auto size = static_cast<std::uint32_t>(elements.size() + 5);
        // The bytes are copied as they lie in memory, which matches the format only on a
        // little-endian machine.
        return std::string(reinterpret_cast<const char*>(&size), 4) + elements + '\0';
    };
    // Too large for the 32-bit level of Progress.
    const std::int64_t big = 5'000'000'000;
    // An array is stored as a document whose names are the indexes "0" and "1".
    const std::string stars =
        element(0x10, "0", std::string("\1\0\0\0", 4)) + element(0x10, "1", std::string("\2\0\0\0", 4));
    // The type bytes are 0x12 for a 64-bit integer, 0x04 for an array and 0x02 for a string. The
    // string's length 4 counts its closing zero, and the literal's size of 8 is given because it
    // contains zeros.
    const std::string saved = document(
        element(0x12, "level", std::string(reinterpret_cast<const char*>(&big), 8)) +
        element(0x04, "stars", document(stars)) + element(0x02, "hat", std::string("\4\0\0\0red\0", 8)));
    Base::Files::CreateFolder(InAppData("Roaming"));
    // Both copies get the same document, so the result does not depend on which of them is read.
    for (const char* copy : {"Roaming/Progress.dat", "Roaming/Progress_bak.dat"}) {
        Base::Files::WriteAtomically(InAppData(copy), Base::ToBytes(saved));
    }
    const auto source = FileSource();
    source->Load();
    ASSERT_TRUE(source->Model());
    // A value that does not fit leaves the member at its default, while its neighbour stars is
    // still read.
    EXPECT_EQ(source->Model()->level, 0);
    EXPECT_THAT(source->Model()->stars, ElementsAre(1, 2));
    // Only stars changes. The save has to merge it into what was read, so the large level and the
    // unknown hat come back unharmed instead of being written as 0 and dropped.
    source->Model()->stars.push_back(3);
    ASSERT_TRUE(source->Model()->Save());
    EXPECT_EQ(Base::ToJson(Base::ParseBson(Base::Files::ReadBytes(InAppData("Roaming/Progress.dat")))),
              R"({"level":5000000000,"stars":[1,2,3],"hat":"red"})");
    TakeErrors();
}

TEST_F(DataSourceTest, ACorruptFileGivesWayToTheBackup) {
    SaveLevel(*FileSource(), 1);
    SaveLevel(*FileSource(), 2);
    const std::string path = InAppData("Roaming/Progress.dat");
    Base::Files::WriteAtomically(path, "rubbish");

    EXPECT_EQ(Progress::Instance()->level, 2) << "the twin holds the last save";
    // Falling back is logged once and names both files, but it does not count as an error.
    EXPECT_EQ(CountLogged({path + " is damaged", "Progress_bak.dat is used instead"}), 1u);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // Deleting the source's data removes its copies. The damaged file has been set aside under
    // another name and stays.
    Service().DataSources().DeleteAll();
    EXPECT_THAT(Base::Files::List(InAppData("Roaming")), ElementsAre(path + ".damaged"))
        << "the damage is kept";
}

TEST_F(DataSourceTest, AnOlderVersionsSaveThatAStopLeftInTheTemporaryCopyIsTaken) {
    const std::string actual = InAppData("Roaming/Progress.dat"),
                      backup = InAppData("Roaming/Progress_bak.dat"),
                      temp = InAppData("Roaming/Progress_tmp.dat");
    // Holds real saves by level. Each is written by a source, read back and deleted, so the
    // layouts below start from an empty folder.
    std::map<int, Base::Bytes> saves;
    for (const int level : {4, 5, 6}) {
        SaveLevel(*FileSource(), level);
        saves[level] = Base::Files::ReadBytes(actual);
        FileSource()->Delete();
    }
    // An older version wrote the temporary copy whole, moved the file over the backup and then the temporary
    // copy over the file. Each copy holds the save of that level; 0 is no copy, and a negative level the
    // first half of that save.
    const struct {
        const char* layout;
        int actual, backup, temp;
        int loaded;
    } layouts[] = {
        {"stopped between the moves", 0, 5, 6, 6},
        {"stopped before the first move", 5, 4, 6, 6},
        {"a first save stopped before its move", 0, 0, 6, 6},
        {"stopped while writing", 5, 4, -6, 5},
    };
    for (const auto& [layout, actualLevel, backupLevel, tempLevel, loaded] : layouts) {
        SCOPED_TRACE(layout);
        for (const auto& [path, level] :
             {std::pair{actual, actualLevel}, {backup, backupLevel}, {temp, tempLevel}}) {
            if (level != 0) {
                // The sign only marks a cut copy, so -6 looks up the save of level 6, of which
                // half is written.
                const Base::Bytes& bytes = saves.at(std::abs(level));
                Base::Files::WriteAtomically(
                    path, level > 0 ? bytes : Base::Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2));
            }
        }
        const auto source = FileSource();
        source->Load();
        EXPECT_EQ(source->Model()->level, loaded);
        // The temporary copy is gone after the load whether it was used or not, so it cannot be
        // taken for a newer save later.
        EXPECT_FALSE(source->Exists(Temp));
        // The game saves what it loaded, and that is what it finds next.
        EXPECT_TRUE(source->Model()->Save());
        // Both copies now hold the loaded level, including the backup that held an older one.
        EXPECT_EQ(FileSource()->Peek(Actual)->level, loaded);
        EXPECT_EQ(FileSource()->Peek(Backup)->level, loaded);
        source->Delete();
    }
    TakeErrors();
}

TEST_F(DataSourceTest, AFolderUnderAnyNameOfAFileBlocksNeitherItsSavesNorItsErase) {
    // Counts the folders as they are put in the way. The same number must be found at the end, so
    // a source may clear a name it needs but must not delete the folder.
    long put = 0;
    const auto putFolder = [&](const char* name) { put += Testing::PutFolderInPlaceOf(InAppData(name)); };
    for (const char* name :
         {"Roaming/Progress.dat", "Roaming/Progress_bak.dat", "Roaming/Progress_tmp.dat"}) {
        SCOPED_TRACE(name);
        SaveLevel(*FileSource(), 1);
        putFolder(name);
        // The first save has to get past the folder; the second shows that the name can then be
        // used as usual.
        EXPECT_TRUE(SaveLevel(*FileSource(), 2));
        EXPECT_TRUE(SaveLevel(*FileSource(), 3));
        EXPECT_EQ(FileSource()->Peek(Actual)->level, 3);

        // Erasing is tried with a folder in the way once more, since the saves before it had freed
        // the name.
        putFolder(name);
        EXPECT_NO_THROW(FileSource()->Delete());
        EXPECT_FALSE(FileSource()->IsExists());
    }
    EXPECT_EQ(Testing::CountPutFolders(InAppData("Roaming")), put) << "every folder is kept";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(DataSourceTest, WithoutABackupDeletingACopyKeepsTheOnlyFile) {
    const auto source = FileSource(DataSourceBackupMode::Disabled);
    // Nothing has been loaded yet, so there is no model to save.
    EXPECT_FALSE(source->Save());
    SaveLevel(*source, 1);
    SaveLevel(*source, 2);
    source->Model()->level = 3;
    // Closing with false drops the model unsaved, so level 3 does not reach the disk and 2 is
    // found below.
    source->Close(false);
    // Without a backup, the kinds Backup and Temp must not be taken for the only file: deleting
    // them leaves it alone.
    source->Delete(Backup);
    source->Delete(Temp);
    EXPECT_THAT(Base::Files::List(InAppData("Roaming")), testing::SizeIs(1));
    EXPECT_EQ(source->Peek(Actual)->level, 2);
    source->Delete();
    EXPECT_FALSE(source->IsExists());
}

TEST_F(DataSourceTest, ClosingASingletonSavesItAndTheNextUseLoadsAfresh) {
    Progress::Instance()->level = 5;
    // Holds on to the model, so that it can be used after closing and compared with its successor.
    const auto closed = Progress::Instance();
    closed->Close();
    EXPECT_EQ(Service().DataSources().Count(), 0);
    // A closed model is no longer tied to a source, so it reports that nothing was saved.
    EXPECT_FALSE(closed->Save());
    EXPECT_NE(Progress::Instance(), closed);
    // The level set before closing is read back, which shows that Close saved it.
    EXPECT_EQ(Progress::Instance()->level, 5);

    Progress::Instance()->Close();
    // A source for another model now stands under the singleton's key. Using it as Progress must
    // be an error that names the mismatch.
    Service().DataSources().Add(Service().DataSourceFactory().CreateDefaultDataSource<Look>("Progress"));
    EXPECT_THAT(ErrorText<Base::InvalidCastError>(Progress::Instance), StartsWith("Unable to reinterpret"));
}

TEST_F(DataSourceTest, AConfiguredKeyValueSourceServesTheSingleton) {
    // The fixture has already started a host. It has to go first, because the storage service is
    // configured on the builder before its host runs.
    RestartEngine();
    Engine::Prefs::SetString("progress", R"({"level":7})");
    const auto builder = AppHost::CreateDefault();
    ConfigureStorageService(*builder, [](StorageServiceConfig& config) {
        config.DataSources->Add(
            config.DataSourceFactory->CreateDefaultKeyValueDataSource<Progress>("progress"));
    });
    BuildAndRunAsync(*builder);
    // Nothing saves the new level 8 explicitly; the restart after this does.
    ++Progress::Instance()->level;
    RestartEngine();
    // The stored text had no stars, so the default 9 was kept and is now written.
    EXPECT_EQ(Engine::Prefs::GetString("progress"), R"({"level":8,"stars":[9]})");

    // A later version's member, and one of a newer kind, are written back as they were read.
    Engine::Prefs::SetString("progress", R"({"level":5000000000,"stars":[1],"hat":"red"})");
    // A new builder has to be configured again, as the source added to the first one belonged to
    // the host that has ended.
    const auto again = AppHost::CreateDefault();
    ConfigureStorageService(*again, [](StorageServiceConfig& config) {
        config.DataSources->Add(
            config.DataSourceFactory->CreateDefaultKeyValueDataSource<Progress>("progress"));
    });
    BuildAndRunAsync(*again);
    // The number does not fit the member, which keeps its default, but the stored number is still
    // written back below.
    EXPECT_EQ(Progress::Instance()->level, 0);
    Progress::Instance()->stars.push_back(2);
    RestartEngine();
    EXPECT_EQ(Engine::Prefs::GetString("progress"), R"({"level":5000000000,"stars":[1,2],"hat":"red"})");
}

TEST_F(DataSourceTest, AKeyValueSourceReportsWhatItCannotReadOrWrite) {
    const auto storage = std::make_shared<InMemoryKeyValueStorage>();
    // The storage holds text, so a binary format goes through Base64, and this text is not valid
    // in it. The source logs that and gives no model instead of throwing.
    storage->SetItem("k", "not base64!");
    KeyValueDataSource<Progress> source("k", storage, std::make_shared<LibBsonSerializer>());
    EXPECT_EQ(source.Peek(), nullptr);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(StartsWith("Failed to deserialize object from data by key 'k'."), testing::_));

    // A bare ISerializer offers no format that the source can use. The save returns false, and
    // loading and saving together leave one error.
    KeyValueDataSource<Progress> mute("other", storage, std::make_shared<Serialization::ISerializer>());
    mute.Load();
    EXPECT_FALSE(mute.Save());
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Unsupported serializer type: '")));
    EXPECT_THAT(
        ErrorText<Base::ArgumentNullError>([] { KeyValueDataSource<Progress>(" ", nullptr, nullptr); }),
        HasSubstr("'key'"));
}

TEST_F(DataSourceTest, AKeyIsNotReportedSavedWhenThePreferencesCannotBeWritten) {
    const auto source = Service().DataSourceFactory().CreateDefaultKeyValueDataSource<Progress>("progress");
    source->Load();
    {
        // Only writes to the preferences fail, and only until the end of the block.
        Base::Files::FaultyDisk disk;
        disk.FailAll(Base::Files::Step::Write, "/preferences");
        EXPECT_FALSE(source->Save());
        EXPECT_FALSE(TakeErrors().empty());
    }
    // The same source saves once the disk works again, so a failed save does not spoil it.
    EXPECT_TRUE(source->Save());
}

TEST_F(DataSourceTest, SavingAllGoesOnPastAFailingSource) {
    // Makes OnBeforeSave throw, so one of the two sources in the hub fails.
    Progress::Instance()->level = -1;
    const auto look =
        Service().DataSourceFactory().CreateDefaultFileSystemDataSource<Look>("a/b", StorageScope::Local);
    look->Load();
    IDataSourceHub& hub = Service().DataSources();
    hub.Add(look);
    // The hub already holds the singleton's source for this file and takes no second one.
    EXPECT_THROW(hub.Add(FileSource()), Base::ArgumentError);
    // Another source for the same file is not the one held, so it cannot be used to remove it.
    EXPECT_FALSE(hub.Remove(*FileSource()));

    EXPECT_THAT(ErrorText<Base::AggregateError>([&] { hub.SaveAll(); }),
                StartsWith("One or more exceptions occurred in method 'SaveAll'."));
    // The other source was saved in spite of the failure, and the folder "a" in its name was made
    // on the way.
    EXPECT_TRUE(Base::Files::Exists(InAppData("Local/a/b")));
    // Closes without saving, since the negative level would fail again when the engine stops.
    hub.CloseAll(false);
}

TEST_F(DataSourceTest, ScopesHaveTheirFolders) {
    // The host's service and the generic one place their scopes differently, even in the spelling
    // of the cache folder.
    EXPECT_EQ(Service().GetScopeLocation(StorageScope::Cache), InAppData("Cache"));
    EXPECT_EQ(StorageServiceGeneric().GetScopeLocation(StorageScope::Local), DataFolder() + "/Local");
    EXPECT_EQ(StorageServiceGeneric().GetScopeLocation(StorageScope::Cache), DataFolder() + "/cache");
    EXPECT_EQ(
        ErrorText<Base::NotImplementedError>([] { Service().GetScopeLocation(StorageScope::Undefined); }),
        "Unable to determine a root path for storage scope '$Undefined'");
    RestartEngine();
    // No host is started after the restart, and this storage cannot find its root folders without
    // one.
    EXPECT_THROW(CommonFileSystemStorage().GetRootPath(StorageScope::Local), Base::NullReferenceError);
}

TEST(Converters, ColoursAndVectorsSurviveBothFormats) {
    Base::SerializerSettings settings = LibJsonSerializer::CreateDefaultSettings();
    // The vector converter is added to the default settings by hand, and both serializers then
    // share the result.
    settings.converters.push_back(Serialization::LibJson::VectorConverter());
    const LibJsonSerializer json(settings);
    const LibBsonSerializer bson(settings);
    const auto read = [](const Serialization::IStringSerializer& serializer, const std::string& text) {
        return *std::dynamic_pointer_cast<Look>(serializer.Deserialize(text, Base::TypeOf<Look>()));
    };

    // Null stands for the zero colour here, not for leaving the default of ones.
    const Look cleared = read(json, R"({"tint":null,"pixel":null})");
    EXPECT_EQ(cleared.tint, Engine::Color{});
    EXPECT_EQ(cleared.pixel, Engine::Color32{});

    Look look;
    look.tint = {0.25f, 0.5f, 0.75f, 1};
    // Bytes are written as fractions, so 255 becomes 1.0. Values such as 127 have no short
    // fraction and must still come back as the same byte.
    look.pixel = {1, 127, 254, 255};
    look.size = {1, 2, 3};
    // Alpha is written first, ahead of the order in which the members are set here.
    EXPECT_THAT(json.Serialize(look),
                StartsWith(R"({"tint":{"a":1.0,"r":0.25,"g":0.5,"b":0.75},"pixel":{"a":1.0,)"));
    for (const Look& copy : {read(json, json.Serialize(look)), read(bson, bson.Serialize(look))}) {
        EXPECT_EQ(copy.tint, look.tint);
        EXPECT_EQ(copy.pixel, look.pixel);
        EXPECT_EQ(copy.size, look.size);
    }
}

}  // namespace
}  // namespace Modules::Quorin::Storage
