#include "base/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "base/digests.h"
#include "base/errors.h"
#include "base/file_faults.h"
#include "base/streams.h"

namespace Base {
namespace {

using testing::ElementsAre;

class FilesTest : public testing::Test {
protected:
    ~FilesTest() override { Files::DeleteFolder(folder); }

    const std::string folder = Files::CreateTemporaryFolder();
    const std::string path = Path::Combine(folder, "save.dat");
};

/// While it exists, no file can grow beyond a few bytes.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &_previous);
        const rlimit tiny{8, _previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }

    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _handler);
    }

private:
    rlimit _previous;
    void (*_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    Files::WriteAtomically(path, "older");
    Files::WriteAtomically(path, "old");
    // The small one fails only on closing, the large one while writing.
    for (const std::size_t size : {100, 1'000'000}) {
        const FullDisk disk;
        EXPECT_THROW(Files::WriteAtomically(path, Bytes(size)), IoError);
    }
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_THAT(Files::List(folder), ElementsAre(path));
}

TEST_F(FilesTest, MovingNeverOverwrites) {
    const std::string other = path + ".bak";
    Files::WriteAtomically(path, "\xEF\xBB\xBFone");
    Files::WriteAtomically(other, "two");
    EXPECT_THROW(Files::Move(path, other), IoError);
    EXPECT_EQ(Files::ReadText(other), "two");

    Files::Delete(other);
    Files::Delete(other);
    Files::Move(path, other);
    EXPECT_EQ(Files::ReadText(other), "one");
    EXPECT_THAT([&] { Files::ReadBytes(path); },
                testing::ThrowsMessage<FileNotFoundError>(testing::HasSubstr(path)));
    EXPECT_THROW(Files::ReadBytes(folder), IoError);
}

TEST_F(FilesTest, AnInjectedFaultHitsTheChosenCallOfItsStep) {
    using Files::FaultyDisk;
    using Files::Step;
    Files::WriteAtomically(path, "old");
    const struct {
        Step step;
        int nth;
        std::string message;
    } cases[] = {{Step::Write, 1, "Cannot write "},
                 {Step::Write, 2, "Input/output error"},
                 {Step::Sync, 1, "Cannot sync "},
                 {Step::Rename, 1, " to " + path}};
    for (const auto& [step, nth, message] : cases) {
        SCOPED_TRACE(Files::NameOf(step) + std::string(" ") + std::to_string(nth));
        {
            FaultyDisk disk;
            disk.FailAt(step, nth);
            EXPECT_THAT([&] { Files::WriteAtomically(path, "new"); },
                        testing::ThrowsMessage<IoError>(testing::HasSubstr(message)));
            EXPECT_THAT(disk.Calls(), testing::Contains(testing::StartsWith(Files::NameOf(step))));
        }
        EXPECT_EQ(Files::ReadText(path), "old");
        EXPECT_THAT(Files::List(folder), ElementsAre(path));
    }

    const std::string other = Path::Combine(folder, "other.dat");
    Files::WriteAtomically(other, "");
    FaultyDisk disk;
    disk.FailAll(Step::Read, "save", EACCES).FailAt(Step::Delete, 1);
    EXPECT_THAT([&] { Files::ReadBytes(path); },
                testing::ThrowsMessage<IoError>(testing::HasSubstr("Permission denied")));
    EXPECT_THROW(Files::ReadBytes(path), IoError) << "every read of it fails";
    EXPECT_NO_THROW(Files::ReadBytes(other)) << "others are read";
    EXPECT_THROW(Files::Delete(path), IoError);
    EXPECT_NO_THROW(Files::Delete(path)) << "only the first delete fails";
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_THAT(disk.Calls(), ElementsAre("read " + path, "read " + path, "read " + other, "delete " + path,
                                          "delete " + path));
}

