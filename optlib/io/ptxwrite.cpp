// PTX writer: a linear or mixed-integer model as the library's own algebraic
// text (objective, labelled rows, END, then FREE, SLB, SUB, INT and GIN lines),
// with names made safe for the PTX name rules.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/io_int.h"

namespace pxio {

std::string ptx_number(double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%+.16f", v);
  std::string s = buf;
  size_t dot = s.find('.');
  if (dot != std::string::npos) {
    size_t e = s.size();
    while (e > dot + 1 && s[e - 1] == '0') --e;
    s.resize(e);
  }
  return s;
}

namespace {

const char *const kEnd = " \t\n\r+-<>=!)";

std::string safe_name(const std::string &s) {
  std::string r = s.size() > 254 ? s.substr(0, 254) : s;
  for (char &c : r)
    if (std::strchr(kEnd, c) && c) c = '_';
  return r;
}

}  // namespace

int ptx_write(const FileModel &fm, FILE *f, bool use_names) {
  char buf[64];
  std::vector<std::string> cn(fm.n), rn(fm.m);
  for (int j = 0; j < fm.n; ++j) {
    if (use_names && j < static_cast<int>(fm.colnames.size()) && !fm.colnames[j].empty()) {
      cn[j] = safe_name(fm.colnames[j]);
    } else {
      std::snprintf(buf, sizeof buf, "%c%07d", mps_column_letter(fm, j), j);
      cn[j] = buf;
    }
  }
  for (int i = 0; i < fm.m; ++i) {
    if (use_names && i < static_cast<int>(fm.rownames.size()) && !fm.rownames[i].empty()) {
      rn[i] = safe_name(fm.rownames[i]);
    } else {
      std::snprintf(buf, sizeof buf, "R%07d", i);
      rn[i] = buf;
    }
  }
  // rows in ascending column order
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

  if (fm.sense == 1)
    std::fputs("MINIMIZE\n", f);
  else if (fm.sense == -1)
    std::fputs("MAXIMIZE\n", f);
  else
    return 2007;
  for (int j = 0; j < fm.n; ++j)
    std::fprintf(f, "   %s %s\n", ptx_number(fm.cost[j]).c_str(), cn[j].c_str());
  if (fm.objconst != 0) std::fprintf(f, "   %s\n", ptx_number(fm.objconst).c_str());
  std::fputs("\nSUBJECT TO\n", f);
  for (int i = 0; i < fm.m; ++i) {
    char t = fm.rtype[i];
    char s = t == 'L' ? '<' : t == 'E' ? '=' : t == 'G' ? '>' : '~';
    const char *pre = s == '~' ? "!" : "";
    std::fprintf(f, "%s%s)", pre, rn[i].c_str());
    for (int k = rbeg[i]; k < rbeg[i + 1]; ++k)
      std::fprintf(f, "%s   %s %s\n", pre, ptx_number(rval[k]).c_str(), cn[rcol[k]].c_str());
    std::fprintf(f, "%s   %c %s \n", pre, s, ptx_number(fm.rhs[i]).c_str());
  }
  std::fputs("\nEND\n", f);
  for (int j = 0; j < fm.n; ++j) {
    double lo = fm.lb[j], up = fm.ub[j];
    if (lo <= -kInf && up >= kInf) {
      std::fprintf(f, "FREE %8s\n", cn[j].c_str());
      continue;
    }
    if (lo != 0) std::fprintf(f, "SLB   %8s %s\n", cn[j].c_str(), ptx_number(lo <= -kInf ? -1e30 : lo).c_str());
    if (up < 1e30) std::fprintf(f, "SUB   %s %s\n", cn[j].c_str(), ptx_number(up).c_str());
  }
  if (!fm.vtype.empty()) {
    for (int j = 0; j < fm.n; ++j) {
      char t = fm.vtype[j];
      if (t != 'I' && t != 'B') continue;
      if (t == 'B' || (fm.lb[j] == 0 && fm.ub[j] == 1))
        std::fprintf(f, "INT  %8s\n", cn[j].c_str());
      else
        std::fprintf(f, "GIN  %8s\n", cn[j].c_str());
    }
  }
  if (std::fflush(f) != 0 || std::ferror(f)) return 2002;
  return 0;
}

}  // namespace pxio
