#pragma once

namespace Libraries::PartnerSdk {

/// For the whole process; includes the layers below, and is harmless to call again.
void RegisterTypes();

}  // namespace Libraries::PartnerSdk
