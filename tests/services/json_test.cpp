/*
 * Pins down how values become compact JSON, and how loose or broken JSON is read back into typed
 * objects or an untyped Value. Animal is the common subject: its Describe names the members that
 * are written and filled, and its defaults reveal which input was dropped. Reading has three
 * outcomes that callers must tell apart: a value, an empty optional or an exception. The later
 * tests go through Base::Serializer to wrappers that save values of a chosen type, then compare
 * two objects field by field.
 */
#include <map>
#include <random>

#include "base/guid.h"
#include "base/serializer.h"
#include "base/time_zone.h"
#include "engine/math/curve.h"
#include "services/debug/inspector_attributes.h"
#include "services/json/plain_json.h"
#include "services/json/serializable_dictionary.h"
#include "services/json/serialized_values.h"
#include "services_test.h"

namespace {

using Base::Value;
using PlainJson::Json::Deserialize;
using PlainJson::Json::Serialize;
using ::testing::ElementsAre;
using ::testing::Pair;

// Wild is 4 rather than 1, so the tests can tell an enumerator's number from its place in the
// list.
enum class Mood { Calm, Wild = 4 };

struct Animal {
    static void Describe(Base::TypeBuilder<Animal>& type) {
        // Both names must be registered for "Wild" to be written and read as text; an unregistered
        // one such as "Sad" makes reading throw a FormatError.
        Base::RegisterEnum<Mood>("Test.Mood", {{"Calm", Mood::Calm}, {"Wild", Mood::Wild}});
        type.Field("age", &Animal::age)
            .Field("legs", &Animal::legs)
            .Field("name", &Animal::name)
            .Field("mood", &Animal::mood)
            .Field("born", &Animal::born)
            .Field("young", &Animal::young)
            .Field("mate", &Animal::mate)
            .Property("isOld", [](Animal& self) { return self.age > 9; });
    }

    std::int64_t age = 1;
    std::int16_t legs = 4;
    std::string name = "unnamed";
    Mood mood = Mood::Calm;
    std::optional<Base::DateTime> born;
    std::vector<Animal> young;
    // Shared ownership lets an animal refer to itself, a cycle the writer has to detect.
    std::shared_ptr<Animal> mate;
};

TEST(PlainJsonWriter, IsCompactAsciiWithoutNullsOrProperties) {
    const std::pair<std::string, const char*> cases[] = {
        {Serialize(Animal()), R"({"age":1,"legs":4,"name":"unnamed","mood":0,"young":[]})"},
        {Serialize(std::string("\t\"é/\x7f😀")), R"("\t\"\u00e9/\u007f\ud83d\ude00")"},
        {Serialize(std::vector{0.1f, 1e-5f, 3.0f}), "[0.1,1E-05,3]"},
        {Serialize(1e20), "1E+20"},
        {Serialize(UINT64_MAX), "18446744073709551615"},
        {Serialize('x'), R"("x")"},
        {Serialize(std::map<int, std::optional<bool>>{{1, true}, {2, {}}}), "{1:true,2:null}"},
        {Serialize(Engine::Vector2{1, 2}), R"({"x":1,"y":2})"},
        {Serialize(Base::DateTime::UnixEpoch()), R"({"__type":"DateTime","iso":"1970-01-01T00:00:00Z"})"},
    };
    for (const auto& [written, expected] : cases) {
        EXPECT_EQ(written, expected);
    }
}

TEST(PlainJsonWriter, NamesEnumerationsForOneCallAndRefusesCycles) {
    const auto animal = std::make_shared<Animal>(Animal{.mood = Mood::Wild});
    // The setting is used up by the next Serialize call, so the second call below writes the
    // number 4 again.
    PlainJson::JSONSerializer::SetSerializeEnumAsString(true);
    EXPECT_THAT(Serialize(animal), testing::HasSubstr(R"("mood":"Wild")"));
    EXPECT_THAT(Serialize(animal), testing::HasSubstr(R"("mood":4)"));

    animal->mate = animal;
    EXPECT_THROW(Serialize(animal), Base::InvalidOperationError);
    // Breaks the cycle by hand; otherwise the animal would own itself and its reference count
    // could not reach zero.
    animal->mate.reset();
}

TEST(PlainJsonReader, FillsFieldsByNameAndDropsWhatDoesNotFit) {
    // Each key tries one case: legs keeps 4 although the text says 2, so a std::int16_t field is
    // written but not filled; name rejects a number; the unknown tail is skipped with its nested
    // content; the unknown escape \q disappears. A mate is created even though its age is unusable
    // and stays 1. The text after the closing brace is ignored.
    const Animal animal =
        *Deserialize<Animal>(R"({"age": 5000000000, "legs": 2, "name": 7, "tail": [{"a": 1}],
        "born": null, "mood": "Wild", "young": [{"name": "\u00e9\ud83d\ude00\q"}], "mate": {"age": "old"}} more)");
    EXPECT_EQ(animal.age, 5000000000);
    EXPECT_EQ(animal.legs, 4);
    EXPECT_EQ(animal.name, "unnamed");
    EXPECT_FALSE(animal.born);
    EXPECT_EQ(animal.mood, Mood::Wild);
    EXPECT_EQ(animal.young.at(0).name, "é😀");
    EXPECT_EQ(animal.mate->age, 1);

