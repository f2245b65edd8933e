/*
 * Computes two-dimensional gradient noise by hashing the four lattice corners around a point and
 * blending their gradients. PerlinNoise2D splits each coordinate into a cell modulo 256 and a
 * fraction; the cells go through the doubled permutation to give corner hashes, while the
 * fractions feed Grad and, eased by Fade, the Lerp weights. The tables are built at compile time
 * and never change, so concurrent calls share no mutable state.
 */
#include "Runtime/foundation/noise/PerlinNoise.h"

#include <array>
#include <cmath>

namespace
{
// Perlin's reference permutation of 0..255.
constexpr int kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
};

// The permutation twice in a row, so that p[i + 1] needs no wrap.
constexpr std::array<int, 512> MakeDoubledPermutation()
{
    std::array<int, 512> p{};
    // Entry 256 repeats entry 0 (151), which makes cell 255 and its neighbour join up seamlessly.
    for (int i = 0; i < 512; ++i)
        p[i] = kPermutation[i & 255];
    return p;
}

constexpr std::array<int, 512> kP = MakeDoubledPermutation();

inline float Fade(float t)
{
    // The slope is zero at 0 and 1, so neighbouring cells meet without a crease; Fade(0.5) = 0.125
    // * 4 = 0.5.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

inline float Lerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// The improved noise's gradient with z = 0.
inline float Grad(int hash, float a, float b)
{
    // Only the low four bits choose the gradient: hash 5 gives -a, hash 12 gives b + a.
    const int h = hash & 15;
    const float first = h < 8 ? a : b;
    const float second = h < 4 ? b : (h == 12 || h == 14 ? a : 0.0f);
    return ((h & 1) ? -first : first) + ((h & 2) ? -second : second);
}

// The lattice cell of a non-negative coordinate, taken modulo 256. Values too
// large for an integer (or not finite) still give a cell instead of an
// undefined conversion.
inline int LatticeCell(float whole)
{
    // Written as a negated less-than so that NaN takes this branch too; NaN and infinity then give
    // cell 0, and huge finite values are reduced before the cast.
    if (!(whole < 2147483648.0f))
        return std::isfinite(whole) ? static_cast<int>(std::fmod(whole, 256.0f)) : 0;
    return static_cast<int>(whole) & 255;
}
} // namespace

float PerlinNoise2D(float x, float y)
{
    // Dropping the sign also makes truncation equal to floor, which keeps the fraction of a finite
    // coordinate in [0, 1).
    x = std::fabs(x);
    y = std::fabs(y);
    const float wholeX = std::trunc(x);
    const float wholeY = std::trunc(y);
    const int cellX = LatticeCell(wholeX);
    const int cellY = LatticeCell(wholeY);
    const float xf = x - wholeX;
    const float yf = y - wholeY;
    const float u = Fade(std::fmin(xf, 1.0f));
    const float v = Fade(std::fmin(yf, 1.0f));

    // At most 255 + 255 = 510, so a + 1 still lands on the last entry, 511.
    const int a = kP[cellX] + cellY;
    const int aa = kP[a];
    const int ab = kP[a + 1];
    const int b = kP[cellX + 1] + cellY;
    const int ba = kP[b];
    const int bb = kP[b + 1];

    // Each corner's gradient takes the offset from that corner. At (3, 5) both fractions and both
    // weights are 0, leaving Grad(hash, 0, 0) = 0.
    return Lerp(v, Lerp(u, Grad(kP[aa], xf, yf), Grad(kP[ba], xf - 1.0f, yf)),
                Lerp(u, Grad(kP[ab], xf, yf - 1.0f), Grad(kP[bb], xf - 1.0f, yf - 1.0f)));
}
