/*
 * Finds the provider for a kind of value on a given object. Kinds are keys in a table of
 * mediators, which the constructor fills and registration extends or overrides. A mediator tries
 * its factories in order and returns the first provider that is not null, so the order of the list
 * is the order of preference. Objects that are providers themselves bypass the table.
 */
#include "framework_ext/value_providers/value_provider_factory.h"

#include "base/text.h"
#include "engine/core/log.h"
#include "framework_ext/value_providers/engine_providers.h"

namespace Quorin::ValueProviders {

namespace {

Base::Static<ValueProviderFactory> sharedFactory;

// Gives every provider's Instantiate one signature, which the factory list needs. The optional
// arguments take their defaults here: the main colour for materials, vertex 0 for meshes.
template <class Provider>
ProviderPointer Instantiate(const ValueTarget& obj) {
    return Provider::Instantiate(obj);
}

template <class... Providers>
ValueProviderFactory::MediatorPointer FirstOf() {
    return std::make_shared<SimpleValueProviderMediator>(
        std::vector<SimpleValueProviderMediator::Factory>{&Instantiate<Providers>...});
}

}  // namespace

ProviderPointer SimpleValueProviderMediator::GetProvider(const ValueTarget& obj) const {
    for (const Factory& factory : _factories) {
        if (ProviderPointer provider = factory(obj)) {
            return provider;
        }
    }
    return nullptr;
}

ValueProviderFactory& ValueProviderFactory::Instance() {
    return *sharedFactory;
}

// For the main colour and its alpha, an object with a vertex colour gets the mesh provider,
// otherwise one with a usable material gets that. A plain sprite has none by FindMaterial's rule
// and falls through to the sprite renderer.
ValueProviderFactory::ValueProviderFactory()
    : _mediators{
          {ValueKind::Vector3_TransformGlobalPosition, FirstOf<TransformGlobalPositionProvider>()},
          {ValueKind::Vector3_TransformLocalPosition, FirstOf<TransformLocalPositionProvider>()},
          {ValueKind::Vector3_TransformGlobalScale, FirstOf<TransformGlobalScaleProvider>()},
          {ValueKind::Vector3_TransformLocalScale, FirstOf<TransformLocalScaleProvider>()},
          {ValueKind::Quaternion_TransformLocalAngle, FirstOf<TransformLocalRotationProvider>()},
          {ValueKind::Quaternion_TransformGlobalAngle, FirstOf<TransformGlobalRotationProvider>()},
          {ValueKind::Color_Main,
           FirstOf<MeshFilterColorProvider, MaterialColorProvider, SpriteRendererColorProvider>()},
          {ValueKind::Float_MainColorAlpha,
           FirstOf<MeshFilterAlphaProvider, MaterialAlphaProvider, SpriteRendererAlphaProvider>()},
      } {}

ProviderPointer ValueProviderFactory::GetProvider(const std::string& valueKind,
                                                  const ValueTarget& obj) const {
    // Checked before the kind, so such an object is returned even for a kind that has no mediator.
    const ProviderPointer itself = obj.As<IValueObjProvider>();
    return itself ? itself : AskMediator(valueKind, obj);
}

bool ValueProviderFactory::RegisterValueProviderMediator(const std::string& valueKind,
                                                         MediatorPointer mediator, bool force) {
    // Without `force` the existing mediator stays in place and the call answers false.
    if (!force && _mediators.contains(valueKind)) {
        Engine::Log::Error(
            Base::Format("Error! ValueProviderFactory.RegisterValueKindMediator() - mediator dublicate for "
                         "valueKind = '{0}'",
                         valueKind));
        return false;
    }
    _mediators[valueKind] = std::move(mediator);
    return true;
}

bool ValueProviderFactory::RegisterValueProviderMediators(const Mediators& mediators, bool force) {
    bool areAllRegistered = true;
    for (const auto& [valueKind, mediator] : mediators) {
        // `&=` does not short-circuit, so a refusal does not stop the rest: if the second of three
        // is a duplicate, the first and third are still registered and the answer is false.
        areAllRegistered &= RegisterValueProviderMediator(valueKind, mediator, force);
    }
    return areAllRegistered;
}

ProviderPointer ValueProviderFactory::AskMediator(const std::string& valueKind,
                                                  const ValueTarget& obj) const {
    const auto found = _mediators.find(valueKind);
    // A kind may be mapped to a null mediator, which answers null just as an unknown kind does.
    return found != _mediators.end() && found->second ? found->second->GetProvider(obj) : nullptr;
}

}  // namespace Quorin::ValueProviders
