/*
 * Checks the hooks through which tests listen to and disturb file operations. Recorder, once
 * installed, writes down each step announced before it happens and each change reported after it,
 * in one list, so a test can compare the whole order of a save. The second test uses FaultyDisk to
 * make one file unreadable and to shift the clock, and checks that both end with the object. Just
 * one set of hooks can be installed at a time, so a test has to remove its set or let it go out of
 * scope.
 */
#include "base/disk_hooks.h"

#include <gmock/gmock.h>

#include <chrono>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "support/faulty_disk.h"

namespace Base {
namespace {

using testing::ElementsAre;

/// Hooks of a test's own, which hear everything and fail nothing. They name a file in `folder` by its name
/// alone, the folder as ".", and the copy that a write grows under as "part".
class Recorder : public Files::DiskHooks {
public:
    explicit Recorder(std::string folder) : _folder(std::move(folder)) {}

    void Pass(Files::Step step, const std::string& path) override {
        // Indexed by the enum's value, so the names must stay in the order of Files::Step. The
        // table in Note depends on Files::Change in the same way.
        static constexpr const char* STEPS[] = {"read", "write", "sync", "rename", "delete"};
        heard.push_back(STEPS[static_cast<int>(step)] + (" " + Short(path)));
    }
    void Touch(const std::string& path) override { heard.push_back("touch " + Short(path)); }
    void Note(Files::Change change, const std::string& path, const std::string& to) override {
        static constexpr const char* CHANGES[] = {
            "opened", "synced", "moved", "deleted", "folder synced", "folder created", "folder deleted"};
        heard.push_back(CHANGES[static_cast<int>(change)] + (" " + Short(path)) +
                        (to.empty() ? "" : " " + Short(to)));
    }
    bool KeepsNoAttributes() const override { return refusesAttributes; }

    std::vector<std::string> heard;
    bool refusesAttributes = false;

private:
    std::string Short(std::string path) const {
        static const std::regex part("save\\.dat\\.[0-9]+-[0-9]+\\.mosaro\\.part");
        // Each pass removes one mention of the folder, so the loop ends. With the folder "/tmp/x",
        // "/tmp/x/save.dat" becomes "save.dat" and "/tmp/x" alone becomes ".". A space may also
        // end the folder's name, because a rename announces two paths in one text.
        for (std::size_t at; (at = path.find(_folder)) != path.npos;) {
            const bool isFolder = at + _folder.size() == path.size() || path[at + _folder.size()] == ' ';
            path.replace(at, _folder.size() + (isFolder ? 0 : 1), isFolder ? "." : "");
        }
        // The two numbers in a temporary name are not fixed, so the expected list could not spell
        // them out.
        return std::regex_replace(path, part, "part");
    }

    std::string _folder;
};

class DiskHooksTest : public testing::Test {
protected:
    ~DiskHooksTest() override { Files::DeleteFolder(folder); }

    const std::string folder = Files::CreateTemporaryFolder();
    const std::string path = Path::Combine(folder, "save.dat");
};

TEST_F(DiskHooksTest, OneSetHearsEachStepBeforeItAndEachChangeOnceItIsMade) {
    Recorder hooks(folder), others(folder);
    ASSERT_TRUE(Files::InstallDiskHooks(hooks));
    EXPECT_FALSE(Files::InstallDiskHooks(others)) << "only one set at a time";
    // Removing a set that is not installed must leave the installed one in place. That hooks goes
    // on hearing the steps below proves it.
    Files::RemoveDiskHooks(others);
    hooks.refusesAttributes = true;
    // False refers to the stamp alone: the list below shows that the file was still moved into
    // place.
    EXPECT_FALSE(Files::WriteAtomically(path, "new", 7)) << "no stamp where the hooks keep no attributes";
    Files::Delete(path);
    Files::RemoveDiskHooks(hooks);
    // Written after the removal, so no step of it may turn up in the list.
    Files::WriteAtomically(path, "again");

    // A save syncs the new content before the rename and the folder after it. The deletion at the
    // end is not followed by a folder sync.
    EXPECT_THAT(hooks.heard, ElementsAre("write part", "touch part", "opened part", "write part", "sync part",
                                         "synced part", "rename part to save.dat", "touch part",
                                         "touch save.dat", "moved part save.dat", "folder synced .",
                                         "delete save.dat", "touch save.dat", "deleted save.dat"));
}

TEST_F(DiskHooksTest, AFaultyDiskLocksOutOneFileStampAndAllAndSetsTheClockBackWhileItLives) {
    // The name starts with the whole path of the locked file, so a lock that compared beginnings
    // would catch it too.
    const std::string beside = path + ".held";
    Files::WriteAtomically(path, "saved", 7);
    Files::WriteAtomically(beside, "beside", 8);
    const auto before = std::chrono::system_clock::now();
    {
        Files::FaultyDisk disk;
        disk.LockOut(path).SetClockBack(std::chrono::hours(24));
        EXPECT_THROW(Files::ReadBytes(path), IoError);
        EXPECT_EQ(Files::StampedNumberOf(path), std::nullopt) << "its stamp is hidden too";
        EXPECT_EQ(TextOf(Files::ReadBytes(beside)), "beside") << "a name that only begins as it does";
        EXPECT_EQ(Files::StampedNumberOf(beside), 8u);
        // An hour less than the 24 set, which leaves room for the time that the test itself takes.
        EXPECT_GT(before - std::chrono::system_clock::now(), std::chrono::hours(23));
    }
    EXPECT_EQ(TextOf(Files::ReadBytes(path)), "saved");
    EXPECT_EQ(Files::StampedNumberOf(path), 7u);
    EXPECT_GE(std::chrono::system_clock::now(), before) << "the clock is back";
}

}  // namespace
}  // namespace Base
