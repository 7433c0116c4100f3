#pragma once
#include "app/reco/Orvelle/Entities/OrvelleReco.h"
#include "engine/json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvelle::Entities {

// The recommendation service's collection, as read from its rewritten JSON-LD answer: each member holds the
// wine ("item") with its catalogue references and its match score ("winegenderreco", a decimal text).
struct RawData {
    struct Catalog {
        std::string reference; // the wine's EAN
    };
    struct Item {
        std::vector<Catalog> catalogs;
    };
    struct Member {
        Item item;
        std::string winegenderreco;
    };

    std::vector<Member> member;

    // The collection of a JSON object whose "member" is an array; none for anything else.
    static std::optional<RawData> Read(Engine::Json::JsonValue root);
    // The members in order, each with its first catalogue reference; a member without one has no EAN and is
    // left out (with a log line).
    std::vector<OrvelleReco> ToOrvelleRecos() const;
    // The score (invariant decimal text, "0.93") on a scale of 5, the nearest whole number, a half going to
    // the even one: 0.93 gives 5, 0.5 gives 2, 0.7 gives 4. A text that is no number gives 0.
    static int ParseScore(std::string_view s);
};

} // namespace Orvelle::Entities
