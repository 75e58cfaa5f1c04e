#include "platform/math/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

// Compiled with -ffp-contract=off (platform/CMakeLists.txt): a fused multiply-add would round
// differently from the separate operations the error terms below are built on.

namespace lk {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// pi/2 in 33-bit pieces (n * piece is exact for |n| < 2^20) with what each leaves over.
constexpr double kPio2_1 = 0x1.921fb54400000p+0;
constexpr double kPio2_1t = 0x1.0b4611a626331p-34;
constexpr double kPio2_2 = 0x1.0b4611a600000p-34;
constexpr double kPio2_2t = 0x1.3198a2e037073p-69;
constexpr double kPio2_3 = 0x1.3198a2e000000p-69;
constexpr double kPio2_3t = 0x1.b839a252049c1p-104;
constexpr double kInvPio2 = 0x1.45f306dc9c883p-1;
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;
constexpr double kPio2Hi = 0x1.921fb54442d18p+0;
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;
constexpr double kPio4Hi = 0x1.921fb54442d18p-1;
constexpr double kMediumLimit = 0x1p20 * kPio2Hi;

// ln 2 with a 32-bit head (n * head exact for |n| < 2^21) and 1/ln 2 with its tail.
constexpr double kLn2Hi32 = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo32 = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kInvLn2Tail = 0x1.777d0ffda0d24p-56;

// Taylor coefficients: sin x = x + x^3 (S[0] + x^2 S[1] + ...), to x^19.
constexpr double kSin[] = {-0x1.5555555555555p-3,  0x1.1111111111111p-7,   -0x1.a01a01a01a01ap-13,
                           0x1.71de3a556c734p-19,  -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
                           -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49,  -0x1.2f49b46814157p-57};
// cos x = 1 - x^2/2 + x^4 (C[0] + x^2 C[1] + ...), to x^20.
constexpr double kCos[] = {0x1.5555555555555p-5,   -0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-16,
                           -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29,  -0x1.93974a8c07c9dp-37,
                           0x1.ae7f3e733b81fp-45,  -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62};
// e^r = 1 + r + r^2 (E[0] + r E[1] + ...), to r^13.
constexpr double kExp[] = {0x1.0000000000000p-1,  0x1.5555555555555p-3,  0x1.5555555555555p-5,
                           0x1.1111111111111p-7,  0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-13,
                           0x1.a01a01a01a01ap-16, 0x1.71de3a556c734p-19, 0x1.27e4fb7789f5cp-22,
                           0x1.ae64567f544e4p-26, 0x1.1eed8eff8d898p-29, 0x1.6124613a86d09p-33};
// ln(1+f) = 2 atanh(s), s = f/(2+f): the series 2/3 z + 2/5 z^2 + ... in z = s^2.
constexpr double kLog[] = {0x1.5555555555555p-1, 0x1.999999999999ap-2, 0x1.2492492492492p-2,
                           0x1.c71c71c71c71cp-3, 0x1.745d1745d1746p-3, 0x1.3b13b13b13b14p-3,
                           0x1.1111111111111p-3, 0x1.e1e1e1e1e1e1ep-4, 0x1.af286bca1af28p-4,
                           0x1.8618618618618p-4, 0x1.642c8590b2164p-4, 0x1.47ae147ae147bp-4};
// atan x = x - x z (A[0] + z A[1] + ...), z = x^2, for |x| < 7/16.
constexpr double kAtan[] = {
    0x1.5555555555555p-2, -0x1.999999999999ap-3, 0x1.2492492492492p-3, -0x1.c71c71c71c71cp-4,
    0x1.745d1745d1746p-4, -0x1.3b13b13b13b14p-4, 0x1.1111111111111p-4, -0x1.e1e1e1e1e1e1ep-5,
    0x1.af286bca1af28p-5, -0x1.8618618618618p-5, 0x1.642c8590b2164p-5, -0x1.47ae147ae147bp-5,
    0x1.2f684bda12f68p-5, -0x1.1a7b9611a7b96p-5, 0x1.0842108421084p-5, -0x1.f07c1f07c1f08p-6,
    0x1.d41d41d41d41dp-6, -0x1.bacf914c1bad0p-6, 0x1.a41a41a41a41ap-6, -0x1.8f9c18f9c18fap-6,
    0x1.7d05f417d05f4p-6, -0x1.6c16c16c16c17p-6, 0x1.5c9882b931057p-6, -0x1.4e5e0a72f0539p-6};
// atan of the points the argument is moved to (1/2, 1, 3/2, infinity), head and tail.
constexpr double kAtanHi[] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                              0x1.921fb54442d18p+0};
constexpr double kAtanLo[] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                              0x1.1a62633145c07p-54};
// asin x = x + x z (B[0] + z B[1] + ...), z = x^2, for |x| <= 1/2.
constexpr double kAsin[] = {
    0x1.5555555555555p-3, 0x1.3333333333333p-4, 0x1.6db6db6db6db7p-5, 0x1.f1c71c71c71c7p-6,
    0x1.6e8ba2e8ba2e9p-6, 0x1.1c4ec4ec4ec4fp-6, 0x1.c99999999999ap-7, 0x1.7a87878787878p-7,
    0x1.3fde50d79435ep-7, 0x1.12ef3cf3cf3cfp-7, 0x1.df3bd37a6f4dfp-8, 0x1.a6863d70a3d71p-8,
    0x1.782dda12f684cp-8, 0x1.51ba308d3dcb1p-8, 0x1.31683bdef7bdfp-8, 0x1.15ee9d45d1746p-8,
    0x1.fcaf8fb6db6dbp-9, 0x1.d3d2a8e0dd67dp-9, 0x1.b026f57b13b14p-9, 0x1.90cb77f60c7cep-9,
    0x1.750de64d7d05fp-9, 0x1.5c5f56efaaaabp-9, 0x1.464c0950f7d47p-9, 0x1.3275586c5f2f0p-9,
    0x1.208d3570ae5a6p-9, 0x1.1052bc5fa960ap-9, 0x1.018f963c229bfp-9, 0x1.e82be60d9127ep-10};

