#pragma once
#include "engine/nrbf/ObjectGraph.h"
#include "engine/nrbf/SavedList.h"
#include "engine/nrbf/SavedListLayout.h"

#include <string>
#include <string_view>

namespace Engine::Nrbf {

// Maps saved lists to and from binary object streams, in the reference serializer's layout: the
// record holds a generic list whose internal array has the list's growth capacity (0, then 4 doubling),
// unused slots null, and whose version counts one add per element.
class SavedListCodec {
public:
    // The list is taken by value: a list given as a temporary lends its strings to the bytes, uncopied.
    static std::string Encode(SavedList list);
    static ObjectGraph ToGraph(SavedList list);

    // Any of the five records, told apart by the root class. Throws DecodeError.
    static SavedList Decode(std::string_view bytes);
    // The record of that layout; throws DecodeError when the graph does not have its shape.
    static SavedList FromGraph(const ObjectGraph& graph, const SavedListLayout& layout);
    // The root object's class name; throws DecodeError when the root is no class object.
    static const std::string& RootClass(const ObjectGraph& graph);
};

} // namespace Engine::Nrbf
