#pragma once

namespace Libraries::DeviceServices {

/// For the whole process; includes the layers below, and is harmless to call again.
void RegisterTypes();

}  // namespace Libraries::DeviceServices
