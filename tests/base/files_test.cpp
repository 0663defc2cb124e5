/*
 * Checks the file layer on a real disk, with stress on what is left after something goes wrong: a
 * full disk, an injected fault, a stop between two steps, a power cut, interrupting signals.
 * FullDisk and TimerSignals create such conditions through the operating system, while FaultyDisk
 * does so through the hooks and can run work in a child process that is stopped midway. The common
 * rule is that a save leaves either the old file or the new one, and no stray file after the
 * clean-up. The last tests cover names and binary streams.
 */
#include "base/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <thread>

#include "base/digests.h"
#include "base/errors.h"
#include "base/streams.h"
#include "support/faulty_disk.h"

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
        // Just the soft limit is lowered. The hard one stays, as a process without privileges
        // could not raise it again.
        const rlimit tiny{8, _previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }

    ~FullDisk() {
        // The limit goes back up before the signal gets its old handler, so no write can hit the
        // limit with the default action, which ends the process, in force.
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _handler);
    }

private:
    rlimit _previous;
    // Members are initialised before the constructor's body runs, so the signal is already ignored
    // when the limit drops. A write beyond it then fails with an error instead of ending the
    // process.
    void (*_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

/// While it exists, a timer interrupts the process every `period` with a signal whose handler does not
/// restart the call that it interrupts, which then fails with EINTR or ends short.
class TimerSignals {
public:
    explicit TimerSignals(std::chrono::microseconds period) {
        // The flags stay zero, and without SA_RESTART an interrupted call is not resumed by the
        // system.
        struct sigaction action {};
        action.sa_handler = [](int) { count.fetch_add(1, std::memory_order_relaxed); };
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &_previous);
        // The period goes into the microseconds field alone, so it must be shorter than a second.
        const timeval every{0, static_cast<suseconds_t>(period.count())};
        const itimerval timer{every, every};
        setitimer(ITIMER_REAL, &timer, nullptr);
    }

    ~TimerSignals() {
        // The timer stops before the old handler returns. In the other order a late alarm could
        // meet the default action and end the process.
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &_previous, nullptr);
    }

    // Static because a signal handler can capture nothing, and shared by all objects, so a test
    // sets it to zero before it counts.
    static inline std::atomic<int> count = 0;

private:
    struct sigaction _previous {};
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
    // The text begins with a UTF-8 byte order mark, which ReadText leaves out: below it gives just
    // "one".
    Files::WriteAtomically(path, "\xEF\xBB\xBFone");
    Files::WriteAtomically(other, "two");
    EXPECT_THROW(Files::Move(path, other), IoError);
    EXPECT_EQ(Files::ReadText(other), "two");

    Files::Delete(other);
    // Deleting a file that is already gone is no error.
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
    // The first write step is the opening of the temporary file and the second the writing of its
    // bytes, which is why their messages differ.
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
            // The block ends the faults before the file is read back and before the next round
            // sets up its own.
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
    // The reads are chosen by a part of the path, so other.dat is still readable. The delete is
    // chosen by its count, whatever the file.
    disk.FailAll(Step::Read, "save", EACCES).FailAt(Step::Delete, 1);
    EXPECT_THAT([&] { Files::ReadBytes(path); },
                testing::ThrowsMessage<IoError>(testing::HasSubstr("Permission denied")));
    EXPECT_THROW(Files::ReadBytes(path), IoError) << "every read of it fails";
    EXPECT_NO_THROW(Files::ReadBytes(other)) << "others are read";
    EXPECT_THROW(Files::Delete(path), IoError);
    EXPECT_NO_THROW(Files::Delete(path)) << "only the first delete fails";
    EXPECT_FALSE(Files::Exists(path));
    // A call that was made to fail is listed like any other.
    EXPECT_THAT(disk.Calls(), ElementsAre("read " + path, "read " + path, "read " + other, "delete " + path,
                                          "delete " + path));
}

