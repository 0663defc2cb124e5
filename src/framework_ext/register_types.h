#pragma once

namespace Libraries::FrameworkExt {

/// Also registers the types of the layers below. Calling it again is harmless.
void RegisterTypes();

}  // namespace Libraries::FrameworkExt
