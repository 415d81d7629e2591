// The formula of each pattern, and the wave shapes. Scenes are tuned to these constants, odd as some are.
#include "texture/pattern.h"

#include "core/messages.h"

namespace {

// Keeps a surface that lies exactly on a border of a block pattern on one side of it.
constexpr double BORDER_OFFSET = 0.001;

// A little over 1, so that a value of exactly 1 does not wrap round to 0.
constexpr double WRAP_PERIOD = 1.00001;

// Negative numbers count up from the whole number below, so -0.25 gives 0.75. One just below 0 can
// round to exactly 1.
double fraction(double x) { return x - std::floor(x); }

double checker_pattern(const Vector& p) {
    const double sum =
        std::floor(p.x + BORDER_OFFSET) + std::floor(p.y + BORDER_OFFSET) + std::floor(p.z + BORDER_OFFSET);
    // The lowest bit gives the parity of negative sums too: x = -0.5 with y = z = 0 sums to -1 and
    // gives 1.
    return To_Int(sum) & 1;
}

// 0 in the mortar, 1 in a brick. Every other course is shifted by half a brick along x, the rest along z.
double brick_pattern(const Vector& p, const Brick_Values& brick) {
    // Measured in bricks from here on, so each whole number starts a new brick, with its mortar
    // first. The shift by the mortar and a little more puts the origin just past a joint.
    const Vector bricks = (p + Uniform_Vector(brick.mortar + BORDER_OFFSET)) / brick.size;
    const auto in_joint = [&](Axis axis, double shift) {
        // The mortar's share of one period: mortar 0.5 on a brick of size 3 fills the first sixth.
        return fraction(bricks[axis] + shift) <= brick.mortar / brick.size[axis];
    };
    if (in_joint(Y, 0)) return 0;
    // Courses go in pairs: below 0.5 is the first of a pair, above it the second.
    const double course = fraction(bricks.y * 0.5);
    if (course > 0.5) return in_joint(X, 0.5) || in_joint(Z, 0) ? 0 : 1;
    return (course < 0.5 && in_joint(X, 0)) || in_joint(Z, 0.5) ? 0 : 1;
}

// The tiling repeats after 6 x 6 cells, each 1/2 by sqrt(3)/2. Slanted edges cross columns 1 and 4.
double hexagon_pattern(const Vector& p) {
    constexpr int CELLS = 6;
    constexpr double ROWS_PER_UNIT = 1.1547005380918363;
    constexpr double PERIOD_ALONG_Z = 5.196152424;
    constexpr double MIN_RUN = 0.0001;
    using Column = std::array<int, CELLS>;
    constexpr Column OUTER = {0, 1, 1, 2, 2, 0};
    constexpr Column INNER = {2, 2, 0, 0, 1, 1};
    constexpr Column BELOW_EDGE = {0, 2, 1, 0, 2, 1};
    constexpr Column ABOVE_EDGE = {2, 1, 0, 2, 1, 0};

    // Brings a cell coordinate into one period, negative ones included: -1 becomes 5.
    const auto reduce = [](double s) { return s - CELLS * std::floor(s / CELLS); };
    // The tiling is mirrored at x = 0.
    const double x = reduce(2 * std::abs(p.x));
    const double z = reduce((p.z < 0 ? p.z + PERIOD_ALONG_Z : p.z) * ROWS_PER_UNIT);
    // A value just below 0 can reduce to exactly 6, which the remainder takes back to cell 0
    // before the tables are indexed.
    const int column = std::max(To_Int(x), 0) % CELLS;
    const int row = std::max(To_Int(z), 0) % CELLS;
    if (column == 0 || column == 5) return OUTER[row];
    if (column == 2 || column == 3) return INNER[row];

    // The edge is a diagonal of its cell, rising with x where column + row is even and falling
    // where it is odd. Run is the height of that diagonal at x, so a ratio below 1 lies under it.
    // At x = 1.25, z = 0.5 the cell is column 1, row 0, the run is 0.75, and 0.5 / 0.75 picks
    // BELOW_EDGE[0].
    const double run = (column + row) % 2 != 0 ? 1 - (x - column) : x - column;
    return (z - row) / (run == 0 ? MIN_RUN : run) < 1 ? BELOW_EDGE[row] : ABOVE_EDGE[row];
}

double wrinkles_pattern(const Vector& p) {
    constexpr Turbulence_Warp CREASES = {.octaves = 10};
    // Ten octaves, each half as strong as the last, weigh just under 2 together, so halving the
    // sum keeps it below 1.
    return 0.5 * Turbulence(p, CREASES);
}

double dents_pattern(const Vector& p) {
    const double noise = Noise(p);
    return noise * noise * noise;
}

double granite_pattern(const Vector& p) {
    constexpr int OCTAVES = 6;
    double sum = 0;
    for (int octave = 0; octave < OCTAVES; ++octave) {
        const double fineness = 1 << octave;
        // Each term is at most 0.5 / fineness, so the six add up to no more than 0.984.
        sum += std::abs(0.5 - Noise(p * (4 * fineness))) / fineness;
    }
    return sum;
}

// What the classic turbulence adds to the value of marble and the spirals.
double stirring(const Vector& p, const Pattern_Header& pattern) {
    const Turbulence_Warp* warp = Find_Classic_Turbulence(pattern.warps);
    return warp ? Turbulence(p, *warp) * warp->turbulence.x : 0;
}

double wood_pattern(Vector p, const Pattern_Header& pattern) {
    if (const Turbulence_Warp* warp = Find_Classic_Turbulence(pattern.warps)) {
        // Turbulence scales the angle, not the size of the shift: x and y each move by at most 1,
        // and a strength of 0 moves nothing. The result is a plain distance from the z axis, which
        // Pattern_Value wraps.
        const Vector turns = (p + DTurbulence(p, *warp)) * warp->turbulence;
        p += {Cycloidal(turns.x), Cycloidal(turns.y), 0};
    }
    return std::sqrt(Square(p.x) + Square(p.y));
}

double agate_pattern(const Vector& p, const Pattern_Header& pattern) {
    constexpr double BANDS_PER_UNIT = 1.1;
    constexpr double STIRRING = 1.3;
    constexpr double GAMMA = 0.77;
    const Turbulence_Warp* warp = Find_Classic_Turbulence(pattern.warps);
    const double agate_turb = std::get<Agate_Values>(pattern.values).agate_turb;
    // The strength of the stirring comes from agate_turb; the warp's own turbulence vector plays
    // no part here.
    const double band =
        Cycloidal(BANDS_PER_UNIT * p.z + (warp ? STIRRING * agate_turb * Turbulence(p, *warp) : 0));
    // Clamped first, because a fractional power of a negative number is not a number. A band of 0
    // gives 0.5 to the power 0.77, about 0.59.
    return std::pow(Clamp_Unit((band + 1) * 0.5), GAMMA);
}

double gradient_pattern(const Vector& p, const Gradient_Values& gradient) {
    double sum = 0;
    for (const Axis axis : AXES) {
        // The direction merely switches axes on; its size and sign are ignored. Taking the
        // absolute value mirrors the pattern at 0.
        if (gradient.direction[axis] != 0) sum += fraction(std::abs(p[axis]));
    }
    // A sum of exactly 1 is kept, while 0.7 + 0.6 wraps to 0.3.
    return sum > 1 ? fraction(sum) : sum;
}

double leopard_pattern(const Vector& p) { return Square(std::sin(p.x) + std::sin(p.y) + std::sin(p.z)) / 9; }

double mandel_pattern(const Vector& p, const Mandel_Values& mandel) {
    // Also guards the division at the end.
    if (mandel.iterations < 1) return 0;
    double a = p.x;
    double b = p.y;
    int survived = 0;
    for (; survived < mandel.iterations; ++survived) {
        // Held apart until b is updated, since b needs the old a.
        const double next_a = Square(a) - Square(b) + p.x;
        b = 2 * a * b + p.y;
        a = next_a;
        if (Square(a) + Square(b) > 4) break;
    }
    // Points that never escape give 1. With 10 iterations, x = 1 and y = 0 go through 2 to 5,
    // escape in the second round and give 0.1.
    return static_cast<double>(survived) / mandel.iterations;
}

double radial_pattern(const Vector& p) {
    constexpr double AXIS_WIDTH = 0.001;
    // So close to the y axis the direction is ill-defined, so a fixed value stands in.
    if (std::abs(p.x) < AXIS_WIDTH && std::abs(p.z) < AXIS_WIDTH) return 0.25;
    // Runs from 0.25 to 1.25; the part above 1 is left for Pattern_Value to wrap.
    return (std::atan2(p.x, p.z) + PI) / (2 * PI) + 0.25;
}

double spiral_pattern(const Vector& p, const Pattern_Header& pattern) {
    const double radius = std::sqrt(Square(p.x) + Square(p.y));
    double angle = 0;
    if (radius != 0) {
        // Rounding could push the ratio past 1, where the arcsine is not a number.
        const double rise = std::asin(std::clamp(p.y / radius, -1.0, 1.0));
        // The angle grows from 0 at -y through +x, +y and -x to a full turn. At the seam the value
        // jumps by arms, a whole number, so the arms still meet once the value is wrapped.
        angle = p.x >= 0 ? PI / 2 + rise : 3 * PI / 2 - rise;
    }
    const int arms = std::get<Spiral_Values>(pattern.values).arms;
    const double value = p.z + radius + arms * angle / (2 * PI) + stirring(p, pattern);
    return pattern.type == Pattern_Type::Spiral1 ? value : Triangle_Wave(value) + Triangle_Wave(radius);
}

// 1 at the centre, and 0 from a distance of 1 on.
double fade_out(double distance) { return distance > 1 ? 0 : 1 - distance; }

double ripples_pattern(const Vector& p, const Pattern_Header& pattern) {
    double sum = 0;
    for (const Wave_Source& source : Wave_Sources()) {
        sum += Cycloidal(Wave_Distance(p, source) * pattern.frequency + pattern.phase);
    }
    // The mean of the sines lies in [-1, 1], and this takes it to [0, 1].
    return 0.5 * (1 + sum / static_cast<double>(Wave_Sources().size()));
}

double waves_pattern(const Vector& p, const Pattern_Header& pattern) {
    double sum = 0;
    for (const Wave_Source& source : Wave_Sources()) {
        const double turns = Wave_Distance(p, source) * pattern.frequency * source.frequency + pattern.phase;
        // Slow waves are the higher ones. Drawn frequencies start at 0.01, so a single source can
        // contribute up to 100, and the result may leave [0, 1] until Pattern_Value folds it back.
        sum += Cycloidal(turns) / source.frequency;
    }
    return 0.2 * (2.5 + sum / static_cast<double>(Wave_Sources().size()));
}

// A Bezier curve from 0 to 1 through the two control values, scaled to the half-diagonal of a cell.
double quilt_cubic(double t, const Quilted_Values& quilt) {
    // The inverse of half the square root of 3, the distance from the middle of a unit cell to its
    // corner. Controls of 1/3 and 2/3 make the curve a straight line.
    constexpr double PER_HALF_DIAGONAL = 1.154700538;
    const double rest = 1 - t;
    return PER_HALF_DIAGONAL *
           (t * t * t + 3 * t * rest * rest * quilt.control0 + 3 * t * t * rest * quilt.control1);
}

double quilted_pattern(const Vector& p, const Quilted_Values& quilt) {
    const Vector offset = Abs(Quilt_Offset(p, quilt));
    return (offset.x + offset.y + offset.z) / 3;
}

// The seed points near the cell that crackle was last asked about. Successive rays mostly stay in one cell.
struct Crackle_Cache {
    // Of the 125 cells, the inner 27 and the 9 in the middle of each of the 6 faces: 27 + 54 = 81.
    // This must match the test in gather_crackle_seeds, which fills the array without a bounds
    // check.
    static constexpr std::size_t NEIGHBOURS = 81;

