#pragma once

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/render/picture.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;

/// What the last `DrawFrame` took.
struct DrawStatistics {
    int drawCalls = 0;
    /// Those that were in view, counted once for each camera.
    int renderers = 0;
    int triangles = 0;
};

/// Lets every enabled camera draw. Like all drawing, it does nothing without a `GraphicsDevice`.
void DrawFrame();
const DrawStatistics& LastDrawStatistics();

void DrawCamera(Camera& camera);

/// Paints over `RenderTexture::Active`, or else the screen, as the main camera would see the mesh.
void DrawMeshNow(const Mesh& mesh, const Material& material, const Matrix& localToWorld);

/// What was last drawn there, at its nominal size; null stands for the screen, which is opaque. Empty
/// without a device.
Picture ReadBack(RenderTexture* source);

/// Shaders get it as the global "_AmbientLight".
Color AmbientLight();
void SetAmbientLight(const Color& color);

}  // namespace Engine
