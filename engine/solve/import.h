/*
 * import.h - model import and conversion: reading an MPS, MPI or LP file into
 * the engine's library model and turning that library model into
 * modelling-language text that becomes the current model text.
 *
 * The conversion builds its text line by line in a line buffer and stores full
 * lines in two work blocks (characters; line ends), which the caller either
 * installs as the model text (INSTALLTEXT) or releases. The helpers below the
 * entries are shared by the writers of the conversion; their statuses follow
 * the engine's rule: 0 done, 1 no room, 2 a failed library call.
 */
#ifndef TAVR_IMPORT_H
#define TAVR_IMPORT_H

#include <stdint.h>

#include <string>
#include <vector>

#include "engine_export.h"

struct TVQTYPE;

/* ---- Entries ------------------------------------------------------------- */
/* Reads file `name` of `kind` (1 MPS, 2 MPI, 3 LP; MPS layout 1 fixed, 0 free)
 * and installs its converted text as the current model; *result 0 on success,
 * else the code of the failure (message printed). */
TVQ_EXPORT void LOADMPFILE(int32_t *wh, TVQTYPE *tvq, const char *name, int32_t len, int32_t *kind,
                           int32_t *layout, int32_t *result);
/* Bytes the caller must allocate for GETMODEL. */
TVQ_EXPORT void GETMODELSIZE(int32_t *wh, TVQTYPE *tvq, int32_t *size);
/* The current model text, each line followed by CR LF, then a NUL. */
TVQ_EXPORT void GETMODEL(int32_t *wh, TVQTYPE *tvq, char *buffer, int32_t len);
/* The library model as modelling-language text: lines count, line-end block
 * and text block (ids, 0 = new). reportPatched (-1 true) asks for message 179;
 * scenario > 0 names one scenario of a stochastic model. */
void GENMODELTEXT(int32_t *wh, TVQTYPE *tvq, int32_t *lines, int32_t *endsId, int32_t *textId,
                  int32_t *reportPatched, int32_t *scenario, int32_t *status);
/* Makes generated text the current model text; takes over the text block. */
void INSTALLTEXT(int32_t *wh, TVQTYPE *tvq, int32_t *lines, int32_t *endsId, int32_t *textId, int32_t *status);

/* ---- Solver log and parameter file ---------------------------------------- */
/* Opens the solver log: "CON" (any case) is the terminal, any other name a
 * file, appended when *append is true (-1), kept open past CLOSESLVLOG when
 * *keep is true. 0 open and callbacks installed; 1 failure (the file name or
 * the failing library routine in the first message text). */
int32_t OPENSLVLOG(TVQTYPE *tvq, const char *name, int32_t len, int32_t *append, int32_t *keep);
/* Installs (log open) or removes (closed) the library's log callbacks on the
 * engine's library model and environment: 0, or 1 when a call failed. */
int32_t SETSLVLOGFN(TVQTYPE *tvq);
/* The text the library logs, to the terminal or the log file. */
extern "C" void SLVLOGCB(void *object, char *text, void *data);
/* Takes a file name from the rest of the command line (prompting for one);
 * *length 0 when none was given. */
void GETFILENAME(TVQTYPE *tvq, char *buffer, int32_t *length);
/* Names (or, empty, clears) the parameter file; the file is created at once
 * and a name that cannot be created keeps the previous setting. Always -1. */
int32_t SETPARFILE(TVQTYPE *tvq, const char *name, int32_t len);

