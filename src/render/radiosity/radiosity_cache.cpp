// One record to a line: "C" and a first-bounce sample, "B" and the brightness, "P" for a finished pre-pass.
#include "render/radiosity/radiosity_cache.h"

#include <cctype>
#include <optional>
#include <sstream>

#include "core/files.h"
#include "core/messages.h"
#include "core/options.h"

namespace {

// A longer line is read as several.
constexpr std::size_t MAX_LINE_LENGTH = 99;

// A component of a direction is one byte: 0 for -1, this for 0 and twice this for 1.
constexpr double ZERO_BYTE = 127;
constexpr double ROUND_HALF_DOWN = 0.499999;
constexpr std::size_t DIRECTION_DIGITS = 6;

struct {
    std::string name;  // empty between frames
    File file;
} cache;

unsigned pack_direction(const Vector& direction) {
    unsigned packed = 0;
    for (const Axis axis : AXES) {
        packed = packed << 8 | (To_Int((direction[axis] + 1) * ZERO_BYTE + ROUND_HALF_DOWN) & 0xff);
    }
    return packed;
}

std::optional<Vector> unpack_direction(const std::string& digits) {
    const auto is_hex = [](unsigned char c) { return std::isxdigit(c) != 0; };
    if (digits.size() != DIRECTION_DIGITS || !std::ranges::all_of(digits, is_hex)) return {};
    Vector direction;
    for (const Axis axis : AXES) {
        direction[axis] = std::stoi(digits.substr(2 * axis, 2), nullptr, 16) / ZERO_BYTE - 1;
    }
    if (direction == Vector{}) return {};
    return Normalise(direction);
}

bool is_sound_distance(double distance) { return distance > 0 && distance < OCTREE_LIMIT; }

// A stream refuses NaN and infinity, so only the ranges remain to be checked.
std::optional<Ambient_Sample> parse_sample(std::istream& fields) {
    Ambient_Sample sample;
    std::string normal_digits;
    std::string nearest_digits;
    fields >> sample.bounce_depth;
    for (const Axis axis : AXES) fields >> sample.point[axis];
    fields >> normal_digits;
    for (const auto channel : RGB) fields >> sample.illuminance.*channel;
    fields >> sample.harmonic_distance >> sample.nearest_distance >> nearest_digits;

    const std::optional<Vector> normal = unpack_direction(normal_digits);
    const std::optional<Vector> nearest_direction = unpack_direction(nearest_digits);
    if (!fields || !normal || !nearest_direction || Length(sample.point) >= OCTREE_LIMIT) return {};
    if (!is_sound_distance(sample.harmonic_distance) || !is_sound_distance(sample.nearest_distance)) {
        return {};
    }
    sample.normal = *normal;
    sample.nearest_direction = *nearest_direction;
    return sample;
}

// True when the line gave a sample. Malformed lines are passed over.
bool read_record(const std::string& line, Octree& tree) {
    Radiosity_Options& settings = options.radiosity;
    std::istringstream fields(line.substr(1));
    if (line.front() == 'P') settings.prepass_done = true;
    if (double brightness = 0; line.front() == 'B' && fields >> brightness && brightness > 0) {
        settings.brightness = brightness;
    }
    if (line.front() != 'C') return false;

    const std::optional<Ambient_Sample> sample = parse_sample(fields);
    if (sample) Octree_Insert(tree, *sample, settings.error_bound * sample->harmonic_distance);
    return sample.has_value();
}

// Also skips the white space after the line. Empty at the end of the file or at a leading blank line.
std::string read_line(std::FILE* file) {
    std::string line;
    int c = std::getc(file);
    for (; c != EOF && c != '\n' && line.size() < MAX_LINE_LENGTH; c = std::getc(file)) {
        line += static_cast<char>(c);
    }
    while (!line.empty() && std::isspace(c)) c = std::getc(file);
    if (c != EOF) std::ungetc(c, file);
    return line;
}

// True when the file was read to its end.
bool Read_Radiosity_Cache(std::FILE* file, Octree& tree) {
    long lines = 0;
    long samples = 0;
    for (std::string line = read_line(file); !line.empty(); line = read_line(file)) {
        ++lines;
        samples += read_record(line, tree);
    }
    const bool complete = std::feof(file) != 0;
    if (!complete) Status_Message("\nError processing the radiosity cache file at line %ld", lines + 1);
    else if (samples == 0) Status_Message("\nUnable to read any values from the radiosity cache file.");
    else Status_Message("\nReloaded %ld values from radiosity cache file.", samples);
    return complete;
}

// The pre-pass's records reach the disk at once, and with them the samples that they stand for.
void write_milestone(const std::string& line) {
    if (!cache.file) return;
    std::fputs(line.c_str(), cache.file.get());
    std::fflush(cache.file.get());
}

}  // namespace

void Open_Radiosity_Cache(Octree& tree) {
    cache.file.reset();
    cache.name = options.scene_name + ".rca";
    bool reloaded = false;
    if (Is_On(Option::Continue_Trace)) {
        const File old(std::fopen(cache.name.c_str(), "rb"));
        reloaded = old && Read_Radiosity_Cache(old.get(), tree);
    }
    if (!reloaded) std::remove(cache.name.c_str());
    cache.file.reset(std::fopen(cache.name.c_str(), reloaded ? "ab" : "wb"));
}

void Close_Radiosity_Cache() {
    if (cache.name.empty()) return;
    cache.file.reset();
    if (Stop_Flag == 0) std::remove(cache.name.c_str());
    cache.name.clear();
}

void Write_Cache_Line(const Ambient_Sample& sample) {
    if (!cache.file || sample.bounce_depth != 1) return;
    const auto [x, y, z] = sample.point;
    const Colour& light = sample.illuminance;
    std::fprintf(cache.file.get(), "C%d\t%g\t%g\t%g\t%06x\t%.4f\t%.4f\t%.4f\t%g\t%g\t%06x\n",
                 sample.bounce_depth, x, y, z, pack_direction(sample.normal), light.red, light.green,
                 light.blue, sample.harmonic_distance, sample.nearest_distance,
                 pack_direction(sample.nearest_direction));
}

void Write_Cache_Brightness(double brightness) { write_milestone(Format("B%g\n", brightness)); }

void Write_Cache_Prepass_Done() { write_milestone("P\n"); }
