#include <gmock/gmock.h>
#include <unistd.h>

#include "base/file_faults.h"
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
    static void Describe(Base::TypeBuilder<Note>& type) { type.Field("number", &Note::number); }

    explicit Note(int number = 0) : number(number) {}
    void ResetToDefault() override { number = -1; }

    int number;
};

int NumberOf(const std::shared_ptr<Base::Object>& note) {
    return note ? dynamic_cast<const Note&>(*note).number : 0;
}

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

    void OnAfterLoad() override { Instance().calls += "loaded"; }

    int coins = 0;
    Engine::Color tint;
    Base::DateTime since;
    std::string calls;
};

struct Visits : QuorinHostDataSegmentSingleton<Visits> {
    static void Describe(Base::TypeBuilder<Visits>& type) { type.Field("count", &Visits::count); }

    void ResetToDefault() override { count = 1; }

    int count = 0;
};

/// Stops a save, as a crash would, before a given change to the file system.
struct StoppingStorage : PlatformFileSystemStorage {
    struct Provider : CommonFileSystemDataProvider {
        void DeleteFile(const std::string& path) override {
            CountChange();
            CommonFileSystemDataProvider::DeleteFile(path);
        }

        void MoveFile(const std::string& source, const std::string& destination) override {
            CountChange();
            CommonFileSystemDataProvider::MoveFile(source, destination);
        }

        void ReplaceFile(const std::string& source, const std::string& destination) override {
            CountChange();
            CommonFileSystemDataProvider::ReplaceFile(source, destination);
        }

        void CountChange() {
            if (changesLeft-- == 0) {
                throw Base::IoError("stopped");
            }
        }

        int changesLeft = -1;
    };

    FileProviderPointer GetDataProvider(const Definition&) const override { return provider; }

    bool SaveStoppingAfter(int changes, const Definition& file, int number) {
        provider->changesLeft = changes;
        try {
            return Save(file, Note(number));
        } catch (const Base::IoError&) {
            return false;
        }
    }

    std::shared_ptr<Provider> provider = std::make_shared<Provider>();
};

/// A serializer with only one of the two forms.
struct TextOnly : Serializers::IStringSerializer {
    std::string Serialize(const Base::Object& value) const override { return json.Serialize(value); }
    std::shared_ptr<Base::Object> Deserialize(std::string_view text, const Base::Type& type) const override {
        return json.Deserialize(text, type);
    }

    Serializers::LibJsonSerializer json;
};

struct StreamOnly : Serializers::IStreamSerializer {
    void Serialize(Base::Stream& stream, const Base::Object& value) const override {
        json.Serialize(stream, value);
    }
    std::shared_ptr<Base::Object> Deserialize(Base::Stream& stream, const Base::Type& type) const override {
        return json.Deserialize(stream, type);
    }

    Serializers::LibJsonSerializer json;
};

class Storage : public Testing::EngineTest {
protected:
    Storage() { QuorinFoundation::CreateHost()->BuildAndRun(); }

    void NextRun() {
        RestartEngine();
        QuorinFoundation::CreateHost()->BuildAndRun();
    }

    std::string PathOf(const std::string& name) const { return DataFolder() + "/" + name; }

    PlatformFileSystemStorage storage;
    PlatformFileSystemStorageFileDefinition file{
        "a.dat", Base::TypeOf<Note>(), FileSystemStorageScope::Native, BackupMode::KeepPreviousCopy};
};

TEST_F(Storage, ASingletonChangedInOneRunIsReadBackInTheNext) {
    const auto noon = Base::DateTime(2026, 1, 31, 12, 0, 0, Base::DateTimeKind::Utc);
    EXPECT_EQ(Wallet::Instance().calls, "reset loaded");
    Wallet::Instance().coins += 5;
    Wallet::Instance().tint = {0.5f, 0.25f, 0.1f, 1};
    Wallet::Instance().since = noon + Base::TimeSpan(999);

    RestartEngine();
    EXPECT_THROW(Wallet::Instance(), Base::InvalidOperationError);
    QuorinFoundation::CreateHost()->BuildAndRun();
    const Wallet& wallet = Wallet::Instance();
    EXPECT_EQ(wallet.calls, "loaded");
    EXPECT_EQ(wallet.coins, 15);
    EXPECT_EQ(wallet.tint, (Engine::Color{0.5f, 0.25f, 0.1f, 1}));
    EXPECT_EQ(wallet.since.Kind(), Base::DateTimeKind::Local);
    EXPECT_EQ(wallet.since.ToUniversalTime(), noon);
    EXPECT_EQ(Base::ParseBson(Base::Files::ReadBytes(PathOf("Wallet_FileId.bson")))["storageFileVersion"],
              "default");
}

