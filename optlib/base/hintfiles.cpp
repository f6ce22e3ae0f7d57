// Solver hints kept in files: start points with optional basis statuses,
// binary basis files, branching-priority files, and the infeasibility-analysis
// priorities and outside-solver task file a model carries.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../io/hashtab.h"
#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "optimize.h"
#include "param_services.h"

// The text and MPS basis writers belong to the file-format module; where it
// is not linked those formats answer as unknown.
extern "C" {
__attribute__((weak)) int pxi_write_basis_mps(PXmodel *m, const char *file);
__attribute__((weak)) int pxi_write_basis_text(PXmodel *m, const char *file);
__attribute__((weak)) int pxi_write_basis_numeric(PXmodel *m, const char *file);
}

namespace {

constexpr int kLineCap = 254;  // characters of a line the readers look at

int var_cap(const PXmodel *m) { return std::max(m->var_capacity, m->n_vars); }
int con_cap(const PXmodel *m) { return std::max(m->con_capacity, m->n_cons); }

void logf(PXmodel *m, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void logf(PXmodel *m, const char *fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  pxi_log_model(m, buf);
}

// The readers drop the variable-name table they used; the next lookup rebuilds it.
void free_varname_hash(PXmodel *m) {
  if (m->var_name_hash_built) (void)hashtab_free(&m->var_name_hash);
  m->var_name_hash_built = 0;
  pxi_free(&m->var_name_ptrs);
  pxi_free(&m->var_hash_text);
}

// Splits a line into at most `max` blank-separated tokens.
int tokens(const char *line, std::string *out, int max) {
  int n = 0;
  const char *p = line;
  while (*p && n < max) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (!*p) break;
    const char *q = p;
    while (*q && *q != ' ' && *q != '\t' && *q != '\r' && *q != '\n') ++q;
    out[n++].assign(p, (size_t)(q - p));
    p = q;
  }
  return n;
}

bool status_code(const std::string &tok, int *code) {
  static const struct {
    const char *name;
    int code;
  } table[] = {{"PX_BASTYPE_BAS", PX_BASTYPE_BAS},   {"PX_BASTYPE_ATLO", PX_BASTYPE_ATLO},
               {"PX_BASTYPE_ATUP", PX_BASTYPE_ATUP}, {"PX_BASTYPE_FNUL", PX_BASTYPE_FNUL},
               {"PX_BASTYPE_SBAS", PX_BASTYPE_SBAS}};
  for (const auto &e : table)
    if (tok == e.name) {
      *code = e.code;
      return true;
    }
  return false;
}

struct File {
  FILE *f;
  explicit File(FILE *fp) : f(fp) {}
  ~File() {
    if (f) std::fclose(f);
  }
};

}  // namespace

