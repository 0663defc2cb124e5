#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace Quorin::Json {

class JsonArray;
class JsonNode;
class JsonObject;

/// Nodes are shared, never copied. A null pointer is JSON's null.
using JsonNodePointer = std::shared_ptr<JsonNode>;

/// A string value may lack its text.
using JsonString = std::optional<std::string>;
using JsonScalar = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t,
                                std::uint64_t, float, double, JsonString>;

/// The numbers are part of the binary format.
enum class JsonNodeType { Object, Array, Boolean, Numeric, String };

/// A node of the tree: an object, an array or a value. Every kind answers every operation: a read with a
/// default never fails, and anything else that does not fit the kind is an `InvalidCastError`.
class JsonNode {
public:
    using Key = const std::string&;

    virtual ~JsonNode() = default;

    /// Null for text without a token. Throws `FormatError`, and `ArgumentError` for a repeated key.
    static JsonNodePointer ParseJsonString(const std::string& text);

    virtual JsonNodeType NodeType() const = 0;
    virtual JsonArray& ToArray();
    virtual JsonObject& ToObject();
    /// These two are null for another kind.
    virtual JsonObject* AsObject() { return nullptr; }
    virtual const JsonScalar* Scalar() const { return nullptr; }

    /// Takes over the children of a node of the same kind; in an object they replace those of the same key.
    virtual void AddRange(JsonNode& node);
    virtual void Clear();
    virtual void Add(JsonNodePointer node);

    /// An existing key is an `ArgumentError`.
    virtual void Add(Key key, JsonNodePointer node);
    /// An existing key keeps its place.
    virtual void Set(Key key, JsonNodePointer node);
    void Set(Key key, std::nullptr_t) { Set(key, JsonNodePointer()); }
    void Set(Key key, JsonScalar value);

    /// Without this a literal 0 would be taken for the null pointer.
    template <class Number>
    requires std::is_arithmetic_v<Number>
    void Set(Key key, Number value) { Set(key, JsonScalar(value)); }

    /// Null when there is no such member.
    virtual JsonNodePointer Find(Key) const { return nullptr; }
    std::shared_ptr<JsonObject> OptObject(Key key) const;

    /// A value converts between all of these, rounding ties to even. Text that does not parse is a
    /// `FormatError`, a number that does not fit an `OverflowError`.
    bool ToBoolean() const { return To<bool>(); }
    std::int32_t ToInt32() const { return To<std::int32_t>(); }
    std::int64_t ToInt64() const { return To<std::int64_t>(); }
    std::uint32_t ToUInt32() const { return To<std::uint32_t>(); }
    std::uint64_t ToUInt64() const { return To<std::uint64_t>(); }
    float ToSingle() const { return To<float>(); }
    double ToDouble() const { return To<double>(); }
    JsonString ToString() const { return To<JsonString>(); }

    bool ToBoolean(bool defaultValue) const { return ToOr(defaultValue); }
    std::int32_t ToInt32(std::int32_t defaultValue) const { return ToOr(defaultValue); }
    std::int64_t ToInt64(std::int64_t defaultValue) const { return ToOr(defaultValue); }
    std::uint32_t ToUInt32(std::uint32_t defaultValue) const { return ToOr(defaultValue); }
    std::uint64_t ToUInt64(std::uint64_t defaultValue) const { return ToOr(defaultValue); }
    float ToSingle(float defaultValue) const { return ToOr(defaultValue); }
    double ToDouble(double defaultValue) const { return ToOr(defaultValue); }
    JsonString ToString(const JsonString& defaultValue) const { return ToOr(defaultValue); }

    bool OptBoolean(Key key, bool defaultValue) const { return Opt(key, defaultValue); }
    std::int32_t OptInt32(Key key, std::int32_t defaultValue) const { return Opt(key, defaultValue); }
    std::int64_t OptInt64(Key key, std::int64_t defaultValue) const { return Opt(key, defaultValue); }
    std::uint32_t OptUInt32(Key key, std::uint32_t defaultValue) const { return Opt(key, defaultValue); }
    std::uint64_t OptUInt64(Key key, std::uint64_t defaultValue) const { return Opt(key, defaultValue); }
    float OptSingle(Key key, float defaultValue) const { return Opt(key, defaultValue); }
    double OptDouble(Key key, double defaultValue) const { return Opt(key, defaultValue); }
    JsonString OptString(Key key, const JsonString& defaultValue) const { return Opt(key, defaultValue); }

protected:
    template <class T>
    T To() const;

    template <class T>
    T ToOr(const T& defaultValue) const;

    template <class T>
    T Opt(Key key, const T& defaultValue) const {
        const JsonNodePointer node = Find(key);
        return node ? node->ToOr(defaultValue) : defaultValue;
    }
};

}  // namespace Quorin::Json
