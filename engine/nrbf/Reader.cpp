/*
 * Turns a byte stream into a graph of objects keyed by id, in one forward pass followed by two
 * checks over the finished graph. An object whose values are still to come leaves a frame on
 * _stack. While that stack holds anything, the next bytes are read as a slot of its top frame, so
 * a nested object is completed before the enclosing one goes on. The nested object is stored in
 * the graph under its own id, and the slot keeps a reference to it. Malformed input is reported
 * through the ByteReader's failure methods, which add the offset.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/DecodeError.h"

#include <functional>

namespace Engine::Nrbf {

namespace {

// Limits the product of all dimensions, not just each one: 65536 by 32767 is accepted, 65536 by
// 32768 is one element too many. It also lets a slot index fit in the 32 bits of ArrayItem::index.
constexpr std::uint64_t MaxArrayLength = 0x7FFFFFFF;

bool IsClassRecord(RecordType type) {
    // A range test, so it depends on the class record types being numbered next to each other in
    // RecordType.
    return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
}

bool IsArrayRecord(RecordType type) {
    return type == RecordType::BinaryArray ||
           (type >= RecordType::ArraySinglePrimitive && type <= RecordType::ArraySingleString);
}

// Calls `visit` with every value of an object that refers to another one.
void ForEachReference(const Object& object, const std::function<void(const Value&)>& visit) {
    auto check = [&](const Value& value) {
        if (value.kind == Value::Kind::Reference) visit(value);
    };
    if (auto* instance = std::get_if<ClassObject>(&object.content)) {
        for (auto& value : instance->members) check(value);
    } else if (auto* array = std::get_if<ArrayObject>(&object.content)) {
        for (auto& item : array->items) check(item.value);
    }
}

std::vector<ObjectId> ReferencesOf(const Object& object) {
    std::vector<ObjectId> ids;
    ForEachReference(object, [&](const Value& value) { ids.push_back(value.reference); });
    return ids;
}

} // namespace

// The order matters: references can be checked only once all records are in, because an object may
// be referred to before it is defined, and CheckAcyclic dereferences every target without a test,
// which CheckReferences has made possible.
ObjectGraph Reader::Read(std::string_view bytes) {
    Reader reader(bytes);
    reader.ReadHeader();
    reader.ReadRecords();
    reader.CheckReferences();
    reader.CheckAcyclic();
    return std::move(reader._graph);
}

// The header is a type byte at offset 0, then four Int32 values: the root id at 1, the header id
// at 5, and the major and minor version at 9 and 13. Only version 1.0 passes.
void Reader::ReadHeader() {
    if (static_cast<RecordType>(_in.ReadByte()) != RecordType::SerializedStreamHeader) {
        _in.FailAt(0, "not a binary object stream (no stream header)");
    }
    auto rootAt = _in.Offset();
    _graph.root = _in.ReadInt32();
    _in.ReadInt32(); // header id, unused
    auto versionAt = _in.Offset();
    auto major = _in.ReadInt32();
    auto minor = _in.ReadInt32();
    if (major != 1 || minor != 0) {
        _in.FailAt(versionAt,
                   "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (_graph.root == 0) {
        _in.FailAt(rootAt, "root id is 0");
    }
}

// Top-level records are read only while no object is waiting for values. The message end is
// therefore accepted only with an empty stack; inside an unfinished object ReadSlot rejects it as
// an unexpected record.
void Reader::ReadRecords() {
    for (;;) {
        if (!_stack.empty()) {
            auto& frame = _stack.back();
            // A full frame is dropped on the turn after its last slot, by which time an object
            // nested in that slot has been read and its own frame popped.
            if (frame.next == frame.count) {
                _stack.pop_back();
            } else {
                ReadSlot(frame);
            }
            continue;
        }
        auto at = _in.Offset();
        auto type = static_cast<RecordType>(_in.ReadByte());
        if (type == RecordType::MessageEnd) {
            break;
        }
        if (type == RecordType::BinaryLibrary) {
            ReadLibrary();
        } else if (IsClassRecord(type) || IsArrayRecord(type) || type == RecordType::BinaryObjectString) {
            ReadObject(type, at);
        } else {
            _in.FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(type)));
        }
    }
    if (_in.Remaining() != 0) {
        _in.Fail(std::to_string(_in.Remaining()) + " bytes after the message end");
    }
}

// Fills the next slot of the frame's object, or several slots for a run of nulls. Class members
// are stored one per slot, nulls included, so that they stay aligned with the member names; array
// nulls only advance the position. `store` is the one place where `next` moves.
void Reader::ReadSlot(Frame& frame) {
    auto* instance = std::get_if<ClassObject>(&frame.object->content);
    auto* array = std::get_if<ArrayObject>(&frame.object->content);
    const auto& type = instance ? instance->info->memberTypes[frame.next] : array->elementType;
    auto store = [&](Value value, std::uint64_t slots) {
        if (instance) {
            instance->members.push_back(std::move(value));
        } else if (value.kind != Value::Kind::Null) {
            array->items.push_back({static_cast<std::uint32_t>(frame.next), std::move(value)});
        }
        frame.next += slots;
    };

    Value value;
    value.offset = _in.Offset();
    // A declared primitive has no record type byte before it, so its value starts right here. Only
    // class members take this path, since ReadArray reads primitive arrays whole and pushes no
    // frame for them.
    if (type.binaryType == BinaryType::Primitive) {
        value.kind = Value::Kind::Primitive;
        value.primitive = type.primitive;
        value.raw = _in.ReadPrimitive(type.primitive);
        store(std::move(value), 1);
        return;
    }
    auto at = _in.Offset();
    auto record = static_cast<RecordType>(_in.ReadByte());
    // Library definitions may stand in front of a value's record. They fill no slot, so reading
    // goes on until the record that does.
    while (record == RecordType::BinaryLibrary) {
        ReadLibrary();
        at = _in.Offset();
        record = static_cast<RecordType>(_in.ReadByte());
    }
    value.offset = at;
    switch (record) {
    case RecordType::ObjectNull:
        store(std::move(value), 1);
        return;
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple: {
        std::int64_t count = record == RecordType::ObjectNullMultiple ? _in.ReadInt32() : _in.ReadByte();
        if (!array) {
            _in.FailAt(at, "run of nulls in a class member");
        }
        // The run must end within the array: with 10 slots and `next` at 3, a run of 7 finishes
        // the array and one of 8 is refused. Testing for less than 1 first also keeps a negative
        // count from turning into a huge unsigned one.
        if (count < 1 || static_cast<std::uint64_t>(count) > frame.count - frame.next) {
            _in.FailAt(at, "run of " + std::to_string(count) + " nulls does not fit the " +
                               std::to_string(frame.count - frame.next) + " slots left");
        }
        store(std::move(value), static_cast<std::uint64_t>(count));
        return;
    }
    case RecordType::MemberReference:
        value.kind = Value::Kind::Reference;
        value.reference = _in.ReadInt32();
        store(std::move(value), 1);
        return;
    case RecordType::MemberPrimitiveTyped:
        value.kind = Value::Kind::Primitive;
        value.primitive = _in.ReadPrimitiveType();
        value.raw = _in.ReadPrimitive(value.primitive);
        store(std::move(value), 1);
        return;
    default:
        break;
    }
    if (!IsClassRecord(record) && !IsArrayRecord(record) && record != RecordType::BinaryObjectString) {
        _in.FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(record)) + " in a value");
    }
    // The nested object may push a frame, so finish this slot first: `frame` is invalid afterwards.
    auto index = frame.next;
    // For a class this appends a null placeholder, overwritten below; for an array it only
    // advances, and the item is added later under the saved index. `instance` and `array` stay
    // valid across ReadObject because they point into the graph's unordered_map, whose elements do
    // not move when it grows.
    store(Value::Null(), 1);
    auto id = ReadObject(record, at);
    value.kind = Value::Kind::Reference;
    value.reference = id;
    if (instance) {
        instance->members.back() = std::move(value);
    } else {
        array->items.push_back({static_cast<std::uint32_t>(index), std::move(value)});
    }
}

void Reader::ReadLibrary() {
    auto at = _in.Offset();
    auto id = _in.ReadInt32();
    auto name = _in.ReadString();
    if (name.empty()) {
        _in.FailAt(at, "library without a name");
    }
    if (!_libraries.emplace(id, std::move(name)).second) {
        _in.FailAt(at, "library id " + std::to_string(id) + " defined twice");
    }
}

// A library has to be defined before the first record that names it; there is no later pass to
// resolve ids. `at` is where the id stood, for the error message.
const std::string& Reader::LibraryName(std::int32_t id, std::size_t at) const {
    auto it = _libraries.find(id);
    if (it == _libraries.end()) {
        _in.FailAt(at, "unknown library id " + std::to_string(id));
    }
    return it->second;
}

Object& Reader::NewObject(std::size_t at, ObjectId& id) {
    auto idAt = _in.Offset();
    id = _in.ReadInt32();
    if (id == 0) {
        _in.FailAt(idAt, "object id 0");
    }
    // The entry is made before the object's content is read, so an id is taken from its first
    // appearance on and a second definition fails. The returned reference, and the pointer a Frame
    // makes of it, survive later insertions because unordered_map never relocates its elements.
    auto [it, added] = _graph.objects.try_emplace(id);
    if (!added) {
        _in.FailAt(idAt, "object id " + std::to_string(id) + " defined twice");
    }
    it->second.offset = at;
    return it->second;
}

ObjectId Reader::ReadObject(RecordType type, std::size_t at) {
    if (IsClassRecord(type)) {
        return ReadClass(type, at);
    }
    if (IsArrayRecord(type)) {
        return ReadArray(type, at);
    }
    ObjectId id;
    auto& object = NewObject(at, id);
    object.content = StringObject{_in.ReadString()};
    return id;
}

ObjectId Reader::ReadClass(RecordType type, std::size_t at) {
    ObjectId id;
    auto& object = NewObject(at, id);
    ClassObject instance;
    if (type == RecordType::ClassWithId) {
        auto metaAt = _in.Offset();
        auto metadataId = _in.ReadInt32();
        auto* source = _graph.Find(metadataId);
        auto* sourceClass = source ? std::get_if<ClassObject>(&source->content) : nullptr;
        // The record's own id is already in the graph, holding an empty ClassObject. The test for
        // null info catches a record that names itself as its metadata source, as well as an id
        // that is unknown or belongs to a string or array.
        if (!sourceClass || !sourceClass->info) {
            _in.FailAt(metaAt, "class metadata id " + std::to_string(metadataId) + " names no earlier class");
        }
        instance.info = sourceClass->info;
    } else {
        auto info = std::make_shared<ClassInfo>();
        info->name = _in.ReadString();
        // Each member name needs at least its length prefix, hence one byte per unit. This bounds
        // the reserve that follows.
        auto count = _in.ReadCount("member count", 1);
        info->memberNames.reserve(count);
        for (std::int32_t i = 0; i < count; ++i) {
            info->memberNames.push_back(_in.ReadString());
        }
        bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            // The names have used up bytes since the count was checked, so it is checked again,
            // now for one type byte per member.
            if (static_cast<std::size_t>(count) > _in.Remaining()) {
                _in.Fail("member types exceed the bytes left");
            }
            std::vector<BinaryType> kinds;
            // The stream holds all the type bytes first and then the extra information of each
            // type, so two loops are needed; reading both in one would take a type byte for a
            // type's details.
            for (std::int32_t i = 0; i < count; ++i) {
                kinds.push_back(ReadBinaryType());
            }
            for (auto kind : kinds) {
                info->memberTypes.push_back(ReadTypeInfo(kind));
            }
        } else {
            info->memberTypes.assign(count, MemberType{});
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            auto libraryAt = _in.Offset();
            info->library = LibraryName(_in.ReadInt32(), libraryAt);
        }
        instance.info = std::move(info);
    }
    auto count = instance.info->memberTypes.size();
    // The content has to be in place before the frame is pushed, as ReadSlot finds its members and
    // types through the frame's object. It also lets an object nested in this one reuse its class
    // by ClassWithId while it is still being filled.
    object.content = std::move(instance);
    // A class without members has nothing to wait for and is complete already.
    if (count > 0) {
        _stack.push_back({&object, 0, count});
    }
    return id;
}

BinaryType Reader::ReadBinaryType() {
    auto at = _in.Offset();
    auto code = _in.ReadByte();
    // Checked before the cast, so that later switches see only known kinds. PrimitiveArray has to
    // remain the highest value.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        _in.FailAt(at, "unknown member type " + std::to_string(code));
    }
    return static_cast<BinaryType>(code);
}

MemberType Reader::ReadTypeInfo(BinaryType kind) {
    auto type = MemberType::Of(kind);
    switch (kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        type.primitive = _in.ReadPrimitiveType();
        break;
    case BinaryType::SystemClass:
        type.className = _in.ReadString();
        break;
    case BinaryType::Class: {
        type.className = _in.ReadString();
        auto libraryAt = _in.Offset();
        type.library = LibraryName(_in.ReadInt32(), libraryAt);
        break;
    }
    // The remaining kinds are followed by no further bytes, so nothing may be read for them.
    default:
        break;
    }
    return type;
}

ObjectId Reader::ReadArray(RecordType type, std::size_t at) {
    ObjectId id;
    auto& object = NewObject(at, id);
    ArrayObject array;
    array.record = type;
    if (type == RecordType::BinaryArray) {
        auto kindAt = _in.Offset();
        auto kind = _in.ReadByte();
        if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            _in.FailAt(kindAt, "unknown array kind " + std::to_string(kind));
        }
        array.arrayType = static_cast<BinaryArrayType>(kind);
        auto rankAt = _in.Offset();
        // Each dimension has a four-byte length to come, so the rank is limited by the bytes left.
        auto rank = _in.ReadCount("array rank", 4);
        if (rank == 0) {
            _in.FailAt(rankAt, "array rank 0");
        }
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            auto lengthAt = _in.Offset();
            // No bytes are demanded per element, because one short run of nulls can stand for any
            // number of slots.
            array.lengths.push_back(_in.ReadCount("array length", 0));
            total *= static_cast<std::uint64_t>(array.lengths.back());
            // Testing after every factor keeps the 64-bit product from wrapping, since both
            // factors are below 2^31 each time.
            if (total > MaxArrayLength) {
                _in.FailAt(lengthAt, "array of more than " + std::to_string(MaxArrayLength) + " elements");
            }
        }
        // Depends on the kinds with lower bounds being numbered after those without. Bounds are
        // read as plain Int32 values because they may be negative.
        if (kind >= static_cast<std::uint8_t>(BinaryArrayType::SingleOffset)) {
            if (static_cast<std::size_t>(rank) > _in.Remaining() / 4) {
                _in.Fail("array bounds exceed the bytes left");
            }
            for (std::int32_t i = 0; i < rank; ++i) {
                array.lowerBounds.push_back(_in.ReadInt32());
            }
        }
        array.elementType = ReadTypeInfo(ReadBinaryType());
    } else {
        // Elements of a primitive array are stored inline and must be covered by bytes left;
        // string and object arrays may be mostly nulls, so their length is only required to be
        // non-negative.
        array.lengths.push_back(
            _in.ReadCount("array length", type == RecordType::ArraySinglePrimitive ? 1 : 0));
        if (type == RecordType::ArraySinglePrimitive) {
            array.elementType = MemberType::OfPrimitive(BinaryType::Primitive, _in.ReadPrimitiveType());
        } else {
            array.elementType.binaryType =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }
    auto length = array.Length();
    auto& element = array.elementType;
    bool primitive = element.binaryType == BinaryType::Primitive;
    // Primitive elements are read at once, as they cannot contain records. Other elements wait on
    // the stack, and an empty array pushes no frame.
    if (primitive) {
        ReadPrimitiveItems(array, element.primitive, length);
    }
    object.content = std::move(array);
    if (!primitive && length > 0) {
        _stack.push_back({&object, 0, length});
    }
    return id;
}

void Reader::ReadPrimitiveItems(ArrayObject& array, PrimitiveType type, std::uint64_t count) {
    // Comes before the reserve, so that a declared length beyond the input cannot claim memory for
    // its items.
    if (count > _in.Remaining()) {
        _in.Fail("array of " + std::to_string(count) + " primitives exceeds the " +
                 std::to_string(_in.Remaining()) + " bytes left");
    }
    array.items.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        auto at = _in.Offset();
        array.items.push_back(
            {static_cast<std::uint32_t>(i), Value::OfPrimitive(type, _in.ReadPrimitive(type), at)});
    }
}

void Reader::CheckReferences() const {
    if (!_graph.Find(_graph.root)) {
        // Offset 1 is where the root id stands, just after the header's type byte.
        _in.FailAt(1, "root object " + std::to_string(_graph.root) + " is not in the stream");
    }
    for (auto& [id, object] : _graph.objects) {
        ForEachReference(object, [&](const Value& value) {
            if (!_graph.Find(value.reference)) {
                _in.FailAt(value.offset, "reference to missing object " + std::to_string(value.reference));
            }
        });
    }
}

void Reader::CheckAcyclic() const {
    // Depth-first with an explicit stack; an edge back to an object still open closes a cycle.
    enum class Mark : std::uint8_t { Open, Done };
    std::unordered_map<ObjectId, Mark> marks;
    struct Step {
        ObjectId id;
        std::vector<ObjectId> targets;
        std::size_t next;
    };
    std::vector<Step> path;
    // Every object is tried as a start, so cycles the root does not reach are found too. Objects
    // already marked are skipped, which means each one's references are followed once.
    for (auto& [start, startObject] : _graph.objects) {
        if (marks.contains(start)) continue;
        marks[start] = Mark::Open;
        path.push_back({start, ReferencesOf(startObject), 0});
        while (!path.empty()) {
            auto& step = path.back();
            if (step.next == step.targets.size()) {
                marks[step.id] = Mark::Done;
                path.pop_back();
                continue;
            }
            // `next` is advanced before the push below, which may reallocate `path` and leave
            // `step` dangling.
            auto target = step.targets[step.next++];
            auto mark = marks.find(target);
            if (mark == marks.end()) {
                marks[target] = Mark::Open;
                path.push_back({target, ReferencesOf(*_graph.Find(target)), 0});
            } else if (mark->second == Mark::Open) {
                _in.FailAt(_graph.Find(target)->offset,
                           "reference cycle through object " + std::to_string(target));
            }
        }
    }
}

} // namespace Engine::Nrbf
