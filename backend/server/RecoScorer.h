#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/json/JsonValue.h"

namespace Backend {

// The recommendation service's request and its deterministic scoring of a wine against the quiz answers.
class RecoScorer {
public:
    // Reads answersstring (six answer ids, question k owning ids 4k+1..4k+4), prix ("0_12") and the page
    // size.
    static std::optional<RecoScorer>
    FromParameters(const std::multimap<std::string, std::string>& parameters);

    // A match score in [0.05, 0.99], two decimals: colour, body and pairings against how bold the first
    // four answers are, aromas against the taste for red fruit (answer 4) and flowers (answer 5).
    double Score(const Engine::Json::JsonValue& wine) const;
    double MaxPrice() const { return _maxPrice; }
    int PageSize() const { return _pageSize; }
    bool Ascending() const { return _ascending; }

private:
    // 0 for the lightest coffee, no taste for intense or oaky flavours and a love of freshness; 1 for the
    // opposite.
    double Boldness() const;

    std::array<int, 6> _answers{}; // answer index 0..3 of each question
    std::string _answersText;
    double _maxPrice = 0;
    int _pageSize = 12;
    bool _ascending = false;
};

} // namespace Backend