// 2/pi in 32-bit words, most significant first, for reducing arguments beyond kMediumLimit.
constexpr std::uint32_t kTwoOverPi[] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d};

template <std::size_t N>
double Horner(const double (&c)[N], double z) {
    double r = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        r = c[i] + z * r;
    return r;
}

// memcpy rather than std::bit_cast, which the browser build's library lacks.
std::uint64_t Bits(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
double FromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
int BiasedExponent(double x) {
    return static_cast<int>((Bits(x) >> 52) & 0x7ff);
}
// x with the low 32 bits of its significand cleared: a head whose products are exact.
double Head(double x) {
    return FromBits(Bits(x) & 0xffffffff00000000ULL);
}

// Nearest whole number, halves to even, for |x| < 2^51.
double NearestInt(double x) {
    constexpr double kShift = 0x1.8p52;
    return (x + kShift) - kShift;
}

// x * 2^n, rounded once when the result is subnormal (as scalbn).
double Scale(double x, int n) {
    if (n > 1023) {
        x *= 0x1p1023;
        n -= 1023;
        if (n > 1023) {
            x *= 0x1p1023;
            n -= 1023;
            if (n > 1023) n = 1023;
        }
    } else if (n < -1022) {
        x *= 0x1p-1022 * 0x1p53;
        n += 1022 - 53;
        if (n < -1022) {
            x *= 0x1p-1022 * 0x1p53;
            n += 1022 - 53;
            if (n < -1022) n = -1022;
        }
    }
    return x * FromBits(static_cast<std::uint64_t>(n + 1023) << 52);
}

// Dekker's exact product: a * b = p + TwoProductError(a, b, p) with p = a * b rounded.
void Split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}
double TwoProductError(double a, double b, double p) {
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

struct Reduced {
    double hi;
    double lo;
    int quadrant;
};

// |x| beyond kMediumLimit: x * 2/pi modulo 4 from a 192-bit window of 2/pi's bits (only
// the bits from the place where m * 2^e * bit reaches 2 down matter modulo 4).
Reduced ReduceLarge(double x) {
    const std::uint64_t bits = Bits(x);
    const std::uint64_t m = (bits & 0xfffffffffffffULL) | (1ULL << 52);
    const int e = BiasedExponent(x) - 1075;  // x = m * 2^e
    // word(i): the 32 bits of 2/pi starting at bit i (bit 1 weighs 1/2); bits before 1 are 0.
    const auto word = [](int i) -> std::uint64_t {
        const int position = i - 1 + 64;  // two zero words in front
        const int index = position / 32;
        const int offset = position % 32;
        const auto at = [](int k) -> std::uint64_t { return k < 2 ? 0 : kTwoOverPi[k - 2]; };
        const std::uint64_t pair = (at(index) << 32) | at(index + 1);
        return (pair >> (32 - offset)) & 0xffffffffULL;
    };
    std::uint64_t window[6];  // least significant first
    for (int k = 0; k < 6; ++k)
        window[5 - k] = word(e - 1 + 32 * k);
    const std::uint64_t multiplier[2] = {m & 0xffffffffULL, m >> 32};
    std::uint64_t product[6] = {};  // m * window modulo 2^192, 32-bit limbs
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; i + j < 6; ++j) {
            const std::uint64_t sum = product[i + j] + multiplier[i] * window[j] + carry;
            product[i + j] = sum & 0xffffffffULL;
            carry = sum >> 32;
        }
    }
    // The value is product / 2^190: the top two bits are the quadrant.
    int quadrant = static_cast<int>(product[5] >> 30);
    product[5] &= 0x3fffffffULL;
    bool negative = false;
    if (product[5] & 0x20000000ULL) {  // a fraction of a half or more counts from the next one
        ++quadrant;
        negative = true;
        std::uint64_t borrow = 0;
        for (auto& limb : product) {
            const std::uint64_t difference = 0 - limb - borrow;
            borrow = (limb != 0 || borrow != 0) ? 1 : 0;
            limb = difference & 0xffffffffULL;
        }
        product[5] &= 0x3fffffffULL;
    }
    double hi = 0.0;
    double lo = 0.0;
    for (int k = 5; k >= 0; --k) {
        const double term = static_cast<double>(product[k]) * Scale(1.0, 32 * k - 190);
        const double sum = hi + term;
        lo += (hi - sum) + term;
        hi = sum;
    }
    const double fraction = hi + lo;
    const double fractionLo = (hi - fraction) + lo;
    // times pi/2
    const double p = fraction * kPio2Hi;
    const double pe =
        TwoProductError(fraction, kPio2Hi, p) + fraction * kPio2Lo + fractionLo * kPio2Hi;
    double rHi = p + pe;
    double rLo = (p - rHi) + pe;
    if (negative) {
        rHi = -rHi;
        rLo = -rLo;
    }
    if (x < 0) return {-rHi, -rLo, -quadrant};
    return {rHi, rLo, quadrant};
}