    using Counts = std::map<int, int>;
    // Quoted and bare keys both become the int 1, and the later entry wins, giving 3. The
    // malformed number 2x does not drop its key but leaves the value 0.
    EXPECT_THAT(*Deserialize<Counts>(R"({"1": 1, 2: 2x, 1: 3})"), ElementsAre(Pair(1, 3), Pair(2, 0)));
    EXPECT_EQ(Deserialize<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(Deserialize<std::string>("12"), std::nullopt);
}

TEST(PlainJsonReader, SkipsAByteOrderMarkAtTheStartOnly) {
    const std::optional<Animal> animal = Deserialize<Animal>("\xEF\xBB\xBF{\"age\": 3}");
    ASSERT_TRUE(animal);
    EXPECT_EQ(animal->age, 3);
    EXPECT_EQ(Deserialize<std::vector<int>>("\xEF\xBB\xBF[1, 2]"), (std::vector{1, 2}));
    // A second mark is not skipped, and the result is empty rather than an exception.
    EXPECT_FALSE(Deserialize<Value>("\xEF\xBB\xBF\xEF\xBB\xBF[1]"));
}

TEST(PlainJsonReader, GivesUntypedNumbersTheKindThatHoldsThem) {
    using Kind = Value::Kind;
    // A whole number is Int32 if it fits and Int64 if not, as 5000000000 is; a decimal point or an
    // exponent makes it a Double, even for 1e5. Of the two entries named "a" the last is kept.
    const Value items =
        *Deserialize<Value>(R"([1, 2.5, 1e5, 5000000000, "x", true, null, {"a": 1, "a": 2}])");
    EXPECT_EQ(items, Value::Array({1, 2.5, 1e5, std::int64_t{5000000000}, "x", true, nullptr,
                                   Value::Object({{"a", 2}})}));
    EXPECT_THAT((std::vector{items[0].GetKind(), items[1].GetKind(), items[2].GetKind(), items[3].GetKind()}),
                ElementsAre(Kind::Int32, Kind::Double, Kind::Double, Kind::Int64));
}

TEST(PlainJsonReader, KeepsEveryDigitOfAnUntypedNumber) {
    // The fifth word is one below the smallest 64-bit integer, so it falls back to a double. A
    // number too large for a double and one with two points both read as 0 instead of failing.
    const struct {
        const char* word;
        double number;
    } cases[] = {
        {"123e65", 1.23e67},
        {"1.23456e80", 1.23456e80},
        {"-1e-78", -1e-78},
        {"123.456789", 123.456789},
        {"-9223372036854775809", -9223372036854775809.0},
        {"1e999", 0},
        {"1.2.3", 0},
    };
    for (const auto& [word, number] : cases) {
        const Value read = *Deserialize<Value>(word);
        EXPECT_EQ(read.AsDouble(), number) << word;
        // Writing the number and reading it again must give exactly the same double, so the
        // written form may not round.
        EXPECT_EQ(Deserialize<Value>(Serialize(read))->AsDouble(), number) << word;
    }
    EXPECT_EQ(Deserialize<Value>("2147483648")->GetKind(), Value::Kind::Int64);
    EXPECT_EQ(Deserialize<float>("123.456789"), 123.456789f);
}

TEST(PlainJsonReader, ReadsBackDatesCurvesAndIdentifiers) {
    using PlainJson::Json::SerializeTest;
    const auto time = Base::DateTime::FromUnixSeconds(1'700'000'000);
    EXPECT_EQ(SerializeTest(std::vector{time})->at(0).ToUnixSeconds(), 1'700'000'000);
    // Without a target type, the "__type" entry is what marks the object as a date instead of a
    // plain dictionary.
    EXPECT_EQ(Deserialize<Value>(Serialize(time))->AsDateTime().ToUnixSeconds(), 1'700'000'000);

    // The first key sets every listed part, the second just two, so defaults have to survive the
    // trip as well.
    const Engine::Curve curve({{0, 1e-5f, 2, 3, 0.25f, 0.5f, Engine::WeightedMode::Out}, {1, 4}});
    EXPECT_EQ(SerializeTest(curve), curve);
    const auto id = Base::Guid::New();
    EXPECT_EQ(SerializeTest(id), id);
}

TEST(PlainJsonReader, ADateReadsBackAsTheInstantThatWasWrittenInEveryZone) {
    using Base::DateTime;
    using Base::DateTimeKind;
    // These values lie where a zone shift hurts: 23:00 on the last day of 9999 passes into year
    // 10000 at nine hours ahead, and 01:00 on the first day of year 1 falls before the calendar at
    // five hours behind. The July date is in daylight saving time under the second rule.
    const DateTime instants[] = {DateTime(), DateTime(9999, 12, 31, 23, 0, 0, DateTimeKind::Utc),
                                 DateTime(1, 1, 1, 1, 0, 0, DateTimeKind::Utc),
                                 DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc)};
    // POSIX rules count hours west of Greenwich, so JST-9 is nine hours ahead of UTC.
    for (const char* rule : {"JST-9", "EST5EDT,M3.2.0,M11.1.0"}) {
        const ScopedTimeZone zone(rule);
        for (const DateTime& instant : instants) {
            const std::string written = Serialize(instant);
            const DateTime read = *Deserialize<DateTime>(written);
            EXPECT_EQ(read.ToUniversalTime(), instant) << rule << " " << written;
            EXPECT_EQ(Serialize(read), written) << rule;
        }
    }
}

TEST(PlainJsonReader, BrokenStructureIsNullAndBrokenContentAnError) {
    // Misplaced or missing tokens give an empty optional, whatever the target type.
    for (const char* json : {"[1:2]", R"({"age" 1})", "[1, ", "{null: 1}", "nonsense", " "}) {
        EXPECT_FALSE(Deserialize<Value>(json)) << json;
        EXPECT_FALSE(Deserialize<Animal>(json)) << json;
    }
    for (const std::string& json : std::vector<std::string>{
             "", R"({"age":1)", R"("\u00)", R"("\u00zz")", R"({"mood":"Sad"})",
             R"({"born":{"__type":"DateTime","iso":"never"}})", std::string(100000, '[')}) {
        EXPECT_THROW(Deserialize<Animal>(json), Base::FormatError) << json.substr(0, 50);
    }
    // A Keyframe is stricter than Animal: leaving out its other members is an error, not a reason
    // to use defaults.
    EXPECT_THROW(Deserialize<Engine::Keyframe>(R"({"time":1})"), Base::Error);
}

TEST(PlainJsonReader, EndsOnAnyJumbleOfTokens) {
    const char* const pieces[] = {"{",    "}",    "[",          "]",         ",",         ":",
                                  "\"",   "\\",   "\\u",        " ",         "-",         "1",
                                  "null", "\xff", "\"young\":", "\"born\":", "\"mate\":{"};
    // The standard fixes the output of mt19937 for a given seed, so each run tries the same 5000
    // texts and a failure can be repeated.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string json = round % 2 ? "{" : "[";
        for (int piece = 0; piece < 12; ++piece) {
            json += pieces[random() % std::size(pieces)];
        }
        // FormatError is the one exception allowed here; another type would escape and fail the
        // test. When either read throws, the round adds nothing to the count.
        try {
            accepted += Deserialize<Animal>(json).has_value() + Deserialize<Value>(json).has_value();
        } catch (const Base::FormatError&) {
        }
    }
    // Guards against a loop that passes merely because every text was rejected.
    EXPECT_GT(accepted, 0);
}

using namespace Serialization;

TEST(SerializedValues, HoldOnlyTheirChosenType) {
    SerializedValue position(Engine::Vector3{1, 2, 3}, "position");
    EXPECT_EQ(std::any_cast<Engine::Vector3>(position.Value()), (Engine::Vector3{1, 2, 3}));
    // The type is settled at construction, so an int cannot replace the Vector3 later.
    EXPECT_THROW(position.SetValue(1), Base::InvalidCastError);
    EXPECT_EQ(SerializedValue(Mood::Wild, "mood").intValue, 4);
    EXPECT_THROW(SerializedValue(1.0, "double"), Base::KeyNotFoundError);
}

TEST(SerializedValues, OneOfAnyTypeSurvivesSavingWithItsLatestChanges) {
    JSONSerializedValue saved;
    saved.SetValue(std::vector{1, 2});
    // Changes the value through the pointer without calling SetValue again, so saving must pick up
    // the live vector and not an earlier snapshot.
    saved.Value<std::vector<int>>()->push_back(3);
    auto loaded = Base::Serializer().FromJson<JSONSerializedValue>(Base::Serializer().ToJson(saved));
    ASSERT_TRUE(loaded.Value<std::vector<int>>());
    EXPECT_THAT(*loaded.Value<std::vector<int>>(), ElementsAre(1, 2, 3));
}

TEST(SerializedValues, ADictionaryIsBuiltFromItsListsAndNeverChangesThem) {
    using Dictionary = Modules::General::SerializableDictionary<std::string, int>;
    // The lists pair up by index as a=1, b=2, a=3. The second "a" overwrites the value but keeps
    // its first place, and "c" has no partner, so it is left out.
    const char* json = R"({"keysList":["a","b","a","c"],"valuesList":[1,2,3]})";
    auto dictionary = Base::Serializer().FromJson<Dictionary>(json);
    EXPECT_THAT(dictionary.Keys(), ElementsAre("a", "b"));
    EXPECT_THAT(dictionary.Values(), ElementsAre(3, 2));
    EXPECT_EQ(dictionary.Get("c", -1), -1);
    EXPECT_THROW(dictionary.Add("a", 0), Base::ArgumentError);
    dictionary.Remove("a");
    // Saving returns the original lists, even after Remove and with the duplicate and the unpaired
    // key still in them.
    EXPECT_EQ(Base::Serializer().ToJson(dictionary), json);
}

struct Lamp : Base::Object {
    static void Describe(Base::TypeBuilder<Lamp>& type) {
        type.Field("watts", &Lamp::watts).Field("isOn", &Lamp::isOn);
    }

