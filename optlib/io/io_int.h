/*
 * io_int.h - internals of the model-file module: the in-memory form a reader
 * fills before the model is loaded (and a writer fetches before it writes), the
 * format parsers and writers over that form, and the bridge to the model store.
 */
#ifndef PX_IO_IO_INT_H
#define PX_IO_IO_INT_H

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "io/io.h"

extern "C" {
/* Keeps a stream failure text for the environment (env may be NULL). */
void pxi_io_env_set_error(pPXenv env, const char *text);
const char *pxi_io_env_get_error(pPXenv env);
}

namespace pxio {

constexpr double kInf = 1e30;

// An objective record of an N row that carries rank fields (the objective
// pool's entry layout, without the name and constant the reader never sets).
struct ObjRecord {
  int sense = 1;
  int rank = 0;
  double weight = 0, abstol = 0, reltol = 0;
  int row_pos = 0;
  std::vector<double> cost;
};

// A model as the file formats see it: column-wise linear part, names, types,
// quadratic terms, cones, sets, semicontinuous columns and indicators.
struct FileModel {
  std::string title, objname, rhsname, rngname, bndname;
  bool has_title = false, has_objname = false;
  std::string filename;  // set by the text readers ("stream_%p" for memory text)
  int sense = 1;
  double objconst = 0;
  int m = 0, n = 0;
  std::vector<double> cost;
  std::vector<double> rhs;
  std::vector<double> range;  // per row; applied as slack columns on load
  std::vector<char> rtype;    // 'E', 'G', 'L', 'N'
  std::vector<int> beg;       // n + 1 column starts
  std::vector<int> idx;
  std::vector<double> val;
  std::vector<double> lb, ub;
  std::vector<char> vtype;    // empty: all continuous
  bool has_names = false;
  std::vector<std::string> rownames, colnames;
  // quadratic terms (row -1 the objective)
  std::vector<int> qrow, qc1, qc2;
  std::vector<double> qval;
  // cones
  std::vector<char> ctype;
  std::vector<double> calpha;
  std::vector<int> cbeg, ccols;  // cbeg: ncones + 1
  std::vector<std::string> conenames;
  // sets: type 1..4, starts (nsets + 1), member columns
  std::vector<int> stype, scard, sbeg, scols;
  // semicontinuous columns
  std::vector<int> scvars;
  std::vector<double> sclo;
  // indicator constraints
  std::vector<int> indrow, indcol, indval;
  // additional objectives (objective pool)
  std::vector<ObjRecord> objs;

  int ncones() const { return static_cast<int>(ctype.size()); }
  int nsets() const { return static_cast<int>(stype.size()); }
  int nnz() const { return beg.empty() ? 0 : beg[n]; }
};

// Outcome of a parse: the code and, for a format error, the line and its text.
struct ReadError {
  int code = 0;
  int line = 0;
  std::string text;
  long processed = 0;  // significant lines handled
};

// Where the parsers send their log lines (may be empty).
using LogFn = std::function<void(const char *)>;

struct ReadOptions {
  int print_level = 2;  // LP print level (MPS verbosity v)
  int any_print = 0;    // any print level positive
  int mip_print_level = 0;
  LogFn log;
  pPXenv env = nullptr;
};

void logf(const ReadOptions &opt, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

// ---- MPS ----
// Reads an MPS file (fixed types 1 and 3, free 0 and 2; ".gz" through zlib).
[[nodiscard]] int mps_read_file(FileModel &fm, const char *name, int type, int objidx, int keep,
                                const ReadOptions &opt, ReadError &err);
// Reads MPS text held in memory (used by the fuzz driver and tests).
[[nodiscard]] int mps_read_text(FileModel &fm, const char *text, size_t len, int type, int objidx,
                                int keep, const ReadOptions &opt, ReadError &err);
// Writes the model as MPS (fixed when fixed != 0). use_names selects the
// model's names; objstyle is the maximisation write style (0, 1, 2).
[[nodiscard]] int mps_write(const FileModel &fm, FILE *f, bool fixed, bool use_names, int objstyle);
// The MPS number text at width w (12 fixed, 22 free); empty when none fits.
std::string mps_number(double v, int w);
// Column name letter of generated names.
char mps_column_letter(const FileModel &fm, int j);

// ---- LP and PTX ----
[[nodiscard]] int lp_read_text(FileModel &fm, const char *text, long len, const ReadOptions &opt,
                               ReadError &err);
[[nodiscard]] int ptx_read(FileModel &fm, int mode, const char *name_or_text, long len,
                           const ReadOptions &opt, ReadError &err);
[[nodiscard]] int ptx_write(const FileModel &fm, FILE *f, bool use_names);
std::string ptx_number(double v);

// ---- Modelling-language text ----
[[nodiscard]] int tq_write(const FileModel &fm, FILE *f);
void write_qc_block(const FileModel &fm, int r, FILE *f, char sep);

// ---- MPI instruction files ----
struct MpiModel {
  std::string title;
  bool has_title = false;
  std::vector<std::string> vnames;
  std::vector<double> lb, init, ub;
  std::string vtype;
  std::vector<std::string> onames;
  std::vector<int> osense, oprop, orank, obeg;
  std::vector<double> oreltol, oabstol, oweight;
  std::vector<std::string> cnames;
  std::string ctype;
  std::vector<int> cprop, cbeg;
  int obj_end = 0, con_end = 0;
  std::vector<int> code;
  std::vector<double> numbers;       // sorted
  std::vector<std::string> strings;  // sorted byte-wise
  std::vector<std::string> spars;    // stochastic parameter names, first appearance
  std::vector<int> indcon, indvar, indval;
  int declared_vars = 0, declared_cons = 0, declared_objs = 0;
};
// Parses MPI text (readmode: 0 keep duplicate numbers, 1 and 2 keep each once).
[[nodiscard]] int mpi_read_text(MpiModel &mm, const char *text, size_t len, int readmode,
                                ReadError &err);
int mpi_ep_code(const char *name);
void mpi_ep_name(int code, char *buf);

// ---- Range rows as slack columns ----
// Adds one slack column "slk%05d" per row with a nonzero range (or a RANGES
// entry on a non-'E' row), making the row an equality. Returns the count.
int ranges_to_slacks(FileModel &fm, const std::vector<int> &range_count);

// ---- Bridge to the model store ----
// Loads the form into an empty model through the store's load calls.
[[nodiscard]] int load_into_model(pPXmodel model, FileModel &fm);
// Fetches a loaded model into the form (2010 no model, 2009 not loaded).
[[nodiscard]] int fetch_from_model(pPXmodel model, FileModel &fm, bool &use_names);
// True when the model already holds rows or columns.
bool model_has_data(pPXmodel model);
void set_file_error(pPXmodel model, int line, const std::string &text);
void clear_file_error(pPXmodel model);
void set_file_name(pPXmodel model, const char *name, bool only_if_empty);
ReadOptions read_options(pPXmodel model);
int model_int_param(pPXmodel model, int id, int dflt);
pPXenv model_env(pPXmodel model);

}  // namespace pxio

#endif /* PX_IO_IO_INT_H */
