/*
 * Adapts single engine properties to the common provider interface, in three families: component
 * properties, named material values and vertex colours. Instantiate tests whether the object fits,
 * and the constructor then finds the target again and stores it, so later reads and writes go to
 * that target without the original object. Component providers get their accessors as template
 * arguments, while the other two families use a base class that is told its derived class, so that
 * Instantiate can create the right type.
 */
#pragma once

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework_ext/value_providers/value_provider.h"

/// The providers of the engine's properties. Each `Instantiate` answers null for an object without the
/// property.
namespace Quorin::ValueProviders {

/// `Instantiate`, which answers null for an object that the provider cannot serve.
template <class Provider, bool NAMED>
struct Instantiation {
    // CanServe and the constructor make the same GetComponent lookup, so what passes the test is
    // also what the provider stores.
    static std::shared_ptr<Provider> Instantiate(const ValueTarget& obj) {
        return Provider::CanServe(obj) ? std::make_shared<Provider>(obj) : nullptr;
    }
};

/// Made as a material's provider is, with a field name, which it has no use for.
template <class Provider>
struct Instantiation<Provider, true> {
    // The default lets callers pass the object alone, while code that passes a field name to a
    // material's provider can treat this one alike.
    static std::shared_ptr<Provider> Instantiate(const ValueTarget& obj,
                                                 std::string_view /*fieldName*/ = {}) {
        return Provider::CanServe(obj) ? std::make_shared<Provider>(obj) : nullptr;
    }
};

/// A property of a component, given by two functions. Once the component is gone, it reads as zero or as no
/// rotation, and writing does nothing.
template <class Target, class TValue, auto GET, auto SET, bool NAMED = false>
class ComponentValueProvider final
    : public AbstractValueProvider<TValue>,
      public Instantiation<ComponentValueProvider<Target, TValue, GET, SET, NAMED>, NAMED> {
public:
    // Nothing is checked here: built directly for an object without the component, the provider
    // behaves as if the component were gone.
    explicit ComponentValueProvider(const ValueTarget& obj) : _target(obj.GetComponent<Target>()) {}

    static bool CanServe(const ValueTarget& obj) { return static_cast<bool>(obj.GetComponent<Target>()); }

    // `std::invoke` accepts a member function, a free function or a data member as GET; the audio
    // volume is read through a plain pointer to its field.
    TValue Value() const override { return _target ? std::invoke(GET, *_target) : TValue(); }

    void SetValue(const TValue& value) override {
        // Tested on each write because the component can be destroyed while the provider lives on.
        if (_target) {
            // SET has to be callable with a value, which a pointer to a data member is not; hence
            // SetVolume exists beside the volume field.
            std::invoke(SET, *_target, value);
        }
    }

private:
    // Refers to the component without keeping it alive.
    Engine::Ref<Target> _target;
};

namespace Properties {

// Works out a local scale once, from the parents as they are now; when a parent is rescaled later,
// the world scale changes again.
void SetWorldScale(Engine::Transform& transform, const Engine::Vector3& scale);
float SpriteAlpha(const Engine::SpriteRenderer& sprite);
void SetSpriteAlpha(Engine::SpriteRenderer& sprite, float alpha);
void SetVolume(Engine::AudioSource& source, float volume);
// Answers 0 for a camera that is not orthographic, and the setter leaves such a camera untouched.
float OrthographicSize(const Engine::Camera& camera);
void SetOrthographicSize(Engine::Camera& camera, float size);
Engine::Vector2 ViewportPosition(const Engine::Camera& camera);
// Keeps the size: moving a viewport of {0, 0, 1, 1} to (0.5, 0) gives {0.5, 0, 1, 1}.
// SetViewportSize likewise keeps the position.
void SetViewportPosition(Engine::Camera& camera, const Engine::Vector2& position);
Engine::Vector2 ViewportSize(const Engine::Camera& camera);
void SetViewportSize(Engine::Camera& camera, const Engine::Vector2& size);

}  // namespace Properties

// NAMED stays false here, so these providers' Instantiate takes the object and nothing else.
template <class TValue, auto GET, auto SET>
using TransformProvider = ComponentValueProvider<Engine::Transform, TValue, GET, SET>;

using TransformGlobalPositionProvider =
    TransformProvider<Engine::Vector3, &Engine::Transform::Position, &Engine::Transform::SetPosition>;
using TransformLocalPositionProvider = TransformProvider<Engine::Vector3, &Engine::Transform::LocalPosition,
                                                         &Engine::Transform::SetLocalPosition>;
using TransformGlobalRotationProvider =
    TransformProvider<Engine::Quaternion, &Engine::Transform::Rotation, &Engine::Transform::SetRotation>;
using TransformLocalRotationProvider =
    TransformProvider<Engine::Quaternion, &Engine::Transform::LocalRotation,
                      &Engine::Transform::SetLocalRotation>;
using TransformGlobalScaleProvider =
    TransformProvider<Engine::Vector3, &Engine::Transform::WorldScale, &Properties::SetWorldScale>;
using TransformLocalScaleProvider =
    TransformProvider<Engine::Vector3, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale>;

using SpriteRendererColorProvider =
    ComponentValueProvider<Engine::SpriteRenderer, Engine::Color, &Engine::SpriteRenderer::GetColor,
                           &Engine::SpriteRenderer::SetColor>;
using SpriteRendererAlphaProvider =
    ComponentValueProvider<Engine::SpriteRenderer, float, &Properties::SpriteAlpha,
                           &Properties::SetSpriteAlpha, true>;
using AudioSourceVolumeProvider =
    ComponentValueProvider<Engine::AudioSource, float, &Engine::AudioSource::volume, &Properties::SetVolume>;
using CameraOrthographicSizeProvider =
    ComponentValueProvider<Engine::Camera, float, &Properties::OrthographicSize,
                           &Properties::SetOrthographicSize>;
using CameraRectPositionProvider =
    ComponentValueProvider<Engine::Camera, Engine::Vector2, &Properties::ViewportPosition,
                           &Properties::SetViewportPosition>;
using CameraRectSizeProvider =
    ComponentValueProvider<Engine::Camera, Engine::Vector2, &Properties::ViewportSize,
                           &Properties::SetViewportSize, true>;

/// The object itself if it is a material, else its renderer's own; null for neither.
std::shared_ptr<Engine::Material> FindMaterial(const ValueTarget& obj);

/// One named value of a material, which the object must have.
template <class Self, class TValue>
class MaterialValueProvider : public AbstractValueProvider<TValue> {
public:
    static constexpr std::string_view DefaultColorFieldName = Engine::Material::MAIN_COLOR;