int PXreadVarStartPoint(pPXmodel m, char *file) {
  if (!m || !file) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->var_start) PXI_CALL(pxi_calloc_doubles(&m->var_start, var_cap(m), __FILE__, __LINE__));
  std::fill(m->var_start, m->var_start + m->n_vars, 0.0);
  logf(m, "\n\nReading initial solution from file %s", file);
  File in(std::fopen(file, "r"));
  if (!in.f) {
    logf(m, "\nFailed to open %s", file);
    return PXERR_CANNOT_OPEN_FILE;
  }
  const int n = m->n_vars, mc = m->n_cons;
  std::vector<int> status;  // columns then rows, made on the first status token
  int stored = 0, next_var = 0, next_con = 0, line_no = 0, rc = 0;
  char line[kLineCap + 2];
  while (std::fgets(line, sizeof line, in.f)) {
    ++line_no;
    // A longer line is read in pieces of the same size; the rest is skipped.
    if (!std::strchr(line, '\n')) {
      int c;
      while ((c = std::fgetc(in.f)) != EOF && c != '\n') {
      }
    }
    const char *p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '!' || *p == '*') continue;
    std::string tok[4];
    int nt = tokens(p, tok, 4);
    if (nt < 2) continue;
    const bool var_section = stored < n;
    int pos = -1;
    std::vector<char> name(tok[0].begin(), tok[0].end());
    name.push_back('\0');
    rc = var_section ? PXgetVariableIndex(m, name.data(), &pos) : PXgetConstraintIndex(m, name.data(), &pos);
    if (rc != 0) {
      const bool named = var_section ? m->var_name_hash_built : m->con_name_hash_built;
      if (named) {
        logf(m, "\nSkipping unknown token %s", tok[0].c_str());
        continue;
      }
      pos = var_section ? next_var : next_con;
    }
    if (var_section) ++next_var;
    else ++next_con;
    if (var_section && pos >= 0 && pos < n) {
      m->var_start[pos] = std::strtod(tok[1].c_str(), nullptr);
      ++stored;
    }
    if (nt < 4) continue;
    if (status.empty()) status.assign((size_t)n + (size_t)mc, 0);
    const int limit = var_section ? n : mc;
    if (pos < 0 || pos >= limit) {
      if (var_section)
        logf(m, "\nVariable index %d out of range %s at line %d", pos, tok[3].c_str(), line_no);
      else
        logf(m, "\nConstraint index %d out of range %s at line %d in .sol", pos, tok[3].c_str(), line_no);
      continue;
    }
    int code = PX_BASTYPE_ATLO;
    if (!status_code(tok[3], &code)) {
      logf(m, var_section ? "\nUnknown column basis status %s at line %d" : "\nUnknown row basis status %s at line %d",
           tok[3].c_str(), line_no);
      code = PX_BASTYPE_ATLO;
    }
    status[(size_t)(var_section ? pos : n + pos)] = code;
  }
  free_varname_hash(m);
  if (!status.empty()) {
    rc = PXloadBasis(m, status.data(), status.data() + n);
    if (rc != 0) logf(m, "\nFailed loading the given basis in file.");
  }
  return rc;
}

int PXreadBasis(pPXmodel m, char *file, int format) {
  if (!m || !file) return PXERR_ILLEGAL_NULL_POINTER;
  if (std::abs(format) != 1) return PXERR_PARAMETER_OUT_OF_RANGE;
  std::vector<int> cs((size_t)std::max(m->n_vars, 1)), rs((size_t)std::max(m->n_cons, 1));
  File in(std::fopen(file, "rb"));
  if (!in.f) return PXERR_CANNOT_OPEN_FILE;
  if (std::fread(cs.data(), sizeof(int), (size_t)m->n_vars, in.f) != (size_t)m->n_vars ||
      std::fread(rs.data(), sizeof(int), (size_t)m->n_cons, in.f) != (size_t)m->n_cons)
    return PXERR_INTERNAL_ERROR;
  return PXloadBasis(m, cs.data(), rs.data());
}

int PXwriteBasis(pPXmodel m, char *file, int format) {
  if (!m || !file) return PXERR_ILLEGAL_NULL_POINTER;
  const int af = std::abs(format);
  if (af == 1) {
    std::vector<int> cs((size_t)std::max(m->n_vars, 1)), rs((size_t)std::max(m->n_cons, 1));
    PXI_CALL(PXgetBasis(m, cs.data(), rs.data()));
    File out(std::fopen(file, "wb"));
    if (!out.f) return PXERR_CANNOT_OPEN_FILE;
    if (std::fwrite(cs.data(), sizeof(int), (size_t)m->n_vars, out.f) != (size_t)m->n_vars ||
        std::fwrite(rs.data(), sizeof(int), (size_t)m->n_cons, out.f) != (size_t)m->n_cons)
      return PXERR_INTERNAL_ERROR;
    return 0;
  }
  int (*writer)(PXmodel *, const char *) = af == 2 ? pxi_write_basis_mps
                                           : af == 3 ? pxi_write_basis_text
                                           : af == 4 ? pxi_write_basis_numeric
                                                     : nullptr;
  if (!writer) return PXERR_PARAMETER_OUT_OF_RANGE;
  return writer(m, file);
}

