#pragma once

namespace Libraries::Framework {

/// For the whole process, with those of the layers below; harmless to call twice.
void RegisterTypes();

}  // namespace Libraries::Framework
