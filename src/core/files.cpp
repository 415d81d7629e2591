// Every input file is found through Locate_File.
#include "core/files.h"

#include <sys/stat.h>

#include "core/messages.h"
#include "core/options.h"
#include "core/small_list.h"
#include "core/text.h"

namespace {

// Opens input files by trying candidate names in order, reads an open stream to its end, closes
// written files with an error check, and takes file names apart. Locate_File builds the list of
// spellings and hands it to open_first once for the plain name and once per library directory, so
// the first match wins. The stream it returns can then go to Read_Whole_File.
constexpr std::size_t MAX_EXTENSION_LENGTH = 3;
constexpr std::size_t READ_CHUNK_SIZE = 64 * 1024;

using Spellings = Small_List<std::string, 3>;

bool is_directory(std::FILE* file) {
    struct stat status {};
    return fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<Located_File> open_first(const std::string& prefix, const Spellings& spellings) {
    for (const std::string& spelling : spellings) {
        const std::string name = prefix + spelling;
        // On POSIX systems fopen can open a directory for reading, and only later reads fail. The
        // check rejects it here, and File closes it, so the search goes on.
        File file(std::fopen(name.c_str(), "rb"));
        if (file && !is_directory(file.get())) return Located_File{std::move(file), name};
    }
    return {};
}

// The bytes that a regular file has left; 0 where that cannot be known, as for a pipe.
std::size_t bytes_left(std::FILE* file) {
    struct stat status {};
    const long position = std::ftell(file);
    const bool known = position >= 0 && fstat(fileno(file), &status) == 0 && status.st_size > position;
    return known ? status.st_size - position : 0;
}

}  // namespace

bool Close_Written_File(File file) {
    const bool failed_earlier = std::ferror(file.get()) != 0;
    // release() keeps the deleter from closing the stream again. fclose stands first so that it
    // runs even after an earlier failure, and its own result covers the last buffered bytes.
    return std::fclose(file.release()) == 0 && !failed_earlier;
}

std::optional<Located_File> Locate_File(const std::string& name, std::string_view extension,
                                        If_Missing if_missing) {
    Spellings spellings;
    if (!extension.empty() && !Has_Extension(name)) {
        // With ".kvn", "scene" gives "scene.kvn", "scene.KVN" and then plain "scene", which fills
        // all three slots of Spellings.
        spellings = {name + std::string(extension), name + Upper_Case(extension)};
    }
    spellings.push_back(name);

    if (auto found = open_first("", spellings)) return found;
    for (const std::string& directory : options.library_paths) {
        const bool is_drive = directory.ends_with(':');
        // All spellings are tried in one directory before the next. "lib" becomes "lib/", while
        // "C:" takes no slash.
        if (auto found = open_first(is_drive ? directory : directory + '/', spellings)) return found;
    }
    if (if_missing == If_Missing::Report) Fatal_Message("Could not find file '%s'\n", spellings[0].c_str());
    return {};
}

std::optional<Array<std::uint8_t>> Read_Whole_File(std::FILE* file) {
    // With 10 bytes left, 12 are asked for, 10 arrive and the end is seen at once. A pipe starts
    // with 2 bytes and continues in 64 KiB chunks. An empty file gives an empty array, not an
    // empty optional.
    Array<std::uint8_t> bytes{Mem_Allocator<std::uint8_t>("file contents")};
    // Asking for more than is there finds the end in the same read, and leaves room to append an end mark.
    for (std::size_t wanted = bytes_left(file) + 2; !std::feof(file); wanted = READ_CHUNK_SIZE) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + wanted);
        bytes.resize(filled + std::fread(&bytes[filled], 1, wanted, file));
        if (std::ferror(file)) return {};
    }
    return bytes;
}

bool Has_Extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // "scene.kvn" leaves 9 - 6 = 3 characters and passes; "scene.backup" leaves 6 and does not.
    return dot != name.npos && name.size() - (dot + 1) <= MAX_EXTENSION_LENGTH;
}

Path_Parts Split_Path(std::string_view path) {
    std::size_t separator = path.rfind('/');
    // A colon counts only when there is no slash: "C:scene" splits into "C:" and "scene".
    if (separator == path.npos) separator = path.rfind(':');
    const std::size_t file_start = separator == path.npos ? 0 : separator + 1;
    return {std::string(path.substr(0, file_start)), std::string(path.substr(file_start))};
}