TEST_F(Storage, DestroyingTheFoundationSavesToo) {
    Wallet::Instance().coins = 77;
    Engine::Destroy(QuorinFoundation::Instance().Owner());
    Step();
    EXPECT_EQ(Base::ParseBson(Base::Files::ReadBytes(PathOf("Wallet_FileId.bson")))["coins"].AsInt(), 77);
}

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
    EXPECT_EQ(NumberOf(storage.Load(file, Backup)), 1);
}

TEST_F(Storage, APlainFileStorageMakesDoWithATextSerializer) {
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

    EXPECT_FALSE(files.Delete(file));
    EXPECT_TRUE(files.Save(file, Note(4)));
    EXPECT_EQ(Base::Files::ReadText(PathOf("a.dat")), R"({"number":4})");
    EXPECT_EQ(NumberOf(files.Load(file)), 4);

    const std::string mark(Base::BYTE_ORDER_MARK);
    Base::Files::WriteAtomically(PathOf("a.dat"), mark + R"({"number":5})");
    EXPECT_EQ(NumberOf(files.Load(file)), 5);
    Base::Files::WriteAtomically(PathOf("a.dat"), mark + mark + R"({"number":6})");
    EXPECT_EQ(files.Load(file), nullptr);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to deserialize object from file")));

    EXPECT_TRUE(files.Delete(file));
    EXPECT_FALSE(files.Exists(file));
}

TEST_F(Storage, AKeyValueStorageKeepsAStreamAsBase64AndRefusesOtherSerializers) {
    struct Entries : Prefs::PrefsStorage {
        SerializerPointer GetSerializer() const override { return serializer; }

        SerializerPointer serializer = std::make_shared<StreamOnly>();
    } entries;
    const Prefs::PrefsStorageFileDefinition entry("note", Base::TypeOf<Note>());
    EXPECT_TRUE(entries.Save(entry, Note(4)));
    EXPECT_EQ(Engine::Prefs::GetString("note"), "eyJudW1iZXIiOjR9");
    EXPECT_EQ(NumberOf(entries.Load(entry)), 4);

    entries.serializer = std::make_shared<Serializers::ISerializer>();
    EXPECT_FALSE(entries.Save(entry, Note(5)));
    EXPECT_THAT(TakeErrors(), ElementsAre("Unsupported serializer type: Quorin.Serializers.ISerializer"));
}

TEST_F(Storage, CopiesAndMovesNeverOverwrite) {
    Base::Files::WriteAtomically(PathOf("new"), "new");
    Base::Files::WriteAtomically(PathOf("old"), "old");
    CommonFileSystemDataProvider provider;
    EXPECT_THROW(provider.CopyFile(PathOf("new"), PathOf("old")), Base::IoError);
    EXPECT_THROW(provider.MoveFile(PathOf("new"), PathOf("old")), Base::IoError);
    EXPECT_EQ(Base::Files::ReadText(PathOf("old")), "old");
}

TEST_F(Storage, EachSaveKeepsThePreviousCopy) {
    EXPECT_FALSE(storage.Exists(file));
    for (const int number : {1, 2, 3}) {
        EXPECT_TRUE(storage.Save(file, Note(number)));
        EXPECT_EQ(NumberOf(storage.Load(file)), number);
        EXPECT_EQ(NumberOf(storage.Load(file, Backup)), number - 1);
    }
    EXPECT_TRUE(Base::Files::Exists(PathOf("a_bak.bson")));
    EXPECT_FALSE(storage.Exists(file, Temp));
    EXPECT_TRUE(storage.Delete(file));
    EXPECT_FALSE(storage.Exists(file));
}

