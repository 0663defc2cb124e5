#include "framework/json/json_binary_formatter.h"

#include "framework/helpers/stream_use.h"
#include "framework/json/json_containers.h"
#include "framework/json/json_value.h"

namespace Quorin::Json {

namespace {

constexpr std::int32_t NULL_COUNT = -1;

void WriteValue(Base::BinaryWriter& writer, const JsonValue& value) {
    writer.WriteByte(static_cast<std::uint8_t>(value.ValueTypeCode()));
    switch (value.ValueTypeCode()) {
        case TypeCode::Boolean:
            return writer.WriteBool(value.ToBoolean());
        case TypeCode::Int32:
            return writer.WriteInt32(value.ToInt32());
        case TypeCode::UInt32:
            return writer.WriteUInt32(value.ToUInt32());
        case TypeCode::Int64:
            return writer.WriteInt64(value.ToInt64());
        case TypeCode::UInt64:
            return writer.WriteUInt64(value.ToUInt64());
        case TypeCode::Single:
            return writer.WriteFloat(value.ToSingle());
        case TypeCode::Double:
            return writer.WriteDouble(value.ToDouble());
        case TypeCode::String:
            if (const JsonString text = value.ToString()) {
                return writer.WriteString(*text);
            }
            throw Base::ArgumentNullError("value");
        case TypeCode::Empty:
            break;
    }
    throw Base::FormatError("An empty JSON value cannot be written.");
}

void WriteNode(Base::BinaryWriter& writer, const JsonNodePointer& node, int depth) {
    const JsonNodeType kind = node ? node->NodeType() : JsonNodeType::Object;
    writer.WriteByte(static_cast<std::uint8_t>(kind));
    if (!node) {
        writer.WriteInt32(NULL_COUNT);
    } else if (kind == JsonNodeType::Object) {
        depth = Deeper(depth);
        writer.WriteInt32(static_cast<std::int32_t>(node->ToObject().GetCollection().size()));
        for (const auto& [key, member] : node->ToObject()) {
            writer.WriteString(key);
            WriteNode(writer, member, depth);
        }
    } else if (kind == JsonNodeType::Array) {
        depth = Deeper(depth);
        writer.WriteInt32(static_cast<std::int32_t>(node->ToArray().GetCollection().size()));
        for (const JsonNodePointer& element : node->ToArray()) {
            WriteNode(writer, element, depth);
        }
    } else {
        WriteValue(writer, dynamic_cast<const JsonValue&>(*node));
    }
}

JsonScalar ReadScalar(Base::BinaryReader& reader) {
    switch (static_cast<TypeCode>(reader.ReadByte())) {
        case TypeCode::Boolean:
            return reader.ReadBool();
        case TypeCode::Int32:
            return reader.ReadInt32();
        case TypeCode::UInt32:
            return reader.ReadUInt32();
        case TypeCode::Int64:
            return reader.ReadInt64();
        case TypeCode::UInt64:
            return reader.ReadUInt64();
        case TypeCode::Single:
            return reader.ReadFloat();
        case TypeCode::Double:
            return reader.ReadDouble();
        case TypeCode::String:
            return reader.ReadString();
        case TypeCode::Empty:
            break;
    }
    throw Base::FormatError("Unknown type of JSON value.");
}

JsonNodePointer ReadNode(Base::BinaryReader& reader, int depth);

JsonNodePointer ReadObject(Base::BinaryReader& reader, int depth) {
    const std::int32_t count = reader.ReadInt32();
    if (count == NULL_COUNT) {
        return nullptr;
    }
    depth = Deeper(depth);
    const auto object = std::make_shared<JsonObject>();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string key = reader.ReadString();
        object->Add(key, ReadNode(reader, depth));
    }
    return object;
}

JsonNodePointer ReadArray(Base::BinaryReader& reader, int depth) {
    depth = Deeper(depth);
    // Nothing is reserved: the count may be a lie.
    const auto array = std::make_shared<JsonArray>();
    for (std::int32_t left = reader.ReadInt32(); left > 0; --left) {
        array->Add(ReadNode(reader, depth));
    }
    return array;
}

JsonNodePointer ReadNode(Base::BinaryReader& reader, int depth) {
    switch (static_cast<JsonNodeType>(reader.ReadByte())) {
        case JsonNodeType::Object:
            return ReadObject(reader, depth);
        case JsonNodeType::Array:
            return ReadArray(reader, depth);
        case JsonNodeType::Boolean:
        case JsonNodeType::Numeric:
        case JsonNodeType::String:
            return std::make_shared<JsonValue>(ReadScalar(reader));
    }
    throw Base::FormatError("Unknown kind of JSON node.");
}

}  // namespace

void JsonBinaryFormatter::Serialize(Base::Stream& stream, const JsonNodePointer& node) {
    Base::BinaryWriter writer(stream);
    Helpers::UseAndClose(stream, [&] { WriteNode(writer, node, 0); });
}

JsonNodePointer JsonBinaryFormatter::Deserialize(Base::Stream& stream) {
    Base::BinaryReader reader(stream);
    JsonNodePointer root;
    Helpers::UseAndClose(stream, [&] { root = ReadNode(reader, 0); });
    return root;
}

}  // namespace Quorin::Json
