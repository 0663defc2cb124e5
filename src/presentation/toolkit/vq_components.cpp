/*
 * Binds the component fields to the names they are described under, and lets a component show a
 * bare texture by wrapping it in a collection with a single sprite. Create first runs Clear, so
 * the previous collection is emptied before another takes its place. The collection is shared with
 * the sprite beside the component, which is why emptying it also means rebuilding that sprite.
 */
#include "presentation/toolkit/vq_components.h"

#include "base/guid.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"

void vqColorChanger::Describe(Base::TypeBuilder<vqColorChanger>& type) {
    type.Field("Sprite", &vqColorChanger::Sprite).Field("Color", &vqColorChanger::Color);
}

void vqSpriteFromTexture::Describe(Base::TypeBuilder<vqSpriteFromTexture>& type) {
    type.Field("texture", &vqSpriteFromTexture::texture);
}

void vqSpriteFromTexture::Create(std::shared_ptr<Engine::Texture> newTexture) {
    Clear();
    texture = std::move(newTexture);
    // The old picture is already gone here, so a null texture leaves the sprite blank.
    if (!texture) {
        return;
    }
    const Engine::Material material(Engine::Shader::Find("Sprites/Default"));
    _collection = std::make_shared<vqSpriteCollectionData>();
    _collection->spriteDefinitions.push_back(
        vqSpriteDefinition::FromTexture(texture->Name(), texture, material));
    const auto existing = GetComponent<vqBaseSprite>();
    // A sprite of either kind is reused; a plain one is added only where none exists. Id 0 below
    // is the single definition just pushed.
    const Engine::Ref<vqBaseSprite> sprite =
        existing ? existing : Owner().AddComponent<vqSprite>().As<vqBaseSprite>();
    sprite->SetCollection(_collection, 0);
}

void vqSpriteFromTexture::Clear() {
    if (!_collection) {
        return;
    }
    // Emptied before the rebuild, so that the sprite finds no definition and its mesh stays
    // cleared.
    _collection->spriteDefinitions.clear();
    const auto sprite = GetComponent<vqBaseSprite>();
    // A sprite that has since been given another collection is left alone.
    if (sprite && sprite->UsesSpriteCollection(*_collection)) {
        sprite->ForceBuild();
        // A build without a definition stops before it reaches the material, so the old one has to
        // be removed here.
        sprite->SetCurrentMaterial(nullptr);
    }
    _collection.reset();
}

void NestedTemplate::Describe(Base::TypeBuilder<NestedTemplate>& type) {
    type.Field("guid", &NestedTemplate::guid);
}

void NestedTemplate::GenerateNewGUID() {
    guid = Base::Guid::New().ToString();
}

void vqUIToggleButton::Describe(Base::TypeBuilder<vqUIToggleButton>& type) {
    type.Field("offStateGO", &vqUIToggleButton::offStateGO)
        .Field("onStateGO", &vqUIToggleButton::onStateGO)
        .Field("activateOnPress", &vqUIToggleButton::activateOnPress)
        .Field("isOn", &vqUIToggleButton::isOn)
        .Field("isInToggleGroup", &vqUIToggleButton::isInToggleGroup)
        .Field("SendMessageOnToggleMethodName", &vqUIToggleButton::SendMessageOnToggleMethodName);
}

void vqUIToggleControl::Describe(Base::TypeBuilder<vqUIToggleControl>& type) {
    type.Extends<vqUIToggleButton>().Field("descriptionTextMesh", &vqUIToggleControl::descriptionTextMesh);
}
