// GlobalAlloc / GlobalFree for fixed blocks. As on Windows, the HGLOBAL of a
// fixed block is the block's own address.
#include <windows.h>

#include <cstdlib>
#include <unordered_set>

namespace {

// No block larger than a 32-bit process could have; bigger requests fail
// with ERROR_NOT_ENOUGH_MEMORY instead of reaching the host allocator.
constexpr SIZE_T kMaxBlock = 0x7FFFFFFF;

// Never destroyed, so blocks still allocated at exit stay reachable.
std::unordered_set<void*>& Blocks() {
  static auto* instance = new std::unordered_set<void*>;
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
  // A block of 0 bytes is still a distinct, freeable block.
  SIZE_T size = bytes ? bytes : 1;
  void* block = flags & GMEM_ZEROINIT ? std::calloc(1, size) : std::malloc(size);
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Blocks().insert(block);
  return block;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  if (!memory) return nullptr;
  auto found = Blocks().find(memory);
  if (found == Blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
  }
  Blocks().erase(found);
  std::free(memory);
  return nullptr;
}
