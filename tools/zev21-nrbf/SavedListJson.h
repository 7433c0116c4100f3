#pragma once
#include "engine/nrbf/SavedList.h"

#include <string>

// The JSON text of a saved list: {"class": <root class>, <member>: [...]}, strings as JSON strings and
// named versions as objects of the element class's two members; a null list is null.
class SavedListJson {
public:
    static std::string Render(const Engine::Nrbf::SavedList& list);
    // Throws std::runtime_error naming what is wrong with the text.
    static Engine::Nrbf::SavedList Parse(const std::string& text);
};
