#pragma once
#include <cstdint>
#include <string_view>

// Where the catalogue flow is: identifying the catalogue by its coded marker (Marker) or by its cover
// (Scan), loading the chosen catalogue's dataset (LoadDataSet), or tracking its pages (ExperienceRun).
enum class ScanCatalogueState : std::int32_t {
    None = 0,
    Marker = 1,
    Scan = 2,
    LoadDataSet = 3,
    ExperienceRun = 4
};

constexpr std::string_view StateName(ScanCatalogueState state) {
    switch (state) {
    case ScanCatalogueState::None:
        return "None";
    case ScanCatalogueState::Marker:
        return "Marker";
    case ScanCatalogueState::Scan:
        return "Scan";
    case ScanCatalogueState::LoadDataSet:
        return "LoadDataSet";
    case ScanCatalogueState::ExperienceRun:
        return "ExperienceRun";
    }
    return "";
}
