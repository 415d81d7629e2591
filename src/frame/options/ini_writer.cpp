// One line for each value of each keyword.
#include "frame/options/ini_writer.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/options.h"
#include "frame/options/option_keywords.h"
#include "frame/options/option_values.h"

// Writes what the getter of each keyword returns: an empty list, as for Include_Ini, leaves no
// line, and several values, as for Library_Path, leave one line each.
void Write_INI() {
    if (options.create_ini.empty() || Is_False_Word(options.create_ini)) return;
    Status_Message("\nWriting INI file...");

    // Needs the scene name to be settled: for a scene named "room", a true word gives "room.ini".
    const std::string name =
        Is_True_Word(options.create_ini) ? options.scene_name + ".ini" : options.create_ini;
    File file(std::fopen(name.c_str(), "w"));
    if (!file) {
        return Warning_Message(0, "Error opening .INI output file '%s' - no file written.\n", name.c_str());
    }

    for (const INI_Keyword& keyword : INI_Keyword_Table()) {
        for (const std::string& value : keyword.access.get()) {
            std::fprintf(file.get(), "%s=%s\n", keyword.name, value.c_str());
        }
    }
    // Buffered text may fail to reach the disk only on closing.
    if (!Close_Written_File(std::move(file))) {
        Fatal_Error("Error writing .INI output file '%s'.\n", name.c_str());
    }
}
