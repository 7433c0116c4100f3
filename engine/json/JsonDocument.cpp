/*
 * Parses JSON text with a simdjson parser that the document owns and reuses. Parse, Reparse and
 * ReparseInPlace all end in ParseText, which leaves either a root or an error message.
 */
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

bool JsonDocument::Reparse(std::string_view text) { return ParseText(text, true); }

bool JsonDocument::ReparseInPlace(const std::string& text) {
    // simdjson may read up to Padding bytes past the end, so a copy is needed when the string's
    // spare capacity does not cover them.
    return ParseText(text, text.capacity() - text.size() < Padding);
}

bool JsonDocument::ParseText(std::string_view text, bool copy) {
    // Dropped first, because parsing reuses the buffers the old root points into; after a failure
    // it stays missing.
    _root = {};
    simdjson::dom::element element;
    // Parsed or copied, the text is not referred to afterwards: the document keeps its own strings.
    auto error = _parser->parse(text.data(), text.size(), copy).get(element);
    if (error != simdjson::SUCCESS) {
        _error = simdjson::error_message(error);
        return false;
    }
    _root = JsonValue(element);
    _error.clear();
    return true;
}

} // namespace Engine::Json
