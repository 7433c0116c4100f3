#pragma once
#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/ObjectGraph.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Nrbf {

// Decodes one binary object stream into its object graph. The input is untrusted: nested records are
// kept on an explicit stack rather than by recursion, counts are checked against the bytes left (runs
// of nulls are not stored, so every value kept has consumed input and memory stays within a fixed
// multiple of the input's size), and a reference to no object, a reference cycle or bytes after the
// message end are errors.
class Reader {
public:
    // Throws DecodeError.
    static ObjectGraph Read(std::string_view bytes);

private:
    // An object whose member or element values are still being read.
    struct Frame {
        Object* object;
        std::uint64_t next;
        std::uint64_t count;
    };

    explicit Reader(std::string_view bytes) : _in(bytes) {}

    void ReadHeader();
    void ReadRecords();
    void ReadSlot(Frame& frame);
    void ReadLibrary();
    // Reads the object record whose type byte stood at `at`; returns its id.
    ObjectId ReadObject(RecordType type, std::size_t at);
    Object& NewObject(std::size_t at, ObjectId& id);
    ObjectId ReadClass(RecordType type, std::size_t at);
    ObjectId ReadArray(RecordType type, std::size_t at);
    MemberType ReadTypeInfo(BinaryType type);
    BinaryType ReadBinaryType();
    const std::string& LibraryName(std::int32_t id, std::size_t at) const;
    void ReadPrimitiveItems(ArrayObject& array, PrimitiveType type, std::uint64_t count);
    void CheckReferences() const;
    void CheckAcyclic() const;

    ByteReader _in;
    ObjectGraph _graph;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::vector<Frame> _stack;
};

} // namespace Engine::Nrbf
