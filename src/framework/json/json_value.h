#pragma once

#include "framework/json/json_node.h"

namespace Quorin::Json {

/// The numbers are part of the binary format.
enum class TypeCode { Empty = 0, Boolean = 3, Int32 = 9, UInt32, Int64, UInt64, Single, Double, String = 18 };

/// One scalar, which keeps its exact type and converts when it is read as another.
class JsonValue final : public JsonNode {
public:
    /// Without an argument it holds nothing, and every read without a default throws.
    explicit JsonValue(JsonScalar value = {}) : _value(std::move(value)) {}

    /// Types an unquoted token: the first of Int32, UInt32, Int64 and UInt64 that holds a whole number;
    /// Single, or beyond its range Double, for any other number; else Boolean or String. A number that fits
    /// nothing is a `FormatError`.
    static std::shared_ptr<JsonValue> Parse(const JsonString& text);

    JsonNodeType NodeType() const override;
    TypeCode ValueTypeCode() const;
    const JsonScalar* Scalar() const override { return &_value; }

private:
    JsonScalar _value;
};

}  // namespace Quorin::Json