TEST_F(Storage, SavesStoppedAtAnyStepLeaveTheLastGoodData) {
    // A current file cut short leaves the backup as the last good copy, which no save may give away.
    for (const bool isCurrentDamaged : {false, true}) {
        for (int firstStop = 0; firstStop <= 3; ++firstStop) {
            for (int secondStop = 0; secondStop <= 3; ++secondStop) {
                SCOPED_TRACE(testing::Message() << "damaged " << isCurrentDamaged << ", stops " << firstStop
                                                << ", " << secondStop);
                storage.Delete(file);
                storage.Save(file, Note(1));
                storage.Save(file, Note(2));
                int lastGood = 2;
                if (isCurrentDamaged) {
                    const Base::Bytes whole = Base::Files::ReadBytes(PathOf("a.bson"));
                    Base::Files::WriteAtomically(PathOf("a.bson"),
                                                 Base::ByteView(whole.data(), whole.size() / 2));
                    lastGood = 1;
                    ASSERT_EQ(NumberOf(storage.Load(file)), lastGood);
                }
                StoppingStorage stopping;
                lastGood = stopping.SaveStoppingAfter(firstStop, file, 3) ? 3 : lastGood;
                EXPECT_EQ(NumberOf(storage.Load(file)), lastGood);
                lastGood = stopping.SaveStoppingAfter(secondStop, file, 4) ? 4 : lastGood;
                EXPECT_EQ(NumberOf(storage.Load(file)), lastGood);
            }
        }
    }
    TakeErrors();
}

TEST_F(Storage, ADeleteThatStopsHasTakenTheCurrentFileFirst) {
    // What is left of a current, backup and temporary file after so many deletions.
    const struct {
        int stop;
        bool current, backup, temp;
    } cases[] = {
        {0, true, true, true}, {1, false, true, true}, {2, false, false, true}, {3, false, false, false}};
    for (const auto& [stop, current, backup, temp] : cases) {
        SCOPED_TRACE(stop);
        storage.Save(file, Note(1));
        storage.Save(file, Note(2));
        Base::Files::WriteAtomically(PathOf("a_tmp.bson"), "unfinished");
        StoppingStorage stopping;
        stopping.provider->changesLeft = stop;
        try {
            EXPECT_TRUE(stopping.Delete(file));
        } catch (const Base::IoError&) {
        }
        EXPECT_EQ(storage.Exists(file, Current), current);
        EXPECT_EQ(storage.Exists(file, Backup), backup);
        EXPECT_EQ(storage.Exists(file, Temp), temp);
        storage.Delete(file);
    }
}

TEST_F(Storage, ADamagedOrForeignCopyIsSetAsideAndNeverReplacesTheOther) {
    storage.Save(file, Note(1));
    storage.Save(file, Note(2));
    const Base::Bytes whole = Base::Files::ReadBytes(PathOf("a.bson"));
    // Cut, empty, a document with none of the members, and another program's document.
    const Base::Bytes damages[] = {Base::Bytes(whole.begin(), whole.end() - 3),
                                   {},
                                   Base::ToBson(Base::Value::Object()),
                                   Base::ToBson(Base::Value::Object({{"level", 4}, {"name", "x"}}))};
    for (const Base::Bytes& damage : damages) {
        for (const char* damaged : {"a.bson", "a_bak.bson"}) {
            SCOPED_TRACE(testing::Message() << damaged << " holds " << damage.size() << " bytes");
            storage.Delete(file);
            storage.Save(file, Note(1));
            storage.Save(file, Note(2));
            Base::Files::WriteAtomically(PathOf(damaged), damage);
            const int good = damaged == std::string("a.bson") ? 1 : 2;
            EXPECT_EQ(NumberOf(storage.Load(file)), good);
            EXPECT_EQ(Base::Files::ReadBytes(PathOf(damaged) + ".damaged"), damage);
            Base::Files::Delete(PathOf(damaged) + ".damaged");
            EXPECT_TRUE(WasLogged("Failed to deserialize object from file " + PathOf(damaged)));
            EXPECT_EQ(TakeErrors(), std::vector<std::string>()) << "nothing is lost";

            EXPECT_TRUE(storage.Save(file, Note(3)));
            EXPECT_EQ(NumberOf(storage.Load(file, Backup)), good) << "the backup is the last good copy";
        }
    }
    // With neither copy good, both stay where they are and each is an error.
    storage.Save(file, Note(4));
    for (const char* damaged : {"a.bson", "a_bak.bson"}) {
        Base::Files::WriteAtomically(PathOf(damaged), damages[2]);
    }
    EXPECT_EQ(storage.Load(file), nullptr);
    EXPECT_THAT(TakeErrors(), Contains("Failed to deserialize object from file " + PathOf("a_bak.bson")));
    EXPECT_TRUE(Base::Files::Exists(PathOf("a.bson")));
}

