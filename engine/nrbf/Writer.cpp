/*
 * Serializes an object graph breadth-first into one byte string. Write numbers the root and drains
 * a queue; writing a class or array passes its slots to WriteValue, which numbers newly met
 * objects, writes strings on the spot and queues the rest behind a reference. Objects and
 * libraries draw their ids from the same counter, so the order of the calls decides the numbers in
 * the output. An exception abandons the writer together with its partial bytes.
 */
#include "engine/nrbf/Writer.h"

#include <stdexcept>

namespace Engine::Nrbf {

namespace {

void WriteRecord(ByteWriter& out, RecordType type) { out.WriteByte(static_cast<std::uint8_t>(type)); }

// Enough for most graphs, so that the output grows at most once or twice.
std::size_t EstimatedSize(const ObjectGraph& graph) {
    std::size_t size = 64;
    for (auto& [id, object] : graph.objects) {
        auto* text = std::get_if<StringObject>(&object.content);
        size += 16 + (text ? text->value.size() : 0);
    }
    return size;
}

} // namespace

std::string Writer::Write(const ObjectGraph& graph) {
    Writer writer(graph);
    writer._out.Reserve(EstimatedSize(graph));
    // Called for its check alone: a missing root throws before anything is written.
    writer.ObjectAt(graph.root);
    // The root takes the first number, 1, which is the root id the header below states.
    writer._ids[graph.root] = writer._nextId++;
    WriteRecord(writer._out, RecordType::SerializedStreamHeader);
    writer._out.WriteInt32(1);  // root id
    writer._out.WriteInt32(-1); // header id
    writer._out.WriteInt32(1);  // version 1.0
    writer._out.WriteInt32(0);
    writer._queue.push_back(graph.root);
    // WriteObject may append to the queue, so the loop ends once no written object has led to a
    // new one.
    while (!writer._queue.empty()) {
        auto next = writer._queue.front();
        writer._queue.pop_front();
        writer.WriteObject(next);
    }
    WriteRecord(writer._out, RecordType::MessageEnd);
    return writer._out.Take();
}

const Object& Writer::ObjectAt(ObjectId source) const {
    auto* object = _graph.Find(source);
    if (!object) {
        throw std::invalid_argument("reference to missing object " + std::to_string(source));
    }
    return *object;
}

void Writer::WriteObject(ObjectId source) {
    auto& object = ObjectAt(source);
    // Present for whatever was queued, since ids are given out before queueing.
    auto id = _ids.at(source);
    // Just a root string comes this way; WriteValue writes other strings in place and does not
    // queue them.
    if (auto* text = std::get_if<StringObject>(&object.content)) {
        WriteString(*text, id);
    } else if (auto* instance = std::get_if<ClassObject>(&object.content)) {
        WriteClass(*instance, id);
    } else {
        WriteArray(std::get<ArrayObject>(object.content), id);
    }
}

void Writer::WriteString(const StringObject& text, std::int32_t id) {
    WriteRecord(_out, RecordType::BinaryObjectString);
    _out.WriteInt32(id);
    _out.WriteString(text.value);
}

// Writes a whole record of its own, so it has to be called before the record that needs the
// library is begun. An empty name marks a system class, which has no library.
void Writer::NeedLibrary(const std::string& name) {
    if (name.empty() || _libraries.contains(name)) return;
    auto id = _nextId++;
    _libraries[name] = id;
    WriteRecord(_out, RecordType::BinaryLibrary);
    _out.WriteInt32(id);
    _out.WriteString(name);
}

// Relies on an earlier NeedLibrary for the same name; at() throws otherwise.
std::int32_t Writer::LibraryId(const std::string& name) const { return _libraries.at(name); }

void Writer::WriteClass(const ClassObject& instance, ObjectId id) {
    auto& info = *instance.info;
    if (info.memberNames.size() != info.memberTypes.size() ||
        instance.members.size() != info.memberTypes.size()) {
        throw std::invalid_argument("class " + info.name + " has mismatched members");
    }
    // The class's own library and those of its members must all be out before the first byte of
    // the class record, which refers to them by id.
    NeedLibrary(info.library);
    for (auto& type : info.memberTypes) {
        if (type.binaryType == BinaryType::Class) NeedLibrary(type.library);
    }
    auto known = _classes.find(info.name);
    // The name alone is not enough: a class of the same name with other members or types is
    // written in full again. When the metadata matches, a second object with id 5 whose class was
    // described by object 3 writes just 5 and 3 before its values.
    if (known != _classes.end() && *known->second.second == info) {
        WriteRecord(_out, RecordType::ClassWithId);
        _out.WriteInt32(id);
        _out.WriteInt32(known->second.first);
    } else {
        bool system = info.library.empty();
        WriteRecord(_out, system ? RecordType::SystemClassWithMembersAndTypes
                                 : RecordType::ClassWithMembersAndTypes);
        _out.WriteInt32(id);
        _out.WriteString(info.name);
        _out.WriteInt32(static_cast<std::int32_t>(info.memberNames.size()));
        for (auto& name : info.memberNames) _out.WriteString(name);
        // The type bytes of all members come first and their extra details follow in a second
        // pass. For a string and then an Int32 member, that is the two type bytes followed by one
        // byte naming the primitive.
        for (auto& type : info.memberTypes) _out.WriteByte(static_cast<std::uint8_t>(type.binaryType));
        for (auto& type : info.memberTypes) WriteTypeInfo(type);
        if (!system) _out.WriteInt32(LibraryId(info.library));
        // Overwrites an entry with differing metadata, so later repeats refer to the latest full
        // description. The pointer leads into the graph's metadata, which must outlive the writer.
        _classes[info.name] = {id, &info};
    }
    for (std::size_t i = 0; i < instance.members.size(); ++i) {
        WriteValue(info.memberTypes[i], instance.members[i]);
    }
}

// Adds the detail a type byte needs: the primitive's code, or a class name with its library id
// where it has one. The remaining kinds are complete without it.
void Writer::WriteTypeInfo(const MemberType& type) {
    switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        _out.WriteByte(static_cast<std::uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        _out.WriteString(type.className);
        break;
    case BinaryType::Class:
        _out.WriteString(type.className);
        _out.WriteInt32(LibraryId(type.library));
        break;
    default:
        break;
    }
}

void Writer::WriteArray(const ArrayObject& array, ObjectId id) {
    auto& element = array.elementType;
    // Has to precede the array record, because WriteTypeInfo can then look the library's id up.
    if (element.binaryType == BinaryType::Class) NeedLibrary(element.library);
    WriteRecord(_out, array.record);
    _out.WriteInt32(id);
    switch (array.record) {
    case RecordType::BinaryArray:
        _out.WriteByte(static_cast<std::uint8_t>(array.arrayType));
        _out.WriteInt32(static_cast<std::int32_t>(array.lengths.size()));
        for (auto length : array.lengths) _out.WriteInt32(length);
        for (auto bound : array.lowerBounds) _out.WriteInt32(bound);
        _out.WriteByte(static_cast<std::uint8_t>(element.binaryType));
        WriteTypeInfo(element);
        break;
    case RecordType::ArraySinglePrimitive:
        _out.WriteInt32(array.lengths.at(0));
        _out.WriteByte(static_cast<std::uint8_t>(element.primitive));
        break;
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        _out.WriteInt32(array.lengths.at(0));
        break;
    default:
        throw std::invalid_argument("not an array record");
    }
    // Index of the first slot not yet written. Items are sparse, and the gaps become nulls: with
    // length 4 and items at 0 and 2, the output is value, one null, value, one null.
    std::uint64_t next = 0;
    for (auto& item : array.items) {
        // Catches duplicates as well, as next is already one past the previous item.
        if (item.index < next) throw std::invalid_argument("array items out of order");
        WriteNulls(item.index - next);
        WriteValue(element, item.value);
        next = item.index + std::uint64_t{1};
    }
    // Must come before the subtraction, which is unsigned and would wrap to a huge run of nulls.
    if (array.Length() < next) throw std::invalid_argument("array item beyond its length");
    WriteNulls(array.Length() - next);
}

// Picks the shortest form for a run: one byte for a single null, two bytes for 2 to 255, and five
// bytes from 256 on, so 300 nulls cost five bytes.
void Writer::WriteNulls(std::uint64_t count) {
    if (count == 0) return;
    if (count == 1) {
        WriteRecord(_out, RecordType::ObjectNull);
    } else if (count < 256) {
        WriteRecord(_out, RecordType::ObjectNullMultiple256);
        _out.WriteByte(static_cast<std::uint8_t>(count));
    } else {
        WriteRecord(_out, RecordType::ObjectNullMultiple);
        _out.WriteInt32(static_cast<std::int32_t>(count));
    }
}

void Writer::WriteValue(const MemberType& type, const Value& value) {
    // A slot declared primitive holds bare bytes without a record type, so a null, a reference or
    // another primitive type could not be told apart there and is rejected. In other slots a
    // primitive is preceded by its own record and type code.
    bool rawSlot = type.binaryType == BinaryType::Primitive;
    if (rawSlot && (value.kind != Value::Kind::Primitive || value.primitive != type.primitive)) {
        throw std::invalid_argument("value does not fit its declared type");
    }
    switch (value.kind) {
    case Value::Kind::Null:
        WriteRecord(_out, RecordType::ObjectNull);
        return;
    case Value::Kind::Primitive:
        if (!rawSlot) {
            WriteRecord(_out, RecordType::MemberPrimitiveTyped);
            _out.WriteByte(static_cast<std::uint8_t>(value.primitive));
        }
        _out.WriteRaw(value.raw);
        return;
    case Value::Kind::Reference:
        break;
    }
    // Covers shared objects and cycles; the target may be still waiting in the queue, since its id
    // is already fixed.
    if (auto known = _ids.find(value.reference); known != _ids.end()) {
        WriteRecord(_out, RecordType::MemberReference);
        _out.WriteInt32(known->second);
        return;
    }
    auto& object = ObjectAt(value.reference);
    auto id = _nextId++;
    // Recorded before the object is written, so a second reference finds the number and does not
    // queue the object again.
    _ids[value.reference] = id;
    if (auto* text = std::get_if<StringObject>(&object.content)) {
        WriteString(*text, id);
    } else {
        WriteRecord(_out, RecordType::MemberReference);
        _out.WriteInt32(id);
        // Deferred so that the current record is finished before another class or array begins.
        _queue.push_back(value.reference);
    }
}

} // namespace Engine::Nrbf
