#pragma once
// Lines of grey levels across an EAN-13's bars as a camera sees them, for the line readers' tests.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "sdk/barcode/Ean13.h"

namespace Tests::Barcode {

struct Print {
    double firstModule = 3, lastModule = 3; // pixels; a code narrowing round a bottle has them differ
    double blur = 0;                        // Gaussian sigma, pixels
    double dark = 30, light = 220;
    double quietModules = 11;
    double noise = 0; // sigma of the sensor's noise, grey levels, the same draws for the same print
};

// The grey levels along a line across the code's bars, quiet zones included, each pixel the mean of the
// print it covers.
inline std::vector<float> Line(const Sdk::Barcode::Ean13::Modules& modules, const Print& print) {
    using Sdk::Barcode::Ean13;
    // Module m spans [edge(m), edge(m + 1)): widths change linearly from the first module to the last.
    const int total = Ean13::ModuleCount + 2 * int(print.quietModules);
    std::vector<double> edges{0};
    for (int m = 0; m < total; ++m) {
        double t = double(m) / (total - 1);
        edges.push_back(edges.back() + print.firstModule * (1 - t) + print.lastModule * t);
    }
    auto darkAt = [&](double x) {
        auto m = int(std::upper_bound(edges.begin(), edges.end(), x) - edges.begin()) - 1 -
                 int(print.quietModules);
        return m >= 0 && m < Ean13::ModuleCount && modules[std::size_t(m)];
    };
    std::vector<float> line(std::size_t(std::ceil(edges.back())));
    for (std::size_t x = 0; x < line.size(); ++x) {
        double sum = 0;
        for (int k = 0; k < 8; ++k) sum += darkAt(double(x) + (k + 0.5) / 8) ? print.dark : print.light;
        line[x] = float(sum / 8);
    }
    if (print.blur > 0) {
        std::vector<float> blurred(line.size());
        int reach = int(std::ceil(3 * print.blur));
        for (int x = 0; x < int(line.size()); ++x) {
            double sum = 0, weights = 0;
            for (int k = -reach; k <= reach; ++k) {
                int at = std::clamp(x + k, 0, int(line.size()) - 1);
                double w = std::exp(-k * k / (2 * print.blur * print.blur));
                sum += w * line[std::size_t(at)], weights += w;
            }
            blurred[std::size_t(x)] = float(sum / weights);
        }
        line = std::move(blurred);
    }
    if (print.noise > 0) {
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0.f, float(print.noise));
        for (auto& level : line) level += noise(random);
    }
    return line;
}

// The bars of 4006381333931 with those of its last digit taken from 4006381333924: they say ...934, whose
// check digit does not match.
inline Sdk::Barcode::Ean13::Modules WrongCheckDigit() {
    auto modules = Sdk::Barcode::Ean13::Encode("4006381333931");
    auto other = Sdk::Barcode::Ean13::Encode("4006381333924");
    std::copy(other.begin() + 85, other.begin() + 92, modules.begin() + 85);
    return modules;
}

} // namespace Tests::Barcode
