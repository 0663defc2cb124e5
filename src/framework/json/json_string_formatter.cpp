#include "framework/json/json_string_formatter.h"

#include "base/text.h"
#include "framework/helpers/stream_use.h"
#include "framework/json/json_containers.h"
#include "framework/json/json_tokens.h"
#include "framework/json/json_value.h"

namespace Quorin::Json {

namespace {

using enum TokenType;

void Expect(bool isMet, const char* expected) {
    if (!isMet) {
        throw Base::FormatError(std::string("Malformed JSON: expected ") + expected + ".");
    }
}

JsonNodePointer CreateNode(JsonTokenReader& reader, const JsonToken& token, int depth);

/// Hands the first token of each child to `readChild`, up to the closing bracket.
template <class ReadChild>
void ReadChildren(JsonTokenReader& reader, TokenType closing, ReadChild readChild) {
    while (true) {
        const JsonToken first = reader.ReadNextToken();
        if (first.type == Unknown || first.type == closing) {
            return;
        }
        readChild(first);
        const TokenType next = reader.ReadNextToken().type;
        if (next == closing) {
            return;
        }
        Expect(next == Separator, "a comma or a closing bracket");
    }
}

JsonNodePointer ReadArray(JsonTokenReader& reader, int depth) {
    const auto array = std::make_shared<JsonArray>();
    ReadChildren(reader, ArrayEnd,
                 [&](const JsonToken& first) { array->Add(CreateNode(reader, first, depth)); });
    return array;
}

JsonNodePointer ReadObject(JsonTokenReader& reader, int depth) {
    const auto object = std::make_shared<JsonObject>();
    ReadChildren(reader, ObjectEnd, [&](const JsonToken& key) {
        // "" is a key like any other; an unquoted one cannot be empty.
        Expect(key.type == QuotedToken || (key.type == SimpleToken && !key.text.empty()), "a key");
        Expect(reader.ReadNextToken().type == ObjectBinder, "a colon");
        object->Add(key.text, CreateNode(reader, reader.ReadNextToken(), depth));
    });
    return object;
}

JsonNodePointer CreateNode(JsonTokenReader& reader, const JsonToken& token, int depth) {
    switch (token.type) {
        case ArrayBegin:
            return ReadArray(reader, Deeper(depth));
        case ObjectBegin:
            return ReadObject(reader, Deeper(depth));
        case SimpleToken:
            return Base::EqualsIgnoringCase(token.text, "null") ? nullptr : JsonValue::Parse(token.text);
        default:
            Expect(token.type == QuotedToken, "a value");
            return token.text == "null" ? nullptr : std::make_shared<JsonValue>(token.text);
    }
}

JsonNodePointer ReadRoot(IJsonStringFormatterReader& source) {
    JsonTokenReader reader(source, {.SkipComments = true});
    JsonNodePointer root;
    Helpers::UseAndClose(source, [&] {
        if (const JsonToken first = reader.ReadNextToken(); first.type != Unknown) {
            root = CreateNode(reader, first, 0);
        }
    });
    return root;
}

void WriteNode(JsonTokenWriter& writer, const JsonNodePointer& node, int depth);

void WriteObject(JsonTokenWriter& writer, const JsonObject& object, int depth) {
    writer.WriteToken(ObjectBegin);
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (entry != object.begin()) {
            writer.WriteToken(Separator);
        }
        writer.WriteToken(QuotedToken, entry->first);
        writer.WriteToken(ObjectBinder);
        WriteNode(writer, entry->second, depth);
    }
    writer.WriteToken(ObjectEnd);
}

void WriteArray(JsonTokenWriter& writer, const JsonArray& array, int depth) {
    writer.WriteToken(ArrayBegin);
    for (auto element = array.begin(); element != array.end(); ++element) {
        if (element != array.begin()) {
            writer.WriteToken(Separator);
        }
        WriteNode(writer, *element, depth);
    }
    writer.WriteToken(ArrayEnd);
}

void WriteNode(JsonTokenWriter& writer, const JsonNodePointer& node, int depth) {
    if (!node) {
        return writer.WriteToken(SimpleToken, "null");
    }
    switch (node->NodeType()) {
        case JsonNodeType::Object:
            return WriteObject(writer, node->ToObject(), Deeper(depth));
        case JsonNodeType::Array:
            return WriteArray(writer, node->ToArray(), Deeper(depth));
        case JsonNodeType::Boolean:
            return writer.WriteToken(SimpleToken, node->ToBoolean() ? "true" : "false");
        case JsonNodeType::Numeric:
            return writer.WriteToken(SimpleToken, node->ToString().value_or("0"));
        case JsonNodeType::String:
            return writer.WriteToken(QuotedToken, node->ToString().value_or(""));
    }
    throw Base::FormatError("Unknown kind of JSON node.");
}

}  // namespace

void JsonStringFormatter::Serialize(Base::Stream& stream, const JsonNodePointer& node) {
    Serialize(stream, node, Minify);
}

void JsonStringFormatter::Serialize(Base::Stream& stream, const JsonNodePointer& node, bool minify) {
    JsonStringFormatterStreamWriter sink(stream);
    JsonTokenWriter writer(sink, {.SkipSpaces = minify, .SkipComments = minify});
    Helpers::UseAndClose(sink, [&] { WriteNode(writer, node, 0); });
}

JsonNodePointer JsonStringFormatter::Deserialize(std::string_view text) {
    JsonStringFormatterStringReader source(text);
    return ReadRoot(source);
}

JsonNodePointer JsonStringFormatter::Deserialize(Base::Stream& stream) {
    JsonStringFormatterStreamReader source(stream);
    return ReadRoot(source);
}

}  // namespace Quorin::Json
