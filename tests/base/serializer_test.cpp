/*
 * Checks that types described through a type builder can be created by name, copied field by
 * field, and turned into JSON or BSON and back. The fixture registers a small family of types, and
 * the tests push a Pen, which holds numbers, a map, a list of animals and another Pen, through
 * serializers with different options. Those range from forgiving reads, through reads that report
 * what they skip or keep it for writing back, to strict reads that throw. Many expectations
 * compare whole JSON texts, so the order of described fields and their default values matter
 * throughout.
 */
#include "base/serializer.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>

#include "base/type_builder.h"

namespace Zoo {

enum class Diet : std::uint8_t { Plants, Meat };

struct IPettable : virtual Base::Object {};

struct Animal : virtual Base::Object {
    static void Describe(Base::TypeBuilder<Animal>& type) {
        // Fields are written before properties, and inherited ones before a type's own, whatever
        // the order of these calls: a Cat comes out as diet, lives, name, isOld although name is
        // described first.
        type.Property("name", &Animal::Name, &Animal::SetName).Field("diet", &Animal::diet);
    }

    const std::string& Name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }

    Diet diet = Diet::Plants;

private:
    std::string _name;
};

/// `Animal` is not its first base, so its fields lie at an offset.
struct Cat : IPettable, Animal, std::enable_shared_from_this<Cat> {
    static void Describe(Base::TypeBuilder<Cat>& type) {
        // isOld has a getter and no setter, so it is worked out when written: lives of 2 gives
        // true, 8 gives false. The round trip below feeds it back in, so a read must tolerate it.
        type.Extends<Animal>().Field("lives", &Cat::lives).Property("isOld", [](const Cat& cat) {
            return cat.lives < 3;
        });
    }

    // One byte wide, which gives reads a range to enforce: 256 and 900 do not fit.
    std::uint8_t lives = 9;
};

// Has no description of its own; the fixture registers it with Cat as its base, under a name in
// Young although the type lives in Zoo.
struct Kitten : Cat {};

struct Pen {
    static void Describe(Base::TypeBuilder<Pen>& type) {
        // The expected JSON texts list the fields in this order, so moving or adding one changes
        // them.
        type.Field("area", &Pen::area)
            .Field("corner", &Pen::corner)
            .Field("opened", &Pen::opened)
            .Field("meals", &Pen::meals)
            .Field("animals", &Pen::animals)
            .Field("next", &Pen::next);
    }

    // A float, so it has to be written as 0.1 and not with the longer digits of its value as a
    // double, and 1e60 is beyond its range.
    float area = 0.1f;
    std::array<int, 2> corner{};
    std::optional<Base::DateTime> opened;
    // Keys are written as enum names, although a diet field is written as a number. A count of 3
    // is written as a number, but UINT64_MAX, which a double cannot hold exactly, as a string.
    std::map<Diet, std::uint64_t> meals;
    std::vector<std::shared_ptr<Animal>> animals;
    std::shared_ptr<Pen> next;
};

struct Ticket {
    int number = 0;
};

struct TicketOperations : Base::OpaqueOperations {};

}  // namespace Zoo

// Describes Ticket from outside, without a Describe member in the type itself.
template <>
struct Base::Description<Zoo::Ticket> {
    static void Describe(TypeBuilder<Zoo::Ticket>& type) {
        // Static, because the type is still asked for these operations after Describe has
        // returned.
        static const Zoo::TicketOperations operations;
        type.Opaque(operations);
    }
};

