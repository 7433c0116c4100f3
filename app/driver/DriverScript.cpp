/*
 * Turns the text of a drive script into a list of DriverStep values, or into one error with its
 * line number. Load reads a file and hands its text to Parse, which cuts it into lines, takes the
 * first word as the step's name and gives the rest to a LineParser that fills the step. An empty
 * reason from the LineParser means the line is good; the first other reason ends the parse and
 * empties the list, so a caller gets a whole script or no steps. Parsing works on views into the
 * caller's text, but finished steps keep no view into it and may outlive it.
 */
#include "app/driver/DriverScript.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace Drive {

namespace {

// \r counts as a blank because Parse splits at \n alone and Load reads in binary, so a line of a
// CRLF file still ends in \r: "  tap OK\r" becomes "tap OK".
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Cuts at blanks only and knows nothing of quotes: "a b" 3 with its quotes gives three words. The
// words are views into s, so they live no longer than its text.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < s.size();) {
        const auto start = s.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // After the last word no blank is found; min turns that npos into the end of the text,
        // which also ends the loop.
        const auto end = std::min(s.find_first_of(" \t", start), s.size());
        words.push_back(s.substr(start, end - start));
        at = end;
    }
    return words;
}

// The number must fill the whole word: "12px" reads as 12 but stops early, so it gives nothing.
// from_chars ignores the locale, so the decimal sign is always a point, and it takes no leading
// plus.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// A text argument: a quoted string as it is between its quotes, else the trimmed rest of the line.
std::optional<std::string> TextArgument(std::string_view rest) {
    // A size of at least 2 keeps a lone quote mark from serving as both ends. A pair of quotes
    // with nothing between them is an empty text, which still counts as an argument; a blank rest
    // does not.
    rest = Trim(rest);
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        return std::string(rest.substr(1, rest.size() - 2));
    if (rest.empty()) return std::nullopt;
    return std::string(rest);
}

// Splits "ARGUMENT NUMBER" when the last word is a number and something comes before it.
std::optional<double> TrailingNumber(std::string_view& rest) {
    rest = Trim(rest);
    const auto space = rest.find_last_of(" \t");
    // The npos test must stay first, as it also keeps front() and back() off an empty rest. A rest
    // quoted from end to end is all text, so a number inside the quotes stays there, while one
    // after the closing quote is split off.
    if (space == std::string_view::npos || (rest.front() == '"' && rest.back() == '"')) return std::nullopt;
    const std::optional<double> number = Number(rest.substr(space + 1));
    // The rest is cut only when a number was found: "Sign in 20" leaves "Sign in" and gives 20,
    // while "Sign in" stays whole.
    if (number) rest = Trim(rest.substr(0, space));
    return number;
}

// Serves one line: Fill may shorten _rest, so it is not meant to run twice. The step and the text
// behind the view must outlive it, as they do within Parse.
class LineParser {
public:
    LineParser(DriverStep& step, std::string_view rest) : _step(step), _rest(rest) {}

