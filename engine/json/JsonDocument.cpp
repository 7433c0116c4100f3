#include "engine/json/JsonDocument.h"

namespace Engine::Json {

JsonDocument::JsonDocument() : _parser(std::make_unique<simdjson::dom::parser>()), _error("nothing parsed") {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument document;
    document.Reparse(text);
    return document;
}

bool JsonDocument::Reparse(std::string_view text) {
    _root = {};
    simdjson::dom::element element;
    // The view is copied into the parser's padded buffer, so the caller's text need not outlive this call.
    auto error = _parser->parse(text.data(), text.size(), true).get(element);
    if (error != simdjson::SUCCESS) {
        _error = simdjson::error_message(error);
        return false;
    }
    _root = JsonValue(element);
    _error.clear();
    return true;
}

} // namespace Engine::Json
