#pragma once
#include <string>
#include <vector>

namespace Backend {

// A recognition target: its name and its metadata text (empty, or the JSON of similar labels).
struct LabelTarget {
    std::string name;
    std::string metadata;

    // The metadata of a target standing for labels alike: {"similarTarget":[EAN,...]}, each EAN once, in
    // the order given.
    static std::string SimilarMetadata(const std::vector<std::string>& eans);
    // The wines the target stands for: those its metadata lists, else the EAN its name starts with.
    std::vector<std::string> Eans() const;
};

} // namespace Backend
