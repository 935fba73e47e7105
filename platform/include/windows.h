// The Win32 subset this layer provides, declared from the documented interface.
#ifndef PLATFORM_WINDOWS_H
#define PLATFORM_WINDOWS_H

#include "win32/types.h"
#include "win32/kernel.h"
#include "win32/gdi.h"
#include "win32/user.h"

#endif
