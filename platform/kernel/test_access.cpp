// Tests count live handles by kind (platform_test.h).
#include "platform_test.h"

#include "handles.h"

namespace platform_test {

size_t LiveHandles(HandleKind kind) {
  switch (kind) {
    case HandleKind::Window: return handles::Count(handles::Kind::Window);
    case HandleKind::Menu: return handles::Count(handles::Kind::Menu);
    case HandleKind::DC: return handles::Count(handles::Kind::DC);
    case HandleKind::Bitmap: return handles::Count(handles::Kind::Bitmap);
    case HandleKind::Pen: return handles::Count(handles::Kind::Pen);
    case HandleKind::Brush: return handles::Count(handles::Kind::Brush);
    case HandleKind::Font: return handles::Count(handles::Kind::Font);
    case HandleKind::Cursor: return handles::Count(handles::Kind::Cursor);
    case HandleKind::File: return handles::Count(handles::Kind::File);
    case HandleKind::Memory: return handles::Count(handles::Kind::Memory);
    case HandleKind::Module: return handles::Count(handles::Kind::Module);
  }
  return 0;
}

}  // namespace platform_test
