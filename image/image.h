// Image files: a new blank image, the file dialogs and Open, the BMP writer.
#ifndef GRAVOLIN_IMAGE_H
#define GRAVOLIN_IMAGE_H

#include <windows.h>

#include <stddef.h>

INT_PTR CALLBACK NewImageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Filter lists in the common dialogs' form: pairs of texts, ended by an
// empty text.
extern const char OpenFilterList[];
extern const char SaveFilterList[];

// Fill the shared fileDialog record and show the dialog; the result is the
// dialog's, and fileName holds the path only when it is non-zero.
BOOL ChooseOpenFile(HWND owner, LPCSTR title, LPCSTR filterList);
BOOL ChooseSaveFile(HWND owner, LPCSTR title, LPCSTR filterList);
// The Open dialog and the load of the file chosen, for Open and for the
// brush's pattern: the new bitmap, or null when the user cancelled or when
// the file cannot be read as a bitmap, which the user is then told.
HBITMAP ChooseBitmapFile(HWND owner);
void FileOpen(HWND frame);

// A file's contents as the pieces written one after another.
struct FilePiece {
  const void* data;
  DWORD size;
};
struct FileContents {
  const FilePiece* pieces;
  int count;
};
// Writes contents as the whole of fileName, put in its place only when every
// byte is in: true when the file holds them all, false with the file that
// was there as it was (except where it can only be written in place).
bool WriteWholeFile(LPCSTR fileName, const FileContents& contents);

// Outcome of writing a BMP file.
enum SaveResult {
  SaveWritten,      // every byte is in the file
  SaveNoImage,      // the bitmap cannot be queried; nothing was touched
  SaveCannotWrite,  // the file could not be made; any earlier file is untouched
};
SaveResult SaveBitmapFile(LPCSTR fileName, HBITMAP bitmap, WORD bitCount, DWORD compression);
void SaveAs(HWND frame, WORD bitCount, DWORD compression);

// Appends source to the zero-terminated destination within capacity bytes,
// terminator included. A text that would not fit leaves destination as it
// was and gives false.
bool AppendString(char* destination, size_t capacity, const char* source);
// The name ends in ".bmp", in any letter case.
bool HasBmpExtension(const char* fileName);
// The name of the attempt-th temporary file a save of fileName may write: in
// the same folder, fileName with a mark no user's file carries after it.
// False when the attempts are used up, when fileName does not fit capacity,
// or when it leaves the mark no room within capacity but in the folder part.
const unsigned TemporaryFileAttempts = 16;
bool TemporaryFileName(const char* fileName, unsigned attempt, char* temporary, size_t capacity);

#endif
