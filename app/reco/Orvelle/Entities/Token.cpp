/*
 * Pulls the token out of a login answer without reporting a failure, so the caller must test for
 * an empty one.
 */
#include "app/reco/Orvelle/Entities/Token.h"

#include "engine/json/JsonDocument.h"
#include "engine/json/RecordReader.h"

namespace Orvelle::Entities {

Token Token::Parse(std::string_view json) {
    Token parsed;
    const auto document = Engine::Json::JsonDocument::Parse(json);
    Engine::Json::RecordReader(document.Root()).Read("token", parsed.token);
    return parsed;
}

} // namespace Orvelle::Entities