    int watts = 40;
    bool isOn = false;
};

struct DeskLamp : Lamp {
    static void Describe(Base::TypeBuilder<DeskLamp>& type) {
        type.Extends<Lamp>().Field("reach", &DeskLamp::reach);
    }

    float reach = 1;
};

using FieldDifferences = Testing::ServicesTest;

TEST_F(FieldDifferences, AreTheMarkedFieldsThatChangedAndCanBeApplied) {
    SerializeUtility::MarkField(Base::TypeOf<Lamp>(), "watts", typeid(OverrideAttribute));
    SerializeUtility::MarkField(Base::TypeOf<DeskLamp>(), "reach", typeid(OverrideAttribute));
    DeskLamp original, changed;
    changed.watts = 60;
    changed.isOn = true;

    // To be listed, a field needs both the mark and a change: isOn changed but is unmarked, reach
    // is marked but equal, which leaves watts.
    const auto differences = SerializeUtility::DiffFields(original, changed, typeid(OverrideAttribute));
    ASSERT_EQ(differences.size(), 1u);
    differences[0].ApplyValue(&original);
    // A JSON string does not fit an int, so applying it leaves the 60 set just before.
    SerializedField{"watts", "\"many\""}.ApplyValue(&original);
    EXPECT_EQ(original.watts, 60);
    EXPECT_FALSE(original.isOn);
    // A type's own fields come before those it inherits.
    EXPECT_EQ(SerializeUtility::GetDeepFields(Base::TypeOf<DeskLamp>()).front()->Name(), "reach");
}

}  // namespace
