/*
 * Gives the whole app one settings object and the names under which preferences are stored. Code
 * that starts the app sets the settings once they are loaded; readers get references into that
 * same object.
 */
#pragma once
#include "app/core/Static/AppSettings.h"

namespace Static {

// The app's constants: the preference keys, and the settings read at start.
class AppData {
public:
    // These strings identify data already stored on devices: changing one makes the old value
    // unreachable.
    static constexpr const char* SearchHistoricPrefKey = "SearchHistoric21";
    static constexpr const char* RatingDataPrefKey = "RatingData";
    static constexpr const char* MajorityPrefsKey = "LegalAge21";
    static constexpr const char* TutorialPrefsKey = "TutorialWatched21";
    static constexpr const char* FirstTimePrefsKey = "FirstTime21";
    static constexpr const char* DatasetPreviouslySelectedKey = "DatasetPreviouslySelected21";
    static constexpr const char* DeviceId = "DeviceId";
    static constexpr const char* CguPrefKey = "CguAccepted_2021";

    static const std::string& ApiKey() { return Settings().ApiKey; }
    static const std::string& ApiBaseUrl() { return Settings().ApiBaseUrl; }

    static const AppSettings& Settings() { return Mutable(); }
    static void SetSettings(AppSettings settings) { Mutable() = std::move(settings); }

private:
    // Before SetSettings is called this holds the defaults: empty texts and the built-in request
    // limits.
    static AppSettings& Mutable() {
        static AppSettings settings;
        return settings;
    }
};

} // namespace Static
