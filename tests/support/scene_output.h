// Scenes that report what they have worked out by writing it to the file identifier `Out`.
#pragma once

#include "support/program.h"

// Makes a scene of any text that holds no object.
inline const std::string ANY_OBJECT = "\nlight_source { 0 }\n";

// What the scene wrote; it must render without an error.
inline std::string Written_By(const std::string& scene_text, const Workspace& workspace = {},
                              const std::string& switches = "") {
    workspace.picture("#fopen Out \"out.txt\" write " + scene_text + ANY_OBJECT, "+W2 +H2 " + switches);
    return workspace.read("out.txt");
}

struct Scene_Output {
    std::string scene_text;
    std::string written;
};

inline void Expect_Written(const std::vector<Scene_Output>& cases, const Workspace& workspace = {}) {
    for (const auto& [scene_text, written] : cases) {
        EXPECT_EQ(Written_By(scene_text, workspace), written) << scene_text.substr(0, 500);
    }
}

inline std::string Repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}