// x - n pi/2 as hi + lo, for pi/4 < |x| (finite).
Reduced Reduce(double x) {
    if (std::fabs(x) >= kMediumLimit) return ReduceLarge(x);
    const double n = NearestInt(x * kInvPio2);
    double r = x - n * kPio2_1;
    double w = n * kPio2_1t;
    double hi = r - w;
    const int exponent = BiasedExponent(x);
    if (exponent - BiasedExponent(hi) > 16) {  // cancellation: take the next piece of pi/2
        double t = r;
        w = n * kPio2_2;
        r = t - w;
        w = n * kPio2_2t - ((t - r) - w);
        hi = r - w;
        if (exponent - BiasedExponent(hi) > 49) {
            t = r;
            w = n * kPio2_3;
            r = t - w;
            w = n * kPio2_3t - ((t - r) - w);
            hi = r - w;
        }
    }
    return {hi, (r - hi) - w, static_cast<int>(n)};
}

// sin and cos of x + y for |x + y| <= about pi/4, y a tail far below x.
double KernelSin(double x, double y) {
    const double z = x * x;
    const double v = z * x;
    double poly = kSin[8];  // S[1] + z S[2] + ... + z^7 S[8]
    for (int i = 7; i >= 1; --i)
        poly = kSin[i] + z * poly;
    return x - ((z * (0.5 * y - v * poly) - y) - v * kSin[0]);
}

