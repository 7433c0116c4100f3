#pragma once
#include "engine/nrbf/Value.h"

#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine::Nrbf {

// A class's metadata, shared by every object of the class in one stream. An empty library means a
// system class.
struct ClassInfo {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    bool operator==(const ClassInfo&) const = default;
};

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> members;

    // The member of that name, or null when the class has none.
    const Value* Member(std::string_view name) const;
};

struct StringObject {
    std::string value;
};

struct ArrayItem {
    std::uint32_t index;
    Value value;
};

// Arrays keep only their non-null slots, in index order, so a run of nulls costs nothing whatever its
// declared length.
struct ArrayObject {
    RecordType record = RecordType::BinaryArray;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    MemberType elementType;
    std::vector<ArrayItem> items;

    std::uint64_t Length() const;
};

struct Object {
    std::variant<ClassObject, StringObject, ArrayObject> content;
    std::size_t offset = 0;
};

// Every object of one stream by id, and the root's id.
struct ObjectGraph {
    ObjectId root = 0;
    std::unordered_map<ObjectId, Object> objects;

    const Object* Find(ObjectId id) const;
};

} // namespace Engine::Nrbf
