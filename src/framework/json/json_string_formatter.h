#pragma once

#include <string_view>

#include "framework/json/json_formatter.h"

namespace Quorin::Json {

/// The text form, in UTF-8. The reader is lenient: it takes comments, unquoted keys and values, a comma
/// before a closing bracket, and a container left open after its bracket or a comma. It types unquoted values
/// by `JsonValue::Parse`, and reads even a quoted "null" as null. The writer escapes NUL as "\0".
class JsonStringFormatter final : public IJsonFormatter {
public:
    void Serialize(Base::Stream& stream, const JsonNodePointer& node) override;
    void Serialize(Base::Stream& stream, const JsonNodePointer& node, bool minify);

    /// Null for text without a token. Throws `FormatError`, and `ArgumentError` for a repeated key.
    JsonNodePointer Deserialize(std::string_view text);
    JsonNodePointer Deserialize(Base::Stream& stream) override;

    bool Minify = true;
};

}  // namespace Quorin::Json
