// What a file handle stands for, shared by the calls on file handles.
#ifndef PLATFORM_KERNEL_FILE_RECORD_H
#define PLATFORM_KERNEL_FILE_RECORD_H

#include <windows.h>

#include <string>

#include "handles.h"

struct File {
  int fd = -1;
  std::string path;           // for error messages that depend on the folder
  std::string deleteOnClose;  // the name FILE_FLAG_DELETE_ON_CLOSE removes, if any
};

// The file behind a handle, or null for anything but a live file handle.
inline File* GetFile(HANDLE handle) { return handles::As<File>(handle, handles::Kind::File); }

#endif
