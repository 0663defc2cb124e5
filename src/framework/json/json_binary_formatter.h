#pragma once

#include "framework/json/json_formatter.h"

namespace Quorin::Json {

/// The compact form, which keeps every scalar's exact type. All numbers are little-endian, and a node is its
/// `JsonNodeType` in one byte, followed by:
///
///     object   int32 count, then a string and a node for each member; the count -1 stands for null
///     array    int32 count, then the nodes
///     value    the `TypeCode` in one byte, then the scalar
///
/// Strings are those of `Base::BinaryWriter`. Input that is cut short is an `EndOfStreamError`.
class JsonBinaryFormatter final : public IJsonFormatter {
public:
    void Serialize(Base::Stream& stream, const JsonNodePointer& node) override;
    JsonNodePointer Deserialize(Base::Stream& stream) override;
};

}  // namespace Quorin::Json
