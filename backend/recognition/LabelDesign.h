#pragma once
#include <string>

#include "engine/json/JsonValue.h"

namespace Backend {

// What a wine's label shows: its estate, appellation, vintage and the wine's colour. The EAN chooses the
// label's colours and motif, so that two wines of one estate still have labels of their own.
struct LabelDesign {
    std::string estate;
    std::string appellation;
    std::string vintage; // empty: no vintage
    std::string colour;  // "Rouge", "Blanc", "Rosé"
    std::string ean;

    // From a wine resource of the catalogue API.
    static LabelDesign FromWine(const Engine::Json::JsonValue& wine);
    // The recognition target of the label: the EAN, then "_" and the estate in folded words.
    std::string TargetName() const;
};

} // namespace Backend