namespace Zoo {
namespace {

using Base::SerializationError;
using Base::Serializer;
using Base::Type;
using Base::TypeOf;

class DescribedTypes : public testing::Test {
protected:
    // Runs anew for each test, since googletest builds a fresh fixture, so registering the same
    // type again under its name must be harmless. A different type under a taken name throws, as
    // Animal does for "Zoo.Cat".
    DescribedTypes() {
        Base::RegisterEnum<Diet>("Zoo.Diet", {{"Plants", Diet::Plants}, {"Meat", Diet::Meat}});
        Base::RegisterType<Cat>("Zoo.Cat");
        Base::RegisterType<Kitten, Cat>("Young.Kitten");
        Base::RegisterType<Pen>("Zoo.Pen");
    }
};

TEST_F(DescribedTypes, CreateAndCopyByName) {
    const Type& type = *Type::Find("Young.Kitten");
    Kitten original;
    original.SetName("Tom");
    original.diet = Diet::Meat;
    original.lives = 2;

    const std::shared_ptr<Base::Object> copy = type.CreateSharedObject();
    // Covers inherited members and properties too: name, private in Animal, arrives through its
    // setter, and isOld follows from the copied lives.
    for (const Base::Field& field : type.Fields()) {
        // The copy is known here only as an Object, a virtual base that need not lie at the start
        // of the Kitten, so InstanceOf supplies the address that Copy needs.
        field.Copy(&original, Base::InstanceOf(*copy).address);
    }
    EXPECT_EQ(Serializer().ToJson(*copy), R"({"diet":1,"lives":2,"name":"Tom","isOld":true})");
    // This throws std::bad_weak_ptr unless the shared pointer was made from the concrete type, so
    // wrapping a bare Object pointer would not be enough.
    EXPECT_NO_THROW(dynamic_cast<Kitten&>(*copy).shared_from_this());
    EXPECT_THROW(Base::RegisterType<Animal>("Zoo.Cat"), Base::InvalidOperationError);
}

TEST_F(DescribedTypes, KnowTheirRelatives) {
    // Never registered: it can still be named and cast to Animal, but it is no Kitten and cannot
    // be written.
    struct Stray : Cat {};
    const Stray stray;
    EXPECT_TRUE(TypeOf<Kitten>().IsA(TypeOf<Animal>()));
    EXPECT_TRUE(TypeOf<Kitten>().IsA(TypeOf<IPettable>()));
    EXPECT_FALSE(TypeOf<Animal>().IsA(TypeOf<Cat>()));
    EXPECT_EQ(TypeOf<Animal>().Cast(&stray), static_cast<const Animal*>(&stray));
    EXPECT_FALSE(TypeOf<Kitten>().IsInstance(stray));
    EXPECT_EQ(Type::Of(stray).Name(), "Stray");
    EXPECT_EQ(TypeOf<IPettable>().FullName(), "Zoo.IPettable");
    // Writing it as "{}" would lose its fields without a word.
    EXPECT_THROW(Serializer().WriteObject(stray), SerializationError);
}

TEST_F(DescribedTypes, RoundTripThroughBothFormats) {
    const Serializer serializer({.typeNames = true});
    // "$type" appears where an object is of another type than the list declares: the Kitten has
    // one, the plain Animal "Ox" has none.
    const std::string json =
        R"({"area":0.1,"corner":[3,-4],"opened":"2020-05-06T07:08:09Z","meals":{"Meat":"18446744073709551615"},)"
        R"("animals":[null,{"diet":0,"name":"Ox"},{"$type":"Young.Kitten","diet":1,"lives":8,"name":"","isOld":false}],)"
        R"("next":null})";
    Pen pen = serializer.FromJson<Pen>(json);
    EXPECT_EQ(pen.meals.at(Diet::Meat), UINT64_MAX);
    EXPECT_EQ(dynamic_cast<Kitten&>(*pen.animals.at(2)).lives, 8);
    EXPECT_EQ(serializer.ToJson(pen), json);

    pen = serializer.FromBson<Pen>(serializer.ToBson(pen));
    // The expected text has the time in UTC, marked by Z, so the time read from BSON is brought to
    // UTC before the texts are compared.
    pen.opened = pen.opened->ToUniversalTime();
    EXPECT_EQ(serializer.ToJson(pen), json);
}

TEST_F(DescribedTypes, ReadingIsForgivingByDefault) {
    Pen pen;
    // Five null items beforehand show that a read replaces the list: one item is left, not six.
    pen.animals.resize(5);
    // Names match whatever their case, and values are converted: 7 becomes "7", "meat" becomes 1,
    // and null empties the map. Type names are off by default, so "$type" is passed over and a
    // plain Animal is made, written without lives.
    Serializer().Read(Base::ParseJson(R"({"ANIMALS": [{"$type": "Zoo.Cat", "name": 7, "diet": "meat"}],
                                          "unknown": {}, "corner": ["1", 2.0], "meals": null})"),
                      TypeOf<Pen>(), &pen);
    EXPECT_EQ(Serializer().ToJson(pen), R"({"area":0.1,"corner":[1,2],"opened":null,"meals":{},)"
                                        R"("animals":[{"diet":1,"name":"7"}],"next":null})");
    // Blank text reads as a null pointer, whereas a document of the wrong shape throws.
    EXPECT_EQ(Serializer().FromJson<std::shared_ptr<Pen>>(" "), nullptr);
    EXPECT_THROW(Serializer().FromJson<Pen>("[]"), SerializationError);
}

TEST_F(DescribedTypes, ASkippingReadKeepsWhatDoesNotFitAndReadsTheRest) {
    // Paths count positions in the document, not in the resulting list: of "Ox", 5 and [] the list
    // keeps only "Ox", and animals[1] and animals[2] are reported. An array has a fixed size, so a
    // bad item there keeps its default: [1, 2.5] becomes [1,0].
    const struct {
        const char* json;
        std::vector<std::string> skipped;
        const char* read;
    } cases[] = {
        {R"({"area": "wide", "corner": [1, 2]})",
         {"area"},
         R"({"area":0.1,"corner":[1,2],"opened":null,"meals":{},"animals":[],"next":null})"},
        {R"({"corner": [1, 2.5], "area": 1e60, "opened": "soon"})",
         {"corner[1]", "area", "opened"},
         R"({"area":0.1,"corner":[1,0],"opened":null,"meals":{},"animals":[],"next":null})"},
        {R"({"meals": {"Meat": 3, "Plants": -1, "Fish": 2}})",
         {"meals.Plants", "meals.Fish"},
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{"Meat":3},"animals":[],"next":null})"},
        {R"({"animals": [{"diet": 1, "name": "Ox"}, 5, []], "next": {"area": [], "corner": [7, 8]}})",
         {"animals[1]", "animals[2]", "next.area"},
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{},"animals":[{"diet":1,"name":"Ox"}],)"
         R"("next":{"area":0.1,"corner":[7,8],"opened":null,"meals":{},"animals":[],"next":null}})"},
        {R"({"meals": [1], "next": 4, "animals": {"a": 1}})",
         {"meals", "next", "animals"},
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{},"animals":[],"next":null})"},
    };
    for (const auto& [json, skipped, read] : cases) {
        std::vector<std::string> paths;
        const Serializer serializer(
            {.onSkipped = [&](const SerializationError& error) { paths.push_back(error.Path()); }});
        // FromJson fills paths through the callback, so it has to run before paths is compared.
        EXPECT_EQ(Serializer().ToJson(serializer.FromJson<Pen>(json)), read) << json;
        EXPECT_EQ(paths, skipped) << json;
    }
    // Only the whole document can be foreign.
    EXPECT_THROW(Serializer({.onSkipped = [](const SerializationError&) {}}).FromJson<Pen>("[]"),
                 SerializationError);
}

