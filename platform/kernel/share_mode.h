// Win32 share modes between open handles, over the host file system.
#ifndef PLATFORM_KERNEL_SHARE_MODE_H
#define PLATFORM_KERNEL_SHARE_MODE_H

#include <windows.h>

namespace sharemode {

// Records the access (GENERIC_READ, GENERIC_WRITE, DELETE) and the share
// mode of a new open on fd, readable telling whether fd was opened for
// reading, and checks them against every other open of the same file, in
// this process or any other: ERROR_SUCCESS, or ERROR_SHARING_VIOLATION when
// the new open asks for what an earlier one does not share, or refuses to
// share what an earlier one has. The record lasts as long as fd's open file
// description, so a process that ends, however it ends, leaves none behind.
// A host file system without locks lets every open through.
DWORD Claim(int fd, bool readable, DWORD access, DWORD shareMode);

}  // namespace sharemode

#endif