    // Not a number, and so unequal to any cell, which makes the first lookup gather its seeds.
    Vector cell = Uniform_Vector(std::numeric_limits<double>::quiet_NaN());
    std::array<Vector, NEIGHBOURS> seeds;
} crackle_cache;

Vector crackle_cell_point(const Vector& cell) {
    // Cell_Jitter depends on the cell alone and restores the random seed, so a cell gets the same
    // point however often it is gathered.
    return cell + Cell_Jitter(To_Int(cell.x), To_Int(cell.y), To_Int(cell.z));
}

// Takes the 5 x 5 x 5 cells around `cell`, less those along the edges of that cube.
void gather_crackle_seeds(const Vector& cell) {
    constexpr std::array STEPS = {-2.0, -1.0, 0.0, 1.0, 2.0};
    const auto far = [](double step) { return std::abs(step) == 2 ? 1 : 0; };
    crackle_cache.cell = cell;
    std::size_t count = 0;
    for (const double x : STEPS) {
        for (const double y : STEPS) {
            for (const double z : STEPS) {
                // The loop order matters too, as crackle_pattern treats the first two seeds
                // specially.
                if (far(x) + far(y) + far(z) <= 1)
                    crackle_cache.seeds[count++] = crackle_cell_point(cell + Vector{x, y, z});
            }
        }
    }
}

// How much further the second nearest seed is than the nearest: 0 along the cracks between their regions.
double crackle_pattern(const Vector& p) {
    // The small step back puts a point on a border into the lower cell: x = 3 belongs to cell 2.
    const Vector cell = {std::floor(p.x - EPSILON), std::floor(p.y - EPSILON), std::floor(p.z - EPSILON)};
    if (cell != crackle_cache.cell) gather_crackle_seeds(cell);

    // The first two seeds start the race in the order gathered, even when the second is the nearer.
    const auto& seeds = crackle_cache.seeds;
    double nearest = Length_Squared(seeds[0] - p);
    double second = Length_Squared(seeds[1] - p);
    for (std::size_t i = 2; i < seeds.size(); ++i) {
        const double distance_squared = Length_Squared(seeds[i] - p);
        // The old nearest seed becomes the second nearest.
        if (distance_squared < nearest) second = std::exchange(nearest, distance_squared);
        else if (distance_squared < second) second = distance_squared;
    }
    // Squares are enough for comparing, but the gap needs true distances.
    return std::min(std::sqrt(second) - std::sqrt(nearest), 1.0);
}

// Values may lie outside [0, 1]; marble and wood, for instance, grow with distance. None, Image
// and Average have no case and end in the fatal error, so callers must deal with them first.
double raw_value(const Vector& p, const Pattern_Header& pattern) {
    using enum Pattern_Type;
    const Pattern_Values& values = pattern.values;
    switch (pattern.type) {
        case Bozo:
        case Bumps:
        case Spotted: return Noise(p);
        case Spiral1:
        case Spiral2: return spiral_pattern(p, pattern);
        case Agate: return agate_pattern(p, pattern);
        case Boxed: return fade_out(Max_Component(Abs(p)));
        case Brick: return brick_pattern(p, std::get<Brick_Values>(values));
        case Checker: return checker_pattern(p);
        case Crackle: return crackle_pattern(p);
        case Cylindrical: return fade_out(std::sqrt(Square(p.x) + Square(p.z)));
        // The leading colons reach the type, since the enumerator of the same name hides it here.
        case Density_File: return density_pattern(p, std::get<::Density_File>(values));
        case Dents: return dents_pattern(p);
        case Gradient: return gradient_pattern(p, std::get<Gradient_Values>(values));
        case Granite: return granite_pattern(p);
        case Hexagon: return hexagon_pattern(p);
        case Leopard: return leopard_pattern(p);
        case Mandel: return mandel_pattern(p, std::get<Mandel_Values>(values));
        case Marble: return p.x + stirring(p, pattern);
        case Onion: return fraction(Length(p));
        case Planar: return fade_out(std::abs(p.y));
        case Quilted: return quilted_pattern(p, std::get<Quilted_Values>(values));
        case Radial: return radial_pattern(p);
        case Ripples: return ripples_pattern(p, pattern);
        case Spherical: return fade_out(Length(p));
        case Waves: return waves_pattern(p, pattern);
        case Wood: return wood_pattern(p, pattern);
        case Wrinkles: return wrinkles_pattern(p);
        default: Fatal_Error("Problem in Evaluate_TPat.");
    }
}

double shape_wave(double value, const Pattern_Header& pattern) {
    switch (pattern.wave) {
        case Wave_Shape::Ramp: break;
        case Wave_Shape::Sine: return 0.5 * (1 + Cycloidal(value));
        case Wave_Shape::Triangle: return Triangle_Wave(value);
        // Half the speed, so that one arch spans a value from 0 to 1 and peaks at 0.5.
        case Wave_Shape::Scallop: return std::abs(Cycloidal(0.5 * value));
        case Wave_Shape::Cubic: return Square(value) * (3 - 2 * value);
        case Wave_Shape::Poly: return std::pow(value, pattern.exponent);
    }
    return value;
}

}  // namespace

