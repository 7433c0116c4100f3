#pragma once

namespace AppScenes {

// The terms of use the terms gate shows, in French, one paragraph a line.
const char* TermsText();

} // namespace AppScenes
