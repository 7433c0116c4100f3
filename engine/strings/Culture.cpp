/*
 * Turns numbers, dates and words into a culture's written form, and reads numbers and dates back.
 * Number output takes its digits from DecimalText and puts the culture's symbols between them;
 * parsing goes the other way and rewrites the text into the plain form std::from_chars reads.
 * Formatting and parsing of dates walk a pattern run by run with the same helpers, so a pattern
 * letter means the same field in both directions. The current culture is one process-wide atomic
 * pointer, which starts at the invariant culture.
 */
#include "engine/strings/Culture.h"

#include "engine/strings/Ascii.h"
#include "engine/strings/DecimalText.h"
#include "engine/strings/Unicode.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

namespace Engine::Strings {

namespace {
// A function-local static is built on first use, so Current works before any call of SetCurrent,
// even while other static objects are still being constructed.
std::atomic<const Culture*>& CurrentSlot() {
    static std::atomic<const Culture*> current{&Culture::Invariant()};
    return current;
}

// An apostrophe joins "l'hérault" into one word, as letters, marks and digits do.
bool IsWordPart(char32_t c) { return c == U'\'' || c == U'\u2019' || Unicode::IsLetterDigitOrMark(c); }

// Reads `width` digits, or 1 to 2 when `width` is 0, from the front of `text`.
std::optional<int> TakeNumber(std::string_view& text, int width) {
    std::size_t count = 0;
    std::size_t most = width > 0 ? static_cast<std::size_t>(width) : 2;
    while (count < most && count < text.size() && Ascii::IsDigit(text[count])) ++count;
    // A fixed width must be met in full, so "1/" fails for width 2. On failure `text` is left as
    // it was.
    if (count == 0 || (width > 0 && count != static_cast<std::size_t>(width))) return std::nullopt;
    int value = 0;
    // Callers ask for 4 digits at most, so the int cannot overflow.
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
    text.remove_prefix(count);
    return value;
}

// The field a pattern letter stands for.
int* Field(DateTime& value, char letter) {
    // The pointer lets Format read the field and ParseExact write it; null marks a literal
    // character.
    switch (letter) {
    case 'd':
        return &value.day;
    case 'M':
        return &value.month;
    case 'y':
        return &value.year;
    case 'H':
        return &value.hour;
    case 'm':
        return &value.minute;
    case 's':
        return &value.second;
    default:
        return nullptr;
    }
}

// Needs a non-empty pattern, since it reads the first character; both callers loop only while some
// pattern is left.
std::size_t RunLength(std::string_view pattern) {
    std::size_t n = 1;
    while (n < pattern.size() && pattern[n] == pattern[0]) ++n;
    return n;
}
} // namespace

Culture::Culture(Symbols symbols) : _symbols(std::move(symbols)) {}

const Culture& Culture::Invariant() {
    static const Culture culture({"", ".", ",", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy", "NaN", "Infinity"});
    return culture;
}

const Culture& Culture::French() {
    static const Culture culture(
        {"fr-FR", ",", "\u00A0", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "NaN", "\u221E"});
    return culture;
}

const Culture* Culture::Find(std::string_view name) {
    for (const Culture* culture : {&Invariant(), &French()})
        if (culture->Name() == name) return culture;
    return nullptr;
}

const Culture& Culture::Current() { return *CurrentSlot().load(); }

// Only the address is kept, so the culture must stay alive for as long as it is the current one.
void Culture::SetCurrent(const Culture& culture) { CurrentSlot().store(&culture); }

// T stays float for a float, so DecimalText picks the shorter float digits; widening to double
// first would turn 0.1f into 0.10000000149011612.
template <class T> std::string Culture::FormatNumberOf(T value, int decimals) const {
    // NaN and infinity have no decimal digits to split, so they must be dealt with before
    // DecimalText sees the value.
    if (std::isnan(value)) return _symbols.notANumber;
    if (std::isinf(value)) return (value < 0 ? "-" : "") + _symbols.infinity;
    DecimalText digits = DecimalText::Shortest(value).Rounded(decimals);
    std::string out = digits.negative ? "-" : "";
    for (std::size_t i = 0; i < digits.integer.size(); ++i) {
        // A separator goes before a digit when the count of digits from it to the end is a
        // multiple of three: in "1234567" that is at i = 1 (6 left) and i = 4 (3 left). The test
        // on i keeps "123" from starting with one.
        if (i > 0 && (digits.integer.size() - i) % 3 == 0) out += _symbols.groupSeparator;
        out += digits.integer[i];
    }
    if (!digits.fraction.empty()) out += _symbols.decimalSeparator + digits.fraction;
    return out;
}

std::string Culture::FormatNumber(double value, int decimals) const {
    return FormatNumberOf(value, decimals);
}

std::string Culture::FormatNumber(float value, int decimals) const { return FormatNumberOf(value, decimals); }

template <class T> std::string Culture::FormatShortestOf(T value) const {
    if (std::isnan(value)) return _symbols.notANumber;
    if (std::isinf(value)) return (value < 0 ? "-" : "") + _symbols.infinity;
    DecimalText digits = DecimalText::Shortest(value);
    int exponent = digits.Exponent();
    // 1e15 has exponent 15 and goes scientific, while 0.00001 has exponent -5 and is still written
    // out.
    if (!digits.IsZero() && (exponent >= 15 || exponent < -5)) {
        char buffer[64];
        // std::to_chars ignores the C locale and writes 1.5e20 as "1.5e+20"; the loop then swaps
        // in the culture's separator and a capital E.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        std::string out;
        for (const char* c = buffer; c != result.ptr; ++c) {
            if (*c == '.')
                out += _symbols.decimalSeparator;
            else
                out += *c == 'e' ? 'E' : *c;
        }
        return out;
    }
    std::string out = (digits.negative ? "-" : "") + digits.integer;
    if (!digits.fraction.empty()) out += _symbols.decimalSeparator + digits.fraction;
    return out;
}

std::string Culture::FormatShortest(double value) const { return FormatShortestOf(value); }

std::string Culture::FormatShortest(float value) const { return FormatShortestOf(value); }

std::optional<double> Culture::ParseNumber(std::string_view text) const {
    std::string plain;
    std::size_t at = 0;
    // Copies a run of digits to `plain` and returns how many there were, so the caller can insist
    // on at least one.
    auto digits = [&] {
        std::size_t start = at;
        while (at < text.size() && Ascii::IsDigit(text[at])) plain += text[at++];
        return at - start;
    };
    // A leading plus is consumed but not copied, because std::from_chars refuses one there. It
    // does accept a plus in the exponent, which is copied below.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-') plain += '-';
        ++at;
    }
    std::size_t count = digits();
    const std::string& point = _symbols.decimalSeparator;
    if (text.substr(at).starts_with(point)) {
        at += point.size();
        plain += '.';
        count += digits();
    }
    // The count covers both sides of the separator, so in French ",5" and "5," are numbers but ","
    // alone is not.
    if (count == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        plain += text[at++];
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) plain += text[at++];
        if (digits() == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    double value = 0;
    auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Text can be well formed and still not fit a double: "1e999" is out of range and gives
    // nothing.
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Culture::FormatDateTime(const DateTime& value) const {
    return Format(value, _symbols.dateTimePattern);
}

std::string Culture::FormatDate(const DateTime& value) const { return Format(value, _symbols.datePattern); }

std::string Culture::Format(const DateTime& value, std::string_view pattern) const {
    // Field hands out a mutable pointer, so it works on a copy of the const value.
    DateTime copy = value;
    std::string out;
    while (!pattern.empty()) {
        std::size_t run = RunLength(pattern);
        if (int* field = Field(copy, pattern[0])) {
            std::string number = std::to_string(*field);
            // Years are padded to 4 digits whatever the run length, other fields to 2 at most.
            // Padding never cuts: day 12 under "d" is still "12", and day 5 under "dd" becomes
            // "05".
            std::size_t width = pattern[0] == 'y' ? 4 : std::min<std::size_t>(run, 2);
            if (number.size() < width) number.insert(0, width - number.size(), '0');
            out += number;
        } else {
            out.append(pattern.substr(0, run));
        }
        pattern.remove_prefix(run);
    }
    return out;
}

std::optional<DateTime> Culture::ParseExact(std::string_view text, std::string_view pattern) const {
    // Fields the pattern does not name keep their defaults, so a date-only pattern gives midnight.
    DateTime value;
    while (!pattern.empty()) {
        std::size_t run = RunLength(pattern);
        if (int* field = Field(value, pattern[0])) {
            // A single letter takes one or two digits, as many as are there; a longer run demands
            // exactly two, and a year four.
            int width = pattern[0] == 'y' ? 4 : (run >= 2 ? 2 : 0);
            auto number = TakeNumber(text, width);
            if (!number) return std::nullopt;
            *field = *number;
        } else {
            if (!text.starts_with(pattern.substr(0, run))) return std::nullopt;
            text.remove_prefix(run);
        }
        pattern.remove_prefix(run);
    }
    // The date is checked only after the last field is read, because the highest day depends on
    // the month and year, which may come later in the pattern.
    if (!text.empty() || !value.IsValid()) return std::nullopt;
    return value;
}

std::string Culture::ToTitleCase(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    bool inWord = false;
    Unicode::ForEachCodePoint(Unicode::ToLower(text), [&](char32_t c) {
        // Tests the state left by the previous character, so `inWord` may only be updated
        // afterwards. In "3d" the digit already counts as part of the word and the "d" stays
        // small.
        Unicode::Append(out, !inWord && Unicode::IsLetter(c) ? Unicode::ToTitle(c) : c);
        inWord = IsWordPart(c);
    });
    return out;
}

} // namespace Engine::Strings
