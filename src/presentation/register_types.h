/*
 * Declares the call that registers the services and presentation types.
 */
#pragma once

namespace Libraries::Presentation {

void RegisterTypes();

}  // namespace Libraries::Presentation
