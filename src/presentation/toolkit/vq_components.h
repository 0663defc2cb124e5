#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "presentation/toolkit/vq_sprite.h"

/// Keeps a sprite's tint equal to a field that an animation can drive.
class vqColorChanger : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<vqColorChanger>& type);

    Engine::Ref<vqBaseSprite> Sprite;
    Engine::Color Color{1, 1, 1, 1};

private:
    void HandleFrame() override { Sprite->SetColor(Color); }
};

/// Shows a texture on the sprite beside it, through a collection of its own.
class vqSpriteFromTexture : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<vqSpriteFromTexture>& type);

    void Create(std::shared_ptr<Engine::Texture> newTexture);
    bool HasSpriteCollection() const { return _collection != nullptr; }
    /// Empties the collection and the sprite; `texture` stays.
    void Clear();

    std::shared_ptr<Engine::Texture> texture;

protected:
    void HandleCreate() override { Create(texture); }

private:
    std::shared_ptr<vqSpriteCollectionData> _collection;
};

/// Marks the root of a template that is placed inside another.
class NestedTemplate : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<NestedTemplate>& type);

    void GenerateNewGUID();
    void Reset() { GenerateNewGUID(); }

    std::string guid;
};

/// What a new sprite of a collection starts from.
struct vqSpriteCollectionDefault {
    Engine::Vector3 scale{1, 1, 1};
    vqBaseSprite::Anchor anchor = vqBaseSprite::Anchor::MiddleCenter;
    int pad = 0;
    int colliderType = 0;
};

/// Collections need no unloading while the game runs, so these do nothing.
class vqEditorSpriteDataUnloader : public Engine::Component {
public:
    static void Register(const vqSpriteCollectionData&) {}
    static void Unregister(const vqSpriteCollectionData&) {}
};

/// The authored state of a two-state button.
class vqUIToggleButton : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<vqUIToggleButton>& type);

    Engine::Ref<Engine::SceneObject> offStateGO;
    Engine::Ref<Engine::SceneObject> onStateGO;
    bool activateOnPress = false;
    bool isOn = true;
    bool isInToggleGroup = false;
    std::string SendMessageOnToggleMethodName;
    Base::Event<vqUIToggleButton&> OnToggle;
};

class vqUIToggleControl : public vqUIToggleButton {
public:
    static void Describe(Base::TypeBuilder<vqUIToggleControl>& type);

    Engine::Ref<vqBaseMesh> descriptionTextMesh;
};
