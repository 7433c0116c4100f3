/*
 * Writes and reads the small XML layout of a dataset without a general XML parser. Read walks from
 * one '<' to the next, skips declarations and comments, and hands each element to ParseElement,
 * which moves the shared position past it. Two flags track whether the root element has been
 * opened and closed, so that stray, nested and truncated content is refused. Names pass through
 * Escape on the way out and Unescape on the way in.
 */
#include "sdk/ar/targets/DataSetXml.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <set>

namespace Sdk::Ar {

namespace {

// Escaping the double quote matters most here: ParseElement ends a value at the first one it
// meets.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Knows the five entities Escape produces; others, including numeric ones such as "&#38;", are
// errors.
Engine::Result<std::string> Unescape(std::string_view text) {
    static const std::pair<std::string_view, char> Entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        bool known = false;
        for (const auto& [entity, c] : Entities)
            if (text.substr(i, entity.size()) == entity) {
                // Moving past the whole entity means its result is not read again: "&amp;lt;"
                // becomes the text "&lt;", not "<".
                out += c, i += entity.size(), known = true;
                break;
            }
        if (!known) return Engine::Fail("an unknown entity in \"{}\"", text);
    }
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One element's tag and attributes, starting after its '<'.
struct Element {
    std::string tag;
    std::map<std::string, std::string> attributes;
    bool closes = false;     // "</tag>"
    bool selfClosed = false; // "<tag/>"
};

// On entry `at` is just after the '<'; on success it is just after the '>'. After a failure its
// position has no meaning, and Read gives up.
Engine::Result<Element> ParseElement(std::string_view text, std::size_t& at) {
    Element e;
    if (at < text.size() && text[at] == '/') e.closes = true, ++at;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '>' && text[at] != '/') e.tag += text[at++];
    for (;;) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size()) return Engine::Fail("<{}> is not closed", e.tag);
        if (text[at] == '>') return ++at, e;
        // Tested before an attribute name is read, or the '/' would be taken as the start of one.
        if (text.substr(at, 2) == "/>") return e.selfClosed = true, at += 2, e;
        std::string name;
        while (at < text.size() && text[at] != '=' && !IsSpace(text[at]) && text[at] != '>')
            name += text[at++];
        // The '=' must follow the name directly and the double quote must follow the '='; spaces
        // between them or single quotes are refused.
        if (at >= text.size() || text[at] != '=' || at + 1 >= text.size() || text[at + 1] != '"')
            return Engine::Fail("<{}>: the attribute \"{}\" has no quoted value", e.tag, name);
        // The search is for the closing quote alone, so a value may contain '>' or '/' without
        // ending the element.
        const std::size_t end = text.find('"', at + 2);
        if (end == std::string_view::npos) return Engine::Fail("<{}>: \"{}\" is not closed", e.tag, name);
        auto value = Unescape(text.substr(at + 2, end - at - 2));
        if (!value) return std::move(value).TakeError();
        // `emplace` does not overwrite, and its false result exposes a repeated attribute.
        if (!e.attributes.emplace(name, std::move(*value)).second)
            return Engine::Fail("<{}>: \"{}\" is given twice", e.tag, name);
        at = end + 1;
    }
}

} // namespace

std::string DataSetXml::Write(const std::vector<Entry>& entries) {
    std::string out =
        fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DataSet version=\"{}\">\n", Version);
    // A double formatted with "{}" gets the shortest digits that read back as the same value, so
    // widths survive saving and loading unchanged.
    for (const Entry& e : entries)
        out += fmt::format("  <ImageTarget name=\"{}\" width=\"{}\" kind=\"{}\"/>\n", Escape(e.name), e.width,
                           TargetKindName(e.kind));
    out += "</DataSet>\n";
    return out;
}