TEST_F(FilesTest, AStopAtAnyStepOfASaveLeavesTheOldFileOrTheNewOne) {
    using Files::FaultyDisk;
    Files::WriteAtomically(path, "old");
    int stops = 0;
    // Stops the save at its first call, then at its second, and so on, until a child gets through
    // to the end. The number of stops is then the number of steps in a save.
    for (int nth = 1;; ++nth) {
        const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk& disk) {
            disk.StopAt(nth);
            Files::WriteAtomically(path, "new");
        });
        // A stopped child leaves its temporary file behind, and this clean-up has to remove it
        // before the folder can hold just the save.
        Files::DeleteUnfinishedWrites(folder);
        EXPECT_THAT(Files::ReadText(path), testing::AnyOf("old", "new")) << "stopped at call " << nth;
        EXPECT_THAT(Files::List(folder), ElementsAre(path));
        // Any ending but a stop leaves the loop, so a child that fails in another way cannot keep
        // it going for ever.
        if (ending != FaultyDisk::Ending::Stopped) {
            EXPECT_EQ(ending, FaultyDisk::Ending::Done);
            break;
        }
        ++stops;
        // Back to the old content, as the child may have been stopped after the rename.
        Files::WriteAtomically(path, "old");
    }
    EXPECT_EQ(stops, 4) << "opened, written, synced and renamed";
    EXPECT_EQ(Files::ReadText(path), "new");
}

TEST_F(FilesTest, APowerCutKeepsWhatWasSyncedAndLosesTheRest) {
    using Files::FaultyDisk;
    using Contents = std::map<std::string, std::string>;
    const std::string other = Path::Combine(folder, "other.dat"), inner = Path::Combine(folder, "new/inner");
    const struct {
        const char* work;
        std::function<void()> run;
        Contents after;
    } cases[] = {
        {"a save", [&] { Files::WriteAtomically(path, "new"); }, {{"save.dat", "new"}}},
        {"a stamped save",
         [&] {
             Files::WriteAtomically(path, "new", 7);
             EXPECT_EQ(Files::GenerationOf(path, ToBytes("new")), 7u);
         },
         {{"save.dat", "new"}}},
        {"a move", [&] { Files::Move(path, other); }, {{"other.dat", "old"}}},
        {"a save in new folders",
         [&] { Files::CreateFolder(inner), Files::WriteAtomically(inner + "/a", "new"); },
         {{"save.dat", "old"}, {"new/inner/a", "new"}}},
        {"bytes written but not synced",
         [&] {
             FileStream stream(path, FileMode::Create);
             stream.Write(ToBytes("new"));
             // Flush hands the bytes to the system but does not sync them. Opening with Create has
             // emptied the file by then, and after the cut the old content must still be back.
             stream.Flush();
         },
         {{"save.dat", "old"}}},
        {"a file synced in a folder not synced since",
         [&] {
             FileStream stream(other, FileMode::Create);
             stream.Write(ToBytes("new"));
             // The content of the new file is synced, but its entry in the folder is not, so the
             // whole file is gone after the cut.
             stream.Close();
         },
         {{"save.dat", "old"}}},
        {"a deletion in a folder not synced since", [&] { Files::Delete(path); }, {{"save.dat", "old"}}},
        {"a deletion, then a save in its folder",
         [&] { Files::Delete(path), Files::WriteAtomically(other, "new"); },
         {{"other.dat", "new"}}},
    };
    for (const auto& [work, run, after] : cases) {
        SCOPED_TRACE(work);
        // Each case starts from the same state, an old save with the stamp 3, whatever the case
        // before it left.
        Files::DeleteFolder(folder);
        Files::CreateFolder(folder);
        Files::WriteAtomically(path, "old", 3);
        const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk& disk) {
            // The power cut comes at the read of "stop" below, after the work is done. What was
            // not synced by then is undone, so the parent finds what a restart would find.
            disk.LoseUnsyncedAtStop().Add({Files::Step::Read, "stop", 1, 1, 0});
            run();
            FileStream(Path::Combine(folder, "stop"), FileMode::Read);
        });
        ASSERT_EQ(ending, FaultyDisk::Ending::Stopped);
        Contents found;
        for (const std::string& file : Files::List(folder, Files::Depth::All)) {
            // The key is the path within the folder, without the slash between them.
            found[file.substr(folder.size() + 1)] = Files::ReadText(file);
        }
        EXPECT_EQ(found, after);
        // Where the old file is expected, its stamp must have survived together with its content.
        if (after.contains("save.dat") && after.at("save.dat") == "old") {
            EXPECT_EQ(Files::GenerationOf(path, ToBytes("old")), 3u) << "its stamp is as it was synced";
        }
    }
}

