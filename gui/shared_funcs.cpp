/*
 * shared_funcs.cpp - document type names and file filters, the document type
 * of an extension, path and file-time helpers, and the parsing and comparison
 * of option values used by the option pages.
 */
#include "shared_funcs.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <new>

namespace tavro {

namespace {

const char *const kTypeNames[kDocTypeCount] = {
    "",
    "Tavro Model",
    "Tavro Report",
    "Command Window",
    "Solution Report",
    "Generated Model Report",
    "Range Report",
    "Export Summary Report",
    "Model Formulation Report",
    "Tavro Data",
    "Tavro Command Script",
    "Tavro Model (Text Only)",
    "Tavro Graph",
    "Tavro Matrix Picture",
    "Tavro Model Stats",
    "Tavro Debug Report",
    "Pexor Model",
    "Grid Report",
    "Generated Dual Model Report",
    "Generated Deteq Model Report",
    "Generated Scenario Model Report",
    "Nonlinear Row Report",
    "Tavro Chart",
    "Excel Workbook",
};

const char *const kFilterPieces[kFilterPieceCount] = {
    "Tavro Models (*.tq4)|*.tq4|",
    "Tavro Text Models (*.tvq)|*.tvq|",
    "Tavro Data (*.tdt)|*.tdt|",
    "Tavro Script (*.tzf)|*.tzf|",
    "Tavro Report (*.tqr)|*.tqr|",
    "MPS Models (*.mps)|*.mps|",
    "Pexor Models (*.ptx)|*.ptx|",
    "MPI Models (*.mpi)|*.mpi|",
    "LP Format Models (*.lp)|*.lp|",
    "Excel (*.xl*)|*.xl*|",
    "All Files (*.*)|*.*|",
};

const int kFilterOfType[kDocTypeCount] = {6, 0, 4, 4, 4, 4, 4, 4, 4, 2, 3, 1,
                                          4, 4, 0, 4, 6, 4, 4, 4, 4, 4, 0, 9};

constexpr int kAllFilesPiece = 10;

/* Position where the file name starts (after the last folder separator). */
size_t NameStart(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

/* Position of the extension's dot inside the file name, or npos. */
size_t ExtensionDot(const std::string &path) {
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < NameStart(path)) return std::string::npos;
  return dot;
}

std::string Trimmed(const std::string &text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

}  // namespace

const char *const kEmptyValueText = ". . .";
const char *const kNoneText = "None";

const char *DocumentTypeName(int type) {
  return type >= 0 && type < kDocTypeCount ? kTypeNames[type] : "";
}

const char *FilterPiece(int index) {
  return index >= 0 && index < kFilterPieceCount ? kFilterPieces[index] : "";
}

int FilterIndexOfType(int type) {
  return type >= 0 && type < kDocTypeCount ? kFilterOfType[type] : 6;
}

std::string BuildOpenFilter(int type, int excluded) {
  const int first = FilterIndexOfType(type);
  std::string filter = FilterPiece(first);
  for (int i = 0; i < kFilterPieceCount; ++i) {
    if (i != first && i != excluded) filter += FilterPiece(i);
  }
  return filter + "|";
}

std::string BuildSaveFilter(int type) {
  std::string filter = FilterPiece(FilterIndexOfType(type));
  if (type == 1) filter += FilterPiece(1);
  if (type == 11) filter += FilterPiece(0);
  return filter + FilterPiece(kAllFilesPiece) + "|";
}

std::string ExtensionOf(const std::string &path) {
  size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return "";
  std::string ext = path.substr(dot + 1);
  for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::string BaseNameOf(const std::string &path) {
  size_t start = NameStart(path);
  size_t dot = ExtensionDot(path);
  return path.substr(start, (dot == std::string::npos ? path.size() : dot) - start);
}

int DocumentTypeOfPath(const std::string &path) {
  const std::string ext = ExtensionOf(path);
  if (ext == "tq4") return 1;
  if (ext == "tvq") return 11;
  if (ext == "trp") return 2;
  if (ext == "tdt") return 9;
  if (ext == "tzf") return 10;
  if (ext == "ptx") return 16;
  return 0;
}

void ReplaceExtension(std::string &path, const std::string &ext) {
  size_t dot = ExtensionDot(path);
  if (dot != std::string::npos) path.erase(dot);
  path += ext;
}

void SetModelExtension(std::string &path) { ReplaceExtension(path, ".tvq"); }

bool FileExists(const char *path) {
  if (path == nullptr || *path == '\0') return false;
  struct stat st;
  return stat(path, &st) == 0;
}

int64_t UnixTimeToFileTime(int64_t seconds) { return seconds * 10000000LL + 116444736000000000LL; }

int64_t FileTimeOf(const char *path) {
  struct stat st;
  if (path == nullptr || stat(path, &st) != 0) return UnixTimeToFileTime(0);
  return UnixTimeToFileTime(static_cast<int64_t>(st.st_mtime));
}

bool IsNoneText(const std::string &text) {
  std::string t = Trimmed(text);
  for (char &c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t == "N" || t == "NO" || t == "NON" || t == "NONE";
}

double ParseOptionDouble(const std::string &text, int *none, int *error) {
  *none = 0;
  *error = 0;
  if (IsNoneText(text)) {
    *none = 1;
    return 0.0;
  }
  const std::string t = Trimmed(text);
  char *end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  if (t.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e200) {
    *error = 1;
    return -1.0;
  }
  return v;
}

int ParseOptionInt(const std::string &text, int *none, int *error) {
  *none = 0;
  *error = 0;
  if (IsNoneText(text)) {
    *none = 1;
    return 0;
  }
  const std::string t = Trimmed(text);
  char *end = nullptr;
  errno = 0;
  long v = std::strtol(t.c_str(), &end, 10);
  if (t.empty() || *end != '\0' || errno == ERANGE || v > INT32_MAX || v < INT32_MIN) {
    *error = 1;
    return -1;
  }
  return static_cast<int>(v);
}

bool ValuesDiffer(double a, double b) {
  if (a == b) return false;
  if (b == 0.0) return std::fabs(a) > 1e-10;
  const double ma = std::fabs(a), mb = std::fabs(b);
  if (ma > 2.0 * mb || ma < 0.5 * mb) return true;
  const double r = a / b;
  return r < 0.9999999999 || r > 1.0000000001;
}

bool HasNonBlank(const char *text) {
  if (text == nullptr) return false;
  for (; *text; ++text) {
    if (*text != '\r' && *text != '\n' && *text != ' ') return true;
  }
  return false;
}

bool CopyStringList(std::vector<std::string> &target, const std::vector<std::string> &source) {
  target.clear();
  try {
    target.reserve(source.size());
    for (const std::string &s : source) target.push_back(s);
  } catch (const std::bad_alloc &) {
    target.clear();
    return false;
  }
  return true;
}

}  // namespace tavro