double KernelCos(double x, double y) {
    const double z = x * x;
    const double r = z * Horner(kCos, z);  // z (C[0] + z C[1] + ...)
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

double SinOfReduced(const Reduced& r) {
    switch (r.quadrant & 3) {
        case 0:
            return KernelSin(r.hi, r.lo);
        case 1:
            return KernelCos(r.hi, r.lo);
        case 2:
            return -KernelSin(r.hi, r.lo);
        default:
            return -KernelCos(r.hi, r.lo);
    }
}

// atan x for finite x (fdlibm's four moving points keep the series argument below 7/16).
double Atan(double x) {
    const double ax = std::fabs(x);
    if (std::isnan(x)) return x + x;
    if (ax >= 0x1p66) return std::copysign(kAtanHi[3] + kAtanLo[3], x);
    int id = -1;
    double t = ax;
    if (ax < 0x1.cp-2) {  // 7/16
        if (ax < 0x1p-27) return x;
    } else if (ax < 0x1.6p-1) {  // 11/16
        id = 0;
        t = (2.0 * ax - 1.0) / (2.0 + ax);
    } else if (ax < 0x1.3p0) {  // 19/16
        id = 1;
        t = (ax - 1.0) / (ax + 1.0);
    } else if (ax < 0x1.38p1) {  // 39/16
        id = 2;
        t = (ax - 1.5) / (1.0 + 1.5 * ax);
    } else {
        id = 3;
        t = -1.0 / ax;
    }
    const double z = t * t;
    const double s = z * Horner(kAtan, z);
    if (id < 0) return x - x * s;
    const double result = kAtanHi[id] - ((t * s - kAtanLo[id]) - t);
    return x < 0 ? -result : result;
}

// asin of s in [0, 1/2] less s itself: s * z * B(z), z = s^2.
double AsinTail(double s, double z) {
    return s * z * Horner(kAsin, z);
}

// ln(1 + j/32), head and tail.
constexpr double kLogTable[32][2] = {{0x0.0p+0, 0x0.0p+0},
                                     {0x1.f829b0e783300p-6, 0x1.33e3f04f1ef23p-60},
                                     {0x1.f0a30c01162a6p-5, 0x1.85f325c5bbacdp-59},
                                     {0x1.6f0d28ae56b4cp-4, -0x1.906d99184b992p-58},
                                     {0x1.e27076e2af2e6p-4, -0x1.61578001e0162p-60},
                                     {0x1.29552f81ff523p-3, 0x1.301771c407dbfp-57},
                                     {0x1.5ff3070a793d4p-3, -0x1.bc60efafc6f6ep-58},
                                     {0x1.9525a9cf456b4p-3, 0x1.d904c1d4e2e26p-57},
                                     {0x1.c8ff7c79a9a22p-3, -0x1.4f689f8434012p-57},
                                     {0x1.fb9186d5e3e2bp-3, -0x1.caaae64f21acbp-57},
                                     {0x1.1675cababa60ep-2, 0x1.ce63eab883717p-61},
                                     {0x1.2e8e2bae11d31p-2, -0x1.8f4cdb95ebdf9p-56},
                                     {0x1.4618bc21c5ec2p-2, 0x1.f42decdeccf1dp-56},
                                     {0x1.5d1bdbf5809cap-2, 0x1.4236383dc7fe1p-56},
                                     {0x1.739d7f6bbd007p-2, -0x1.8c76ceb014b04p-56},
                                     {0x1.89a3386c1425bp-2, -0x1.29639dfbbf0fbp-56},
                                     {0x1.9f323ecbf984cp-2, -0x1.a92e513217f5cp-59},
                                     {0x1.b44f77bcc8f63p-2, -0x1.cd04495459c78p-56},
                                     {0x1.c8ff7c79a9a22p-2, -0x1.4f689f8434012p-56},
                                     {0x1.dd46a04c1c4a1p-2, -0x1.0467656d8b892p-56},
                                     {0x1.f128f5faf06edp-2, -0x1.328df13bb38c3p-56},
                                     {0x1.02552a5a5d0ffp-1, -0x1.cb1cb51408c00p-56},
                                     {0x1.0be72e4252a83p-1, -0x1.259da11330801p-55},
                                     {0x1.154c3d2f4d5eap-1, -0x1.59c33171a6876p-55},
                                     {0x1.1e85f5e7040d0p-1, 0x1.ef62cd2f9f1e3p-56},
                                     {0x1.2795e1289b11bp-1, -0x1.487c0c246978ep-57},
                                     {0x1.307d7334f10bep-1, 0x1.fb590a1f566dap-57},
                                     {0x1.393e0d3562a1ap-1, -0x1.58eef67f2483ap-55},
                                     {0x1.41d8fe84672aep-1, 0x1.9192f30bd1806p-55},
                                     {0x1.4a4f85db03ebbp-1, 0x1.13dfa3d3761b6p-60},
                                     {0x1.52a2d265bc5abp-1, -0x1.1883750ea4d0ap-57},
                                     {0x1.5ad404c359f2dp-1, -0x1.35955683f7196p-59}};

// ln x for finite x > 0 as a head and a tail (about 2^-68 relative): x = 2^k m, m in [1, 2),
// m near c = 1 + j/32, ln m = ln c + 2 atanh(s), s = (m - c) / (m + c), |s| < 1/128.
struct Wide {
    double hi;
    double lo;
};
Wide TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
Wide LogWide(double x) {
    int k = 0;
    if (BiasedExponent(x) == 0) {  // subnormal
        x *= 0x1p54;
        k -= 54;
    }
    k += BiasedExponent(x) - 1023;
    double m = FromBits((Bits(x) & 0xfffffffffffffULL) | (0x3ffULL << 52));
    int j = static_cast<int>(NearestInt((m - 1.0) * 32.0));
    if (j == 32) {  // just below a power of two: keep ln c and k ln 2 from cancelling
        m *= 0.5;
        ++k;
        j = 0;
    }
    const double c = 1.0 + j / 32.0;
    const double numerator = m - c;  // exact
    const Wide denominator = TwoSum(m, c);
    const double s = numerator / denominator.hi;
    const double sp = s * denominator.hi;
    const double sLo =
        ((numerator - sp) - TwoProductError(s, denominator.hi, sp) - s * denominator.lo) /
        denominator.hi;
    const double z = s * s;
    const double tail = s * z * Horner(kLog, z);  // 2/3 s^3 + 2/5 s^5 + ...
    const double kd = static_cast<double>(k);
    const Wide head = TwoSum(kd * kLn2Hi32, kLogTable[j][0]);  // k ln2's head is exact
    const Wide sum = TwoSum(head.hi, 2.0 * s);
    const double lo = head.lo + sum.lo + (kd * kLn2Lo32 + kLogTable[j][1] + 2.0 * sLo + tail);
    const double hi = sum.hi + lo;
    return {hi, (sum.hi - hi) + lo};
}

// 2^n e^(hi + lo) for |hi + lo| <= about ln2 / 2.
double ExpReduced(double hi, double lo, int n) {
    const double p = hi * hi * Horner(kExp, hi);
    return Scale(1.0 + (hi + (p + lo)), n);
}

// The exponent is a whole number (a double beyond 2^53 always is).
bool IsInteger(double y) {
    return std::fabs(y) >= 0x1p52 || NearestInt(y) == y;
}
bool IsOddInteger(double y) {
    if (std::fabs(y) >= 0x1p53 || !IsInteger(y)) return false;
    return NearestInt(y * 0.5) != y * 0.5;
}

// |x|^n for a small whole n > 0 and x > 0 as a head and tail, so that an exact power comes
// out exact; the caller made sure that nothing on the way overflows or underflows.
struct Product {
    double hi;
    double lo;
};
Product Times(const Product& a, const Product& b) {
    const double p = a.hi * b.hi;
    const double pe = TwoProductError(a.hi, b.hi, p) + (a.hi * b.lo + a.lo * b.hi);
    const double hi = p + pe;
    return {hi, (p - hi) + pe};
}
Product SmallPower(double x, int n) {
    Product result{1.0, 0.0};
    Product base{x, 0.0};
    for (int e = n; e > 0; e >>= 1) {
        if (e & 1) result = Times(result, base);
        if (e > 1) base = Times(base, base);
    }
    return result;
}
double Reciprocal(const Product& a) {
    const double q = 1.0 / a.hi;
    const double qh = q * a.hi;
    const double residual = ((1.0 - qh) - TwoProductError(q, a.hi, qh)) - q * a.lo;
    return q + q * residual;
}

}  // namespace

