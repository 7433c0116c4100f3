#pragma once
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "sdk/barcode/RgbImageView.h"

namespace Sdk::Barcode {

// Reads EAN-13 codes from camera frames. The scanner makes one each time it is switched on and feeds it
// frames as the camera gives them.
class BarcodeReader {
public:
    struct Options {
        // Also try the frame turned a quarter, for a bottle held on its side.
        bool autoRotate = true;
    };

    BarcodeReader();
    explicit BarcodeReader(Options options);

    // The 13 digits of the code in the frame; no value when there is none, or none whose check digit
    // matches. A frame whose layout does not fit its bytes is an error, not a read.
    Engine::Result<std::optional<std::string>> Decode(const RgbImageView& image) const;

private:
    Options _options;
};

} // namespace Sdk::Barcode
