/*
 * Lookups and size arithmetic that the decoded graph's plain structs need.
 */
#include "engine/nrbf/ObjectGraph.h"

namespace Engine::Nrbf {

const Value* ClassObject::Member(std::string_view name) const {
    for (std::size_t i = 0; i < info->memberNames.size(); ++i) {
        // Relies on memberNames and members running in parallel.
        if (info->memberNames[i] == name) {
            return &members[i];
        }
    }
    return nullptr;
}

std::uint64_t ArrayObject::Length() const {
    // Lengths {3, 4} give 12, and a zero anywhere gives 0.
    std::uint64_t total = 1;
    for (auto length : lengths) {
        total *= static_cast<std::uint64_t>(length);
    }
    return total;
}

const Object* ObjectGraph::Find(ObjectId id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

} // namespace Engine::Nrbf