TEST_F(Storage, AFullDiskIsReportedAndTouchesNoGoodFile) {
    storage.Save(file, Note(1));
    storage.Save(file, Note(2));
    ASSERT_EQ(symlink("/dev/full", PathOf("a_tmp.bson").c_str()), 0);
    EXPECT_FALSE(storage.Save(file, Note(3)));
    EXPECT_THAT(TakeErrors(), Contains("Failed to save file " + PathOf("a_tmp.bson")));
    EXPECT_EQ(NumberOf(storage.Load(file)), 2);
    EXPECT_EQ(NumberOf(storage.Load(file, Backup)), 1);
}

TEST_F(Storage, AFileThatThrowsDoesNotStopTheOthersFromBeingSaved) {
    const StorageFileWrapper<Note> blocked("a");
    const StorageFileWrapper<Note> fine("b", std::make_shared<Note>(7));
    blocked.Save();
    {
        Base::Files::FaultyDisk disk;
        disk.FailAll(Base::Files::Step::Write, PathOf("a"));
        NextRun();
    }
    EXPECT_THAT(
        TakeErrors(),
        Contains("Error! StorageFilesDataManager.SaveAll() - storage file save error : fileId = 'a'"));
    EXPECT_EQ(StorageFileWrapper<Note>("b").Data()->number, 7);
}

TEST_F(Storage, AFileIsLoadedOnceUnlessForcedAndNotWrittenAfterAWipe) {
    StorageFilesDataManager& manager = StorageFilesDataManager::Instance();
    const StorageFileWrapper<Note> wrapper;
    wrapper.Save();
    wrapper.Data()->number = 5;
    EXPECT_EQ(StorageFileWrapper<Note>(std::make_shared<Note>(9)).Data(), wrapper.Data());
    EXPECT_EQ(manager.GetData<Wallet>("Note_FileId"), nullptr);
    EXPECT_TRUE(manager.LoadData("Note_FileId", {}, true));
    EXPECT_EQ(manager.GetData<Note>("Note_FileId")->number, -1);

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

TEST_F(Storage, AFolderUnderAnyNameOfAFileBlocksNeitherItsSavesNorItsErase) {
    long put = 0;
    const auto putFolder = [&](const char* name) { put += Testing::PutFolderInPlaceOf(PathOf(name)); };
    for (const char* name : {"a.bson", "a_bak.bson", "a_tmp.bson"}) {
        SCOPED_TRACE(name);
        storage.Delete(file);
        storage.Save(file, Note(1));
        putFolder(name);
        EXPECT_TRUE(storage.Save(file, Note(2)));
        EXPECT_TRUE(storage.Save(file, Note(3)));
        EXPECT_EQ(NumberOf(storage.Load(file)), 3);

        putFolder(name);
        EXPECT_TRUE(storage.Delete(file));
        EXPECT_FALSE(storage.Exists(file));
        EXPECT_EQ(storage.Load(file), nullptr);
    }
    EXPECT_EQ(Testing::CountPutFolders(DataFolder()), put) << "every folder is kept";
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
}

TEST_F(Storage, KeyValueStoragesKeepJsonText) {
    const StoragesManager& manager = StoragesManager::Instance();
    const Prefs::PrefsStorageFileDefinition inPrefs("note", Base::TypeOf<Note>());
    const InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition inMemory("note", Base::TypeOf<Note>());
    for (const IStorageFileDefinition* definition :
         std::initializer_list<const IStorageFileDefinition*>{&inMemory, &inPrefs}) {
        EXPECT_EQ(manager.LoadFile(*definition), nullptr);
        EXPECT_EQ(TakeErrors().empty(), definition == &inPrefs);
        EXPECT_FALSE(manager.DeleteFile(*definition));
        EXPECT_TRUE(manager.SaveFile(*definition, Note(4)));
        EXPECT_TRUE(manager.FileExists(*definition));
        EXPECT_EQ(manager.LoadFile<Note>(*definition)->number, 4);
    }
    EXPECT_EQ(Engine::Prefs::GetString("note"), R"({"number":4})");
    EXPECT_THROW(manager.LoadFile<Wallet>(inPrefs), Base::InvalidCastError);
}

TEST_F(Storage, WhatIsUnknownOrDuplicateIsLoggedAndRefused) {
    StoragesManager& manager = StoragesManager::Instance();
    EXPECT_FALSE(manager.RegisterStorage(std::make_shared<Prefs::PrefsStorage>()));
    EXPECT_FALSE(manager.FileExists("nothing"));
    EXPECT_FALSE(Prefs::PrefsStorage().Save(file, Note()));
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(StartsWith("Failed to register a storage with id = 'Prefs_StorageId'"),
                    "Failed to check existence of file with id = 'nothing' because it's not registered",
                    StartsWith("Unsupported file definition type: Quorin.IO.")));
}

