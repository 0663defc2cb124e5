#pragma once

#include "base/event.h"

/// Registers the services' settings and starts the initialization queue.
class ServiceInitialization : public Base::Tracked {
public:
    /// Without the queue's configuration asset the services are never ready.
    void Initialize();

    Base::Event<> OnServicesInitialized;
};
