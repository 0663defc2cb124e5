/*
 * Registers small services, resolves them and compares instances, counts and error texts to fix
 * the rules of the container. Registrations come either from a fluent descriptor, which takes
 * effect through Apply or a helper such as AsSingleton, or as a finished ServiceDescriptor given
 * to AddService. GetService yields null where nothing is registered, while GetRequiredService
 * throws. The types at the top exist to form particular graphs, such as two services that need
 * each other; the last tests use engine components and assets as sources.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/errors.h"
#include "base/type_builder.h"
#include "error_text.h"
#include "framework/ioc/engine_fluent_descriptor.h"
#include "framework/ioc/service_entity.h"
#include "support/engine_test.h"

namespace Shop {
namespace {

using namespace Modules::Quorin::Ioc;
using enum ServiceLifetime;
using Modules::Quorin::IDisposable;
using std::make_shared;
using std::shared_ptr;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr auto EXCLUSIVE = ServiceBindingOptions::Exclusive;

// The base is virtual so that a class with two of these interfaces, such as Mallet, holds one
// Base::Object and converts to it without ambiguity.
struct ITool : virtual Base::Object {};
struct IWood : virtual Base::Object {};
struct IGlue : virtual Base::Object {};
struct Saw : ITool {};
struct Drill : ITool {};
struct Oak : IWood {};
struct Glue : IGlue {};
struct Mallet : IWood, ITool {};
struct Plywood : IWood, IGlue {};

// C++ cannot list a class's constructors at run time, so the alias spells out their parameter
// types for the container. It must be kept in step with the constructors below.
struct Bench : Base::Object {
    using Constructors = ConstructorList<Constructor<ITool>, Constructor<ServiceList<ITool>, ITool, IWood>>;

    // Leaves rack and wood empty, which is how a test tells which constructor ran.
    explicit Bench(shared_ptr<ITool> tool) : tool(tool) {}
    Bench(ServiceList<ITool> rack, shared_ptr<ITool> tool, shared_ptr<IWood> wood)
        : rack(rack), tool(tool), wood(wood) {}

    ServiceList<ITool> rack;
    shared_ptr<ITool> tool;
    shared_ptr<IWood> wood;
};

// Neither parameter list contains the other, so once tool, wood and glue are all registered there
// is no better choice between the two.
struct Undecided : Base::Object {
    using Constructors = ConstructorList<Constructor<ITool, IWood>, Constructor<IGlue>>;

    Undecided(shared_ptr<ITool>, shared_ptr<IWood>) {}
    explicit Undecided(shared_ptr<IGlue>) {}
};

template <class Is, class Needs>
struct Needy : Is {
    using Constructors = ConstructorList<Constructor<Needs>>;

    explicit Needy(shared_ptr<Needs>) {}
};

// Axe is a tool that needs wood and Log is wood that needs a tool: registered together they form a
// circle. Both inherit the constructor and its Constructors alias from Needy.
struct Axe : Needy<ITool, IWood> {
    using Needy::Needy;
};

struct Log : Needy<IWood, ITool> {
    using Needy::Needy;
};

// Records its ID when disposed. The ID is a template argument, so lamps with different numbers are
// different service types. The list is held by reference and must outlive the lamps, which is why
// tests declare it before the container.
template <int ID>
struct Lamp : IDisposable {
    explicit Lamp(std::vector<int>& disposed) : disposed(disposed) {}
    void Dispose() override { disposed.push_back(ID); }

    std::vector<int>& disposed;
};

template <class T>
void AddLamp(IServiceContainer& container, ServiceLifetime lifetime, std::vector<int>& disposed) {
    // A factory is needed because the lamp's constructor takes a plain vector reference, which is
    // no service that the container could supply.
    container.AddService(ServiceDescriptor<T>(
        lifetime, {{typeid(T)}}, [&disposed](IServiceProvider&) { return make_shared<T>(disposed); }));
}

// Gives the message of a failed lookup, or the text for nothing thrown if the service was found.
// An error that is no InvalidOperationError escapes and fails the test.
template <class T>
std::string LookupError(IServiceProvider& provider) {
    return Testing::ErrorText<Base::InvalidOperationError>([&] { GetRequiredService<T>(provider); });
}

TEST(ServiceContainer, OffersItselfWithoutKeepingItselfAlive) {
    std::weak_ptr<Saw> saw;
    {
        ServiceContainer container;
        // A new container already counts its three registrations of itself, which are the offset
        // in the later counts.
        EXPECT_EQ(container.Count(), 3);
        const ServicePointer engine = container.GetService(typeid(IServiceContainer));
        EXPECT_EQ(container.GetService(typeid(IServiceProvider)), engine);
        EXPECT_EQ(container.GetService(typeid(IServiceScopeFactory)), engine);
        AddSingletonService<Saw, Saw>(*GetRequiredService<IServiceContainer>(container));
        saw = GetRequiredService<Saw>(container);
        EXPECT_FALSE(saw.expired());
    }
    // The singleton must go with its container. If the container owned itself through its own
    // registrations, that circle would keep the saw alive here.
    EXPECT_TRUE(saw.expired());
}

TEST(ServiceContainer, TheLastRegistrationAnswersUntilItIsRemoved) {
    ServiceContainer container;
    EXPECT_EQ(GetService<ITool>(container), nullptr);
    EXPECT_EQ(GetServices<ITool>(container), std::nullopt);
    EXPECT_EQ(LookupError<ITool>(container), "There is no service of type 'Shop.ITool'.");
    EXPECT_THROW(GetRequiredServices(container, typeid(ITool)), Base::InvalidOperationError);

    const auto saw = make_shared<Saw>();
    const auto mallet = make_shared<Mallet>();
    const ServiceBindings bindings = {{typeid(ITool)}, {typeid(IWood)}};
    // Binding twice to the same abstraction counts once: the list below shows the saw a single
    // time.
    AsSingleton(CreateService(container, saw).BindTo<ITool>().BindTo<ITool>());
    container.AddService(ServiceDescriptor<>(mallet, bindings));
    EXPECT_EQ(GetService<ITool>(container), mallet);
    EXPECT_EQ(GetService<IWood>(container), mallet);
    EXPECT_EQ(GetService<Mallet>(container), nullptr);
    EXPECT_THAT(GetRequiredServices<ITool>(container), ElementsAre(saw, mallet));

    // Removal matches the instance and the bindings in their order. Another mallet or swapped
    // bindings find nothing, whereas the template argument of the descriptor plays no part.
    EXPECT_FALSE(container.RemoveService(ServiceDescriptor<>(make_shared<Mallet>(), bindings)));
    EXPECT_FALSE(container.RemoveService(ServiceDescriptor<>(mallet, {bindings[1], bindings[0]})));
    EXPECT_TRUE(container.RemoveService(ServiceDescriptor<Mallet>(mallet, bindings)));
    // With the mallet gone the earlier registration answers again.
    EXPECT_EQ(GetService<ITool>(container), saw);
    EXPECT_EQ(GetService<IWood>(container), nullptr);
}

TEST(ServiceContainer, ARefusedRegistrationChangesNothing) {
    ServiceContainer container;
    const auto refusal = [](auto descriptor) {
        return Testing::ErrorText<Base::InvalidOperationError>([&] { descriptor.Apply(); });
    };
    AddTransientService<Saw, ITool>(container);
    auto glue = CreateService<Glue>(container).BindTo<IGlue>(EXCLUSIVE);
    glue.Apply();

    // Saw is registered already, though under ITool; adding it again under its own type is
    // refused.
    EXPECT_THAT(refusal(CreateService<Saw>(container).BindTo<Saw>()),
                StartsWith("Unable to add a new service of type 'Shop.Saw'."));
    // Exclusive use cannot be claimed for ITool, which the saw already serves. The wood binding
    // named before it must not survive the refusal, as the lookup of IWood further down confirms.
    EXPECT_THAT(refusal(CreateService<Mallet>(container).BindTo<IWood>().BindTo<ITool>(EXCLUSIVE)),
                HasSubstr("'Shop.ITool' because the abstraction is already reserved by other services."));
    EXPECT_THAT(refusal(CreateService<Plywood>(container).BindTo<IWood>().BindTo<IGlue>()),
                HasSubstr("marked as exclusive"));
    EXPECT_THROW(CreateService(container).BindTo<IWood>().Apply(), Base::ArgumentNullError);
    // Three registrations of the container itself, the saw and the glue.
    EXPECT_EQ(container.Count(), 5);
    EXPECT_EQ(GetService<IWood>(container), nullptr);

    // Removing the exclusive service also lifts the reservation, so IGlue can be registered
    // afresh.
    EXPECT_TRUE(container.RemoveService(glue));
    EXPECT_NO_THROW((AddScopedService<Glue, IGlue>(container)));
}

TEST(ServiceContainer, LifetimesDecideWhatIsSharedAndWhatIsDisposed) {
    for (const bool capturesTransients : {false, true}) {
        std::vector<int> disposed;
        ServiceContainer container({.CaptureDisposableTransientServices = capturesTransients});
        AddLamp<Lamp<1>>(container, Singleton, disposed);
        AddLamp<Lamp<2>>(container, Scoped, disposed);
        AddLamp<Lamp<3>>(container, Transient, disposed);
        // Handed over as a finished object, so the container did not make it and must not dispose
        // of it.
        AddSingletonService<Lamp<4>, Lamp<4>>(container, make_shared<Lamp<4>>(disposed));
        const auto first = container.CreateScope();
        const auto second = container.CreateScope();

        EXPECT_EQ(GetService<Lamp<1>>(*first), GetService<Lamp<1>>(*second));
        EXPECT_EQ(GetService<Lamp<2>>(*first), GetService<Lamp<2>>(*first));
        EXPECT_NE(GetService<Lamp<2>>(*first), GetService<Lamp<2>>(*second));
        EXPECT_NE(GetService<Lamp<3>>(*first), GetService<Lamp<3>>(*first));
        GetService<Lamp<4>>(*first);

        first->Dispose();
        first->Dispose();
        // Disposal runs against the order of creation: the scoped lamp was made first and goes
        // last. Transient lamps appear only if the container captures them. The second Dispose
        // adds nothing, and the exchange empties the list for the container's own turn.
        EXPECT_EQ(std::exchange(disposed, {}),
                  capturesTransients ? std::vector({3, 3, 2}) : std::vector({2}));
        EXPECT_THAT(LookupError<Lamp<1>>(*first), HasSubstr("IServiceProvider"));

        container.Dispose();
        // Only the singleton that the container made. The finished lamp 4 is left alone, and the
        // second scope, not disposed itself, still keeps its lamp 2.
        EXPECT_THAT(disposed, ElementsAre(1));
        EXPECT_THAT(LookupError<Lamp<1>>(*second), HasSubstr("IServiceContainer"));
        EXPECT_THROW(container.CreateScope(), Base::ObjectDisposedError);
        // Disposing keeps the registrations: three of its own plus four lamps.
        EXPECT_EQ(container.Count(), 7);
    }
}

TEST(ServiceContainer, ChoosesTheLongestConstructorThatItCanFill) {
    const auto benchWith = [](bool hasWood, bool injectsDefaults) {
        ServiceContainer container({.AllowToInjectDefaults = injectsDefaults});
        AddTransientService<Bench, Bench>(container);
        AddSingletonService<Saw, ITool>(container);
        AddSingletonService<Drill, ITool>(container);
        if (hasWood) {
            AddTransientService<Oak, IWood>(container);
        }
        return GetRequiredService<Bench>(container);
    };
    const auto full = benchWith(true, false);
    // The last registered tool answers the single request, so it equals the second entry of the
    // rack and differs from the first.
    EXPECT_THAT(full->rack.value(), ElementsAre(testing::Ne(full->tool), full->tool));
    EXPECT_NE(full->wood, nullptr);
    // Without wood the long constructor cannot be filled and the short one runs, leaving no rack.
    // When defaults may be injected, the missing wood no longer rules the long one out.
    EXPECT_FALSE(benchWith(false, false)->rack);
    EXPECT_TRUE(benchWith(false, true)->rack);
}

TEST(ServiceContainer, ExplainsWhatItCannotConstructAndTriesAgain) {
    ServiceContainer container;
    AddSingletonService<Lamp<1>, IDisposable>(container);
    EXPECT_THAT(LookupError<IDisposable>(container), StartsWith("A suitable constructor for type"));

    // Axe has a usable constructor, but nothing provides its wood yet.
    AddSingletonService<Axe, ITool>(container);
    EXPECT_THAT(LookupError<ITool>(container), StartsWith("No constructor for type 'Shop.Axe'"));

    AddSingletonService<Log, IWood>(container);
    EXPECT_EQ(LookupError<ITool>(container),
              "A circular dependency was detected for the service of type 'Shop.Axe'.\nShop.Axe ->\nShop.Log "
              "->\nShop.Axe");

    // The newest wood needs no tool, which breaks the circle. The axe can now be made, so the
    // earlier failures were not remembered.
    AddSingletonService<Oak, IWood>(container);
    EXPECT_NE(GetService<ITool>(container), nullptr);

    AddSingletonService<Glue, IGlue>(container);
    AddSingletonService<Undecided, Undecided>(container);
    EXPECT_THAT(LookupError<Undecided>(container),
                HasSubstr("ambiguous:\nShop.Undecided(Shop.ITool, Shop.IWood)\nShop.Undecided(Shop.IGlue)"));
}

TEST(ServiceContainer, ThreadsRacingForASingletonMakeItOnce) {
    ServiceContainer container;
    std::atomic<int> made = 0;
    AddSingletonService<Saw, ITool>(container, [&](IServiceProvider&) {
        ++made;
        // Holds the first creation open long enough for the other threads to arrive while it is
        // still under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return make_shared<Saw>();
    });
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] { EXPECT_NE(GetService<ITool>(*container.CreateScope()), nullptr); });
    }
    // Destroying the jthreads joins them, so the counter is read after their work is done.
    threads.clear();
    EXPECT_EQ(made, 1);
}

TEST(ServiceContainer, TheDebugCheckFindsRegistrationsThatCannotWork) {
    ServiceContainer container;
    const auto verdict = [](const IServiceDescriptor& descriptor) {
        return Testing::ErrorText<Base::Error>([&] { ServiceEntity(descriptor).Validate(); });
    };
    // Builds a fresh, valid descriptor on each call, so that each check below spoils exactly one
    // thing; the first verdict confirms that the unspoiled one passes.
    const auto sawAsTool = [&] {
        return CreateService(container, make_shared<Saw>()).SetImplementationType<Saw>().BindTo<ITool>();
    };
    EXPECT_EQ(verdict(sawAsTool()), "nothing was thrown");
    EXPECT_EQ(verdict(ServiceDescriptor<Saw>(Scoped, {})), "Bindings is null or empty.");
    EXPECT_THAT(verdict(sawAsTool().SetImplementationType<Drill>()),
                HasSubstr("'Shop.Drill' is not assignable from"));
    // There is just one finished instance, so a lifetime that calls for several makes no sense.
    EXPECT_THAT(verdict(sawAsTool().SetLifetime(Scoped)), HasSubstr("can only be a singleton"));
    EXPECT_THAT(verdict(sawAsTool().BindTo<IWood>()), HasSubstr("cannot be resolved by type 'Shop.IWood'"));
    EXPECT_THAT(verdict(ServiceDescriptor<IDisposable>(Scoped, {{typeid(IDisposable)}})),
                StartsWith("Cannot instantiate"));
}

struct Lathe : Engine::Component, ITool {};

struct Plan : Engine::Asset {
    static void Describe(Base::TypeBuilder<Plan>& type) { type.Field("legs", &Plan::legs); }

    int legs = 0;
};

using EngineServices = Testing::EngineTest;

TEST_F(EngineServices, AComponentIsCopiedFromItsTemplateAndVanishesWhenDestroyed) {
    Base::RegisterType<Lathe>("Shop.Lathe");
    ServiceContainer container;
    const auto original = Make<Lathe>();
    AsSingleton(CreateEngineService<Lathe>(container).SetReferenceToResource(original).BindTo<ITool>());

    const auto copy = std::dynamic_pointer_cast<Lathe>(GetRequiredService<ITool>(container));
    EXPECT_NE(copy.get(), original.Get());
    Engine::Destroy(copy->Owner());
    Step();
    EXPECT_TRUE(IsDestroyed(copy));
    // Once its object is destroyed, the singleton is neither handed out as a dead pointer nor made
    // again.
    EXPECT_EQ(GetService<ITool>(container), nullptr);
}

TEST_F(EngineServices, AnAssetIsCopiedUnlessToldOtherwise) {
    Base::RegisterType<Plan>("Shop.Plan");
    // The type name in the file must equal the name registered above, and legs is the field that
    // Describe exposes.
    WriteAsset("Plans/Table.json", R"({"type": "Shop.Plan", "legs": 4})");
    for (const bool instantiates : {true, false}) {
        ServiceContainer container;
        AsTransient(CreateEngineService<Plan>(container)
                        .SetPathToResource("Plans/Table")
                        .SetInstantiateOnDemand(instantiates)
                        .BindTo<Plan>());
        const auto plan = GetRequiredService<Plan>(container);
        EXPECT_EQ(plan->legs, 4);
        // As a transient service, the plan is a new copy per request when instantiated on demand;
        // otherwise both requests share one loaded asset.
        EXPECT_EQ(plan != GetService<Plan>(container), instantiates);
    }
}

}  // namespace
}  // namespace Shop
