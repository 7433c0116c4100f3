#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/JsonTemporaryValue.h"
#include "engine/json/JsonValue.h"

namespace Engine::Json {

// Owns one parsed JSON text. Parsing never throws: a bad text gives a document whose Error() says why and
// whose Root() is missing. A document may be parsed again to reuse its buffers. Values point into the
// document: keep the document alive as long as its values. Those of a temporary document
// (Parse(text)["id"].GetInt()) can only be read in the same expression.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    static JsonDocument Parse(std::string_view text);
    // Replaces the content; the values taken from the previous text become invalid.
    bool Reparse(std::string_view text);
    // The same, reading the text where it lies when its buffer holds Padding more bytes (whose content does
    // not matter; zero ones keep memory checkers quiet), and through a copy otherwise.
    bool ReparseInPlace(const std::string& text);
    static constexpr std::size_t Padding = simdjson::SIMDJSON_PADDING;

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    JsonValue Root() const& { return _root; }
    JsonValue operator[](std::string_view key) const& { return _root[key]; }
    JsonTemporaryValue Root() const&& { return JsonTemporaryValue(_root); }
    JsonTemporaryValue operator[](std::string_view key) const&& { return JsonTemporaryValue(_root[key]); }

private:
    bool ParseText(std::string_view text, bool copy);

    std::unique_ptr<simdjson::dom::parser> _parser;
    JsonValue _root;
    std::string _error;
};

} // namespace Engine::Json