TEST_F(FilesTest, AStopAtAnyStepOfASaveLeavesTheOldFileOrTheNewOne) {
    using Files::FaultyDisk;
    Files::WriteAtomically(path, "old");
    int stops = 0;
    for (int nth = 1;; ++nth) {
        const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk& disk) {
            disk.StopAt(nth);
            Files::WriteAtomically(path, "new");
        });
        Files::DeleteUnfinishedWrites(folder);
        EXPECT_THAT(Files::ReadText(path), testing::AnyOf("old", "new")) << "stopped at call " << nth;
        EXPECT_THAT(Files::List(folder), ElementsAre(path));
        if (ending != FaultyDisk::Ending::Stopped) {
            EXPECT_EQ(ending, FaultyDisk::Ending::Done);
            break;
        }
        ++stops;
        Files::WriteAtomically(path, "old");
    }
    EXPECT_EQ(stops, 4) << "opened, written, synced and renamed";
    EXPECT_EQ(Files::ReadText(path), "new");
}

TEST_F(FilesTest, SetAsideCopiesTakeRisingNumbersAndOnlyTheNewestFilesStay) {
    Files::CreateFolder(path + ".damaged2");
    std::vector<std::string> targets;
    for (int round = 1; round <= 5; ++round) {
        Files::WriteAtomically(path, std::to_string(round));
        targets.push_back(Files::SetAside(path));
    }
    EXPECT_THAT(targets, ElementsAre(path + ".damaged3", path + ".damaged4", path + ".damaged5",
                                     path + ".damaged6", path + ".damaged7"));
    EXPECT_THAT(Files::List(folder), ElementsAre(path + ".damaged5", path + ".damaged6", path + ".damaged7"));
    EXPECT_EQ(Files::ReadText(path + ".damaged7"), "5");
    EXPECT_TRUE(Files::FolderExists(path + ".damaged2")) << "a folder is never deleted";
    EXPECT_EQ(Files::SetAsideName(path), path + ".damaged8");
}

TEST_F(FilesTest, ListsByDepth) {
    Files::CreateFolder(folder + "/a/b");
    Files::WriteAtomically(folder + "/a/b/deep", "");
    Files::WriteAtomically(path, "");
    EXPECT_THAT(Files::List(folder), ElementsAre(path));
    EXPECT_THAT(Files::List(folder, Files::Depth::All), ElementsAre(folder + "/a/b/deep", path));
    EXPECT_THAT(Files::ListFolders(folder), ElementsAre(folder + "/a"));
}

TEST(Path, PlainNamesStayInTheirFolder) {
    EXPECT_TRUE(Path::IsPlainName("a..b.sav"));
    for (const std::string& name :
         {std::string(), std::string(".."), std::string("a/b"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(Path::IsPlainName(name)) << name;
    }
}

TEST(BinaryStreams, AreLittleEndian) {
    const std::string longText(300, 'x');
    MemoryStream stream;
    BinaryWriter writer(stream);
    writer.WriteInt16(-2);
    writer.WriteFloat(1);
    writer.WriteInt64(0x0102030405060708);
    writer.WriteString(longText);
    EXPECT_THAT(ToHex(stream.Contents()), testing::StartsWith("feff0000803f0807060504030201ac0278"));

    stream.SetPosition(0);
    BinaryReader reader(stream);
    EXPECT_EQ(reader.ReadInt16(), -2);
    EXPECT_EQ(reader.ReadFloat(), 1);
    EXPECT_EQ(reader.ReadInt64(), 0x0102030405060708);
    EXPECT_EQ(reader.ReadString(), longText);
    EXPECT_THROW(reader.ReadByte(), EndOfStreamError);
    stream.Close();
    EXPECT_THROW(writer.WriteByte(1), ObjectDisposedError);
}

TEST(BinaryStreams, AFalseLengthAllocatesNothingHuge) {
    MemoryStream stream({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_THROW(BinaryReader(stream).ReadString(), EndOfStreamError);
}

}  // namespace
}  // namespace Base
