// Loads the files that the scanner reads.
#include "language/scanner/source_files.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/options.h"

namespace {

// It can be read only once, but every frame of an animation needs it.
Source_Position standard_input;

}  // namespace

Source_Position Load_Source_File(std::FILE* file, const std::string& name) {
    auto bytes = Read_Whole_File(file);
    if (!bytes) Fatal_Error("Cannot read file %s.\n", name.c_str());
    bytes->push_back('\n');
    bytes->push_back('\0');
    const auto source = Make_Shared<Source_File>(Source_File{name, std::move(*bytes)});
    return {source, source->begin()};
}

Source_Position Load_Scene_File() {
    if (Is_On(Option::From_Stdin)) {
        if (!standard_input.file) standard_input = Load_Source_File(stdin, options.input_file_name);
        return standard_input;
    }
    const auto found = Locate_File(options.input_file_name, ".kvn");
    if (!found) Fatal_Error("Cannot open input file.");
    options.input_file_name = found->name;
    return Load_Source_File(found->file.get(), found->name);
}
