#pragma once
#include "app/driver/DriverStep.h"

#include <string>
#include <string_view>
#include <vector>

namespace Drive {

// A drive script: one step a line, blank lines and lines starting with # left out. A text argument is the
// rest of the line, or a "double-quoted" string where it must keep outer spaces or end in a number.
//   wait-for SCREEN_KEY|TEXT [SECONDS]   tap TEXT|OBJECT_PATH|X Y     long-press TEXT|OBJECT_PATH|X Y
//   type TEXT        erase N             scroll OBJECT_PATH DY        swipe X1 Y1 X2 Y2 [SECONDS]
//   back             wait SECONDS        expect-text TEXT             expect-no-text TEXT
//   expect-screen KEY                    screenshot FILE              set-pref KEY VALUE      quit
//   open-wine EAN (the sheet of the catalogue's wine of that EAN, as a scan opens it)
//   network on|off|stalled
//   copy OBJECT_PATH     paste           expect-opened TEXT
//   load-scene NAME (loaded over the others)
//   camera SPEC (the camera the AR scene opens next, as --camera names it; a virtual camera's relative
//   picture path is taken in the app's assets)
// Points are window pixels from the top-left corner. A target with a / is an object path. copy keeps what
// the visible text at the path shows and paste types it, as a user copying a code would; expect-opened
// checks that an address holding TEXT went to the URL opener (one that records them: a run without a
// browser).
class DriverScript {
public:
    std::vector<DriverStep> steps;
    // The first error: its line (0 for the file itself) and what is wrong; empty when the script is sound.
    int errorLine = 0;
    std::string error;

    bool Ok() const { return error.empty(); }

    static DriverScript Parse(std::string_view text);
    static DriverScript Load(const std::string& path);
};

} // namespace Drive