TEST_F(DescribedTypes, WhatAReadDidNotTakeIsWrittenBackUnlessTheObjectChangedThere) {
    const auto cat = [](const char* name) {
        auto animal = std::make_shared<Cat>();
        animal->SetName(name);
        return animal;
    };
    const struct {
        const char* json;
        std::function<void(Pen&)> play;
        const char* written;
    } cases[] = {
        {R"({"area": 1e60, "corner": [1, 2.5], "opened": "soon", "colour": {"r": 1}})", [](Pen&) {},
         R"({"area":1e60,"corner":[1,2.5],"opened":"soon","meals":{},"animals":[],"next":null,"colour":{"r":1}})"},
        {R"({"area": 1e60, "corner": [1, 2.5]})", [](Pen& pen) { pen.area = 2; },
         R"({"area":2.0,"corner":[1,2.5],"opened":null,"meals":{},"animals":[],"next":null})"},
        {R"({"corner": [1.5, 2.5]})", [](Pen& pen) { pen.corner[1] = 3; },
         R"({"area":0.1,"corner":[1.5,3],"opened":null,"meals":{},"animals":[],"next":null})"},
        {R"({"meals": {"Meat": 3, "Fish": 2}, "next": {"area": "wide", "corner": [7, 8]}})",
         [](Pen& pen) { pen.meals[Diet::Meat] = 4; },
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{"Meat":4,"Fish":2},"animals":[],)"
         R"("next":{"area":"wide","corner":[7,8],"opened":null,"meals":{},"animals":[],"next":null}})"},
        {R"({"next": {"area": "wide"}})", [](Pen& pen) { pen.next = nullptr; },
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{},"animals":[],"next":null})"},
        // An item that does not fit is left out of the list, whatever the game adds to it.
        {R"({"animals": [{"diet": 1, "name": "Ox"}, 5, {"$type": "Zoo.Cat", "lives": 900, "name": "Tom"}]})",
         [&](Pen& pen) {
             // Both 5 and the Cat with 900 lives were left out. "Kit" therefore becomes the second
             // item here, yet is written fourth, because Restore puts the two back at their old
             // positions 1 and 2.
             ASSERT_EQ(pen.animals.size(), 1U);
             pen.animals.push_back(cat("Kit"));
         },
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{},"animals":[{"diet":1,"name":"Ox"},5,)"
         R"({"$type":"Zoo.Cat","lives":900,"name":"Tom"},{"diet":0,"lives":9,"name":"Kit","isOld":false}],)"
         R"("next":null})"},
        {R"({"animals": [5, {"diet": 0, "name": "Ox"}]})", [](Pen& pen) { pen.animals.clear(); },
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{},"animals":[5],"next":null})"},
    };
    for (const auto& [json, play, written] : cases) {
        Base::UnreadValues unread;
        const Serializer reader(
            {.typeNames = true, .onUnread = [&](const Base::UnreadValue& value) { unread.Add(value); }});
        Pen pen = reader.FromJson<Pen>(json);
        const Serializer writer({.typeNames = false});
        // Settle takes the document as the read left it, so it must come before play; otherwise
        // the game's changes would pass for the read's result. An area of 1e60 leaves 0.1: if 0.1
        // is written later, 1e60 returns, but a 2.0 stays.
        unread.Settle(writer.ToValue(pen));
        play(pen);
        Base::Value document = writer.ToValue(pen);
        // Places are judged one by one: [1.5, 2.5] was read as [0,0], and with the second item set
        // to 3 the result is [1.5,3].
        unread.Restore(document);
        // The expected text passes through the parser and writer too, so the spelling of numbers
        // such as 1e60 does not matter.
        EXPECT_EQ(Base::ToJson(document), Base::ToJson(Base::ParseJson(written))) << json;
    }
}

