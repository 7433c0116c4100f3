#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/targets/TargetKind.h"

#include <string>
#include <vector>

namespace Sdk::Ar {

// The readable half of a dataset (name + ".xml"): one element per target with its name, printed width in
// metres and kind.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <DataSet version="1">
//     <ImageTarget name="page_p01" width="0.21" kind="page"/>
//   </DataSet>
class DataSetXml {
public:
    struct Entry {
        std::string name;
        double width = 0;
        TargetKind kind = TargetKind::Page;
    };
    static constexpr int Version = 1;

    static std::string Write(const std::vector<Entry>& entries);
    // Fails on anything but the layout above: another version, a target without a name or a positive
    // finite width, an unknown kind, a name given twice.
    static Engine::Result<std::vector<Entry>> Read(std::string_view text);
};

} // namespace Sdk::Ar
