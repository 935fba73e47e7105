// GlobalAlloc / GlobalFree for fixed blocks. As on Windows, the HGLOBAL of a
// fixed block is the block's own address.
#include <windows.h>

#include "page_memory.h"

#include <unordered_map>

namespace {

// No block larger than a 32-bit process could have; bigger requests fail
// with ERROR_NOT_ENOUGH_MEMORY instead of reaching the host allocator.
constexpr SIZE_T kMaxBlock = 0x7FFFFFFF;

// Every live block with its size. Never destroyed, so blocks still
// allocated at exit stay reachable.
std::unordered_map<void*, SIZE_T>& Blocks() {
  static auto* instance = new std::unordered_map<void*, SIZE_T>;
  return *instance;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (flags & ~UINT(GMEM_MOVEABLE | GMEM_ZEROINIT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (bytes > kMaxBlock) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A block of 0 bytes is still a distinct, freeable block. Large ones come
  // from the pages bitmaps use: a save's buffer is as large as its image.
  bool zero = false;
  void* block = flags & GMEM_ZEROINIT ? pages::AllocateZeroed(bytes) : pages::Allocate(bytes, &zero);
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  pages::UseHugePages(block, bytes);
  Blocks()[block] = bytes;
  return block;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  if (!memory) return nullptr;
  auto found = Blocks().find(memory);
  if (found == Blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
  }
  pages::Free(memory, found->second);
  Blocks().erase(found);
  return nullptr;
}
