// What the command line asked of the preview window.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

// Indexed by X's number for the class.
constexpr std::array<const char*, 6> VISUAL_CLASS_NAMES = {"StaticGray",  "GrayScale", "StaticColor",
                                                           "PseudoColor", "TrueColor", "DirectColor"};

struct Window_Offset {
    int pixels = 0;
    bool from_far_edge = false;  // the right or the bottom one
};

struct Display_Options {
    std::span<char*> command;  // the arguments as the program received them
    std::string display_name;  // when empty, DISPLAY chooses
    std::optional<std::string> resource_name;
    std::optional<std::string> title;
    std::optional<int> visual_class;
    std::optional<Window_Offset> x;
    std::optional<Window_Offset> y;
    int border_width = 4;
    bool size_given = false;
    bool iconic = false;
    bool private_colormap = false;
};

const Display_Options& Get_Display_Options();

// The display that is used, by its full name; empty when nothing names one.
const char* Display_Name();
