#pragma once
#include "engine/nrbf/SavedListKind.h"

#include <string_view>

namespace Engine::Nrbf {

// The class and member names a saved list is written under. A list of records names its element
// class and that class's two members; a list of strings leaves them empty.
struct SavedListLayout {
    SavedListKind kind;
    std::string_view className;
    std::string_view member;
    std::string_view elementClass;
    std::string_view nameMember;
    std::string_view versionMember;

    // The library every saved record is written under, so that files are interchangeable with the
    // reference serializer's.
    static constexpr std::string_view Library =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    bool HoldsStrings() const { return elementClass.empty(); }

    static const SavedListLayout& Of(SavedListKind kind);
    // The layout whose root class has that name, or null.
    static const SavedListLayout* FindClass(std::string_view className);
};

} // namespace Engine::Nrbf
