#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Sdk::Barcode {

// Reads an EAN-13 code from a line whose far bars are too thin and soft for their edges to be found. From
// the guard at the line's sharper end it fits the code's grey levels module by module: each digit's place is
// tried against every digit's bars, blurred as the guard shows the line is blurred, with a module width
// free to shrink or grow from digit to digit as round a bottle turning away. The best fits go on side by
// side; the one that fits the whole line best is the answer if each of its digits fits clearly better than
// any other digit would, and its check digit matches. Otherwise there is none: a runner-up whose check digit
// happens to match is how one misread digit would become another wine's code.
class Ean13TemplateReader {
public:
    // Fits at most `guards` guards in all, the reads of one frame together: a frame's clutter holds many
    // guard-like stripes, and the fits are the costly part.
    explicit Ean13TemplateReader(int guards = 1 << 30) : _guards(guards) {}

    // Grey levels, one per pixel along the line, light high. The code, read either way round and from
    // either end; nothing when no fit ends on a code whose sets and check digit are right.
    std::optional<std::string> Read(const std::vector<float>& line);

private:
    int _guards;
};

} // namespace Sdk::Barcode