TEST_F(DescribedTypes, WhatAReadDidNotTakeNeverComesBackOnceWrittenOver) {
    // Changed and written, then set back to what the read left: that is written, not the value read.
    const struct {
        const char* json;
        /// Gives the place another value, or the one that the read left.
        std::function<void(Pen&, bool isChanged)> set;
        const char* setBack;
    } cases[] = {
        {R"({"area": 1e60, "opened": "soon"})",
         [](Pen& pen, bool isChanged) { pen.area = isChanged ? 7 : 0.1f; },
         R"({"area":0.1,"corner":[0,0],"opened":"soon","meals":{},"animals":[],"next":null})"},
        {R"({"corner": [1.5, 2.5]})", [](Pen& pen, bool isChanged) { pen.corner[0] = isChanged ? 7 : 0; },
         R"({"area":0.1,"corner":[0,2.5],"opened":null,"meals":{},"animals":[],"next":null})"},
        {R"({"next": {"area": "wide"}})",
         [](Pen& pen, bool isChanged) { pen.next = isChanged ? nullptr : std::make_shared<Pen>(); },
         R"({"area":0.1,"corner":[0,0],"opened":null,"meals":{},"animals":[],)"
         R"("next":{"area":0.1,"corner":[0,0],"opened":null,"meals":{},"animals":[],"next":null}})"},
    };
    const Serializer writer({.typeNames = false});
    for (const auto& [json, set, setBack] : cases) {
        Base::UnreadValues unread;
        Pen pen = Serializer({.onUnread = [&](const Base::UnreadValue& value) {
                      unread.Add(value);
                  }}).FromJson<Pen>(json);
        unread.Settle(writer.ToValue(pen));
        set(pen, true);
        Base::Value document = writer.ToValue(pen);
        // This first Restore meets 7 where the read left 0.1 and gives up 1e60 for good. Without
        // it, the 0.1 set back below would look untouched and 1e60 would return. The opened field
        // never changes, so "soon" still comes back.
        unread.Restore(document);
        set(pen, false);
        document = writer.ToValue(pen);
        unread.Restore(document);
        EXPECT_EQ(Base::ToJson(document), Base::ToJson(Base::ParseJson(setBack))) << json;
    }
}

