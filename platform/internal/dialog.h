// The dialog manager's shared pieces: the record behind each dialog window,
// creation from a parsed template, the modal loop, and the group and
// default-button rules that the controls rely on.
#ifndef PLATFORM_USER_DIALOG_H
#define PLATFORM_USER_DIALOG_H

#include <windows.h>

#include <memory>
#include <vector>

#include "resources.h"

namespace dialog {

// The state of one DialogBoxParamA or MessageBoxA call, on its stack.
struct ModalSession {
  bool ended = false;
  INT_PTR result = 0;
  HWND disabledOwner = nullptr;  // re-enabled by EndDialog, or when the loop ends
};

struct Dialog {
  HFONT font = nullptr;  // the template's font; null: the system font
  bool ownsFont = false;
  int baseUnitX = 0;
  int baseUnitY = 0;
  int defaultId = 0;  // the template's default push button or DM_SETDEFID; 0: none
  HWND savedFocus = nullptr;
  bool ended = false;
  INT_PTR result = 0;
  ModalSession* session = nullptr;
};

// The record of a dialog window; null for any other window. The record lives
// until the window's WM_NCDESTROY.
Dialog* Find(HWND window);
Dialog* Attach(HWND window, std::unique_ptr<Dialog> record);

// Creates the dialog of a template. parent is the parent of a WS_CHILD
// template and the owner of any other. A session makes the dialog modal: it
// is not shown here, RunModal shows it.
HWND Create(HINSTANCE instance, const resources::DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc,
            LPARAM initParam, ModalSession* session);
// Disables owner, creates the dialog, runs its loop until EndDialog and
// destroys it. -1 when the dialog cannot be made.
INT_PTR DoModal(HINSTANCE instance, const resources::DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc,
                LPARAM initParam);

// The top-level window a dialog owned by window belongs to (Win32 never lets
// a child own a popup).
HWND TopLevelOf(HWND window);

// Dialog base units of a font (null: the system font) as Win32 derives them:
// the average width of "A".."Z" "a".."z" rounded, and the text height.
void BaseUnits(HFONT font, int* x, int* y);

// The siblings of control that share its group, in z-order (template order):
// a group runs from a WS_GROUP control up to the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND control);

// Moves the default push button look as focus moves to newFocus: a focused
// push button shows it, otherwise the dialog's default button does. Focus
// leaving the dialog for another window keeps the look as it is, so callers
// pass only a newFocus inside the dialog (or null while none has it).
void UpdateDefaultButton(HWND dialog, HWND newFocus);

// Focuses a control the way the dialog manager does: an edit gets all its
// text selected first.
void SetControlFocus(HWND control);

}  // namespace dialog

#endif
