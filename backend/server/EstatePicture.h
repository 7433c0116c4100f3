#pragma once
#include <string>

namespace Backend {

// The sample pictures of a wine's estate served under /media besides its bottle: its vineyard, with the
// house among the vines, and its cellar of barrels. `variant` shifts hills and barrels so that estates
// differ.
class EstatePicture {
public:
    static std::string VineyardPng(int variant);
    static std::string CellarPng(int variant);
};

} // namespace Backend
