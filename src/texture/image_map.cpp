// Projecting a point onto an image, and sampling the image there.
#include "texture/image_map.h"

#include "imagefiles/image_record.h"

namespace {

// From a level of 0 to 255 to a colour channel. It errs upwards, so that multiplying back regains the level.
constexpr double LEVEL_SCALE = 0.003921569F;

// In pixels: keeps a point on the very edge of a pixel inside it.
constexpr double EDGE_OFFSET = 0.001;

// How far from straight up a normal without a level direction may be and still count as up.
constexpr double UPRIGHT_TOLERANCE = 0.001;

// The angle from the first axis towards the second, as a share of the full circle.
double turns_around(double a, double b) {
    const double turns = std::atan2(b, a) / (2 * PI);
    return b == 0 ? std::abs(turns) : b < 0 ? turns + 1 : turns;
}

bool within_unit(double c) { return c >= 0 && c <= 1; }

// In pixels from the lower left corner of an image `size` pixels wide and high, each within one size of it.
std::optional<UV_Vector> project(const Vector& p, const Image_Map& map, const UV_Vector& size) {
    // The image repeats along an axis of the pattern's space, and keeps the sign of the coordinate.
    const auto repeat = [](double c, double length) { return std::fmod(length * c, length); };
    const bool on_axis = p.x == 0 && p.z == 0;
    switch (map.projection) {
        case Projection::Spherical: {
            const double length = Length(p);
            if (length == 0) return {};
            const double latitude = std::asin(std::clamp(p.y / length, -1.0, 1.0));
            return UV_Vector{(on_axis ? 0 : turns_around(p.x, p.z)) * size.u, (0.5 + latitude / PI) * size.v};
        }
        case Projection::Cylindrical:
            if (on_axis || (map.once && !within_unit(p.y))) return {};
            return UV_Vector{turns_around(p.x, p.z) * size.u, repeat(p.y, size.v)};
        case Projection::Torus: {
            if (on_axis) return {};
            const double from_ring = std::sqrt(Square(p.x) + Square(p.z)) - 1;
            return UV_Vector{turns_around(p.x, p.z) * size.u, turns_around(-from_ring, -p.y) * size.v};
        }
        case Projection::Planar: break;
    }
    if (map.once && !(within_unit(p.x) && within_unit(p.y))) return {};
    return UV_Vector{repeat(p.x, size.u), repeat(p.y, size.v)};
}

template <typename Number>
Number wrap_once(Number position, int size) {
    return position < 0 ? position + size : position >= size ? position - size : position;
}

// In pixels from the upper left corner.
struct Image_Point {
    double x;
    double y;
};

Image_Point wrap_into(const Image_Record& image, double x, double y) {
    return {wrap_once(x, image.width), wrap_once(y, image.height)};
}

std::optional<Image_Point> Map_Image_Point(const Vector& point, const Image_Map& map) {
    const Image_Record& image = *map.image;
    const auto at =
        project(point, map, {static_cast<double>(image.width), static_cast<double>(image.height)});
    if (!at || std::isnan(at->u + at->v)) return {};
    return wrap_into(image, at->u + EDGE_OFFSET, image.height - (at->v + EDGE_OFFSET));
}

// A pixel's levels and palette index, in a form that can be interpolated.
struct Sample {
    Vector rgb;
    double filter = 0;
    double transmit = 0;
    double index = 0;