// The point must already have been through the pattern's warps; just the classic turbulence of
// some patterns is applied further down.
double Pattern_Value(const Pattern_Header& pattern, const Vector& warped) {
    double value = raw_value(warped, pattern);
    // A frequency of 0 leaves the raw value as it is, and the phase is then ignored.
    if (pattern.frequency != 0) {
        value = value * pattern.frequency + pattern.phase;
        // With frequency 3 and phase 0.25, a value of 0.6 becomes 2.05 and wraps to about 0.05.
        if (std::abs(value) >= WRAP_PERIOD) value = std::fmod(value, WRAP_PERIOD);
    }
    // The remainder keeps its sign, so -0.3 is turned into 0.7 before it is shaped.
    if (value < 0) value = fraction(value);
    return shape_wave(value, pattern);
}

Vector Quilt_Offset(const Vector& warped, const Quilted_Values& quilt) {
    // On both sides of the origin, a whole number belongs to the cell further out.
    const auto from_middle = [](double c) { return c < 0 ? 0.5 - fraction(-c) : fraction(c) - 0.5; };
    const Vector offset = {from_middle(warped.x), from_middle(warped.y), from_middle(warped.z)};
    // Points away from the middle of the cell and vanishes there. Normals use it directly as a
    // tilt, and quilted_pattern averages its components.
    return offset * quilt_cubic(Length(offset), quilt);
}
