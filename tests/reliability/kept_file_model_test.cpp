// A model of what a player truly made, beside a driver that runs sequences of launches, wins, saves and
// faults of the disk against `Engine::KeptFile`, as the game's owners use it, and checks after each that
// nothing finished was lost and nothing was counted twice.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "base/statics.h"
#include "base/value.h"
#include "engine/core/kept_file.h"
#include "engine/core/log.h"
#include "engine/core/unfinished_save.h"
#include "reliability/effort.h"
#include "support/faulty_disk.h"

namespace {

namespace Files = Base::Files;
namespace fs = std::filesystem;
using Files::FaultyDisk;

/// Each win sets a flag of its own, "f<n>" for the n-th win the player made, so that a document tells
/// which wins it holds, and its count how often it counts them.
constexpr int MOST_WINS = 24;

/// The file, its twin, every save that the kept file keeps beside them ("p.json.<anything>"), and an older
/// version's unfinished save.
enum class Place { File, Twin, Held, Temp };
enum class Act { Launch, Win, Save, Unreadable, Damage, NoAttributes, ClockBack };
/// A stop ends the process at a disk call, as a kill would; a power cut also loses what was not synced.
enum class Cut { None, Stop, PowerCut };

struct Event {
    Act act;
    Place place = Place::File;
    Cut cut = Cut::None;
    /// The disk call of the step at which it is cut, from 1; 0 in a plan for every one in turn.
    int at = 0;
};

/// What the files hold before the first event; with `TwinNewer` the last save reached the twin alone.
enum class Start { Nothing, OneWin, OlderUnfinished, TwinNewer };

const char* NameOf(Place place) {
    static const char* const NAMES[] = {"file", "twin", "held", "tmp"};
    return NAMES[static_cast<int>(place)];
}

const char* NameOf(Start start) {
    static const char* const NAMES[] = {"from nothing", "from one win", "from an older version's _tmp",
                                        "from a twin newer than the file"};
    return NAMES[static_cast<int>(start)];
}

std::string Describe(const Event& event) {
    static const char* const ACTS[] = {"Launch", "Win", "Save", "U", "Damage", "NoAttributes", "ClockBack"};
    std::string text = ACTS[static_cast<int>(event.act)];
    if (event.act == Act::Unreadable || event.act == Act::Damage) {
        text += std::string("(") + NameOf(event.place) + ")";
    }
    if (event.cut != Cut::None) {
        text += (event.cut == Cut::Stop ? ":stop" : ":cut") + std::to_string(event.at);
    }
    return text;
}

std::string Describe(Start start, const std::vector<Event>& events) {
    std::string text;
    for (const Event& event : events) {
        text += (text.empty() ? "" : " ") + Describe(event);
    }
    return (text.empty() ? std::string("nothing") : text) + ", " + NameOf(start);
}

/// The events of a line as `Describe` writes them; ":stop" or ":cut" without a number stands for each
/// disk call in turn.
std::vector<Event> Parse(const std::string& line) {
    std::vector<Event> events;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        Event event{Act::Launch};
        if (const std::size_t colon = word.find(':'); colon != word.npos) {
            const std::string cut = word.substr(colon + 1);
            event.cut = cut.starts_with("stop") ? Cut::Stop : Cut::PowerCut;
            const std::string number = cut.substr(cut.starts_with("stop") ? 4 : 3);
            event.at = number.empty() ? 0 : std::stoi(number);
            word.resize(colon);
        }
        const std::size_t open = word.find('(');
        const std::string act = word.substr(0, open);
        if (open != word.npos) {
            const std::string place = word.substr(open + 1, word.size() - open - 2);
            for (const Place each : {Place::File, Place::Twin, Place::Held, Place::Temp}) {
                if (place == NameOf(each)) {
                    event.place = each;
                }
            }
        }
        static const std::map<std::string, Act> ACTS = {
            {"Launch", Act::Launch},      {"Win", Act::Win},       {"Save", Act::Save},
            {"U", Act::Unreadable},       {"Damage", Act::Damage}, {"NoAttributes", Act::NoAttributes},
            {"ClockBack", Act::ClockBack}};
        event.act = ACTS.at(act);
        events.push_back(event);
    }
    return events;
}

/// The ways a sequence breaks, the first that it shows.
enum class Broken { CountedTwice, CountedShort, Lost, Changed, Leftover, NotSaved, Threw, Crashed, COUNT };

const char* NameOf(Broken kind) {
    static const char* const NAMES[] = {"a win counted twice",
                                        "a win's count lost",
                                        "a finished save lost",
                                        "changed at a second launch",
                                        "a file left after the save",
                                        "the last save failed",
                                        "a step threw",
                                        "a step crashed or hung"};
    return NAMES[static_cast<int>(kind)];
}

/// What every process of one run of the driver counts, in memory that they share.
struct Tally {
    struct Shortest {
        std::size_t length = 0;
        char sequence[1024] = {};
        char detail[512] = {};
    };
    std::uint64_t sequences = 0;
    std::uint64_t broken[static_cast<int>(Broken::COUNT)] = {};
    Shortest shortest[static_cast<int>(Broken::COUNT)];

