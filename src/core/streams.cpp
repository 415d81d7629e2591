// Every text is flushed at once, so that the logs are complete however the run ends.
#include "core/streams.h"

#include <fcntl.h>

#include <array>

#include "core/messages.h"
#include "core/options.h"

namespace {

// In the order of `Stream`.
std::array<Message_Stream, 6> streams = {
    {{"debug.out"}, {"fatal.out"}, {"render.out"}, {"stats.out"}, {"warning.out"}, {"alltext.out"}}};

bool write_text(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

void write_log(Message_Stream& log, const std::string& text) {
    if (!log.file || write_text(log.file.get(), text)) return;
    log.file.reset();
    // The broken log may be the only place where errors were to go.
    Get_Stream(Stream::Fatal).to_console = true;
    Fatal_Error("Error writing stream to file %s.\n", log.name.c_str());
}

}  // namespace

Message_Stream& Get_Stream(Stream stream) { return streams[static_cast<std::size_t>(stream)]; }

void Set_Stream_Console(Stream stream, bool on) {
    Get_Stream(stream).to_console = on;
    if (stream != Stream::All) return;
    for (Message_Stream& each : streams) each.to_console = on;
}

void Open_Stream_Files() {
    const bool append = Is_On(Option::Continue_Trace);
    for (Message_Stream& stream : streams) {
        if (stream.name.empty()) continue;
        stream.file.reset(std::fopen(stream.name.c_str(), append ? "a" : "w"));
        // Always writing at the end lets several streams share one file.
        if (stream.file) fcntl(fileno(stream.file.get()), F_SETFL, O_APPEND);
        else if (append) Warning_Message(0, "Couldn't append stream to file %s.\n", stream.name.c_str());
        else Warning_Message(0, "Couldn't write stream to file %s.\n", stream.name.c_str());
    }
}

void Write_Console(const std::string& text) { write_text(stderr, text); }

void Write_Stream(Stream stream, const std::string& text) {
    if (Get_Stream(stream).to_console) Write_Console(text);
    write_log(Get_Stream(stream), text);
    write_log(Get_Stream(Stream::All), text);
}
