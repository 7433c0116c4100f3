#pragma once
#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/ObjectGraph.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace Engine::Nrbf {

// Encodes an object graph in the layout of the reference serializer: objects are numbered from 1 in the
// order they are first met from the root and written in that order; strings are written in place where
// first met; a library record comes just before the first record that needs it; a class already
// written is repeated by id; array runs of nulls are packed.
class Writer {
public:
    // Throws std::invalid_argument when the graph is inconsistent (a missing object, a value that does
    // not fit its declared type).
    static std::string Write(const ObjectGraph& graph);

private:
    explicit Writer(const ObjectGraph& graph) : _graph(graph) {}

    void WriteObject(ObjectId source);
    void WriteString(const StringObject& text, std::int32_t id);
    void WriteClass(const ClassObject& instance, ObjectId id);
    void WriteArray(const ArrayObject& array, ObjectId id);
    void WriteTypeInfo(const MemberType& type);
    void WriteValue(const MemberType& type, const Value& value);
    void WriteNulls(std::uint64_t count);
    void NeedLibrary(const std::string& name);
    std::int32_t LibraryId(const std::string& name) const;
    const Object& ObjectAt(ObjectId source) const;

    const ObjectGraph& _graph;
    ByteWriter _out;
    std::int32_t _nextId = 1;
    std::unordered_map<ObjectId, std::int32_t> _ids;
    std::unordered_map<std::string, std::int32_t> _libraries;
    // The first object written of each class name, with its metadata.
    std::unordered_map<std::string, std::pair<std::int32_t, const ClassInfo*>> _classes;
    std::deque<ObjectId> _queue;
};

} // namespace Engine::Nrbf