    std::uint64_t BrokenCount() const {
        std::uint64_t count = 0;
        for (const std::uint64_t each : broken) {
            count += each;
        }
        return count;
    }

    std::string Report() const {
        std::string text =
            std::to_string(sequences) + " sequences run, " + std::to_string(BrokenCount()) + " broken";
        for (int kind = 0; kind < static_cast<int>(Broken::COUNT); ++kind) {
            if (broken[kind] != 0) {
                text += "\n  " + std::to_string(broken[kind]) + " with " + NameOf(static_cast<Broken>(kind)) +
                        "; the shortest: " + shortest[kind].sequence + "\n      " + shortest[kind].detail;
            }
        }
        return text;
    }
};

std::set<int> FlagsOf(const Base::Value& document) {
    std::set<int> flags;
    if (const Base::Value* won = document.Find("won"); won && won->IsObject()) {
        for (const auto& member : won->Members()) {
            if (member.value.IsBool() && member.value.AsBool() && member.name.starts_with("f")) {
                flags.insert(std::stoi(member.name.substr(1)));
            }
        }
    }
    return flags;
}

std::int64_t WinsOf(const Base::Value& document) {
    const Base::Value* wins = document.Find("wins");
    return wins && wins->IsInteger() ? wins->AsInt64() : -1;
}

std::string Listed(const std::set<int>& flags) {
    std::string text;
    for (const int flag : flags) {
        text += (text.empty() ? "f" : " f") + std::to_string(flag);
    }
    return text.empty() ? "none" : text;
}

Base::Value Document(int wins, std::initializer_list<int> flags) {
    Base::Value document = Base::Value::Object();
    document.Set("wins", wins);
    Base::Value won = Base::Value::Object();
    for (const int flag : flags) {
        won.Set("f" + std::to_string(flag), true);
    }
    document.Set("won", std::move(won));
    return document;
}

/// Reads past the disk's hooks: what the file holds, whatever the faults.
std::optional<std::string> RawText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The files of a folder with their bytes and extended attributes, to put back after a branch.
struct Snapshot {
    struct Saved {
        std::string path;
        std::string bytes;
        std::map<std::string, std::string> attributes;
    };
    std::vector<Saved> files;

    static Snapshot Of(const std::string& folder) {
        Snapshot snapshot;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            Saved saved{entry.path(), RawText(entry.path()).value_or(""), {}};
            const char* const path = saved.path.c_str();
            std::string names(static_cast<std::size_t>(std::max<ssize_t>(listxattr(path, nullptr, 0), 0)),
                              '\0');
            names.resize(
                static_cast<std::size_t>(std::max<ssize_t>(listxattr(path, names.data(), names.size()), 0)));
            for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
                const std::string name = names.c_str() + at;
                std::string value(
                    static_cast<std::size_t>(std::max<ssize_t>(getxattr(path, name.c_str(), nullptr, 0), 0)),
                    '\0');
                value.resize(static_cast<std::size_t>(
                    std::max<ssize_t>(getxattr(path, name.c_str(), value.data(), value.size()), 0)));
                saved.attributes[name] = value;
            }
            snapshot.files.push_back(std::move(saved));
        }
        return snapshot;
    }

    void PutBack(const std::string& folder) const {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            fs::remove_all(entry.path());
        }
        for (const Saved& saved : files) {
            std::ofstream(saved.path, std::ios::binary) << saved.bytes;
            for (const auto& [name, value] : saved.attributes) {
                setxattr(saved.path.c_str(), name.c_str(), value.data(), value.size(), 0);
            }
        }
    }
};

/// A folder in memory where the system has one that keeps extended attributes, so that the many syncs of the
/// driver wait for no disk; else a temporary folder.
std::string NewFolder() {
    char name[] = "/dev/shm/kept-model-XXXXXX";
    if (mkdtemp(name)) {
        const std::string probe = std::string(name) + "/probe";
        std::ofstream(probe) << "probe";
        const bool keepsAttributes = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
        fs::remove_all(keepsAttributes ? probe : name);
        if (keepsAttributes) {
            return name;
        }
    }
    return Files::CreateTemporaryFolder();
}

