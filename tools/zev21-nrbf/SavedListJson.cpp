/*
 * Converts a saved list to one-line JSON text and back. Both directions are driven by the
 * SavedListLayout of the list's class, which supplies the member names and says whether elements
 * are strings or name-and-version pairs. Render looks the layout up by the list's kind, Parse by
 * the "class" value in the text. Elements therefore live in just one of two vectors, strings or
 * refs, and code handling a list has to ask HoldsStrings() before touching either.
 */
#include "tools/zev21-nrbf/SavedListJson.h"

#include "engine/json/JsonWriter.h"
#include "engine/nrbf/SavedListLayout.h"

#include <simdjson.h>
#include <stdexcept>

using Engine::Json::JsonWriter;
using Engine::Nrbf::SavedList;
using Engine::Nrbf::SavedListLayout;

namespace {

// Unwraps a simdjson result or throws with `what` in front of the library's message. Chained
// lookups carry an earlier error along, so a missing key and a value of the wrong type both end up
// here.
template <class T> T Get(simdjson::simdjson_result<T> result, const std::string& what) {
    T value;
    if (auto error = std::move(result).get(value)) {
        throw std::runtime_error(what + ": " + simdjson::error_message(error));
    }
    return value;
}

} // namespace

std::string SavedListJson::Render(const SavedList& list) {
    auto& layout = SavedListLayout::Of(list.kind);
    std::string out = "{\"class\":";
    JsonWriter::AppendQuoted(out, layout.className);
    out += ",";
    JsonWriter::AppendQuoted(out, layout.member);
    out += ":";
    // A null list gives "null" and an empty one "[]", so Parse can tell the two apart.
    if (list.nullList) {
        return out + "null}";
    }
    out += "[";
    auto count = layout.HoldsStrings() ? list.strings.size() : list.refs.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ",";
        // An empty optional element is written as null in its own place, which keeps the positions
        // of the others.
        if (layout.HoldsStrings() ? !list.strings[i] : !list.refs[i]) {
            out += "null";
            continue;
        }
        if (layout.HoldsStrings()) {
            JsonWriter::AppendQuoted(out, *list.strings[i]);
            continue;
        }
        out += "{";
        JsonWriter::AppendQuoted(out, layout.nameMember);
        out += ":";
        JsonWriter::AppendQuoted(out, list.refs[i]->name);
        out += ",";
        JsonWriter::AppendQuoted(out, layout.versionMember);
        out += ":" + std::to_string(list.refs[i]->version) + "}";
    }
    return out + "]}";
}

SavedList SavedListJson::Parse(const std::string& text) {
    simdjson::dom::parser parser;
    auto root = Get(parser.parse(text), "not JSON");
    // The class has to be read first, because its layout names the member that holds the items.
    auto className = std::string(Get(root["class"].get_string(), "\"class\""));
    auto* layout = SavedListLayout::FindClass(className);
    if (!layout) {
        throw std::runtime_error("class " + className + " is not a saved list");
    }
    SavedList list;
    list.kind = layout->kind;
    auto member = std::string(layout->member);
    auto items = Get(root[member], "\"" + member + "\"");
    if (items.is_null()) {
        list.nullList = true;
        return list;
    }
    for (auto item : Get(items.get_array(), "\"" + member + "\"")) {
        if (item.is_null()) {
            if (layout->HoldsStrings())
                list.strings.emplace_back();
            else
                list.refs.emplace_back();
            continue;
        }
        if (layout->HoldsStrings()) {
            list.strings.emplace_back(Get(item.get_string(), "an element of \"" + member + "\""));
            continue;
        }
        auto name = std::string(layout->nameMember);
        auto version = std::string(layout->versionMember);
        // Read as 64 bits so that a value such as 2147483648 is still there to be rejected, not
        // wrapped by the cast below.
        auto number = Get(item[version].get_int64(), "\"" + version + "\"");
        if (number < INT32_MIN || number > INT32_MAX) {
            throw std::runtime_error("\"" + version + "\" out of the Int32 range");
        }
        list.refs.emplace_back(
            Engine::Nrbf::VersionRef{std::string(Get(item[name].get_string(), "\"" + name + "\"")),
                                     static_cast<std::int32_t>(number)});
    }
    return list;
}
