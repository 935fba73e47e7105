// A photo-like picture for colour reduction tests and benchmarks: a sky with
// a sun glow, textured ground under a wavy horizon, five shaded balls with
// highlights, and +-6 of noise per channel. The same seed and size always
// give the same pixels (0x00RRGGBB, top row first). At 4096 x 4096 it holds
// about 346,000 distinct colours: smooth regions with sensor-like noise, the
// case where a colour table has to be chosen well and pixels rarely repeat.
#ifndef TESTS_PHOTO_PICTURE_H
#define TESTS_PHOTO_PICTURE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace photo {

// SplitMix64: a small generator whose sequence is fixed by its seed.
struct Random {
  uint64_t state;
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return double(Next() >> 11) / double(1ull << 53); }
};

// Smooth value noise on a lattice of cell pixels, in 0..1.
struct ValueNoise {
  int side = 64;
  std::vector<float> lattice;
  explicit ValueNoise(Random* random) : lattice(size_t(side) * side) {
    for (float& v : lattice) v = float(random->Unit());
  }
  float At(double x, double y) const {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto v = [&](int ix, int iy) { return lattice[size_t((iy & (side - 1)) * side + (ix & (side - 1)))]; };
    double top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
    double bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
    return float(top + (bottom - top) * fy);
  }
};

inline uint32_t Pack(double r, double g, double b) {
  auto channel = [](double v) { return uint32_t(std::clamp(int(std::lround(v)), 0, 255)); };
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

inline std::vector<uint32_t> Picture(int width, int height, uint64_t seed = 2024) {
  Random random(seed);
  ValueNoise coarse(&random), fine(&random);
  std::vector<uint32_t> pixels(size_t(width) * height);
  const double w = width, h = height;
  const double sunX = 0.72 * w, sunY = 0.18 * h, sunRadius = 0.035 * w;
  struct Ball { double x, y, r, red, green, blue; };
  const Ball balls[5] = {
      {0.18 * w, 0.74 * h, 0.11 * w, 200, 40, 35},  {0.42 * w, 0.80 * h, 0.08 * w, 40, 90, 190},
      {0.63 * w, 0.70 * h, 0.06 * w, 230, 190, 40}, {0.82 * w, 0.83 * h, 0.09 * w, 60, 160, 70},
      {0.33 * w, 0.62 * h, 0.045 * w, 150, 60, 170},
  };
  // The light comes from the sun: up, right and towards the viewer.
  const double light[3] = {0.45, -0.55, 0.70};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double horizon = 0.55 * h + 0.025 * h * std::sin(x * 6.0 / w) + 0.012 * h * std::sin(x * 23.0 / w + 1.3);
      double r, g, b;
      if (y < horizon) {
        double t = y / horizon;  // 0 at the top, 1 at the horizon
        r = 60 + 110 * t;
        g = 110 + 90 * t;
        b = 205 + 35 * t;
        double dx = x - sunX, dy = y - sunY;
        double d = std::sqrt(dx * dx + dy * dy);
        double glow = d < sunRadius ? 1.0 : std::exp(-(d - sunRadius) / (0.07 * w));
        r += (255 - r) * glow;
        g += (245 - g) * glow * 0.95;
        b += (200 - b) * glow * 0.7;
      } else {
        double depth = (y - horizon) / (h - horizon);  // 0 at the horizon, 1 at the bottom
        double texture = 0.6 * coarse.At(x * 24.0 / w, y * 24.0 / h) + 0.4 * fine.At(x * 160.0 / w, y * 160.0 / h);
        double shade = 0.8 + 0.2 * depth;
        r = (70 + 60 * texture) * shade;
        g = (95 + 60 * texture) * shade;
        b = (35 + 25 * texture) * shade;
      }
      for (const Ball& ball : balls) {
        double dx = (x - ball.x) / ball.r, dy = (y - ball.y) / ball.r;
        double d2 = dx * dx + dy * dy;
        if (d2 >= 1) continue;
        double nz = std::sqrt(1 - d2);
        double diffuse = std::max(0.0, dx * light[0] + dy * light[1] + nz * light[2]);
        // Reflection of the light about the normal, seen along z.
        double rz = 2 * diffuse * nz - light[2];
        double specular = std::pow(std::max(0.0, rz), 40);
        double k = 0.52 + 0.48 * diffuse;
        r = ball.red * k + 255 * specular;
        g = ball.green * k + 255 * specular;
        b = ball.blue * k + 255 * specular;
      }
      uint64_t n = random.Next();
      auto noise = [&](int shift) { return double(int((n >> shift) % 13) - 6); };
      pixels[size_t(y) * width + x] = Pack(r + noise(0), g + noise(16), b + noise(32));
    }
  }
  return pixels;
}

// Peak signal to noise ratio of b against a over the three channels, in dB.
inline double Psnr(const uint32_t* a, const uint32_t* b, size_t count) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i)
    for (int shift = 0; shift <= 16; shift += 8) {
      int d = int(a[i] >> shift & 255) - int(b[i] >> shift & 255);
      sum += double(d * d);
    }
  double mse = sum / (3.0 * double(count));
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace photo

#endif