namespace tavr::conv {

/* A packed name list: names back to back, ends[i] the 1-based position of the
 * last character of name i (0-based i). */
struct NameList {
  std::string chars;
  std::vector<int32_t> ends;
  int32_t count() const { return static_cast<int32_t>(ends.size()); }
  int32_t length(int32_t i) const { return ends[i] - (i > 0 ? ends[i - 1] : 0); }
  std::string name(int32_t i) const {
    int32_t b = i > 0 ? ends[i - 1] : 0;
    return chars.substr(static_cast<size_t>(b), static_cast<size_t>(ends[i] - b));
  }
  void add(const std::string &s) {
    chars += s;
    ends.push_back(static_cast<int32_t>(chars.size()));
  }
};

/* The generated text: the line buffer and the two output blocks. */
struct TextOut {
  int32_t *wh = nullptr;
  TVQTYPE *t = nullptr;
  int32_t width = 76;        /* line width */
  std::string line;          /* line buffer; its size is the current length */
  int32_t textId = 0, textLen = 0, textCap = 0;
  int32_t endsId = 0, endsCap = 0, lines = 0;
};

/* Moves the line buffer into the text when `extra` more characters would not
 * fit (extra = width + 1 forces it); sep puts a blank before the line. */
[[nodiscard]] int32_t flushline(TextOut &o, int32_t extra, bool sep);
/* Line break as needed, then a blank and name i (at most 800 characters). */
[[nodiscard]] int32_t appendname(TextOut &o, const NameList &names, int32_t i);
/* Appends a piece after a line-break test with its length (separator true). */
[[nodiscard]] int32_t put(TextOut &o, const std::string &piece, int32_t extra, bool sep = true);
/* "%.16g" of |v| ("0" for a zero of either sign), in the C locale. */
std::string numtext(double v);

/* Names of the converted model. */
void makercnames(int32_t count, char prefix, NameList &out);
/* false when the list was left unchanged (some name does not fit the pattern). */
bool renumscen(NameList &names, int32_t width);
/* Makes each name valid; returns the number of changed names. */
int32_t fixnames(NameList &names);

/* Declarations after the rows. Status 0, 1 (no room) or 2 (library call failed). */
[[nodiscard]] int32_t writeints(TextOut &o, const NameList &vars, const std::vector<char> &types);
[[nodiscard]] int32_t writebounds(TextOut &o, const NameList &vars, const std::vector<double> &lb,
                                  const std::vector<double> &ub);
[[nodiscard]] int32_t writesemic(TextOut &o, const NameList &vars);
[[nodiscard]] int32_t writesets(TextOut &o, const NameList &vars);

/* Rows of the model in row form: begin[i]..begin[i+1]-1 (0-based) per row. */
struct RowMatrix {
  std::vector<int32_t> begin;  /* rows + 1 */
  std::vector<int32_t> col;    /* 0-based columns, increasing within a row */
  std::vector<double> val;
};
/* The column form (starts, lengths, row indices, values) turned into rows. */
void transposea(int32_t rows, int32_t cols, const std::vector<int32_t> &colStart,
                const std::vector<int32_t> &colLen, const std::vector<int32_t> &rowIdx,
                const std::vector<double> &val, RowMatrix &out);

/* What a row writer needs beyond the text. */
struct RowContext {
  const NameList *vars = nullptr;
  const NameList *rows = nullptr;   /* constraint names */
  int32_t ncons = 0;
  const int32_t *code = nullptr;    /* instruction code (0-based positions) */
  const double *nums = nullptr;     /* numeric constants */
  int32_t ncode = 0, nnums = 0;
};
/* One row as a statement: r 0-based constraint (or cone r - ncons), or the
 * objective (isObj) given as a one-row matrix. letter: L E G, '-' minimize,
 * '+' maximize. Instruction range (begin 0-based, length) for nonlinear rows. */
[[nodiscard]] int32_t writerow(TextOut &o, const RowContext &c, bool nonlinear, int32_t r, bool isObj,
                               const int32_t *cols, const double *vals, int32_t nnz, const std::string &name,
                               char letter, double rhs, int32_t ibegin, int32_t ilen);

/* The instruction list of one row as infix text; status 0 text built, 2 no
 * memory, 3 unsupported code (code in *bad), 4 property query failed, 5 too
 * many pending texts. rowType 1 <=, 2 =, 3 >=, 4 min, 5 max; conIndex the
 * library constraint index (negative for the objective). */
[[nodiscard]] int32_t ilisttotext(TVQTYPE *t, const int32_t *code, int32_t first, int32_t len,
                                  const double *nums, int32_t nnums, const NameList &vars, int32_t rowType,
                                  int32_t conIndex, std::string &out, int32_t *bad);

/* The constraint property of library row i (0 none, 3 convex, 4 concave, ...);
 * the library's code, with 2010 meaning that no properties were set. */
int32_t get_constraint_property(TVQTYPE *t, int32_t i, int32_t *prop);
/* The model's instruction lists; 2029 when the library cannot hand them out. */
int32_t get_instruct(TVQTYPE *t, std::vector<int32_t> &code, std::vector<double> &nums, int32_t ncons,
                     int32_t *objBeg, int32_t *objLen, std::vector<int32_t> &conBeg,
                     std::vector<int32_t> &conLen);

}  // namespace tavr::conv

#endif
