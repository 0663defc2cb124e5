/*
 * Makes the drawing types known by name and ties file endings to the loaders of their assets. Each
 * loader reads a file's content and builds one asset from it; an exception from reading or parsing
 * passes through to whoever asked for the asset. No loader needs a graphics device, since shaders
 * are compiled and textures uploaded only when their `OnDevice` is called.
 */
#include "engine/render/render_types.h"

#include "base/files.h"
#include "engine/assets/resources.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/text/font.h"

namespace Engine {

namespace {

using LoadedAsset = std::shared_ptr<Asset>;

LoadedAsset LoadMesh(const std::string& file) {
    return Mesh::Parse(Base::Files::ReadBytes(file));
}

// The constructor reads the `//!` directives, so a misspelt one fails here, at loading, and not at
// the first draw.
LoadedAsset LoadShader(const std::string& file) {
    return std::make_shared<Shader>(Base::Files::ReadText(file));
}

// Keeps the SVG source; its texels are made later, at a scale that suits the screen.
LoadedAsset LoadDrawing(const std::string& file) {
    return Texture::FromSvg(Base::Files::ReadBytes(file));
}

LoadedAsset LoadPicture(const std::string& file) {
    const auto texture = std::make_shared<Texture>();
    if (!texture->LoadPicture(Base::Files::ReadBytes(file))) {
        throw AssetError("this is no PNG or JPEG picture");
    }
    return texture;
}

// Each string is paired with its enumerator by hand, so reordering an enum changes no name, and a
// new enumerator has none until it is added here.
void RegisterEnums() {
    using Clear = Camera::ClearMode;
    using Shape = ParticleSystem::Shape;
    using Form = ParticleSystem::Form;
    Base::RegisterEnum<Clear>("Engine.ClearMode", {{"Color", Clear::Color}, {"Nothing", Clear::Nothing}});
    Base::RegisterEnum<Shape>(
        "Engine.ParticleShape",
        {{"Point", Shape::Point}, {"Disc", Shape::Disc}, {"Circle", Shape::Circle}, {"Box", Shape::Box}});
    Base::RegisterEnum<Form>("Engine.ParticleForm", {{"Dot", Form::Dot},
                                                     {"Glow", Form::Glow},
                                                     {"Triangle", Form::Triangle},
                                                     {"Star", Form::Star},
                                                     {"Ring", Form::Ring},
                                                     {"Square", Form::Square}});
}

}  // namespace

void RegisterRenderTypes() {
    RegisterEnums();
    Base::RegisterType<Mesh>("Engine.Mesh");
    Base::RegisterType<Material>("Engine.Material");
    Base::RegisterType<Font>("Engine.Font");
    Base::RegisterType<Camera>("Engine.Camera");
    Base::RegisterType<MeshFilter>("Engine.MeshFilter");
    Base::RegisterType<MeshRenderer>("Engine.MeshRenderer");
    Base::RegisterType<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer");
    Base::RegisterType<SpriteRenderer>("Engine.SpriteRenderer");
    Base::RegisterType<LineRenderer>("Engine.LineRenderer");
    Base::RegisterType<TrailRenderer>("Engine.TrailRenderer");
    Base::RegisterType<ParticleSystem>("Engine.ParticleSystem");

    Resources::RegisterLoader(".mesh", LoadMesh);
    Resources::RegisterLoader(".glsl", LoadShader);
    Resources::RegisterLoader(".svg", LoadDrawing);
    // Both endings share a loader. It passes on only the bytes, so the ending need not match the
    // format inside.
    Resources::RegisterLoader(".png", LoadPicture);
    Resources::RegisterLoader(".jpg", LoadPicture);
}

}  // namespace Engine