    // Fills the step from its arguments; the reason when they are wrong.
    std::string Fill(std::string_view word) {
        DriverStep& s = _step;
        // Split before TrailingNumber can shorten _rest, so words still covers all the arguments.
        const std::vector<std::string_view> words = Words(_rest);
        if (word == "wait-for") {
            s.kind = StepKind::WaitFor;
            // The limit must be cut off before Text reads _rest, or it would become part of the
            // text. With no number, seconds stays 0, which means the step names no limit of its
            // own; hence a written 0 is refused. A lone number is the text itself, since nothing
            // comes before it.
            if (const auto seconds = TrailingNumber(_rest)) {
                if (*seconds <= 0) return "its time limit must be above 0 seconds";
                // A text ending in a year ("… 2015") would otherwise wait for half an hour.
                if (*seconds > 300) return "its time limit must be at most 300 seconds";
                s.seconds = *seconds;
            }
            return Text("a screen key or a text");
        }
        if (word == "tap" || word == "long-press") {
            s.kind = word == "tap" ? StepKind::Tap : StepKind::LongPress;
            return Target();
        }
        if (word == "type") {
            s.kind = StepKind::Type;
            return Text("the text to type");
        }
        if (word == "erase") {
            s.kind = StepKind::Erase;
            // Exactly one word is allowed. A fraction differs from its whole part and is refused:
            // 2.5 is not 2.
            const auto n = words.size() == 1 ? Number(words[0]) : std::nullopt;
            if (!n || *n < 1 || *n != static_cast<int>(*n))
                return "it takes a number of characters (1 or more)";
            s.count = static_cast<int>(*n);
            return {};
        }
        if (word == "scroll") {
            s.kind = StepKind::Scroll;
            // "Main/List 250" leaves the path "Main/List" and the distance 250. A single argument
            // gives no trailing number and is refused.
            const auto dy = TrailingNumber(_rest);
            if (!dy || _rest.empty()) return "it takes an object path and a distance in pixels";
            s.distance = static_cast<float>(*dy);
            s.target = {StepTarget::Kind::Path, std::string(_rest), {}};
            return {};
        }
        if (word == "swipe") {
            s.kind = StepKind::Swipe;
            std::vector<double> n;
            for (std::string_view w : words)
                if (const auto v = Number(w))
                    n.push_back(*v);
                else
                    return "its arguments must be numbers: X1 Y1 X2 Y2 [SECONDS]";
            // Five numbers mean the last is the length in seconds; with four, the swipe takes 0.3.
            if (n.size() != 4 && n.size() != 5) return "it takes X1 Y1 X2 Y2 [SECONDS]";
            s.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
            s.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
            s.seconds = n.size() == 5 ? n[4] : 0.3;
            if (s.seconds <= 0) return "its length must be above 0 seconds";
            return {};
        }
        if (word == "wait") {
            s.kind = StepKind::Wait;
            const auto seconds = words.size() == 1 ? Number(words[0]) : std::nullopt;
            // Unlike a time limit, a wait of 0 seconds is accepted.
            if (!seconds || *seconds < 0) return "it takes a number of seconds";
            s.seconds = *seconds;
            return {};
        }
        if (word == "expect-text" || word == "expect-no-text") {
            s.kind = word == "expect-text" ? StepKind::ExpectText : StepKind::ExpectNoText;
            return Text("a text");
        }
        if (word == "expect-screen") {
            s.kind = StepKind::ExpectScreen;
            return Text("a screen key");
        }
        if (word == "copy") {
            s.kind = StepKind::Copy;
            return Text("an object path");
        }
        if (word == "expect-opened") {
            s.kind = StepKind::ExpectOpened;
            return Text("a text of the address");
        }
        if (word == "screenshot") {
            s.kind = StepKind::Screenshot;
            return Text("a file name");
        }
        if (word == "set-pref") {
            s.kind = StepKind::SetPref;
            if (words.size() < 2) return "it takes a key and a value";
            s.text = std::string(words[0]);
            // The value is all that follows the key, not just the second word, so it keeps inner
            // blanks and may be quoted. The trimmed rest starts with the key, so its length is the
            // offset to cut at. Two words guarantee something is left, which makes the dereference
            // valid.
            s.value = *TextArgument(Trim(_rest).substr(words[0].size()));
            return {};
        }
        if (word == "load-scene") {
            s.kind = StepKind::LoadScene;
            return Text("a scene name");
        }
        if (word == "camera") {
            s.kind = StepKind::Camera;
            return Text("a camera");
        }
        if (word == "network") {
            s.kind = StepKind::Network;
            // The step takes the literal, not the matching word of the script: network is a view,
            // and a view into the script text would dangle once that text is gone.
            for (std::string_view state : {"on", "off", "stalled"})
                if (words.size() == 1 && words[0] == state) s.network = state;
            return s.network.empty() ? "it takes on, off or stalled" : std::string();
        }
        if (word == "enter") {
            s.kind = StepKind::Enter;
            return words.empty() ? std::string() : "it takes no argument";
        }
        if (word == "close") {
            s.kind = StepKind::Close;
            return Text("a screen key");
        }
        if (word == "show" || word == "hide") {
            s.kind = word == "show" ? StepKind::Show : StepKind::Hide;
            return Text("a screen key");
        }
        if (word == "open-wine") {
            s.kind = StepKind::OpenWine;
            return Text("an EAN");
        }
        if (word == "back" || word == "quit" || word == "paste") {
            s.kind = word == "back" ? StepKind::Back : word == "quit" ? StepKind::Quit : StepKind::Paste;
            return words.empty() ? std::string() : "it takes no argument";
        }
        // The step still has its default kind here, but the reason makes Parse drop it.
        return "unknown step \"" + std::string(word) + "\"";
    }

private:
    // Shared by the steps whose one argument is a text; a missing argument leaves the step's text
    // untouched and names what was expected.
    std::string Text(const char* what) {
        const auto text = TextArgument(_rest);
        if (!text) return std::string("it takes ") + what;
        _step.text = *text;
        return {};
    }

