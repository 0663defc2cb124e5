#pragma once

#include "base/event.h"

/// Registers the services' settings and starts the initialization queue.
class ServiceInitialization : public Base::Tracked {
public:
    /// Without the queue's configuration asset the services are never ready, which is logged as an error.
    void Initialize();

    Base::Event<> OnServicesInitialized;
};