    // Throws when FindMaterial answers null, so derived classes may use the material without
    // testing it. Instantiate is the way to try an object that may have none.
    explicit MaterialValueProvider(const ValueTarget& obj, std::string_view fieldName = DefaultColorFieldName)
        : _material(FindMaterial(obj)), _fieldName(fieldName) {
        if (!_material) {
            throw Base::ArgumentError("The object has no material.", "obj");
        }
    }

    static std::shared_ptr<Self> Instantiate(const ValueTarget& obj,
                                             std::string_view fieldName = DefaultColorFieldName) {
        // FindMaterial runs here and again in the constructor, so both calls must come to the same
        // answer for the same object.
        return FindMaterial(obj) ? std::make_shared<Self>(obj, fieldName) : nullptr;
    }

protected:
    std::shared_ptr<Engine::Material> _material;
    // A copy of the name, so the caller's string view need not outlive the provider.
    std::string _fieldName;
};

class MaterialColorProvider final : public MaterialValueProvider<MaterialColorProvider, Engine::Color> {
public:
    using MaterialValueProvider::MaterialValueProvider;

    // Read from the material on every call and not cached, so changes made elsewhere show up.
    Engine::Color Value() const override { return _material->GetColor(_fieldName); }
    void SetValue(const Engine::Color& color) override { _material->SetColor(_fieldName, color); }
};

class MaterialAlphaProvider final : public MaterialValueProvider<MaterialAlphaProvider, float> {
public:
    using MaterialValueProvider::MaterialValueProvider;

    // Takes the alpha out of the named colour; writing it back leaves red, green and blue as they
    // are.
    float Value() const override { return _material->GetColor(_fieldName).a; }
    void SetValue(const float& alpha) override;
};

class MaterialFloatProvider final : public MaterialValueProvider<MaterialFloatProvider, float> {
public:
    // Requires a field name, unlike the colour and alpha providers, because the inherited default
    // names a colour.
    MaterialFloatProvider(const ValueTarget& obj, std::string_view fieldName)
        : MaterialValueProvider(obj, fieldName) {}

    float Value() const override { return _material->GetFloat(_fieldName); }
    void SetValue(const float& value) override { _material->SetFloat(_fieldName, value); }
};

// Serves both as the test before a provider is made and as the guard on every later read.
bool HasVertexColor(const Engine::Ref<Engine::MeshFilter>& filter, int index);

/// Goes by the colour of one vertex, and throws when that is gone. Writing gives the object a mesh of its
/// own.
template <class Self, class TValue>
class MeshFilterValueProvider : public AbstractValueProvider<TValue> {
public:
    // Accepts any index unchecked; a wrong one shows up as an exception on the first read.
    // Instantiate checks it beforehand and answers null instead.
    explicit MeshFilterValueProvider(const ValueTarget& obj, int colorIndex = 0)
        : _filter(obj.GetComponent<Engine::MeshFilter>()), _colorIndex(colorIndex) {}

    static std::shared_ptr<Self> Instantiate(const ValueTarget& obj, int colorIndex = 0) {
        return HasVertexColor(obj.GetComponent<Engine::MeshFilter>(), colorIndex)
                   ? std::make_shared<Self>(obj, colorIndex)
                   : nullptr;
    }

protected:
    Engine::Color VertexColor() const {
        // Repeated on every read, since the filter may be gone or the mesh may have other colours
        // by now. If index 3 was valid and only three colours remain, this throws.
        if (!HasVertexColor(_filter, _colorIndex)) {
            throw Base::IndexOutOfRangeError("The object has no such vertex colour.");
        }
        // Reading goes through the shared mesh; only the setters ask for the object's own.
        return _filter->SharedMesh()->Colors()[_colorIndex];
    }

    Engine::Ref<Engine::MeshFilter> _filter;
    int _colorIndex;
};

class MeshFilterColorProvider final : public MeshFilterValueProvider<MeshFilterColorProvider, Engine::Color> {
public:
    using MeshFilterValueProvider::MeshFilterValueProvider;

    // The index matters only for reading: one vertex stands for the whole mesh, although writing
    // covers them all.
    Engine::Color Value() const override { return VertexColor(); }
    /// Colours every vertex.
    void SetValue(const Engine::Color& color) override;
};

class MeshFilterAlphaProvider final : public MeshFilterValueProvider<MeshFilterAlphaProvider, float> {
public:
    using MeshFilterValueProvider::MeshFilterValueProvider;

    // Here the index picks the vertex for reading and writing alike, so the alpha of the other
    // vertices is not reflected.
    float Value() const override { return VertexColor().a; }
    /// Changes the one vertex only.
    void SetValue(const float& alpha) override;
};

}  // namespace Quorin::ValueProviders
