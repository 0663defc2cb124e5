#pragma once

namespace Libraries::Advertising {

/// Includes the types of the layers below.
void RegisterTypes();

}  // namespace Libraries::Advertising