    std::string Target() {
        const std::vector<std::string_view> words = Words(_rest);
        // Two numbers are a point, so "120 45" is a place in the window, while "Page 2" falls
        // through to be a text. In quotes, "120 45" is a text as well, since a word with a quote
        // mark is no number.
        if (words.size() == 2) {
            const auto x = Number(words[0]), y = Number(words[1]);
            if (x && y) {
                _step.target = {
                    StepTarget::Kind::Point, {}, {static_cast<float>(*x), static_cast<float>(*y)}};
                return {};
            }
        }
        const auto text = TextArgument(_rest);
        if (!text) return "it takes a text, an object path or X Y";
        // Quotes force a text: a label reading 1/2 can be written in quotes, while a bare 1/2 is
        // taken as a path. front() is valid because a text was found, so the rest is not blank.
        const bool quoted = Trim(_rest).front() == '"';
        const bool path = !quoted && text->find('/') != std::string::npos;
        _step.target = {path ? StepTarget::Kind::Path : StepTarget::Kind::Text, *text, {}};
        return {};
    }

    DriverStep& _step;
    std::string_view _rest;
};

} // namespace

DriverScript DriverScript::Parse(std::string_view text) {
    DriverScript script;
    int number = 0;
    // The bound is inclusive so that a last line without a newline, or an empty text, is handled
    // like the others. There end is the size, and at then goes one past it and stops the loop.
    for (std::size_t at = 0; at <= text.size();) {
        const auto end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in an
        // editor. The line is already trimmed, so an indented # starts a comment too; a # further
        // along belongs to the argument.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        // A step without arguments has no blank; min then makes the whole line the word and leaves
        // an empty rest.
        const auto space = std::min(line.find_first_of(" \t"), line.size());
        DriverStep step;
        step.line = number;
        step.source = std::string(line);
        const std::string reason = LineParser(step, line.substr(space)).Fill(line.substr(0, space));
        if (!reason.empty()) {
            script.errorLine = number;
            script.error = "\"" + step.source + "\": " + reason;
            // Drops the good steps before the bad line, so that a broken script cannot be run in
            // part.
            script.steps.clear();
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

DriverScript DriverScript::Load(const std::string& path) {
    std::error_code error;
    std::ifstream file;
    // A directory can be opened as a stream on some platforms, so only a regular file is opened.
    // The error_code overload reports a failed check as false instead of throwing; the file then
    // stays closed and the test below catches it.
    if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    if (!file.is_open() || file.bad()) {
        DriverScript script;
        script.error = "cannot read the script " + path;
        return script;
    }
    // An empty file is no error: it gives a script with no steps. The temporary string lives until
    // Parse has returned.
    return Parse(text.str());
}

} // namespace Drive
