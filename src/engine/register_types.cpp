#include "engine/register_types.h"

#include "base/type_builder.h"
#include "engine/assets/asset.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

void Libraries::Engine::RegisterTypes() {
    Base::RegisterType<::Engine::TextAsset>("Engine.TextAsset");
    ::Engine::RegisterRenderTypes();
    ::Engine::RegisterUiTypes();
}
