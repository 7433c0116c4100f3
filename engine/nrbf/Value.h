#pragma once
#include "engine/nrbf/Format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Engine::Nrbf {

using ObjectId = std::int32_t;

// The declared type of a member or of an array's elements. `className` is set for the class kinds, and
// `library` (the library's name) only for BinaryType::Class.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    std::string library;

    static MemberType Of(BinaryType kind, std::string className = {}, std::string library = {}) {
        MemberType type;
        type.binaryType = kind;
        type.className = std::move(className);
        type.library = std::move(library);
        return type;
    }
    static MemberType OfPrimitive(BinaryType kind, PrimitiveType primitive) {
        auto type = Of(kind);
        type.primitive = primitive;
        return type;
    }

    bool operator==(const MemberType&) const = default;
};

// One member or array slot: null, a primitive (its encoded bytes), or a reference to an object of the
// graph. Strings are objects too, so a string member is a reference.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::string raw;
    ObjectId reference = 0;
    std::size_t offset = 0; // where the value was read; 0 for values built in memory

    static Value Null() { return {}; }
    static Value Int32(std::int32_t number);
    static Value OfPrimitive(PrimitiveType type, std::string raw, std::size_t offset) {
        Value value;
        value.kind = Kind::Primitive;
        value.primitive = type;
        value.raw = std::move(raw);
        value.offset = offset;
        return value;
    }
    static Value Reference(ObjectId id) {
        Value value;
        value.kind = Kind::Reference;
        value.reference = id;
        return value;
    }

    bool IsInt32() const { return kind == Kind::Primitive && primitive == PrimitiveType::Int32; }
    std::int32_t AsInt32() const;
};

} // namespace Engine::Nrbf