class KeptFileModel : public ::testing::Test {
protected:
    KeptFileModel() {
        Engine::Log::SetVerbosity(Engine::Log::Verbosity::Silent);
        void* shared =
            mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) {
            throw Base::IoError("Cannot share memory with the driver's processes.");
        }
        _tally = new (shared) Tally();
    }

    ~KeptFileModel() override {
        _tally->~Tally();
        munmap(_tally, sizeof(Tally));
        Base::ResetStatics();
        Files::DeleteFolder(_root);
    }

    /// The state of one sequence: the disk's faults, the run and its document, and the model.
    struct World {
        Start start = Start::Nothing;
        std::vector<Event> events;
        std::set<Place> unreadable;
        bool hasNoAttributes = false;
        bool isClockBack = false;
        std::optional<Engine::KeptFile> kept;
        /// What the caller holds and saves, while a run is on.
        std::optional<Base::Value> document;
        /// Wins made so far, as flags f1 to f<made>.
        int made = 0;
        /// The wins that a finished save held, or a launch's read gave: none of them may be lost.
        std::set<int> finished;
        std::optional<std::pair<Broken, std::string>> broken;

        void Break(Broken kind, std::string detail) {
            if (!broken) {
                broken.emplace(kind, std::move(detail));
            }
        }
    };

    std::string PathOf(Place place) const {
        static const char* const NAMES[] = {"/p.json", "/p_bak.json", "/p.json.", "/p_tmp.json"};
        return _folder + NAMES[static_cast<int>(place)];
    }

    static Engine::KeptFile::TakeUp TakeUp() {
        std::vector<Engine::Growing> growing = {{{"wins"}, Engine::Growing::Kind::Count}};
        for (int flag = 1; flag <= MOST_WINS; ++flag) {
            growing.push_back({{"won", "f" + std::to_string(flag)}, Engine::Growing::Kind::Flag});
        }
        return Engine::TakeUpJson(std::move(growing));
    }

    static void Check(const std::string& text) {
        if (!Base::ParseJson(text).IsObject()) {
            throw Base::FormatError("not an object");
        }
    }

    World Begin(Start start) const {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        Base::ResetStatics();
        World world;
        world.start = start;
        if (start == Start::OneWin) {
            Engine::KeptFile(PathOf(Place::File), Check, TakeUp()).Write(Base::ToJson(Document(1, {1})));
            world.made = 1;
            world.finished = {1};
        } else if (start == Start::OlderUnfinished) {
            // An older version stopped after it wrote its newest save beside the file: no copy is stamped.
            Files::WriteAtomically(PathOf(Place::File), Base::ToJson(Document(2, {1, 2})));
            Files::WriteAtomically(PathOf(Place::Twin), Base::ToJson(Document(1, {1})));
            Files::WriteAtomically(PathOf(Place::Temp), Base::ToJson(Document(3, {1, 2, 3})));
            world.made = 3;
            world.finished = {1, 2, 3};
        } else if (start == Start::TwinNewer) {
            // The file could not be written at the last save, which only the twin holds, numbered above it.
            Files::WriteAtomically(PathOf(Place::File), Base::ToJson(Document(1, {1})), 10);
            Files::WriteAtomically(PathOf(Place::Twin), Base::ToJson(Document(2, {1, 2})), 20);
            world.made = 2;
            world.finished = {1, 2};
        }
        Base::ResetStatics();
        return world;
    }

    void Arm(const World& world, FaultyDisk& disk) const {
        for (const Place place : world.unreadable) {
            // Also what the kept file keeps beside the copies later, whatever its name.
            disk.LockOut(PathOf(place), place == Place::Held);
        }
        if (world.hasNoAttributes) {
            disk.KeepNoAttributes();
        }
        if (world.isClockBack) {
            disk.SetClockBack(std::chrono::hours(24));
        }
    }

    /// What a player sees of a document: each win counted once.
    static void Look(World& world, const Base::Value& document, const std::string& where) {
        const std::set<int> flags = FlagsOf(document);
        const std::int64_t wins = WinsOf(document);
        const bool isUnmade = !flags.empty() && *flags.rbegin() > world.made;
        if (wins > static_cast<std::int64_t>(flags.size()) || isUnmade) {
            world.Break(Broken::CountedTwice, where + " counts " + std::to_string(wins) + " wins, holds " +
                                                  Listed(flags) + ", of " + std::to_string(world.made) +
                                                  " made");
        }
    }

    /// Also what must never be lost.
    static void CheckKept(World& world, const Base::Value& document, const std::string& where) {
        Look(world, document, where);
        const std::set<int> flags = FlagsOf(document);
        std::set<int> lost;
        std::ranges::set_difference(world.finished, flags, std::inserter(lost, lost.end()));
        if (!lost.empty()) {
            world.Break(Broken::Lost, where + " lost " + Listed(lost) + ", holding " + Listed(flags) +
                                          " of the finished " + Listed(world.finished));
        }
        if (WinsOf(document) < static_cast<std::int64_t>(flags.size())) {
            world.Break(Broken::CountedShort, where + " counts " + std::to_string(WinsOf(document)) +
                                                  " wins, holding " + Listed(flags));
        }
    }

    void Launch(World& world) const {
        // A new process: nothing of the run before is known. As the game starts, it clears what killed
        // writers left.
        Base::ResetStatics();
        Files::DeleteUnfinishedWrites(_folder);
        world.kept.emplace(PathOf(Place::File), Check, TakeUp());
        std::optional<std::string> text = Engine::TakeUnfinishedSave(*world.kept, PathOf(Place::Temp), Check);
        if (!text) {
            text = world.kept->Read();
        }
        world.document = text ? Base::ParseJson(*text) : Document(0, {});
        if (text) {
            Look(world, *world.document, "a launch's read");
            const std::set<int> flags = FlagsOf(*world.document);
            world.finished.insert(flags.begin(), flags.end());
        }
    }

    /// True when the save returned true.
    static bool Save(World& world) {
        std::string takenUp;
        bool isSaved = false;
        try {
            isSaved = world.kept->Write(Base::ToJson(*world.document), &takenUp);
        } catch (const Base::IoError&) {
            // Said in the log, and the run goes on with what it holds.
        }
        if (!takenUp.empty()) {
            world.document = Base::ParseJson(takenUp);
            Look(world, *world.document, "a save's take-up");
        }
        if (isSaved) {
            const std::set<int> flags = FlagsOf(*world.document);
            world.finished.insert(flags.begin(), flags.end());
        }
        return isSaved;
    }

    void Step(World& world, Act act) const {
        try {
            if (act == Act::Launch) {
                Launch(world);
            } else {
                Save(world);
            }
        } catch (const std::exception& error) {
            world.Break(Broken::Threw, std::string("a ") + (act == Act::Launch ? "launch" : "save") +
                                           " threw: " + error.what());
        }
    }

    /// The files that a kept file keeps beside its copies, whatever their names after "p.json.": those that
    /// the system sets aside, or leaves unfinished, are none.
    std::vector<std::string> FilesOf(Place place) const {
        if (place != Place::Held) {
            return fs::is_regular_file(PathOf(place)) ? std::vector{PathOf(place)}
                                                      : std::vector<std::string>();
        }
        std::vector<std::string> beside;
        for (const fs::directory_entry& entry : fs::directory_iterator(_folder)) {
            const std::string name = entry.path().filename();
            if (name.starts_with("p.json.") && name.find(".damaged") == name.npos &&
                !name.ends_with(".part") && !name.ends_with(".erased") && entry.is_regular_file()) {
                beside.push_back(entry.path());
            }
        }
        return beside;
    }

    /// Damage loses, of what is finished, only what no other file holds.
    void Damage(World& world, Place place) const {
        const std::vector<std::string> damaged = FilesOf(place);
        for (const std::string& path : damaged) {
            // Cut short, as by a disk that lost the end of it; its stamp no longer fits.
            if (truncate(path.c_str(), static_cast<off_t>(fs::file_size(path) / 2)) != 0) {
                throw Base::IoError("Cannot damage " + path + ".");
            }
        }
        std::set<int> elsewhere;
        for (const fs::directory_entry& entry : fs::directory_iterator(_folder)) {
            const std::string name = entry.path().filename();
            if (std::ranges::find(damaged, entry.path().string()) != damaged.end() ||
                name.find(".damaged") != name.npos || name.ends_with(".part")) {
                continue;
            }
            // The document, after the first line that a file beside the copies has. One that a cut or earlier
            // damage left broken holds nothing, though its bytes may still name a win.
            static const std::regex FLAG("\"f([0-9]+)\":true");
            std::string text = RawText(entry.path()).value_or("");
            if (!text.starts_with('{')) {
                const std::size_t end = text.find('\n');
                text.erase(0, end == text.npos ? text.size() : end + 1);
            }
            try {
                Base::ParseJson(text);
            } catch (const std::exception&) {
                continue;
            }
            for (std::sregex_iterator flag(text.begin(), text.end(), FLAG), end; flag != end; ++flag) {
                elsewhere.insert(std::stoi((*flag)[1]));
            }
        }
        std::set<int> kept;
        std::ranges::set_intersection(world.finished, elsewhere, std::inserter(kept, kept.end()));
        world.finished = std::move(kept);
    }

    enum class Outcome { Done, NoSuchCut };

    Outcome Apply(World& world, const Event& event) const {
        world.events.push_back(event);
        switch (event.act) {
            case Act::Win: {
                ++world.made;
                Base::Value& document = *world.document;
                document.Set("wins", Base::Value(WinsOf(document) + 1));
                if (!document.Find("won") || !document.Find("won")->IsObject()) {
                    document.Set("won", Base::Value::Object());
                }
                document.Find("won")->Set("f" + std::to_string(world.made), true);
                return Outcome::Done;
            }
            case Act::Unreadable:
                if (!world.unreadable.erase(event.place)) {
                    world.unreadable.insert(event.place);
                }
                return Outcome::Done;
            case Act::Damage:
                Damage(world, event.place);
                return Outcome::Done;
            case Act::NoAttributes:
                // As the folder moved to a file system that keeps none: what the files carried is gone too.
                world.hasNoAttributes = true;
                for (const Snapshot::Saved& saved : Snapshot::Of(_folder).files) {
                    for (const auto& attribute : saved.attributes) {
                        removexattr(saved.path.c_str(), attribute.first.c_str());
                    }
                }
                return Outcome::Done;
            case Act::ClockBack:
                world.isClockBack = true;
                return Outcome::Done;
            case Act::Launch:
            case Act::Save:
                break;
        }
        if (event.cut == Cut::None) {
            FaultyDisk disk;
            Arm(world, disk);
            Step(world, event.act);
            return Outcome::Done;
        }
        const Snapshot before = Snapshot::Of(_folder);
        const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk& disk) {
            Arm(world, disk);
            if (event.cut == Cut::PowerCut) {
                disk.LoseUnsyncedAtStop();
            }
            disk.StopAt(event.at);
            World inChild = world;
            Step(inChild, event.act);
        });
        if (ending != FaultyDisk::Ending::Stopped) {
            // The step ended before that call: the plain step is the same, and is to be run instead.
            before.PutBack(_folder);
            world.events.pop_back();
            return Outcome::NoSuchCut;
        }
        world.kept.reset();
        world.document.reset();
        return Outcome::Done;
    }

    /// With everything readable: two launches that agree, a save, and nothing left beside the copies.
    void Finish(World& world) const {
        world.unreadable.clear();
        FaultyDisk disk;
        Arm(world, disk);
        Launch(world);
        const Base::Value first = *world.document;
        CheckKept(world, first, "the launch with everything readable");
        Launch(world);
        CheckKept(world, *world.document, "a second launch");
        if (!world.broken && *world.document != first) {
            world.Break(Broken::Changed,
                        "read " + Base::ToJson(first) + ", then " + Base::ToJson(*world.document));
        }
        if (!Save(world)) {
            world.Break(Broken::NotSaved, "the save with everything readable returned false or threw");
        }
        CheckKept(world, *world.document, "that save");
        for (const fs::directory_entry& entry : fs::directory_iterator(_folder)) {
            const std::string name = entry.path().filename();
            if (entry.path() != PathOf(Place::File) && entry.path() != PathOf(Place::Twin) &&
                name.find(".damaged") == name.npos) {
                world.Break(Broken::Leftover, name + " is left after a save with everything readable");
            }
        }
        const Base::Value saved = *world.document;
        Launch(world);
        if (!world.broken && *world.document != saved) {
            world.Break(Broken::Changed,
                        "saved " + Base::ToJson(saved) + ", then read " + Base::ToJson(*world.document));
        }
    }

    void Record(const World& world) const {
        ++_tally->sequences;
        if (!world.broken) {
            return;
        }
        const auto [kind, detail] = *world.broken;
        ++_tally->broken[static_cast<int>(kind)];
        Tally::Shortest& shortest = _tally->shortest[static_cast<int>(kind)];
        if (shortest.length == 0 || world.events.size() < shortest.length) {
            shortest.length = std::max<std::size_t>(world.events.size(), 1);
            std::snprintf(shortest.sequence, sizeof shortest.sequence, "%s",
                          Describe(world.start, world.events).c_str());
            std::snprintf(shortest.detail, sizeof shortest.detail, "%s", detail.c_str());
        }
    }

    /// Runs `work` in a child process, so that whatever it changes in this one is undone, and puts the folder
    /// back as it was. A child that does not end in time, or crashes, breaks the sequence.
    int InBranch(const World& world, const std::function<int()>& work,
                 const std::vector<Event>& events) const {
        const Snapshot snapshot = Snapshot::Of(_folder);
        const pid_t child = fork();
        if (child == 0) {
            _exit(work());
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        snapshot.PutBack(_folder);
        if (!WIFEXITED(status)) {
            World crashed = world;
            crashed.events = events;
            crashed.Break(Broken::Crashed, "ended by signal " + std::to_string(WTERMSIG(status)));
            Record(crashed);
            return 0;
        }
        return WEXITSTATUS(status);
    }

    static constexpr int NO_SUCH_CUT = 3;
    /// Longest that a step, or the check at the end, may take.
    static constexpr unsigned SECONDS_FOR_A_STEP = 60;

    /// Checks the sequence at its end, and records it; in this process, which it leaves as a new launch.
    void FinishHere(World& world) const {
        if (!world.broken) {
            alarm(SECONDS_FOR_A_STEP);
            try {
                Finish(world);
            } catch (const std::exception& error) {
                world.Break(Broken::Threw, std::string("the check at the end threw: ") + error.what());
            }
            alarm(0);
        }
        Record(world);
    }

    void FinishAndRecord(const World& world) const {
        InBranch(
            world,
            [&] {
                World finished = world;
                FinishHere(finished);
                return 0;
            },
            world.events);
    }

    /// The events that may come next.
    std::vector<Event> Candidates(const World& world) const {
        std::vector<Event> events;
        const bool isRunning = world.document.has_value();
        const Event* const last = world.events.empty() ? nullptr : &world.events.back();
        for (const Act step : {Act::Launch, Act::Save}) {
            if (step == Act::Save && !isRunning) {
                continue;
            }
            for (const Cut cut : {Cut::None, Cut::Stop, Cut::PowerCut}) {
                events.push_back({step, Place::File, cut, 0});
            }
        }
        if (isRunning && world.made < MOST_WINS) {
            events.push_back({Act::Win});
        }
        for (const Place place : {Place::File, Place::Twin, Place::Held, Place::Temp}) {
            const bool isRepeat = last && last->act == Act::Unreadable && last->place == place;
            if (!isRepeat && (place != Place::Temp || world.start == Start::OlderUnfinished)) {
                events.push_back({Act::Unreadable, place});
            }
        }
        for (const Place place : {Place::File, Place::Twin, Place::Held}) {
            const bool isRepeat = last && last->act == Act::Damage && last->place == place;
            const std::vector<std::string> files = FilesOf(place);
            if (!isRepeat &&
                std::ranges::any_of(files, [](const std::string& file) { return fs::file_size(file) > 1; })) {
                events.push_back({Act::Damage, place});
            }
        }
        // A file system keeps attributes or not, whatever runs on it; only a number tells a twin newer.
        const bool isLaunched =
            std::ranges::any_of(world.events, [](const Event& event) { return event.act == Act::Launch; });
        if (!world.hasNoAttributes && !isLaunched && world.start != Start::TwinNewer) {
            events.push_back({Act::NoAttributes});
        }
        if (!world.isClockBack) {
            events.push_back({Act::ClockBack});
        }
        return events;
    }

    /// Runs `event`, or each cut of it in turn where it names none, in a branch of its own, and what follows
    /// there; `next` is given the world after it.
    void Branch(const World& world, const Event& event, const std::function<void(World&)>& next) const {
        for (int at = event.cut == Cut::None ? 0 : 1;; ++at) {
            Event each = event;
            if (event.cut != Cut::None && event.at != 0) {
                each.at = event.at;
            } else if (event.cut != Cut::None) {
                each.at = at;
            }
            std::vector<Event> events = world.events;
            events.push_back(each);
            const int status = InBranch(
                world,
                [&] {
                    World after = world;
                    alarm(SECONDS_FOR_A_STEP);
                    if (Apply(after, each) == Outcome::NoSuchCut) {
                        return NO_SUCH_CUT;
                    }
                    alarm(0);
                    if (isShown) {
                        Show(after);
                    }
                    if (after.broken) {
                        Record(after);
                    } else {
                        next(after);
                    }
                    return 0;
                },
                events);
            if (event.cut == Cut::None || event.at != 0 || status == NO_SUCH_CUT) {
                return;
            }
        }
    }

    /// Which part of the sequences a process runs, of `parts`: each takes the same first events, and shares
    /// out the second by what the first was.
    struct Share {
        int parts = 1;
        int part = 0;
        /// Of the first event, once it is taken.
        int first = -1;

        bool IsMine(int index) const {
            return first < 0 ? index % parts == part : (first * 7 + index) % parts == part;
        }
    };

    /// Every sequence from `world` of up to `depth` events, each checked at its end; of those with a cut
    /// step, only the ones of up to `cutDepth` events, with one cut.
    void Explore(const World& world, int depth, int cutDepth, Share share) const {
        if (share.part == 0) {
            FinishAndRecord(world);
        }
        ExploreFurther(world, depth, cutDepth, share);
    }

    /// The same, without the sequence that `world` is.
    void ExploreFurther(const World& world, int depth, int cutDepth, Share share) const {
        const int length = static_cast<int>(world.events.size());
        if (length >= depth) {
            return;
        }
        const bool isCut =
            std::ranges::any_of(world.events, [](const Event& event) { return event.cut != Cut::None; });
        int index = -1;
        for (const Event& event : Candidates(world)) {
            ++index;
            const bool isCutAllowed = !isCut && length < cutDepth;
            if ((event.cut != Cut::None && !isCutAllowed) || (share.first >= 0 && !share.IsMine(index))) {
                continue;
            }
            Branch(world, event, [&](World& after) {
                const bool isCutNow = isCut || event.cut != Cut::None;
                // Below the second event each process runs all.
                const Share next =
                    share.parts > 1 && share.first < 0 ? Share{share.parts, share.part, index} : Share{};
                ExploreFurther(after, isCutNow ? std::min(depth, cutDepth) : depth, cutDepth, next);
                // Last, as it ends the run of this process.
                if (share.first >= 0 || share.IsMine(index)) {
                    FinishHere(after);
                }
            });
        }
    }

    /// Prints what the files hold, to look into a sequence.
    void Show(const World& world) const {
        std::printf("%s:\n", Describe(world.start, world.events).c_str());
        for (const Snapshot::Saved& saved : Snapshot::Of(_folder).files) {
            std::string bytes;
            for (const char byte : saved.bytes) {
                bytes += std::isprint(static_cast<unsigned char>(byte)) || byte == '\n'
                             ? std::string(1, byte)
                             : "\\x" + std::to_string(static_cast<unsigned char>(byte));
            }
            std::printf("  %s: %s\n", fs::path(saved.path).filename().c_str(), bytes.c_str());
            for (const auto& [name, value] : saved.attributes) {
                std::printf("    %s: %s\n", name.c_str(), value.c_str());
            }
        }
        // The branch ends without flushing.
        std::fflush(stdout);
    }

    /// Runs the sequence, each cut without a number at each disk call in turn, and checks it at its end.
    void Follow(World world, const std::vector<Event>& plan) const {
        if (world.events.size() == plan.size()) {
            FinishHere(world);
            return;
        }
        Branch(world, plan[world.events.size()], [&](World& after) { Follow(after, plan); });
    }

    /// A sequence of up to `longest` events drawn at random, each cut at a call drawn from the first few.
    void RunRandom(Start start, std::mt19937& random, int longest) const {
        World world = Begin(start);
        std::vector<Event> events;
        const int length = std::uniform_int_distribution(1, longest)(random);
        const std::uint32_t seed = random();
        InBranch(
            world,
            [&] {
                std::mt19937 own(seed);
                World played = world;
                for (int count = 0; count < length && !played.broken; ++count) {
                    std::vector<Event> candidates = Candidates(played);
                    Event event =
                        candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(own)];
                    if (event.cut != Cut::None) {
                        event.at = std::uniform_int_distribution(1, 24)(own);
                    }
                    alarm(SECONDS_FOR_A_STEP);
                    if (Apply(played, event) == Outcome::NoSuchCut) {
                        event.cut = Cut::None;
                        Apply(played, event);
                    }
                    alarm(0);
                }
                if (!played.broken) {
                    alarm(SECONDS_FOR_A_STEP);
                    try {
                        Finish(played);
                    } catch (const std::exception& error) {
                        played.Break(Broken::Threw,
                                     std::string("the check at the end threw: ") + error.what());
                    }
                }
                Record(played);
                return 0;
            },
            events);
    }

    const Tally& Counted() const { return *_tally; }
    /// Whether each sequence shows what the files hold after each event.
    bool isShown = false;
    void Forget() { *_tally = Tally(); }

