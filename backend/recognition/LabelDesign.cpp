/*
 * Picks the label's texts out of a wine's JSON and derives its target name.
 */
#include "backend/recognition/LabelDesign.h"

#include "backend/server/TextFold.h"

namespace Backend {

LabelDesign LabelDesign::FromWine(const Engine::Json::JsonValue& wine) {
    // Filled by position: the order must follow the struct's fields.
    return {wine["domaineLibelle"].GetString(), wine["appellation"].GetString(),
            wine["millesime"].GetString(), wine["couleur"].GetString(), wine["ean"].GetString()};
}

std::string LabelDesign::TargetName() const {
    std::string name = ean + "_";
    for (const auto& word : TextFold::Words(estate)) name += word + "-";
    // Drops the last hyphen, or the underscore when the estate yields no words.
    name.pop_back();
    return name;
}

} // namespace Backend
