#include "indexed_cache.h"

#include <cstring>

namespace gdi {
namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;

inline uint64_t RotateLeft(uint64_t v, int bits) { return v << bits | v >> (64 - bits); }

inline uint64_t Round(uint64_t lane, uint64_t word) { return RotateLeft(lane + word * kPrime2, 31) * kPrime1; }

inline uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  return h ^ (h >> 32);
}

IndexedConversion& Slot() {
  // One slot: the layer runs on one thread, and a save's two calls come
  // one after the other.
  static IndexedConversion conversion;
  return conversion;
}

}  // namespace

uint64_t PixelFingerprint(const Bitmap& bitmap) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(bitmap.pixels.data());
  size_t size = bitmap.pixels.size() * sizeof(uint32_t);
  // Eight independent lanes hide the multiplier's latency; memory is the limit.
  uint64_t lanes[8];
  for (int i = 0; i < 8; ++i) lanes[i] = kPrime1 * uint64_t(i + 1) ^ kPrime3;
  size_t at = 0;
  for (; at + 64 <= size; at += 64) {
    uint64_t words[8];
    std::memcpy(words, bytes + at, 64);
    for (int i = 0; i < 8; ++i) lanes[i] = Round(lanes[i], words[i]);
  }
  uint64_t h = 0;
  for (int i = 0; i < 8; ++i) h = Round(h, lanes[i]);
  for (; at + 8 <= size; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    h = Round(h, word);
  }
  for (; at < size; ++at) h = Round(h, bytes[at]);
  h = Round(h, uint64_t(uint32_t(bitmap.width)) << 32 | uint32_t(bitmap.height));
  return Mix(h ^ size);
}

IndexedConversion& ConversionFor(const Bitmap& bitmap, int entries) {
  IndexedConversion& conversion = Slot();
  uint64_t fingerprint = PixelFingerprint(bitmap);
  if (conversion.entries == entries && conversion.fingerprint == fingerprint && conversion.width == bitmap.width &&
      conversion.height == bitmap.height)
    return conversion;
  conversion.fingerprint = fingerprint;
  conversion.width = bitmap.width;
  conversion.height = bitmap.height;
  conversion.entries = entries;
  ReleaseStream(&conversion);
  BuildColorTable(bitmap, entries, &conversion.table);
  return conversion;
}

void ReleaseStream(IndexedConversion* conversion) {
  conversion->hasStream = false;
  conversion->stream = RleSink();
}

}  // namespace gdi