TEST_F(FilesTest, APipeASocketOrADeviceIsNoFileAndNothingWaitsForIt) {
    const std::string pipe = Path::Combine(folder, "pipe"), socketPath = Path::Combine(folder, "socket"),
                      device = Path::Combine(folder, "device");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{AF_UNIX, {}};
    // The copy stops one byte short of the field, which starts zeroed, so the name stays
    // terminated.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
    const std::string names[] = {pipe, socketPath, device};
    for (const std::string& name : names) {
        // Such a name does not count as a file, yet it is taken and cannot be given to a new one.
        EXPECT_FALSE(Files::Exists(name)) << name;
        EXPECT_TRUE(Files::IsTaken(name)) << name;
    }
    // A reader that waits for a writer, or reads the device for ever, is ended by the alarm.
    constexpr unsigned PATIENCE_SECONDS = 5;
    EXPECT_EQ(Files::FaultyDisk::InChild([&](Files::FaultyDisk&) {
                  // The alarm ends just the child, which then does not report Done.
                  alarm(PATIENCE_SECONDS);
                  for (const std::string& name : names) {
                      try {
                          Files::ReadBytes(name);
                          // Not an IoError, so it passes the handler below and keeps the child
                          // from ending as Done.
                          throw std::runtime_error(name + " was read");
                      } catch (const IoError&) {
                      }
                  }
              }),
              Files::FaultyDisk::Ending::Done)
        << "each is an IoError";
    close(listener);
}

