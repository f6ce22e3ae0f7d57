// The model as modelling-language text: objective, one labelled constraint per
// row, @BND/@FREE bound declarations and @BIN/@GIN type declarations, with
// quadratic blocks as halved bracketed sums. Also small shared text utilities.
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/io_int.h"

extern "C" {

void pxi_fix_name_chars(char *name) {
  if (!name) return;
  for (char *p = name; *p; ++p)
    if (std::strchr(" \t\n\r+-<>=!.]", *p)) *p = '_';
}

char *pxi_rtrim(char *text) {
  if (!text) return text;
  size_t n = std::strlen(text);
  while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) text[--n] = '\0';
  size_t b = 0;
  while (b < n && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  if (b) std::memmove(text, text + b, n - b + 1);
  return text;
}

int pxi_file_exists(const char *path) {
  struct stat st;
  return path && stat(path, &st) == 0 ? 1 : 0;
}

}  // extern "C"

namespace pxio {

namespace {

std::string var_name(const FileModel &fm, int j) {
  if (j < static_cast<int>(fm.colnames.size()) && !fm.colnames[j].empty()) {
    std::string s = fm.colnames[j].substr(0, 255);
    pxi_fix_name_chars(s.data());
    return s;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "C%07d", j);
  return buf;
}

}  // namespace

// Step Q: one quadratic block (the terms of row r) as half a bracketed sum.
void write_qc_block(const FileModel &fm, int r, FILE *f, char sep) {
  std::fprintf(f, "   %+f%c%s\n", 0.5, sep, "(");
  int count = 0;
  for (size_t k = 0; k < fm.qrow.size(); ++k) {
    if (fm.qrow[k] != r) continue;
    std::string a = var_name(fm, fm.qc1[k]), b = var_name(fm, fm.qc2[k]);
    double q = a != b ? 2 * fm.qval[k] : fm.qval[k];
    std::fprintf(f, "   %+f%c%s%c%s\n", q, sep, a.c_str(), sep, b.c_str());
    if (++count == 5) {
      std::fputs("\n", f);
      count = 0;
    }
  }
  std::fprintf(f, "  %s ", ")");
}

int tq_write(const FileModel &fm, FILE *f) {
  std::vector<std::string> cn(fm.n);
  for (int j = 0; j < fm.n; ++j) cn[j] = var_name(fm, j);
  // rows by increasing column index
  std::vector<int> rbeg(fm.m + 1, 0);
  for (int k = 0; k < fm.nnz(); ++k) rbeg[fm.idx[k] + 1]++;
  for (int i = 0; i < fm.m; ++i) rbeg[i + 1] += rbeg[i];
  std::vector<int> rcol(fm.nnz());
  std::vector<double> rval(fm.nnz());
  std::vector<int> next(rbeg.begin(), rbeg.end() - 1);
  for (int j = 0; j < fm.n; ++j)
    for (int k = fm.beg[j]; k < fm.beg[j + 1]; ++k) {
      int p = next[fm.idx[k]]++;
      rcol[p] = j;
      rval[p] = fm.val[k];
    }
  auto has_block = [&](int r) {
    for (int q : fm.qrow)
      if (q == r) return true;
    return false;
  };

  std::fputs("model:\n", f);
  if (fm.sense == 1)
    std::fputs("[OBJ] min=\n", f);
  else if (fm.sense == -1)
    std::fputs("[OBJ] max=\n", f);
  else
    return 2007;
  for (int j = 0; j < fm.n; ++j)
    if (fm.cost[j] != 0 || std::isnan(fm.cost[j]))
      std::fprintf(f, "   %+f * %s\n", fm.cost[j], cn[j].c_str());
  if (fm.objconst != 0) std::fprintf(f, "%+f\n", fm.objconst);
  if (has_block(-1)) write_qc_block(fm, -1, f, '*');
  std::fputs(";\n", f);
  for (int i = 0; i < fm.m; ++i) {
    if (i < static_cast<int>(fm.rownames.size()) && !fm.rownames[i].empty()) {
      std::string s = fm.rownames[i].substr(0, 255);
      pxi_fix_name_chars(s.data());
      std::fprintf(f, "[%s]\n", s.c_str());
    } else {
      std::fprintf(f, "[R%07d]\n", i);
    }
    bool quad = has_block(i);
    if (rbeg[i] == rbeg[i + 1] && !quad) std::fputs("   0", f);
    for (int k = rbeg[i]; k < rbeg[i + 1]; ++k)
      std::fprintf(f, "   %+f * %s\n", rval[k], cn[rcol[k]].c_str());
    if (quad) write_qc_block(fm, i, f, '*');
    char t = fm.rtype[i];
    char s = t == 'L' ? '<' : t == 'E' ? '=' : t == 'G' ? '>' : 0;
    if (!s) return 2004;
    std::fprintf(f, "   %c %f;\n", s, fm.rhs[i]);
  }
  for (int j = 0; j < fm.n; ++j) {
    double lo = fm.lb[j], up = fm.ub[j];
    if (lo <= -kInf && up >= kInf) {
      std::fprintf(f, "@FREE (%8s);\n", cn[j].c_str());
    } else if (lo != 0 || up != kInf) {
      std::fprintf(f, "@BND  (%f,%8s,%f);\n", lo < -1e20 ? -1e20 : lo, cn[j].c_str(),
                   up > 1e20 ? 1e20 : up);
    }
  }
  if (!fm.vtype.empty()) {
    for (int j = 0; j < fm.n; ++j) {
      char t = fm.vtype[j];
      if (t == 'B' || (t == 'I' && fm.lb[j] == 0 && fm.ub[j] == 1))
        std::fprintf(f, "@BIN (%8s);\n", cn[j].c_str());
      else if (t == 'I')
        std::fprintf(f, "@GIN (%8s);\n", cn[j].c_str());
    }
  }
  std::fputs("\nend\n", f);
  return 0;
}

}  // namespace pxio