private:
    std::string _root = NewFolder();
    std::string _folder = _root + "/data";
    Tally* _tally = nullptr;
};

constexpr Start STARTS[] = {Start::Nothing, Start::OneWin, Start::OlderUnfinished, Start::TwinNewer};

TEST_F(KeptFileModel, TheShortestKnownFaultsLoseNothingAndCountNothingTwice) {
    const std::vector<std::pair<Start, const char*>> cases = {
        // A held save given back at a launch that cannot read the copies is held again by the run's save.
        {Start::OneWin, "U(file) Launch U(twin) Save Launch Save"},
        // The count grows with no win.
        {Start::OlderUnfinished, "U(file) U(twin) Launch U(twin) Save"},
        // A held save that cannot be read is written over by the next run's.
        {Start::OneWin, "U(file) Launch U(twin) U(held) Win Save Launch Save"},
        // The older version's save is lost once a copy can be read again in the run.
        {Start::OlderUnfinished, "U(file) Damage(twin) Launch U(file) Save"},
        // A save kept only in the file is superseded by the older twin.
        {Start::OneWin, "Launch Win U(twin) Save U(file) U(twin) Launch Save"},
        {Start::OlderUnfinished, "U(tmp) Launch Save"},
        // Wins made while neither copy could be read, joined while the twin still could not be.
        {Start::OneWin, "U(file) U(twin) Launch Win Save Win Save U(file) Launch U(twin) Launch Save"},
        {Start::OneWin, "U(file) U(twin) Launch Win Save Win Save U(file) Save U(twin) Launch Save"},
        // A held save that cannot be read at a launch is dropped once the copies are saved above it.
        {Start::OneWin, "U(file) U(twin) Launch Win Save U(file) U(twin) U(held) Launch Save U(held) Launch"},
        // With the clock set back, a copy that cannot be read hides its number too.
        {Start::OneWin, "ClockBack U(file) U(twin) Launch Win Save U(file) U(twin) Launch"},
        {Start::OneWin, "ClockBack Damage(file) U(twin) Launch Win Save U(twin) Launch"},
        // Without extended attributes a held save replaces what the copies hold, and the file, written first,
        // wins over a save that only the twin could take.
        {Start::OneWin, "NoAttributes U(file) U(twin) Launch Win Save U(file) U(twin) Launch"},
        {Start::OneWin, "NoAttributes Launch Win U(file) Save"},
        // With both copies damaged, a save held beside them, or made while they were, is all that is left.
        {Start::OneWin, "U(file) Damage(file) Launch Save Damage(twin)"},
        {Start::OneWin, "U(twin) Launch Damage(twin) Damage(file) Save"},
        {Start::OneWin, "U(twin) Launch U(twin) Damage(twin) Damage(file) Save"},
        // Held beside a damaged file and a twin that is older.
        {Start::Nothing, "U(twin) Launch Save Win Save Launch Win Damage(file) Save"},
        // Stopped while the older version's save is taken beside a save made alone.
        {Start::OlderUnfinished, "U(file) U(twin) Launch Win Save U(file) U(twin) Launch:stop"},
        {Start::OlderUnfinished, "U(file) U(twin) Launch Win Save U(file) U(twin) Launch:cut"},
        {Start::OlderUnfinished,
         "ClockBack U(twin) Damage(twin) U(twin) U(tmp) Launch Damage(file) Win Save U(tmp) Save"},
        {Start::OneWin,
         "NoAttributes ClockBack Launch Launch U(file) Launch Damage(file) Damage(twin) U(twin) Save"},
        {Start::OneWin,
         "U(file) Launch Launch:cut1 Damage(file) U(held) Launch U(file) Damage(file) Damage(twin) Save"},
        {Start::OlderUnfinished, "Launch Win Save Damage(file) Damage(twin)"},
        {Start::Nothing, "Launch U(file) U(twin) Win U(twin) U(held) Save Save U(file) Win Save"},
        // The run goes on from the file while the twin, which cannot be read, holds a newer save.
        {Start::TwinNewer, "U(twin) Launch Win Win Save U(twin) Launch Save"},
        {Start::TwinNewer, "U(twin) Launch Win Save U(twin) Save"},
        {Start::TwinNewer, "U(twin) Launch Win Save U(twin) Launch:stop"},
        {Start::TwinNewer, "U(twin) Launch Win Save U(twin) Win Save:cut"},
        {Start::TwinNewer, "U(twin) Launch Win Save U(file) U(twin) Launch Win Save U(file) Launch"},
        {Start::TwinNewer, "U(twin) Launch Win Save Damage(file) U(twin) Launch"},
        // The copy that it went on from is damaged, and the one left is older.
        {Start::TwinNewer, "U(file) Launch Save Damage(twin)"},
        // A held save whose base cannot be read is taken up as if it went on from the older copy that can.
        {Start::TwinNewer, "U(file) Launch Win Save U(file) U(twin) Launch Save U(twin)"},
        // Without numbers, the held save that said the twin is newer than the file is damaged.
        {Start::OneWin, "NoAttributes Launch Win U(file) Save Damage(held)"},
        // With the clock set back, a save that could write only the twin takes the number that the file,
        // which could not be read, already carries.
        {Start::OneWin, "Launch Win Save ClockBack U(twin) Win Save U(twin) U(file) Win Save Damage(held)"},
        // An older version's save, left by a stop, is taken over the twin that this version saved since.
        {Start::OlderUnfinished,
         "U(twin) Launch Damage(file) Win Save Launch U(twin) Save:stop20 Damage(file)"},
        // Without numbers, a final join cut after the file was written, beside an older version's save.
        {Start::OlderUnfinished,
         "U(tmp) Damage(file) NoAttributes Launch Win U(twin) U(twin) Save U(tmp) Launch:cut21 Damage(held)"},
        // Without numbers, a run that went on from the file wrote its held save over a damaged one that said
        // the twin was newer.
        {Start::OneWin,
         "NoAttributes Launch U(file) Win U(held) Save U(held) U(file) Damage(held) U(twin) Launch Save"},
        // A run that can read nothing goes on with a save kept apart that the held save already holds.
        {Start::OlderUnfinished,
         "U(file) U(twin) Launch Win Save U(file) Launch Save U(file) Launch Win Save"},
    };
    // To look into one sequence: MOSARO_MODEL_SEQUENCE="U(file) Launch Save" and MOSARO_MODEL_START=0, 1,
    // 2 or 3.
    const char* const asked = std::getenv("MOSARO_MODEL_SEQUENCE");
    const auto askedStart = static_cast<Start>(Testing::FromEnvironment("MOSARO_MODEL_START", 1));
    for (const auto& [start, events] : asked ? std::vector{std::pair{askedStart, asked}} : cases) {
        Forget();
        isShown = asked != nullptr;
        Follow(Begin(start), Parse(events));
        EXPECT_EQ(Counted().BrokenCount(), 0u)
            << events << ", " << NameOf(start) << ": " << Counted().Report();
    }
}

