/*
 * Compares PortableMath, its float forms in Mathf and the detour trigonometry with the C library.
 * Two table-driven tests and one float loop draw 20000 inputs from a Walk and measure each result
 * with Ulps, allowing a difference of one representable step. The later tests are stricter and
 * compare bits: special values against a fixed table, SinCos against separate Sin and Cos, and the
 * detour functions against sinf and cosf. Each test creates its own Walk, so the inputs do not
 * depend on which tests ran before.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/PortableMath.h"
#include "third_party/recastnavigation/ForcedTrig.h"

namespace lk {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Distance in representable doubles (or floats); NaN against NaN is no distance.
template <typename T, typename Bits>
std::int64_t UlpsApart(T a, T b) {
    if (std::isnan(a) && std::isnan(b)) return 0;
    // A lone NaN gets the largest distance, so it fails whatever limit the caller sets.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<std::int64_t>::max();
    const auto ordered = [](T x) -> std::int64_t {
        const auto bits = static_cast<std::int64_t>(std::bit_cast<Bits>(x));
        // Negative floating-point bits grow as the value falls, so they are mirrored below zero.
        // For -0.0 the bits equal the minimum and min - bits is 0, the same place as +0.0; the
        // smallest negative denormal gives -1. The sign of a zero is therefore invisible to Ulps.
        return bits < 0 ? std::numeric_limits<Bits>::min() - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}
std::int64_t Ulps(double a, double b) {
    return UlpsApart<double, std::int64_t>(a, b);
}
// The bit type must be as wide as T for bit_cast. A float result is counted in float steps here;
// widening it to double first would make one float step look like 2^29 double steps for normal
// values.
std::int64_t Ulps(float a, float b) {
    return UlpsApart<float, std::int32_t>(a, b);
}

// A fixed walk of inputs: reproducible, and dense enough to meet every reduction branch.
struct Walk {
    // The fixed start value gives a fresh Walk the same sequence each time.
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    double Next01() {
        // The unsigned product and sum wrap modulo 2^64, which is well defined and is what keeps
        // the sequence going.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Dropping 11 bits leaves 53, the precision of a double, so the conversion and the scaling
        // by 2^-53 are exact and the result lies in [0, 1).
        return static_cast<double>(state >> 11) * 0x1p-53;
    }
    double Range(double lo, double hi) { return lo + (hi - lo) * Next01(); }
    // Any magnitude between 2^lo and 2^hi, either sign.
    double Magnitude(int lo, int hi) {
        // The fraction starts at 1 and the cast truncates, so the exponent runs from lo to hi - 1.
        // With lo = -3 and hi = 8 a draw of 0.5 adds int(5.5) = 5 and gives the exponent 2.
        // Exponents are spread evenly, so tiny and huge values turn up as often as ordinary ones.
        const double x = std::ldexp(1.0 + Next01(), lo + static_cast<int>(Next01() * (hi - lo)));
        return Next01() < 0.5 ? -x : x;
    }
};

struct Unary {
    const char* name;
    std::function<double(double)> ours;
    std::function<double(double)> library;
    // Takes the Walk by reference, because drawing an input must advance the caller's sequence.
    std::function<double(Walk&)> input;
};

TEST(PortableMath, StaysWithinOneUlpOfTheLibraryOverEveryRange) {
    // The ranges aim at different difficulties. Large arguments to sin and cos need many digits of
    // pi to reduce; exp from -745 reaches denormal results and stops just below overflow; log2
    // near 1 has a result near 0, where one step is tiny and an absolute error that is harmless
    // elsewhere would show.
    const Unary cases[] = {
        {"sin", [](double x) { return PortableMath::Sin(x); }, [](double x) { return std::sin(x); },
         [](Walk& w) { return w.Range(-20, 20); }},
        {"sin of large", [](double x) { return PortableMath::Sin(x); },
         [](double x) { return std::sin(x); }, [](Walk& w) { return w.Magnitude(-40, 1020); }},
        {"cos", [](double x) { return PortableMath::Cos(x); }, [](double x) { return std::cos(x); },
         [](Walk& w) { return w.Range(-20, 20); }},
        {"cos of large", [](double x) { return PortableMath::Cos(x); },
         [](double x) { return std::cos(x); }, [](Walk& w) { return w.Magnitude(-40, 1020); }},
        {"asin", [](double x) { return PortableMath::Asin(x); },
         [](double x) { return std::asin(x); }, [](Walk& w) { return w.Range(-1, 1); }},
        {"acos", [](double x) { return PortableMath::Acos(x); },
         [](double x) { return std::acos(x); }, [](Walk& w) { return w.Range(-1, 1); }},
        {"exp", [](double x) { return PortableMath::Exp(x); }, [](double x) { return std::exp(x); },
         [](Walk& w) { return w.Range(-745, 709.7); }},
        {"exp near 0", [](double x) { return PortableMath::Exp(x); },
         [](double x) { return std::exp(x); }, [](Walk& w) { return w.Magnitude(-60, 1); }},
        {"log2", [](double x) { return PortableMath::Log2(x); },
         [](double x) { return std::log2(x); },
         [](Walk& w) { return std::fabs(w.Magnitude(-1074, 1023)); }},
        {"log2 near 1", [](double x) { return PortableMath::Log2(x); },
         [](double x) { return std::log2(x); }, [](Walk& w) { return 1.0 + w.Magnitude(-52, -2); }},
    };
    for (const auto& c : cases) {
        // Restarting the walk for each case keeps its inputs unchanged when cases are added or
        // reordered.
        Walk walk;
        for (int i = 0; i < 20000; ++i) {
            const double x = c.input(walk);
            // Stops at the first miss and prints the input in hexadecimal, which reproduces the
            // exact double.
            ASSERT_LE(Ulps(c.ours(x), c.library(x)), 1) << c.name << " of " << std::hexfloat << x;
        }
    }
}

TEST(PortableMath, TwoArgumentFunctionsStayWithinOneUlp) {
    // The hypot magnitudes would overflow or vanish if simply squared. Bases near 1 with exponents
    // up to a million magnify the slightest error in the logarithm. Negative bases appear only in
    // the "pow whole" case, where nearbyint makes the exponent an integer; with a fractional one
    // the result would be NaN on both sides and prove nothing.
    const struct {
        const char* name;
        std::function<double(double, double)> ours;
        std::function<double(double, double)> library;
        std::function<double(Walk&)> first;
        std::function<double(Walk&)> second;
    } cases[] = {
        {"atan2", [](double a, double b) { return PortableMath::Atan2(a, b); },
         [](double y, double x) { return std::atan2(y, x); },
         [](Walk& w) { return w.Range(-10, 10); }, [](Walk& w) { return w.Range(-10, 10); }},
        {"atan2 far apart", [](double a, double b) { return PortableMath::Atan2(a, b); },
         [](double y, double x) { return std::atan2(y, x); },
         [](Walk& w) { return w.Magnitude(-90, 90); },
         [](Walk& w) { return w.Magnitude(-90, 90); }},
        {"hypot", [](double a, double b) { return PortableMath::Hypot(a, b); },
         [](double x, double y) { return std::hypot(x, y); },
         [](Walk& w) { return w.Magnitude(-1074, 1023); },
         [](Walk& w) { return w.Magnitude(-1074, 1023); }},
        {"hypot alike", [](double a, double b) { return PortableMath::Hypot(a, b); },
         [](double x, double y) { return std::hypot(x, y); },
         [](Walk& w) { return w.Range(-1000, 1000); },
         [](Walk& w) { return w.Range(-1000, 1000); }},
        {"pow", [](double a, double b) { return PortableMath::Pow(a, b); },
         [](double x, double y) { return std::pow(x, y); }, [](Walk& w) { return w.Range(0, 100); },
         [](Walk& w) { return w.Range(-150, 150); }},
        {"pow near 1", [](double a, double b) { return PortableMath::Pow(a, b); },
         [](double x, double y) { return std::pow(x, y); },
         [](Walk& w) { return 1.0 + w.Magnitude(-40, -8); },
         [](Walk& w) { return w.Range(-1e6, 1e6); }},
        {"pow whole", [](double a, double b) { return PortableMath::Pow(a, b); },
         [](double x, double y) { return std::pow(x, y); },
         [](Walk& w) { return w.Range(-12, 12); },
         [](Walk& w) { return std::nearbyint(w.Range(-70, 70)); }},
    };
    for (const auto& c : cases) {
        Walk walk;
        for (int i = 0; i < 20000; ++i) {
            // Both arguments come from the same walk in this order, so swapping the two draws
            // would change the tested pairs.
            const double a = c.first(walk);
            const double b = c.second(walk);
            ASSERT_LE(Ulps(c.ours(a, b), c.library(a, b)), 1)
                << c.name << std::hexfloat << " (" << a << ", " << b << ")";
        }
    }
}

TEST(PortableMath, FloatFormsStayWithinOneUlpOfTheLibrary) {
    Walk walk;
    for (int i = 0; i < 20000; ++i) {
        const auto x = static_cast<float>(walk.Range(-40, 40));
        const auto y = static_cast<float>(walk.Range(-40, 40));
        const auto u = static_cast<float>(walk.Range(-1, 1));
        // Reaches almost to the top of the float range, so Cos must reduce huge arguments and
        // Hypot must cope with operands of very different size.
        const auto big = static_cast<float>(walk.Magnitude(-30, 127));
        EXPECT_LE(Ulps(Mathf::Sin(x), std::sin(x)), 1) << x;
        EXPECT_LE(Ulps(Mathf::Cos(big), std::cos(big)), 1) << big;
        EXPECT_LE(Ulps(Mathf::Atan2(y, x), std::atan2(y, x)), 1) << y << ", " << x;
        EXPECT_LE(Ulps(Mathf::Asin(u), std::asin(u)), 1) << u;
        EXPECT_LE(Ulps(Mathf::Acos(u), std::acos(u)), 1) << u;
        EXPECT_LE(Ulps(Mathf::Hypot(x, big), std::hypot(x, big)), 1) << x << ", " << big;
        // The base is made non-negative because the exponent, between -8 and 8, is seldom whole.
        EXPECT_LE(Ulps(Mathf::Pow(std::fabs(x), u * 8), std::pow(std::fabs(x), u * 8)), 1);
        // The checks above do not stop the test, so all the functions that fail at this step are
        // reported; the loop then ends instead of repeating them for thousands of steps.
        ASSERT_FALSE(HasFailure()) << "at step " << i;
    }
}

// What the game's rules lean on holds exactly, and the C library's special values with it.
TEST(PortableMath, ExactValuesAndSpecialCases) {
    // The double nearest to pi. Halving or quartering it is exact, so pi / 2 and pi / 4 can serve
    // as bit-exact answers; three quarters of it would need rounding, and those rows ask
    // std::atan2 instead.
    const double pi = 0x1.921fb54442d18p+1;
    // Some rows look surprising but follow the C standard's rules: an infinite side wins over NaN
    // in hypot, and pow gives 1 for exponent 0 or base 1 even with NaN. A double as large as 2^60
    // is an even integer, so -2 raised to it overflows to positive infinity.
    const struct {
        const char* what;
        double got;
        double want;
    } cases[] = {
        {"sin 0", PortableMath::Sin(0.0), 0.0},
        {"sin -0", PortableMath::Sin(-0.0), -0.0},
        {"cos 0", PortableMath::Cos(0.0), 1.0},
        {"exp 0", PortableMath::Exp(0.0), 1.0},
        {"exp -inf", PortableMath::Exp(-kInf), 0.0},
        {"exp overflow", PortableMath::Exp(710.0), kInf},
        {"log2 8", PortableMath::Log2(8.0), 3.0},
        {"log2 1", PortableMath::Log2(1.0), 0.0},
        {"log2 0", PortableMath::Log2(0.0), -kInf},
        {"log2 -1", PortableMath::Log2(-1.0), kNaN},
        {"log2 smallest", PortableMath::Log2(0x1p-1074), -1074.0},
        {"asin 1", PortableMath::Asin(1.0), pi / 2},
        {"acos 1", PortableMath::Acos(1.0), 0.0},
        {"acos -1", PortableMath::Acos(-1.0), pi},
        {"acos 2", PortableMath::Acos(2.0), kNaN},
        {"hypot 3 4", PortableMath::Hypot(3.0, 4.0), 5.0},
        {"hypot inf nan", PortableMath::Hypot(kNaN, -kInf), kInf},
        {"hypot huge", PortableMath::Hypot(3e300, 4e300), 5e300},
        {"atan2 +0 +0", PortableMath::Atan2(0.0, 0.0), 0.0},
        {"atan2 -0 +0", PortableMath::Atan2(-0.0, 0.0), -0.0},
        {"atan2 +0 -0", PortableMath::Atan2(0.0, -0.0), pi},
        {"atan2 -0 -0", PortableMath::Atan2(-0.0, -0.0), -pi},
        {"atan2 1 1", PortableMath::Atan2(1.0, 1.0), pi / 4},
        {"atan2 1 -1", PortableMath::Atan2(1.0, -1.0), std::atan2(1.0, -1.0)},
        {"atan2 -1 -1", PortableMath::Atan2(-1.0, -1.0), std::atan2(-1.0, -1.0)},
        {"atan2 -1 1", PortableMath::Atan2(-1.0, 1.0), -pi / 4},
        {"atan2 1 0", PortableMath::Atan2(1.0, 0.0), pi / 2},
        {"atan2 -1 -inf", PortableMath::Atan2(-1.0, -kInf), -pi},
        {"atan2 inf -inf", PortableMath::Atan2(kInf, -kInf), std::atan2(kInf, -kInf)},
        {"pow 2 10", PortableMath::Pow(2.0, 10.0), 1024.0},
        {"pow 3 2", PortableMath::Pow(3.0, 2.0), 9.0},
        {"pow 10 22", PortableMath::Pow(10.0, 22.0), 1e22},
        {"pow -2 3", PortableMath::Pow(-2.0, 3.0), -8.0},
        {"pow 2 -3", PortableMath::Pow(2.0, -3.0), 0.125},
        {"pow 7 -2", PortableMath::Pow(7.0, -2.0), 1.0 / 49.0},
        {"pow 2 -1074", PortableMath::Pow(2.0, -1074.0), 0x1p-1074},
        {"pow 2 1024", PortableMath::Pow(2.0, 1024.0), kInf},
        {"pow nan 0", PortableMath::Pow(kNaN, 0.0), 1.0},
        {"pow 1 nan", PortableMath::Pow(1.0, kNaN), 1.0},
        {"pow -1 inf", PortableMath::Pow(-1.0, kInf), 1.0},
        {"pow 0.5 -inf", PortableMath::Pow(0.5, -kInf), kInf},
        {"pow -0 -3", PortableMath::Pow(-0.0, -3.0), -kInf},
        {"pow -0 3", PortableMath::Pow(-0.0, 3.0), -0.0},
        {"pow -0 2", PortableMath::Pow(-0.0, 2.0), 0.0},
        {"pow -inf 3", PortableMath::Pow(-kInf, 3.0), -kInf},
        {"pow -inf -2", PortableMath::Pow(-kInf, -2.0), 0.0},
        {"pow -8 1/3", PortableMath::Pow(-8.0, 1.0 / 3.0), kNaN},
        {"pow -2 2^60", PortableMath::Pow(-2.0, 0x1p60), kInf},
        {"sin inf", PortableMath::Sin(kInf), kNaN},
        {"cos nan", PortableMath::Cos(kNaN), kNaN},
    };
    for (const auto& c : cases) {
        // NaN has many bit patterns and does not compare equal to itself, so only its being NaN is
        // checked.
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.what;
        } else {
            // Compares bits because == would accept 0.0 for -0.0, and several rows are there for
            // that sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(c.got), std::bit_cast<std::uint64_t>(c.want))
                << c.what << ": " << std::hexfloat << c.got;
        }
    }
    EXPECT_EQ(Mathf::Sin(0.0f), 0.0f);
    EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Pow(2.0f, -10.0f), 1.0f / 1024.0f);
    // The square must equal the product rounded once to float, not merely come close to it.
    EXPECT_EQ(Mathf::Pow(0.3f, 2.0f), 0.3f * 0.3f);
    EXPECT_EQ(Mathf::Hypot(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(Mathf::Atan2(0.0f, -1.0f), static_cast<float>(pi));
}

// Quaternions take both at once; a battle replays only if they are the very same bits.
TEST(PortableMath, SinCosGivesSinsAndCossBits) {
    Walk walk;
    // Covers both zeros, a tiny value, the double nearest pi/4 and the next one beyond it on the
    // negative side, larger arguments and the non-finite ones.
    std::vector<double> inputs = {0.0,  -0.0,  0x1p-30, 0x1.921fb54442d18p-1, -0x1.921fb54442d19p-1,
                                  3.0,  -3.5,  1e6,     0x1p21 * 1.6,         -1e300,
                                  kInf, -kInf, kNaN};
    // Every fourth input may reach up to 2^60; the others stay below about 2^8.
    for (int i = 0; i < 4000; ++i)
        inputs.push_back(walk.Magnitude(-3, i % 4 == 0 ? 60 : 8));
    for (const double x : inputs) {
        double s, c;
        PortableMath::SinCos(x, s, c);
        // Bits are compared even for infinite and NaN inputs, so SinCos must also return the same
        // NaN pattern as Sin.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(s),
                  std::bit_cast<std::uint64_t>(PortableMath::Sin(x)))
            << x;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(c),
                  std::bit_cast<std::uint64_t>(PortableMath::Cos(x)))
            << x;
        const auto xf = static_cast<float>(x);
        float sf, cf;
        // The float arguments select the float overload, whose partners are the Mathf functions
        // rather than the double ones above.
        PortableMath::SinCos(xf, sf, cf);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(sf), std::bit_cast<std::uint32_t>(Mathf::Sin(xf)))
            << xf;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(cf), std::bit_cast<std::uint32_t>(Mathf::Cos(xf)))
            << xf;
    }
}

// The browser build's Detour turns its avoidance pattern with these; the desktop build's
// Detour with glibc's (the parentheses reach past the header's macros to the library).
TEST(PortableMath, DetoursAnglesGiveTheNativeLibrarysBits) {
    const float pi = 3.14159265f;  // Detour's own
    for (int divisions = 1; divisions <= 32; ++divisions) {
        // The order of operations matters: each step rounds to float, and 2 * pi / divisions could
        // end on a neighbouring angle. For 8 divisions this gives about 0.785, an eighth of a
        // turn.
        const float step = (1.0f / static_cast<float>(divisions)) * pi * 2;
        for (const float angle : {step, step * 0.5f}) {
            // Equality is demanded only for these 64 angles, the full step and the half step of 1
            // to 32 divisions; one step of difference, accepted in the tests above, fails here.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(detour::Sinf(angle)),
                      std::bit_cast<std::uint32_t>((sinf)(angle)))
                << divisions;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(detour::Cosf(angle)),
                      std::bit_cast<std::uint32_t>((cosf)(angle)))
                << divisions;
        }
    }
}

}  // namespace
}  // namespace lk
