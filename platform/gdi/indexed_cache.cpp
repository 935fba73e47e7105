#include "indexed_cache.h"

namespace gdi {
namespace {

IndexedConversion& Slot() {
  // One slot: the layer runs on one thread, and a save's two calls come
  // one after the other.
  static IndexedConversion conversion;
  return conversion;
}

}  // namespace

IndexedConversion& ConversionFor(const Bitmap& bitmap, int entries) {
  IndexedConversion& conversion = Slot();
  if (conversion.version == bitmap.version && conversion.entries == entries) return conversion;
  conversion.version = bitmap.version;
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