double PortableMath::Sin(double x) {
    if (std::isnan(x) || std::isinf(x)) return x - x;
    if (std::fabs(x) <= kPio4Hi) return x == 0.0 ? x : KernelSin(x, 0.0);
    return SinOfReduced(Reduce(x));
}

double PortableMath::Cos(double x) {
    if (std::isnan(x) || std::isinf(x)) return x - x;
    if (std::fabs(x) <= kPio4Hi) {
        // The kernel gives exactly 1 at 0, the angle of every unturned axis.
        return x == 0.0 ? 1.0 : KernelCos(x, 0.0);
    }
    Reduced r = Reduce(x);
    ++r.quadrant;  // cos x = sin(x + pi/2)
    return SinOfReduced(r);
}

void PortableMath::SinCos(double x, double& sine, double& cosine) {
    if (std::isnan(x) || std::isinf(x)) {
        sine = cosine = x - x;
        return;
    }
    if (std::fabs(x) <= kPio4Hi) {
        sine = x == 0.0 ? x : KernelSin(x, 0.0);
        cosine = x == 0.0 ? 1.0 : KernelCos(x, 0.0);
        return;
    }
    Reduced r = Reduce(x);
    sine = SinOfReduced(r);
    ++r.quadrant;
    cosine = SinOfReduced(r);
}

