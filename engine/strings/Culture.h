#pragma once
#include "engine/strings/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Strings {

// How numbers, dates and word capitals are written for the user. The app sets the French culture at start;
// JSON and other machine text always use the invariant one.
class Culture {
public:
    struct Symbols {
        std::string name;
        std::string decimalSeparator;
        std::string groupSeparator;
        std::string dateTimePattern; // default date and time
        std::string datePattern;     // short date
        std::string notANumber;
        std::string infinity; // a minus sign goes before it
    };

    explicit Culture(Symbols symbols);

    static const Culture& Invariant();
    // "fr-FR": decimal comma, thousands grouped by a no-break space, day first.
    static const Culture& French();
    // A known culture by name ("" is the invariant one), or nothing.
    static const Culture* Find(std::string_view name);
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);

    const std::string& Name() const { return _symbols.name; }

    // Grouped thousands and exactly `decimals` fraction digits, rounding half away from zero the number as
    // it reads (so a float price rounds as it prints): 1234.5 with 2 gives "1 234,50" in French.
    std::string FormatNumber(double value, int decimals) const;
    std::string FormatNumber(float value, int decimals) const;
    // The shortest text that reads back as the same value, without grouping: 16.5f gives "16,5", 4 gives
    // "4". Scientific ("1,5E+20") from 1e15 up and below 1e-5.
    std::string FormatShortest(double value) const;
    std::string FormatShortest(float value) const;
    // A plain decimal number in this culture: optional sign, digits, optional separator and digits, optional
    // exponent. No grouping, no spaces, nothing after it.
    std::optional<double> ParseNumber(std::string_view text) const;

    std::string FormatDateTime(const DateTime& value) const;
    std::string FormatDate(const DateTime& value) const;
    // Patterns of "dd", "d", "MM", "M", "yyyy", "HH", "H", "mm", "ss"; any other character stands for itself.
    std::string Format(const DateTime& value, std::string_view pattern) const;
    // The exact form of `pattern` and a real date: "dd/MM/yyyy" refuses "30/02/2021" and "1/02/2021".
    std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern) const;
    // The text FormatDateTime writes, read back.
    std::optional<DateTime> ParseDateTime(std::string_view text) const {
        return ParseExact(text, _symbols.dateTimePattern);
    }

    // Lower case, then a capital at the start of every word. A word starts at a letter after anything but
    // a letter, a digit, a mark or an apostrophe: "l'hérault saint-émilion" gives "L'hérault Saint-Émilion".
    std::string ToTitleCase(std::string_view text) const;

private:
    template <class T> std::string FormatNumberOf(T value, int decimals) const;
    template <class T> std::string FormatShortestOf(T value) const;

    Symbols _symbols;
};

} // namespace Engine::Strings
