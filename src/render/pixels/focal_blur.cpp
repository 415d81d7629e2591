// Samples are taken in passes, each spread evenly over the lens, so that a pixel can stop after any of them.
#include "render/pixels/focal_blur.h"

#include "maths/chi_square.h"
#include "render/pixels/pixel.h"
#include "scene/scene_frame.h"
#include "texture/noise.h"

namespace {

// Places on a lens that reaches from -0.5 to 0.5: a square, and three ever finer hexagonal grids.
// clang-format off
constexpr UV_Vector POINTS_4[] = {{-0.25, 0.25}, {0.25, 0.25}, {-0.25, -0.25}, {0.25, -0.25}};
constexpr UV_Vector POINTS_7[] = {
    {-0.288675, 0}, {0, 0}, {0.288675, 0},
    {-0.144338, 0.25}, {-0.144338, -0.25}, {0.144338, 0.25}, {0.144338, -0.25}};
constexpr UV_Vector POINTS_19[] = {
    {-0.19245, 0.333333}, {-0.19245, -0.333333}, {0.19245, 0.333333}, {0.19245, -0.333333},
    {0.3849, 0}, {-0.3849, 0}, {0, 0},
    {0, 0.333333}, {0, -0.333333},
    {-0.288675, 0.166667}, {-0.288675, -0.166667}, {0.288675, 0.166667}, {0.288675, -0.166667},
    {-0.096225, 0.166667}, {-0.096225, -0.166667}, {0.096225, 0.166667}, {0.096225, -0.166667},
    {-0.19245, 0}, {0.19245, 0}};
constexpr UV_Vector POINTS_37[] = {
    {0, 0},
    {-0.216506, 0.375}, {0.216506, -0.375}, {-0.216506, -0.375}, {0.216506, 0.375},
    {-0.433013, 0}, {0.433013, 0},
    {-0.144338, 0.25}, {0.144338, -0.25}, {-0.144338, -0.25}, {0.144338, 0.25},
    {-0.288675, 0}, {0.288675, 0},
    {-0.072169, 0.125}, {0.072169, -0.125}, {-0.072169, -0.125}, {0.072169, 0.125},
    {-0.144338, 0}, {0.144338, 0},
    {-0.360844, 0.125}, {-0.360844, -0.125}, {0.360844, 0.125}, {0.360844, -0.125},
    {-0.288675, 0.25}, {-0.288675, -0.25}, {0.288675, 0.25}, {0.288675, -0.25},
    {-0.072169, 0.375}, {-0.072169, -0.375}, {0.072169, 0.375}, {0.072169, -0.375},
    {-0.216506, 0.125}, {-0.216506, -0.125}, {0.216506, 0.125}, {0.216506, -0.125},
    {0, 0.25}, {0, -0.25}};
// clang-format on

// The samples in each of the first passes; all later ones take PASS_SIZE.
constexpr int PASSES_7[] = {7};
constexpr int PASSES_19[] = {7, 6, 6};
constexpr int PASSES_37[] = {7, 6, 6, 4, 4, 4, 4, 2};
constexpr int PASS_SIZE = 4;

struct Point_Set {
    std::span<const UV_Vector> points;
    double half_spacing;
    std::span<const int> passes;
};

// The largest first.
constexpr Point_Set POINT_SETS[] = {{POINTS_37, 0.0721688, PASSES_37},
                                    {POINTS_19, 0.096225, PASSES_19},
                                    {POINTS_7, 0.144338, PASSES_7},
                                    {POINTS_4, 0.25, {}}};

// Within its pixel, a sample falls into one of this many cells along each axis.
constexpr int PIXEL_CELLS = 16;

struct Lens {
    Array<UV_Vector> points;  // one for each sample
    std::span<const int> passes;
    double jitter = 0;  // how far a sample may stray from its point
    Sample_Thresholds thresholds;
    Vector x_axis;
    Vector y_axis;
    double focal_scale = 1;  // from the image plane to the focal plane
};

Lens lens;

// Tracks how well the visible channels and the transparency of the samples agree.
class Sample_Spread {
public:
    void add(const Colour& sample) {
        const std::array<double, 4> values = {sample.red, sample.green, sample.blue, sample.transmit};
        for (std::size_t c = 0; c < values.size(); ++c) {
            sums[c] += values[c];
            squares[c] += Square(values[c]);
        }
    }

