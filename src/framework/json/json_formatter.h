#pragma once

#include "base/errors.h"
#include "base/streams.h"
#include "framework/json/json_node.h"

namespace Quorin::Json {

/// A stored form of the tree. Both operations close the stream, whether or not they succeed.
class IJsonFormatter {
public:
    /// Containers nested deeper are a `FormatError`, when reading and when writing.
    static constexpr int MAX_DEPTH = 256;

    virtual ~IJsonFormatter() = default;

    virtual void Serialize(Base::Stream& stream, const JsonNodePointer& node) = 0;
    /// Reads the first node, and does not look at what follows it.
    virtual JsonNodePointer Deserialize(Base::Stream& stream) = 0;
};

/// The depth of the children of a container at `depth`.
inline int Deeper(int depth) {
    if (depth >= IJsonFormatter::MAX_DEPTH) {
        throw Base::FormatError("The JSON tree is nested too deeply.");
    }
    return depth + 1;
}

}  // namespace Quorin::Json
