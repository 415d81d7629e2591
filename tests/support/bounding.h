// The rule that bounding boxes and the two buffers only save time.
#pragma once

#include "support/program.h"

// Renders the scene without any of them, then with each more, and expects one and the same picture.
inline void Expect_Bounding_To_Be_Invisible(const std::string& scene_text, const std::string& switches = "") {
    const Workspace workspace;
    const Picture plain = workspace.picture(scene_text, switches + " -MB");
    for (const char* aids : {"-UV -UL", "+UV -UL", "-UV +UL", "+UV +UL"}) {
        EXPECT_EQ(Different_Pixels(workspace.picture(scene_text, switches + " +MB1 " + aids), plain), 0)
            << switches << " " << aids << "\n"
            << scene_text.substr(0, 600);
    }
}