Engine::Result<std::vector<DataSetXml::Entry>> DataSetXml::Read(std::string_view text) {
    std::vector<Entry> entries;
    std::set<std::string> names;
    bool inDataSet = false, closed = false;
    for (std::size_t at = 0;;) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        // Between elements only white space may stand.
        for (std::size_t i = at; i < open; ++i)
            if (!IsSpace(text[i])) return Engine::Fail("text outside any element");
        at = open + 1;
        if (text.substr(at, 1) == "?") {
            const std::size_t end = text.find("?>", at);
            if (end == std::string_view::npos) return Engine::Fail("the declaration is not closed");
            at = end + 2;
            continue;
        }
        if (text.substr(at, 3) == "!--") {
            const std::size_t end = text.find("-->", at);
            if (end == std::string_view::npos) return Engine::Fail("a comment is not closed");
            at = end + 3;
            continue;
        }
        auto element = ParseElement(text, at);
        if (!element) return std::move(element).TakeError();
        // Tested after the declaration and comment branches, so those may still follow the closing
        // tag.
        if (closed) return Engine::Fail("elements after </DataSet>");
        if (element->tag == "DataSet") {
            if (element->closes) {
                if (!inDataSet) return Engine::Fail("</DataSet> without <DataSet>");
                closed = true;
                continue;
            }
            if (inDataSet) return Engine::Fail("<DataSet> inside <DataSet>");
            const auto version = element->attributes.find("version");
            if (version == element->attributes.end()) return Engine::Fail("<DataSet> has no version");
            // Compared as text, so "1" matches version 1 but "01" and "1.0" do not.
            if (version->second != std::to_string(Version))
                return Engine::Fail("dataset version {}, this build reads version {}", version->second,
                                    Version);
            // A self-closed root is a complete, empty dataset: it counts as closed at once, and a
            // target after it is refused.
            inDataSet = !element->selfClosed;
            closed = element->selfClosed;
            continue;
        }
        if (element->tag != "ImageTarget" || !inDataSet || element->closes)
            return Engine::Fail("unexpected <{}{}>", element->closes ? "/" : "", element->tag);
        Entry entry;
        auto& attributes = element->attributes;
        // Indexing the map yields an empty string for an absent attribute, so a missing name,
        // width or kind fails the same checks as a bad one.
        entry.name = attributes["name"];
        if (entry.name.empty()) return Engine::Fail("an image target without a name");
        // The reference stays valid when the lookup of the kind below inserts an entry, because a
        // std::map does not move its elements.
        const std::string& width = attributes["width"];
        // The number must use up the whole text: "0.21m" stops at the 'm' and is refused. The
        // finite test is needed because from_chars also accepts "inf" and "nan".
        const auto parsed = std::from_chars(width.data(), width.data() + width.size(), entry.width);
        if (parsed.ec != std::errc() || parsed.ptr != width.data() + width.size() ||
            !std::isfinite(entry.width) || entry.width <= 0)
            return Engine::Fail("image target \"{}\": the width \"{}\" is not a positive number of metres",
                                entry.name, width);
        const auto kind = TargetKindFromName(attributes["kind"]);
        if (!kind)
            return Engine::Fail("image target \"{}\": unknown kind \"{}\"", entry.name, attributes["kind"]);
        entry.kind = *kind;
        // Names must be unique, because DataSet::Find looks targets up by name and returns the
        // first match.
        if (!names.insert(entry.name).second)
            return Engine::Fail("image target \"{}\" is listed twice", entry.name);
        if (!element->selfClosed) {
            // <ImageTarget ...></ImageTarget>
            const std::size_t next = text.find('<', at);
            if (next == std::string_view::npos)
                return Engine::Fail("image target \"{}\" is not closed", entry.name);
            at = next + 1;
            // The next element must be the closing tag; a child element or a comment in its place
            // is an error. Consuming the tag here keeps the main loop from meeting it as
            // unexpected.
            auto end = ParseElement(text, at);
            if (!end || !end->closes || end->tag != "ImageTarget")
                return Engine::Fail("image target \"{}\" is not closed", entry.name);
        }
        entries.push_back(std::move(entry));
    }
    // An opened root without its end suggests a cut file; otherwise no root was found, as with
    // empty text.
    if (!closed)
        return Engine::Fail(inDataSet ? "</DataSet> is missing (truncated?)" : "no <DataSet> element");
    return entries;
}

} // namespace Sdk::Ar
