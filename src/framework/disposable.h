#pragma once

#include "base/object.h"

namespace Modules::Quorin {

/// Gives up what it holds at a moment its owner chooses, however many others still point to it.
class IDisposable : public virtual Base::Object {
public:
    virtual void Dispose() = 0;
};

}  // namespace Modules::Quorin