    // Of the mean of `count` samples.
    double largest_variance(int count) const {
        double largest = 0;
        for (std::size_t c = 0; c < sums.size(); ++c) {
            largest = std::max(largest, (squares[c] / count - Square(sums[c] / count)) / count);
        }
        return largest;
    }

private:
    std::array<double, 4> sums = {};
    std::array<double, 4> squares = {};
};

const Point_Set& choose_point_set(int samples) {
    return *std::find_if(std::begin(POINT_SETS), std::end(POINT_SETS) - 1,
                         [&](const Point_Set& set) { return std::ssize(set.points) <= samples; });
}

// Gives every point after the first `placed` a random, still empty cell of a grid over the lens.
void scatter_points(std::span<UV_Vector> points, std::size_t placed) {
    const int side = (To_Int(std::sqrt(points.size())) + 1) | 1;
    Array<char> taken = Make_Array<char>(side * side, "temporary sub-pixel grid");
    for (const auto [u, v] : points.first(placed)) {
        taken[To_Int((v + 0.5) * side) * side + To_Int((u + 0.5) * side)] = true;
    }
    while (placed < points.size()) {
        const int column = Noise_Rand() % side;
        const int row = Noise_Rand() % side;
        if (std::exchange(taken[row * side + column], true)) continue;
        points[placed++] = {(column + 0.5) / side - 0.5, (row + 0.5) / side - 0.5};
    }
}

// From the middle of the pixel, to a random place in the given cell.
double pixel_offset(int cell) { return (cell + Noise_Rand_Unit()) / PIXEL_CELLS - 0.5; }

std::optional<Colour> trace_lens_sample(int x, int y, int sample) {
    const int column = Noise_Rand() % PIXEL_CELLS;
    const int row = Noise_Rand() % PIXEL_CELLS;
    const UV_Vector offset = {pixel_offset(column), pixel_offset(row)};
    return Trace_Linear_Sample(x + offset.u, y + offset.v, sample);
}

double lens_jitter() { return (2 * Noise_Rand_Unit() - 1) * lens.jitter; }

}  // namespace

void Init_Focal_Blur() {
    const Camera& camera = scene.camera;
    if (!Has_Focal_Blur(camera)) return;
    const int samples = camera.blur_samples;
    const Point_Set& set = choose_point_set(samples);
    const Vector x_axis = Normalise(Cross(camera.up, camera.direction));
    lens = {
        .points = Make_Array<UV_Vector>(samples, "sample grid"),
        .passes = set.passes,
        .jitter = samples == std::ssize(set.points) ? set.half_spacing : 1 / (2 * std::sqrt(samples)),
        .thresholds = Sample_Thresholds(samples, camera.confidence, camera.variance),
        .x_axis = x_axis,
        .y_axis = Normalise(Cross(camera.direction, x_axis)),
        .focal_scale = camera.focal_distance / Length(camera.direction),
    };
    const std::size_t stored = std::min(lens.points.size(), set.points.size());
    std::copy_n(set.points.begin(), stored, lens.points.begin());
    scatter_points(lens.points, stored);
}

void Free_Focal_Blur() { lens = {}; }

Colour Focal_Blur(int x, int y) {
    const int most = scene.camera.blur_samples;
    Colour sum;
    Sample_Spread spread;
    int taken = 0;
    for (std::size_t pass = 0; taken < most; ++pass) {
        const int end = std::min(most, taken + (pass < lens.passes.size() ? lens.passes[pass] : PASS_SIZE));
        for (; taken < end; ++taken) {
            const std::optional<Colour> sample = trace_lens_sample(x, y, taken);
            if (sample) sum += *sample;
            spread.add(sample.value_or(TRANSPARENT_BLACK));
        }
        if (static_cast<float>(spread.largest_variance(taken)) <
            static_cast<float>(lens.thresholds.after(taken))) {
            break;
        }
    }
    return sum / taken;
}

void Focal_Blur_Ray(Ray& ray, int sample) {
    const UV_Vector jitter = {lens_jitter(), lens_jitter()};
    const UV_Vector place = (lens.points[sample] + jitter) * (scene.camera.aperture / 2);
    const Vector offset = place.u * lens.x_axis - place.v * lens.y_axis;
    ray.origin += offset;
    ray.direction = ray.direction * lens.focal_scale - offset;
}
