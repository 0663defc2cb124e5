#include "framework/helpers/type_name_helper.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "base/type.h"

namespace Modules::Quorin {

namespace {

/// The types whose short name differs from the compiler's spelling.
constexpr std::pair<std::string_view, std::string_view> BUILT_IN_TYPE_NAMES[] = {
    {"unsigned char", "byte"},       {"signed char", "sbyte"},   {"unsigned short", "ushort"},
    {"unsigned int", "uint"},        {"long long", "long"},      {"unsigned long", "ulong"},
    {"unsigned long long", "ulong"}, {"long double", "decimal"}, {"char32_t", "char"},
    {"Base::Object", "object"}};

/// Cuts at the separators that stand outside all brackets.
std::vector<std::string> SplitOutermost(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        depth += (text[i] == '<' || text[i] == '(') - (text[i] == '>' || text[i] == ')');
        if (depth == 0 && text.substr(i).starts_with(separator)) {
            pieces.push_back(Base::Trim(text.substr(start, i - start)));
            start = i + separator.size();
        }
    }
    pieces.push_back(Base::Trim(text.substr(start)));
    return pieces;
}

TypeName Parse(const std::string& spelling);

/// One name without qualifiers, such as "Map<int, float>".
TypeName ParseSegment(const std::string& segment) {
    const std::size_t open = segment.find('<');
    if (open == std::string::npos || !segment.ends_with('>')) {
        return {segment};
    }
    TypeName type{segment.substr(0, open)};
    for (const std::string& argument :
         SplitOutermost(segment.substr(open + 1, segment.size() - open - 2), ",")) {
        type.genericArguments.push_back(Parse(argument));
    }
    return type;
}

TypeName ParseQualified(const std::string& spelling) {
    TypeName type;
    for (const std::string& segment : SplitOutermost(spelling, "::")) {
        const TypeName outer = std::exchange(type, ParseSegment(segment));
        const std::string outerName =
            outer.namespaceName.empty() ? outer.name : outer.namespaceName + "." + outer.name;
        if (outer.enclosing || !outer.genericArguments.empty() || Base::Type::Find(outerName)) {
            type.enclosing = std::make_shared<TypeName>(outer);
        } else {
            type.namespaceName = outerName;
        }
    }
    return type;
}

TypeName Parse(const std::string& spelling) {
    for (const auto& [builtIn, shortName] : BUILT_IN_TYPE_NAMES) {
        if (spelling == builtIn) {
            return {std::string(shortName)};
        }
    }
    if (spelling.ends_with(']')) {
        const std::vector<std::string> pieces = SplitOutermost(spelling, "[");
        if (pieces.size() > 1) {
            return {.element = std::make_shared<TypeName>(Parse(pieces.front())),
                    .rank = static_cast<int>(pieces.size()) - 1};
        }
    }
    const TypeName type = ParseQualified(spelling);
    if (type.namespaceName == "std" && type.name == "basic_string") {
        return {"string"};
    }
    if (type.namespaceName == "std" && type.name == "vector") {
        return {.element = std::make_shared<TypeName>(type.genericArguments.front())};
    }
    return type;
}

struct NameWriter {
    void Write(const TypeName& type) {
        if (type.element) {
            WriteArray(type);
        } else if (!IsHidden(type)) {
            WriteQualifier(type);
            text += type.name;
            WriteArguments(type.genericArguments);
        }
    }

    void WriteArray(const TypeName& array) {
        std::string brackets;
        const TypeName* level = &array;
        for (; level->element; level = level->element.get()) {
            brackets += "[" + std::string(level->rank - 1, ',') + "]";
        }
        Write(*level);
        text += brackets;
    }

    void WriteQualifier(const TypeName& type) {
        if (fullName && type.enclosing) {
            Write(*type.enclosing);
            text += '+';
        } else if (fullName && !type.namespaceName.empty()) {
            text += type.namespaceName + ".";
        }
    }

    void WriteArguments(const std::vector<TypeName>& arguments) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            text += i == 0 ? "<" : IsHidden(arguments[i]) ? "," : ", ";
            Write(arguments[i]);
        }
        if (!arguments.empty()) {
            text += '>';
        }
    }

    bool IsHidden(const TypeName& type) const {
        return type.isGenericParameter && !includeGenericParameterNames;
    }

    bool fullName;
    bool includeGenericParameterNames;
    std::string text;
};

}  // namespace

TypeName TypeName::Of(std::type_index type) {
    const Base::Type& described = Base::Type::Of(type);
    const std::string spelling = Base::Replace(Base::Replace(described.FullName(), ".", "::"), "+", "::");
    const bool isRegistered = Base::Type::Find(described.FullName()) == &described;
    return isRegistered ? ParseQualified(spelling) : Parse(Base::Replace(spelling, "__cxx11::", ""));
}

std::string TypeNameHelper::GetTypeDisplayName(const TypeName& type, bool fullName,
                                               bool includeGenericParameterNames) {
    NameWriter writer{fullName, includeGenericParameterNames};
    writer.Write(type);
    return writer.text;
}

std::string TypeNameHelper::GetTypeDisplayName(std::type_index type, bool fullName) {
    return GetTypeDisplayName(TypeName::Of(type), fullName);
}

std::optional<std::string> TypeNameHelper::GetTypeDisplayName(const Base::Object* object, bool fullName) {
    return object ? std::optional(GetTypeDisplayName(typeid(*object), fullName)) : std::nullopt;
}

}  // namespace Modules::Quorin