double PortableMath::Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x == 1.0) return Atan(y);
    const int quadrant = (std::signbit(y) ? 1 : 0) | (std::signbit(x) ? 2 : 0);
    if (y == 0.0) {
        switch (quadrant) {
            case 0:
            case 1:
                return y;
            case 2:
                return kPiHi;
            default:
                return -kPiHi;
        }
    }
    if (x == 0.0) return quadrant & 1 ? -kPio2Hi : kPio2Hi;
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            constexpr double kThreePio4 = 3.0 * kPio4Hi;
            switch (quadrant) {
                case 0:
                    return kPio4Hi;
                case 1:
                    return -kPio4Hi;
                case 2:
                    return kThreePio4;
                default:
                    return -kThreePio4;
            }
        }
        switch (quadrant) {
            case 0:
                return 0.0;
            case 1:
                return -0.0;
            case 2:
                return kPiHi;
            default:
                return -kPiHi;
        }
    }
    if (std::isinf(y)) return quadrant & 1 ? -kPio2Hi : kPio2Hi;
    const int gap = BiasedExponent(y) - BiasedExponent(x);
    double z;
    int q = quadrant;
    if (gap > 60) {  // |y/x| beyond 2^60
        z = kPio2Hi + 0.5 * kPiLo;
        q &= 1;
    } else if (x < 0 && gap < -60) {
        z = 0.0;
    } else {
        z = Atan(std::fabs(y / x));
    }
    switch (q) {
        case 0:
            return z;
        case 1:
            return -z;
        case 2:
            return kPiHi - (z - kPiLo);
        default:
            return (z - kPiLo) - kPiHi;
    }
}

double PortableMath::Asin(double x) {
    const double ax = std::fabs(x);
    if (!(ax <= 1.0)) return kNaN;
    if (ax == 1.0) return std::copysign(kPio2Hi, x);
    if (ax < 0x1p-27) return x;
    if (ax <= 0.5) return x + AsinTail(x, x * x);
    // pi/2 - 2 asin(s), s = sqrt((1 - |x|) / 2), with s's head exact so that its square is.
    const double t = (1.0 - ax) * 0.5;
    const double s = std::sqrt(t);
    const double head = Head(s);
    const double c = (t - head * head) / (s + head);
    const double r = t * Horner(kAsin, t);
    const double p = 2.0 * s * r - (kPio2Lo - 2.0 * c);
    const double q = kPio4Hi - 2.0 * head;
    const double result = kPio4Hi - (p - q);
    return x < 0 ? -result : result;
}

double PortableMath::Acos(double x) {
    const double ax = std::fabs(x);
    if (!(ax <= 1.0)) return kNaN;
    if (x == 1.0) return 0.0;
    if (x == -1.0) return kPiHi;
    if (ax <= 0.5) {
        if (ax < 0x1p-57) return kPio2Hi;
        return kPio2Hi - (x - (kPio2Lo - AsinTail(x, x * x)));
    }
    if (x < 0) {  // pi - 2 asin(s), s = sqrt((1 + x) / 2)
        const double z = (1.0 + x) * 0.5;
        const double s = std::sqrt(z);
        const double w = s * z * Horner(kAsin, z) - kPio2Lo;
        return kPiHi - 2.0 * (s + w);
    }
    // 2 asin(s), s = sqrt((1 - x) / 2)
    const double z = (1.0 - x) * 0.5;
    const double s = std::sqrt(z);
    const double head = Head(s);
    const double c = (z - head * head) / (s + head);
    const double w = s * z * Horner(kAsin, z) + c;
    return 2.0 * (head + w);
}

