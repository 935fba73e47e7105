// The 4096 x 4096 images the conversion and save benchmarks work on, made
// once: a photo (tests/support/photo_picture.h), a drawing in 12 colours of
// blocks, and a gradient picture; each in a memory DC, as the program keeps
// its image, so an edit goes the way a user's drawing does. Pillow holds the
// same pixels in a process of its own for each image.
#ifndef TESTS_BENCH_BENCH_IMAGES_H
#define TESTS_BENCH_BENCH_IMAGES_H

#include <windows.h>

#include "photo_picture.h"
#include "pillow_process.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

constexpr int kImageSide = 4096;

enum class Kind { Photo, Drawing, Picture };

inline std::vector<uint32_t> PixelsOf(Kind kind) {
  if (kind == Kind::Photo) return photo::Picture(kImageSide, kImageSide);
  std::vector<uint32_t> pixels(size_t(kImageSide) * kImageSide);
  for (int y = 0; y < kImageSide; ++y)
    for (int x = 0; x < kImageSide; ++x) {
      uint32_t c;
      if (kind == Kind::Picture) {
        c = uint32_t(x / 16) << 16 | uint32_t(y / 16) << 8 | uint32_t(((x + y) / 32) & 255);
      } else {
        int cell = ((x / 300) + (y / 200)) % 12;
        c = (uint32_t(cell) * 0x9E3779B1u) >> 8 & 0xFFFFFF;
      }
      pixels[size_t(y) * kImageSide + x] = c;
    }
  return pixels;
}

struct BenchImage {
  std::vector<uint32_t> pixels;  // as made, 0x00RRGGBB, top row first
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
};

inline BenchImage& ImageOf(Kind kind) {
  static std::unique_ptr<BenchImage> images[3];
  std::unique_ptr<BenchImage>& image = images[int(kind)];
  if (image) return *image;
  image.reset(new BenchImage);
  image->pixels = PixelsOf(kind);
  image->dc = CreateCompatibleDC(nullptr);
  image->bitmap = CreateCompatibleBitmap(image->dc, kImageSide, kImageSide);
  SelectObject(image->dc, image->bitmap);
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = kImageSide;
  header.biHeight = -kImageSide;
  header.biPlanes = 1;
  header.biBitCount = 32;
  SetDIBits(image->dc, image->bitmap, 0, kImageSide, image->pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
            DIB_RGB_COLORS);
  return *image;
}

// What a user's click with the pencil does before a save: one pixel drawn,
// so nothing kept from an earlier save serves. Drawn back and forth.
inline void EditOnePixel(Kind kind) {
  BenchImage& image = ImageOf(kind);
  static int flips = 0;
  uint32_t c = image.pixels[0] ^ uint32_t(++flips & 1);
  SetPixel(image.dc, 0, 0, RGB(c >> 16 & 255, c >> 8 & 255, c & 255));
}

inline PillowProcess& PillowOf(Kind kind) {
  static std::unique_ptr<PillowProcess> processes[3];
  std::unique_ptr<PillowProcess>& process = processes[int(kind)];
  if (!process) process.reset(new PillowProcess(ImageOf(kind).pixels, kImageSide, kImageSide));
  return *process;
}

}  // namespace bench

#endif
