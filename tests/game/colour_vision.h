#pragma once
// How colours look to the three common colour-vision deficiencies, and how
// far apart two colours are, for tests of the colour-blind palette.
//
// The simulation is the usual full-severity one for protanopia, deuteranopia
// and tritanopia: a 3 x 3 matrix on linear RGB (Machado, Oliveira and
// Fernandes' model). Distances are CIE76 delta E in CIELAB (D65): about 2.3
// is the smallest difference a person notices; 30 and more reads as a plainly
// different colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/math.h"

namespace fb::test {

enum class Vision { Normal, Protan, Deutan, Tritan };
inline const Vision kVisions[] = {Vision::Normal, Vision::Protan, Vision::Deutan, Vision::Tritan};

inline const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Normal:
            return "normal";
        case Vision::Protan:
            return "protanopia";
        case Vision::Deutan:
            return "deuteranopia";
        case Vision::Tritan:
            return "tritanopia";
    }
    return "?";
}

inline double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double ToSrgb(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// An sRGB colour (0..1) as a person with that vision sees it, in sRGB.
inline std::array<double, 3> Simulate(Vec3 srgb, Vision v) {
    using M = std::array<std::array<double, 3>, 3>;
    static const M protan{{{0.152286, 1.052583, -0.204868},
                           {0.114503, 0.786281, 0.099216},
                           {-0.003882, -0.048116, 1.051998}}};
    static const M deutan{{{0.367322, 0.860646, -0.227968},
                           {0.280085, 0.672501, 0.047413},
                           {-0.011820, 0.042940, 0.968881}}};
    static const M tritan{{{1.255528, -0.076749, -0.178779},
                           {-0.078411, 0.930809, 0.147602},
                           {0.004733, 0.691367, 0.303900}}};
    const std::array<double, 3> in{srgb.x, srgb.y, srgb.z};
    if (v == Vision::Normal) return in;
    const M& m = v == Vision::Protan ? protan : v == Vision::Deutan ? deutan : tritan;
    std::array<double, 3> lin{ToLinear(in[0]), ToLinear(in[1]), ToLinear(in[2])}, out{};
    for (int i = 0; i < 3; ++i) {
        double sum = m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2];
        out[i] = ToSrgb(std::clamp(sum, 0.0, 1.0));
    }
    return out;
}

inline std::array<double, 3> Lab(const std::array<double, 3>& srgb) {
    const double r = ToLinear(srgb[0]), g = ToLinear(srgb[1]), b = ToLinear(srgb[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How far apart two sRGB colours look with that vision (CIE76 delta E).
inline double SeenDistance(Vec3 a, Vec3 b, Vision v) {
    const auto la = Lab(Simulate(a, v)), lb = Lab(Simulate(b, v));
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

}  // namespace fb::test
