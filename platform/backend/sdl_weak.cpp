// Until the SDL backend is linked in, no display can be opened.
#include "backend.h"

namespace backend {

__attribute__((weak)) Backend* CreateSdl() { return nullptr; }

}  // namespace backend