TEST_F(DescribedTypes, StrictErrorsNameTheMember) {
    // Strict reads refuse what the default accepts: "Area" for area, "1" for a number, "meat" for
    // "Meat", and an enum given as a number.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Area": 1})", R"(Pen has no field "Area")"},
        {R"({"next": {"area": "1"}})", "next.area: expected a number, found a string"},
        {R"({"area": 1e60})", "area: 1E+60 is out of range"},
        {R"({"corner": [1]})", "corner: expected 2 items, found 1"},
        {R"({"corner": [1, 2.5]})", "corner[1]: expected a whole number, found 2.5"},
        {R"({"meals": {"Meat": -1}})", "meals.Meat: -1 is out of range"},
        {R"({"animals": [{"diet": "meat"}]})",
         R"(animals[0].diet: Diet has no "meat"; it has: Plants, Meat)"},
        {R"({"animals": [{"diet": 1}]})", R"(animals[0].diet: write "Meat" instead of 1)"},
        {R"({"animals": [{"$type": "Zoo.Cat", "lives": 256}]})", "animals[0].lives: 256 is out of range"},
        {R"({"animals": [{"$type": "Zoo.Pen"}]})", R"(animals[0]: "Zoo.Pen" is no known kind of Animal)"},
    };
    // Type names are on so that "$type" is looked up: "Zoo.Pen" is registered, but is refused
    // because a Pen is no Animal.
    const Serializer serializer({.typeNames = true, .strict = true});
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { serializer.FromJson<Pen>(json); },
                    testing::ThrowsMessage<SerializationError>(testing::StrEq(message)));
    }
}

TEST_F(DescribedTypes, ACircleIsAnErrorNotACrash) {
    const auto pen = std::make_shared<Pen>();
    pen->next = pen;
    EXPECT_THROW(Serializer().ToJson(pen), SerializationError);
    // Breaks the circle, since a pen that owns itself would never be freed.
    pen->next = nullptr;
}

TEST_F(DescribedTypes, OpaqueTypesGoThroughConverters) {
    const std::vector<Ticket> tickets = {{4}, {5}};
    EXPECT_NE(TypeOf<Ticket>().Operations<TicketOperations>(), nullptr);
    // Operations alone do not make an opaque type writable; without a converter it is an error.
    EXPECT_THROW(Serializer().ToJson(tickets), SerializationError);

    // The first function writes and the second reads, so a ticket appears as its bare number.
    const Serializer serializer({.converters = {Base::Converter::For<Ticket>(
                                     [](Ticket ticket) { return ticket.number; },
                                     [](const Base::Value& value) { return Ticket{value.AsInt()}; })}});
    EXPECT_EQ(serializer.ToJson(tickets), "[4,5]");
    EXPECT_EQ(serializer.FromJson<std::vector<Ticket>>("[6]").at(0).number, 6);
}

}  // namespace
}  // namespace Zoo