TEST_F(KeptFileModel, EverySequenceUpToADepthLosesNothingAndCountsNothingTwice) {
    // Short here; scripts/soak runs it deeper, each seed a part of the first events.
    // A cut step multiplies the sequences by its disk calls: here those are left to the known faults, and
    // scripts/soak runs them to a lesser depth.
    const int depth = Testing::FromEnvironment("MOSARO_MODEL_DEPTH", Testing::IsLong() ? 5 : 3);
    const int cutDepth = Testing::FromEnvironment("MOSARO_MODEL_CUT_DEPTH", Testing::IsLong() ? 4 : 0);
    const int parts = Testing::IsLong() ? Testing::FromEnvironment("MOSARO_SEEDS", 1) : 1;
    for (const Start start : STARTS) {
        Explore(Begin(start), depth, cutDepth, {parts, static_cast<int>(Testing::Seed() - 1) % parts});
    }
    std::printf("%s\n", Counted().Report().c_str());
    EXPECT_EQ(Counted().BrokenCount(), 0u) << Counted().Report();
}

TEST_F(KeptFileModel, RandomSequencesLoseNothingAndCountNothingTwice) {
    std::mt19937 random(Testing::Seed());
    const int rounds = Testing::Rounds(50);
    for (int round = 0; round < rounds; ++round) {
        RunRandom(STARTS[round % std::size(STARTS)], random, 24);
    }
    std::printf("%s\n", Counted().Report().c_str());
    EXPECT_EQ(Counted().BrokenCount(), 0u) << Counted().Report();
}

}  // namespace
