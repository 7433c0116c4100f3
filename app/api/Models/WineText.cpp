/*
 * Streams a text's characters straight from its view, without a temporary string.
 */
#include "app/api/Models/WineText.h"

#include <ostream>

namespace API::Models {

std::ostream& operator<<(std::ostream& out, const WineText& text) { return out << text._view; }

} // namespace API::Models