TEST_F(Storage, SerializersWriteColoursAndBase64) {
    Wallet wallet;
    wallet.tint = {0.5f, 0.25f, 1, 1};
    const Base::Type& type = Base::TypeOf<Wallet>();
    const Serializers::LibJsonSerializer json;
    EXPECT_THAT(json.Serialize(wallet), HasSubstr(R"("tint":{"r":0.5,"g":0.25,"b":1.0,"a":1.0})"));
    EXPECT_THROW(json.Deserialize(R"({"tint":{"r":1,"g":1,"b":1}})", type), Base::SerializationError);

    const Serializers::LibBsonSerializer bson;
    EXPECT_EQ(dynamic_cast<Wallet&>(*bson.Deserialize(bson.Serialize(wallet), type)).tint, wallet.tint);
    EXPECT_THROW(bson.Deserialize("not base64!", type), Base::FormatError);
}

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
    EXPECT_TRUE(WasLogged("\"since\", 9223372036854775807 ms"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Storage, HostDataKeepsItsSegmentsAcrossRuns) {
    Base::RegisterType<Visits>("Test.Visits");
    EXPECT_EQ(Serializers::LibJsonSerializer().Serialize(QuorinHostData::Instance()),
              R"({"storageFileVersion":"default"})");
    Visits::Instance().count += 2;
    EXPECT_THAT(Serializers::LibJsonSerializer().Serialize(QuorinHostData::Instance()),
                HasSubstr(R"("$dataSegments":[{"$type":"Test.Visits, Test","count":3}])"));
    NextRun();
    EXPECT_EQ(Visits::Instance().count, 3);
    QuorinHostData::Instance().ResetToDefault();
    EXPECT_EQ(Visits::Instance().count, 1);
}

TEST_F(Storage, HostDataConstructsNothingButSegments) {
    struct Trap : Base::Object {
        Trap() { ADD_FAILURE(); }
    };
    Base::RegisterType<Trap>("Test.Trap");
    Base::RegisterType<Visits>("Test.Visits");
    const Base::Value stored =
        Base::ParseJson(R"({"$dataSegments": [7, {"$type": "Test.Gone"}, {"$type": "Test.Trap"},
                                                   {"$type": "Test.Visits, Test", "count": 8},
                                                   {"$type": "Test.Visits", "count": 9}]})");
    Base::Files::WriteAtomically(PathOf("quorin_data.bson"), Base::ToBson(stored));
    EXPECT_EQ(Visits::Instance().count, 8);
    // A name without its module, as older files have it, still reads.
    const auto segments = QuorinHostData::Instance().GetDataSegments();
    ASSERT_EQ(segments->size(), 2u);
    EXPECT_EQ(dynamic_cast<const Visits&>(*segments->at(1)).count, 9);
}

}  // namespace
