/*
 * shared_funcs.h - the small functions and constant tables that the GUI's
 * frames, documents, views and dialogs share: document type names, file
 * filters, the document type of an extension, path and file-time helpers and
 * the parsing and comparison of option values. Nothing here needs a window.
 */
#ifndef TAVRO_GUI_SHARED_FUNCS_H
#define TAVRO_GUI_SHARED_FUNCS_H

#include <cstdint>
#include <string>
#include <vector>

namespace tavro {

constexpr int kDocTypeCount = 24;
constexpr int kFilterPieceCount = 11;

/* Window-title name of a document type 0..23 ("" for 0 and out of range). */
const char *DocumentTypeName(int type);
/* Filter piece 0..10, each ending with a bar; "" out of range. */
const char *FilterPiece(int index);
/* Filter index of a document type (6 for an unknown type). */
int FilterIndexOfType(int type);

extern const char *const kEmptyValueText; /* ". . ." */
extern const char *const kNoneText;       /* "None" */

/* The type's piece, every other piece 0..10 except it and `excluded`, then a bar. */
std::string BuildOpenFilter(int type, int excluded);
/* The type's piece (plus the sibling model piece for types 1 and 11), all files, a bar. */
std::string BuildSaveFilter(int type);

std::string ExtensionOf(const std::string &path);  /* lower case, no dot */
std::string BaseNameOf(const std::string &path);   /* no folder, no extension */
int DocumentTypeOfPath(const std::string &path);
/* Folder and name of the path followed by `ext` (which carries its dot). */
void ReplaceExtension(std::string &path, const std::string &ext);
void SetModelExtension(std::string &path);

bool FileExists(const char *path);
int64_t UnixTimeToFileTime(int64_t seconds);
/* Modification time in 100-ns units since 1601; the time of 1 January 1970
   when the file cannot be examined. */
int64_t FileTimeOf(const char *path);

bool IsNoneText(const std::string &text);
double ParseOptionDouble(const std::string &text, int *none, int *error);
int ParseOptionInt(const std::string &text, int *none, int *error);
bool ValuesDiffer(double a, double b);
bool HasNonBlank(const char *text);

/* Copies every string of `source` into `target`, which is emptied first; false
   (and an empty target) when memory runs out. */
bool CopyStringList(std::vector<std::string> &target, const std::vector<std::string> &source);

}  // namespace tavro

#endif
