// Where the bytes of a BMP file come from: a buffer in memory, or a file read
// in pieces as the reader asks for them, so that a file is never held whole.
#ifndef PLATFORM_BMP_SOURCE_H
#define PLATFORM_BMP_SOURCE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace gdi {

class BmpSource {
 public:
  explicit BmpSource(uint64_t size) : size_(size) {}
  virtual ~BmpSource() = default;
  // The file's length as it was when opened.
  uint64_t Size() const { return size_; }
  // Up to count bytes from offset, valid until the next call. *got is count,
  // or fewer at the end of the file or where it cannot be read.
  virtual const uint8_t* Bytes(uint64_t offset, size_t count, size_t* got) = 0;

 private:
  uint64_t size_;
};

class MemoryBmpSource : public BmpSource {
 public:
  MemoryBmpSource(const uint8_t* data, size_t size) : BmpSource(size), data_(data) {}
  const uint8_t* Bytes(uint64_t offset, size_t count, size_t* got) override {
    *got = offset < Size() ? size_t(std::min<uint64_t>(count, Size() - offset)) : 0;
    return *got ? data_ + offset : nullptr;
  }

 private:
  const uint8_t* data_;
};

}  // namespace gdi

#endif