    void add(const Sample& other, double weight) {
        rgb += other.rgb * weight;
        filter += other.filter * weight;
        transmit += other.transmit * weight;
        index += other.index * weight;
    }
    int nearest_index() const { return To_Int(index + 0.5); }
};

Sample make_sample(double red, double green, double blue, double filter, double transmit, double index) {
    return {{red, green, blue}, filter, transmit, index};
}

// Just beyond an edge lies the opposite edge, or the same one again in an image that is not repeated.
Sample nearest_pixel(const Image_Map& map, int x, int y) {
    const Image_Record& image = *map.image;
    x = std::clamp(map.once ? x : wrap_once(x, image.width), 0, image.width - 1);
    y = std::clamp(map.once ? y : wrap_once(y, image.height), 0, image.height - 1);
    if (!image.has_palette()) {
        const Image_Pixel& pixel = image.pixel_at(x, y);
        return make_sample(pixel.red, pixel.green, pixel.blue, 0, pixel.transmit, 0);
    }
    const int index = image.index_at(x, y);
    const Image_Palette_Entry& entry = image.palette[index];
    return make_sample(entry.red, entry.green, entry.blue, entry.filter, entry.transmit, index);
}

// For the corners of a square, row by row, at a place (x, y) inside it. They sum to 1.
using Corner_Weights = std::array<double, 4>;

Corner_Weights bilinear(double x, double y) { return {(1 - x) * (1 - y), x * (1 - y), (1 - x) * y, x * y}; }

Corner_Weights norm_dist(double x, double y) {
    if (x == 0 && y == 0) return {1, 0, 0, 0};
    const auto closeness = [](double dx, double dy) { return 1 / (Square(dx) + Square(dy)); };
    Corner_Weights weights = {closeness(x, y), closeness(1 - x, y), closeness(x, 1 - y),
                              closeness(1 - x, 1 - y)};
    const double total = weights[0] + weights[1] + weights[2] + weights[3];
    for (double& weight : weights) weight /= total;
    return weights;
}

// When interpolating, a pixel has its own colour at its lower left corner.
Sample image_pixel(const Image_Map& map, const Image_Point& at) {
    const int x = To_Int(at.x);
    const int y = To_Int(at.y);
    if (map.interpolation == Interpolation::None) return nearest_pixel(map, x, y);

    const auto weigh = map.interpolation == Interpolation::Bilinear ? bilinear : norm_dist;
    const Corner_Weights weights = weigh(at.x - x, at.y - y);
    Sample sum;
    for (int corner = 0; corner < 4; ++corner) {
        sum.add(nearest_pixel(map, x + corner % 2, y - 1 + corner / 2), weights[corner]);
    }
    return sum;
}

double bump_height(const Image_Map& map, double x, double y) {
    constexpr Vector BRIGHTNESS = {0.299, 0.587, 0.114};
    const Sample sample = image_pixel(map, wrap_into(*map.image, x, y));
    if (map.image->has_palette() && !map.use_colour) return sample.nearest_index();
    return Dot(sample.rgb, BRIGHTNESS) * LEVEL_SCALE;
}

}  // namespace

std::optional<Colour> Image_Map_Colour(const Vector& point, const Image_Map& map) {
    const auto at = Map_Image_Point(point, map);
    if (!at) return {};
    const Sample sample = image_pixel(map, *at);
    return Make_Colour(sample.rgb.x, sample.rgb.y, sample.rgb.z, sample.filter, sample.transmit) *
           LEVEL_SCALE;
}

Vector Bump_Map_Normal(const Vector& point, const Image_Map& map, double amount, const Vector& normal) {
    const auto at = Map_Image_Point(point, map);
    if (!at) return normal;

    // The normal of the triangle through this pixel and two in the row below, with y upwards.
    const double here = amount * bump_height(map, at->x, at->y);
    const double left = amount * bump_height(map, at->x - 1, at->y + 1);
    const double right = amount * bump_height(map, at->x + 1, at->y + 1);
    const Vector local = Normalise({left - right, 2, 2 * here - left - right});

    // Across the surface, level with the x-z plane; a normal along y is taken as exactly up or down.
    const Vector level = {-normal.z, 0, normal.x};
    const bool upright = !(Length(level) > EPSILON);
    const Vector up =
        upright ? Vector{0, std::abs(normal.y - 1) < UPRIGHT_TOLERANCE ? 1.0 : -1.0, 0} : normal;
    const Vector across = upright ? Vector{1, 0, 0} : Normalise(level);
    return local.x * across + local.y * up + local.z * Normalise(Cross(up, across));
}

int Image_Map_Index(const Vector& point, const Image_Map& map) {
    const auto at = Map_Image_Point(point, map);
    if (!at) return 0;
    const Sample sample = image_pixel(map, *at);
    return map.image->has_palette() ? sample.nearest_index() : To_Int(sample.rgb.x * LEVEL_SCALE * 255);
}

bool Has_Transparent_Pixels(const Image_Record& image) {
    const auto clear_entry = [](const Image_Palette_Entry& entry) {
        return entry.filter > 0 || entry.transmit > 0;
    };
    const auto clear_pixel = [](const Image_Pixel& pixel) { return pixel.transmit > 0; };
    return std::any_of(image.palette.begin(), image.palette.end(), clear_entry) ||
           std::any_of(image.pixels.begin(), image.pixels.end(), clear_pixel);
}