double PortableMath::Hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return kInfinity;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double a = std::fabs(x);
    double b = std::fabs(y);
    if (a < b) std::swap(a, b);
    if (b == 0.0) return a;
    if (BiasedExponent(a) - BiasedExponent(b) > 60) return a + b;
    // Scale a into [1, 2) (b stays normal: it is within 2^-61 of a).
    int e = 0;
    if (BiasedExponent(a) == 0) {
        a *= 0x1p600;
        b *= 0x1p600;
        e -= 600;
    }
    const int shift = BiasedExponent(a) - 1023;
    e += shift;
    a = Scale(a, -shift);
    b = Scale(b, -shift);
    const double aa = a * a;
    const double bb = b * b;
    const double sum = aa + bb;
    const double sumLo = ((aa - sum) + bb) + TwoProductError(a, a, aa) + TwoProductError(b, b, bb);
    const double r = std::sqrt(sum);
    const double rr = r * r;
    const double d = ((sum - rr) - TwoProductError(r, r, rr)) + sumLo;
    return Scale(r + d / (2.0 * r), e);
}

double PortableMath::Exp(double x) {
    if (std::isnan(x)) return x + x;
    if (x > 709.782712893384) return kInfinity;
    if (x < -745.1332191019412) return 0.0;
    if (std::fabs(x) < 0x1p-54) return 1.0 + x;
    const double n = NearestInt(x * kInvLn2);
    const double hi = x - n * kLn2Hi32;
    const double lo = -(n * kLn2Lo32);
    const double r = hi + lo;
    return ExpReduced(r, (hi - r) + lo, static_cast<int>(n));
}

double PortableMath::Log2(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0) return kNaN;
    if (x == 0) return -kInfinity;
    if (std::isinf(x)) return x;
    const Wide l = LogWide(x);
    const double p = l.hi * kInvLn2;
    return p + (TwoProductError(l.hi, kInvLn2, p) + (l.hi * kInvLn2Tail + l.lo * kInvLn2));
}

double PortableMath::Pow(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x);
    if (std::isinf(y)) {
        if (ax == 1.0) return 1.0;
        return (ax > 1.0) == (y > 0) ? kInfinity : 0.0;
    }
    const bool odd = IsOddInteger(y);
    const double sign = (std::signbit(x) && odd) ? -1.0 : 1.0;
    if (x == 0.0 || std::isinf(x)) {
        const bool huge = (x == 0.0) == (y < 0);
        return sign * (huge ? kInfinity : 0.0);
    }
    if (x < 0 && !IsInteger(y)) return kNaN;
    if (ax == 1.0) return sign;
    const Wide l = LogWide(ax);
    const double th = y * l.hi;
    if (th > 710.0) return sign * kInfinity;
    if (th < -746.0) return sign * 0.0;
    if (std::fabs(y) <= 64.0 && IsInteger(y) && std::fabs(th) < 680.0) {
        const int n = static_cast<int>(y);
        if (n > 0) {
            const Product power = SmallPower(ax, n);
            return sign * (power.hi + power.lo);
        }
        return sign * Reciprocal(SmallPower(ax, -n));
    }
    const double tl = TwoProductError(y, l.hi, th) + y * l.lo;
    // e^(th + tl) = 2^n e^(th - n ln2 + tl); th - n ln2's head is exact.
    const double n = NearestInt(th * kInvLn2);
    const double hi = th - n * kLn2Hi32;
    const double lo = tl - n * kLn2Lo32;
    const double r = hi + lo;
    return sign * ExpReduced(r, (hi - r) + lo, static_cast<int>(n));
}

float PortableMath::Sin(float x) {
    return static_cast<float>(Sin(static_cast<double>(x)));
}
float PortableMath::Cos(float x) {
    return static_cast<float>(Cos(static_cast<double>(x)));
}
void PortableMath::SinCos(float x, float& sine, float& cosine) {
    double s, c;
    SinCos(static_cast<double>(x), s, c);
    sine = static_cast<float>(s);
    cosine = static_cast<float>(c);
}
float PortableMath::Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
float PortableMath::Acos(float x) {
    return static_cast<float>(Acos(static_cast<double>(x)));
}
float PortableMath::Asin(float x) {
    return static_cast<float>(Asin(static_cast<double>(x)));
}
float PortableMath::Hypot(float x, float y) {
    return static_cast<float>(Hypot(static_cast<double>(x), static_cast<double>(y)));
}
float PortableMath::Exp(float x) {
    return static_cast<float>(Exp(static_cast<double>(x)));
}
float PortableMath::Log2(float x) {
    return static_cast<float>(Log2(static_cast<double>(x)));
}
float PortableMath::Pow(float x, float y) {
    return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace lk