int PXreadVarPriorities(pPXmodel m, char *file) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  int rc = 0;
  std::string last;
  if (!file) {
    rc = PXERR_ILLEGAL_NULL_POINTER;
  } else {
    if (!m->var_priority) PXI_CALL(pxi_calloc_ints(&m->var_priority, var_cap(m), __FILE__, __LINE__));
    std::fill(m->var_priority, m->var_priority + m->n_vars, 0);
    File in(std::fopen(file, "r"));
    if (!in.f) {
      rc = PXERR_CANNOT_OPEN_FILE;
    } else {
      char line[kLineCap + 2];
      while (rc == 0 && std::fgets(line, sizeof line, in.f)) {
        char name[kLineCap + 2];
        int prio = 0;
        if (std::sscanf(line, " %254s %d ", name, &prio) != 2) continue;
        last = name;
        int j = -1;
        rc = PXgetVariableIndex(m, name, &j);
        if (rc == 0 && j >= 0 && j < m->n_vars && prio > 0) m->var_priority[j] = prio;
      }
    }
    free_varname_hash(m);
  }
  if (rc != 0) {
    int level = 0;
    (void)PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &level);
    if (level > 0) {
      char text[1024] = "";
      (void)PXgetErrorMessage(m->env, rc, text);
      (void)PXlogmod(m, 1, "\nWarning: %s (token:'%s', error:%d)", text, last.c_str(), rc);
    }
  }
  return rc;
}

int PXwriteVarPriorities(pPXmodel m, char *file, int mode) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  int nv = 0, nc = 0, nb = 0, ni = 0, ncont = 0;
  if (PXgetDimensions(m, &nv, &nc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) != 0 ||
      PXgetInfo(m, PX_IINFO_NUM_BIN, &nb) != 0 || PXgetInfo(m, PX_IINFO_NUM_INT, &ni) != 0 ||
      PXgetInfo(m, PX_IINFO_NUM_CONT, &ncont) != 0)
    return PXERR_INTERNAL_ERROR;
  const char *name = file && *file ? file : "pexor.pri";
  std::vector<int> made;
  const int *prio = m->var_priority;
  if (!prio) {
    if (mode > 0) return PXERR_INFO_NOT_AVAILABLE;
    // Temporary priorities from a seeded Mersenne Twister, so that the file
    // is the same on every run.
    std::mt19937 rg(10007u);
    made.resize((size_t)m->n_vars);
    if (mode < 0) {
      std::uniform_int_distribution<int> draw(0, -mode);
      for (int &p : made) p = draw(rg);
    } else {
      for (int j = 0; j < m->n_vars; ++j) made[(size_t)j] = j + 1;
      std::shuffle(made.begin(), made.end(), rg);
    }
    prio = made.data();
  }
  std::vector<std::string> names((size_t)m->n_vars);
  size_t width = 8;
  for (int j = 0; j < m->n_vars; ++j) {
    char buf[1024] = "";
    if (PXgetVariableNamej(m, j, buf) != 0 || !buf[0]) std::snprintf(buf, sizeof buf, "  C%-7d", j + 1);
    names[(size_t)j] = buf;
    width = std::max(width, names[(size_t)j].size());
  }
  width += 5;
  File out(std::fopen(name, "w"));
  if (!out.f) return PXERR_CANNOT_OPEN_FILE;
  for (int j = 0; j < m->n_vars; ++j)
    std::fprintf(out.f, "  %-*s    %12d\n", (int)width, names[(size_t)j].c_str(), prio[j]);
  int level = 0;
  (void)PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &level);
  (void)PXlogmod(m, level, "\nExported variable priorities as '%s'", name);
  return 0;
}

int PXloadIISPriorities(pPXmodel m, int *rows, int *cols) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!cols) {
    pxi_free(&m->iis_col_priority);
    return 0;
  }
  if (!rows) {
    pxi_free(&m->iis_row_priority);
    return 0;
  }
  if (!m->iis_col_priority) PXI_CALL(pxi_calloc_ints(&m->iis_col_priority, var_cap(m), __FILE__, __LINE__));
  if (!m->iis_row_priority) PXI_CALL(pxi_calloc_ints(&m->iis_row_priority, con_cap(m), __FILE__, __LINE__));
  if (m->n_vars > 0) std::memcpy(m->iis_col_priority, cols, sizeof(int) * (size_t)m->n_vars);
  if (m->n_cons > 0) std::memcpy(m->iis_row_priority, rows, sizeof(int) * (size_t)m->n_cons);
  return 0;
}

int PXsetTaskFile(pPXmodel m, char *name) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!name) {
    pxi_free(&m->task_file);
    return 0;
  }
  if (!m->task_file) PXI_CALL(pxi_calloc_chars(&m->task_file, 1024, __FILE__, __LINE__));
  std::snprintf(m->task_file, 1024, "%s", name);
  return 0;
}