TEST_F(FilesTest, AWriteThatASignalInterruptsReachesTheFileWhole) {
    const std::string pipe = Path::Combine(folder, "pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Bytes bytes(400'000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Seven times the index alone would repeat every 256 bytes. The slowly growing second term
        // breaks this up, so that a lost or repeated block shows.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    // One large write, and many small ones that the stream gathers.
    for (const std::size_t piece : {bytes.size(), std::size_t{1000}}) {
        SCOPED_TRACE(piece);
        // The reader is opened first and without blocking, since each end of a pipe otherwise
        // waits for the other to be opened. Once the writer is there, blocking is switched back on
        // so that reads wait for data.
        const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        FileStream stream(pipe, FileMode::Create);
        fcntl(reader, F_SETFL, 0);
        // A slow reader keeps the pipe full, so that the writer waits in each write, where the signals come.
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        // A new thread inherits the signal mask. With the alarm blocked while the reader thread
        // starts, the signals can reach just the writing thread, which unblocks them right after.
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
        Bytes received;
        std::thread slowReader([&] {
            std::uint8_t chunk[4096];
            for (ssize_t count; (count = read(reader, chunk, sizeof chunk)) != 0;) {
                // A failed read gives -1 and adds nothing. The loop ends at 0, when the writer has
                // closed the pipe.
                received.insert(received.end(), chunk, chunk + std::max<ssize_t>(count, 0));
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
        TimerSignals::count = 0;
        {
            const TimerSignals signals(std::chrono::microseconds(300));
            for (std::size_t offset = 0; offset < bytes.size(); offset += piece) {
                stream.Write(ByteView(bytes).subspan(offset, std::min(piece, bytes.size() - offset)));
            }
            // Closed while the signals still come, so that the bytes the stream has gathered are
            // also written under interruption. The reader thread ends only after this.
            stream.Close();
        }
        slowReader.join();
        close(reader);
        // Shows that the writes were in fact disturbed. Without signals the comparison below would
        // prove nothing.
        EXPECT_GT(TimerSignals::count, 10);
        ASSERT_EQ(received.size(), bytes.size());
        EXPECT_TRUE(received == bytes);
    }
}

TEST_F(FilesTest, TheCleanUpRemovesOnlyWhatAnUnfinishedWriteOfThisGameLeft) {
    const std::string inner = Path::Combine(folder, "partner");
    Files::CreateFolder(inner);
    const std::string kept = Path::Combine(inner, "guest.json");
    // The stamp 1 marks this file as the game's own. The save below gets none, so the same older
    // form of name is cleaned up beside the first and left alone beside the second.
    Files::WriteAtomically(kept, "{}", 1);
    Files::WriteAtomically(path, "");
    const struct {
        std::string name;
        bool isLeft;
    } cases[] = {
        {Files::UnfinishedSibling(path), false},
        {Files::UnfinishedSibling(kept), false},
        {path + ".12-3.mosaro.part", false},
        // An earlier version's name, beside a file that only this game stamps.
        {kept + ".4021-7.part", false},
        // Names that others give too.
        {path + ".4021-7.part", true},
        {Path::Combine(folder, "holiday.2024-05.part"), true},
        {Path::Combine(folder, "movie.2024-05-01.mkv.part"), true},
        {Path::Combine(inner, "notes.1-2.part"), true},
        {Path::Combine(folder, "notes.0123456789abcdef0123456789abcdef.part"), true},
        {Path::Combine(folder, ".1-2.mosaro.part"), true},
        {path + ".1-.mosaro.part", true},
        {path + ".x1-2.mosaro.part", true},
        {path + ".mosaro.part", true},
    };
    for (const auto& [name, isLeft] : cases) {
        Files::WriteAtomically(name, "part");
    }
    const std::string folderNamedSo = path + ".5-6.mosaro.part";
    Files::CreateFolder(folderNamedSo);
    Files::DeleteUnfinishedWrites(folder);
    for (const auto& [name, isLeft] : cases) {
        EXPECT_EQ(Files::Exists(name), isLeft) << name;
    }
    EXPECT_TRUE(Files::Exists(kept) && Files::Exists(path));
    EXPECT_TRUE(Files::FolderExists(folderNamedSo)) << "only files are removed";
}

TEST_F(FilesTest, SetAsideCopiesTakeRisingNumbersAndOnlyTheNewestFilesStay) {
    // The folder takes up number 2, so the copies start at 3 although no file has a number yet.
    Files::CreateFolder(path + ".damaged2");
    std::vector<std::string> targets;
    for (int round = 1; round <= 5; ++round) {
        Files::WriteAtomically(path, std::to_string(round));
        targets.push_back(Files::SetAside(path));
    }
    EXPECT_THAT(targets, ElementsAre(path + ".damaged3", path + ".damaged4", path + ".damaged5",
                                     path + ".damaged6", path + ".damaged7"));
    // Five copies were made and three remain, the ones with the highest numbers.
    EXPECT_THAT(Files::List(folder), ElementsAre(path + ".damaged5", path + ".damaged6", path + ".damaged7"));
    EXPECT_EQ(Files::ReadText(path + ".damaged7"), "5");
    EXPECT_TRUE(Files::FolderExists(path + ".damaged2")) << "a folder is never deleted";
    // Asking for the name gives the next number, one above the highest.
    EXPECT_EQ(Files::SetAsideName(path), path + ".damaged8");
}

TEST_F(FilesTest, ListsByDepth) {
    Files::CreateFolder(folder + "/a/b");
    Files::WriteAtomically(folder + "/a/b/deep", "");
    Files::WriteAtomically(path, "");
    // By default neither the folders nor the files inside them are listed.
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
    // -2 is feff and 1.0 is 0000803f, lowest byte first. The text's length comes in groups of
    // seven bits with the high bit meaning "more": ac 02 is 44 + 2 * 128 = 300, and 78 is the
    // first "x".
    EXPECT_THAT(ToHex(stream.Contents()), testing::StartsWith("feff0000803f0807060504030201ac0278"));

    stream.SetPosition(0);
    BinaryReader reader(stream);
    EXPECT_EQ(reader.ReadInt16(), -2);
    EXPECT_EQ(reader.ReadFloat(), 1);
    EXPECT_EQ(reader.ReadInt64(), 0x0102030405060708);
    EXPECT_EQ(reader.ReadString(), longText);
    EXPECT_THROW(reader.ReadByte(), EndOfStreamError);
    // Closing the stream also ends the writer on top of it, which holds no stream of its own.
    stream.Close();
    EXPECT_THROW(writer.WriteByte(1), ObjectDisposedError);
}

TEST(BinaryStreams, AFalseLengthAllocatesNothingHuge) {
    // The five bytes encode a huge length with a single byte of text behind it. The reader must
    // find the end of the stream and not reserve the claimed size first.
    MemoryStream stream({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_THROW(BinaryReader(stream).ReadString(), EndOfStreamError);
}

}  // namespace
}  // namespace Base
