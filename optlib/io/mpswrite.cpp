// MPS writer: a model in fixed-column or free MPS, with integer and set
// markers, ranges, bounds, quadratic sections, indicators and cones, and the
// maximisation styles (flipped signs, OBJSENSE card, commented card).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/io_int.h"

namespace pxio {

std::string mps_number(double v, int w) {
  char buf[64];
  auto rewrite_exp = [](char *s) {
    char *e = std::strchr(s, 'E');
    if (!e) return;
    int ex = std::atoi(e + 1);
    std::snprintf(e + 1, 16, "%d", ex);
  };
  for (int n = w; n >= 6; --n) {
    if (v != 0 && std::fabs(v) < 0.002)
      std::snprintf(buf, sizeof buf, "%.*E", n - 1, v);
    else
      std::snprintf(buf, sizeof buf, "%.*G", n, v);
    rewrite_exp(buf);
    if (static_cast<int>(std::strlen(buf)) <= w) return buf;
  }
  // Nothing fits at precision 6 or more (tiny negative values in a narrow
  // field): fall back to fewer significant digits rather than dropping it.
  for (int n = 5; n >= 1; --n) {
    std::snprintf(buf, sizeof buf, "%.*G", n, v);
    rewrite_exp(buf);
    if (static_cast<int>(std::strlen(buf)) <= w) return buf;
  }
  return buf;
}

char mps_column_letter(const FileModel &fm, int j) {
  if (fm.vtype.empty() || fm.vtype[j] == 'C') return 'C';
  if (fm.vtype[j] == 'S') return 'S';
  if (fm.lb[j] != 0) return 'I';
  if (fm.ub[j] == 1) return 'B';
  return 'I';
}

namespace {

struct Writer {
  const FileModel &fm;
  FILE *f;
  bool fixed;
  bool names;
  int w;
  double sign = 1;
  std::vector<std::string> rn, cn, kn;
  std::string objn, title, rhsn, rngn, bndn;

  Writer(const FileModel &m, FILE *file, bool fx, bool nm)
      : fm(m), f(file), fixed(fx), names(nm), w(fx ? 12 : 22) {}

  std::string num(double v) const { return mps_number(v, w); }
  // a name as it goes into a name field: right-aligned in 8 in fixed form
  std::string nf(const std::string &s) const {
    if (!fixed) return s;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%8s", s.c_str());
    return buf;
  }

  void make_names() {
    char buf[64];
    rn.resize(fm.m);
    for (int i = 0; i < fm.m; ++i) {
      if (names && i < static_cast<int>(fm.rownames.size()) && !fm.rownames[i].empty()) {
        rn[i] = fm.rownames[i];
      } else {
        std::snprintf(buf, sizeof buf, "R%07d", i);
        rn[i] = buf;
      }
    }
    cn.resize(fm.n);
    for (int j = 0; j < fm.n; ++j) {
      if (names && j < static_cast<int>(fm.colnames.size()) && !fm.colnames[j].empty()) {
        cn[j] = fm.colnames[j];
      } else {
        std::snprintf(buf, sizeof buf, "%c%07d", mps_column_letter(fm, j), j);
        cn[j] = buf;
      }
    }
    kn.resize(fm.ncones());
    for (int k = 0; k < fm.ncones(); ++k) {
      if (names && k < static_cast<int>(fm.conenames.size()) && !fm.conenames[k].empty()) {
        kn[k] = fm.conenames[k];
      } else {
        std::snprintf(buf, sizeof buf, "CONE%04d", k);
        kn[k] = buf;
      }
    }
    objn = fm.has_objname && !fm.objname.empty() ? fm.objname : "OBJ";
    title = fm.has_title && !fm.title.empty() ? fm.title : "NO_TITLE";
    rhsn = fm.rhsname.empty() ? "RHS1" : fm.rhsname;
    rngn = fm.rngname.empty() ? "RHS1" : fm.rngname;
    bndn = fm.bndname.empty() ? "BND1" : fm.bndname;
  }
};

// Column order with set members grouped; empty tags when no set is written.
bool set_order(const FileModel &fm, std::vector<int> &order, std::vector<int> &tag) {
  order.clear();
  tag.assign(fm.n, 0);
  int ns = fm.nsets();
  bool use = ns > 0;
  for (int s = 0; s < ns && use; ++s) {
    if (!fm.scard.empty() && fm.scard[s] != 0) continue;
    int k = fm.stype[s] == 1 ? 0 : fm.stype[s] == 2 ? 1 : 2;
    for (int p = fm.sbeg[s]; p < fm.sbeg[s + 1]; ++p) {
      int j = fm.scols[p];
      if (fm.stype[s] == 4 || tag[j] != 0) {
        use = false;
        break;
      }
      tag[j] = s + 1 + k * ns;
    }
  }
  if (!use) {
    tag.assign(fm.n, 0);
    for (int j = 0; j < fm.n; ++j) order.push_back(j);
    return false;
  }
  std::vector<char> done(fm.n, 0);
  for (int j = 0; j < fm.n; ++j) {
    if (done[j]) continue;
    if (tag[j] == 0) {
      order.push_back(j);
      done[j] = 1;
      continue;
    }
    int s = (tag[j] - 1) % ns;
    for (int p = fm.sbeg[s]; p < fm.sbeg[s + 1]; ++p) {
      int c = fm.scols[p];
      if (!done[c]) {
        order.push_back(c);
        done[c] = 1;
      }
    }
  }
  return true;
}

}  // namespace

int mps_write(const FileModel &fm, FILE *f, bool fixed, bool use_names, int objstyle) {
  Writer W(fm, f, fixed, use_names);
  W.make_names();
  std::vector<int> order, tag;
  bool sets = set_order(fm, order, tag);
  int ns = fm.nsets();

  // Fixed form: the title starts in column 15, the field the reader takes it from.
  if (fixed)
    std::fprintf(f, "NAME          %s\n", W.title.c_str());
  else
    std::fprintf(f, "NAME           %s\n", W.title.c_str());
  if (fm.sense == -1) {
    const char *star = "*****************************************************\n";
    if (objstyle == 2) {
      std::fprintf(f, "%s%s%s%s%s%s%s%s", star, "* REMARK: Generated by PXwriteMPSFile() routine for \n",
                   "* a maximization type problem.\n", "*\n",
                   "* The objective coefficients have flipped signs. \n",
                   "* Interpret the objective value from the solution of\n",
                   "* this model accordingly.\n", star);
      W.sign = -1;
    } else if (objstyle == 0) {
      std::fprintf(f, "%s%s%s%s%s%s%s%s%s%s%s", star,
                   "* REMARK: Generated by PXwriteMPSFile() routine for \n",
                   "* a maximization type problem.\n", "*\n",
                   "* If your MPS parser can process the OBJSENSE card,\n",
                   "* then uncomment the following two lines by deleting\n",
                   "* the '*' characters in front of them, otherwise the\n",
                   "* model will be treated as a minimization model.\n", star, "*OBJSENSE     \n",
                   "*    MAX      \n");
    } else {
      std::fprintf(f, "%s%s%s%s%s%s%s%s%s%s%s", star,
                   "* REMARK: Generated by PXwriteMPSFile() routine for \n",
                   "* a maximization type problem.\n", "*\n",
                   "* If your MPS parser can't process the OBJSENSE card,\n",
                   "* then comment out the following two lines by adding\n",
                   "* a '*' character in front of them. This will, however,\n",
                   "* cause the model to be treated as a minimization model.\n", star, "OBJSENSE\n",
                   "    MAX\n");
    }
  }
  const double sign = W.sign;
  bool extra_objs = fm.objs.size() > 1;
  std::fputs("ROWS\n", f);
  if (extra_objs) {
    const ObjRecord &r = fm.objs[0];
    std::fprintf(f, " N  %s %6d %12e %12e %12e %3d\n", W.nf(W.objn).c_str(), r.rank, r.weight,
                 r.abstol, r.reltol, 1);
  } else {
    std::fprintf(f, " N  %s\n", W.nf(W.objn).c_str());
  }
  bool ranged = false;
  for (int i = 0; i < fm.m; ++i) {
    std::string n8 = W.nf(W.rn[i]);
    switch (fm.rtype[i]) {
      case 'E': std::fprintf(f, " E  %s\n", n8.c_str()); break;
      case 'G': std::fprintf(f, " G  %s\n", n8.c_str()); break;
      case 'L': std::fprintf(f, " L  %s\n", n8.c_str()); break;
      case 'R':
        std::fprintf(f, " L  %s\n", n8.c_str());
        ranged = true;
        break;
      case 'N': std::fprintf(f, " N  %s\n", n8.c_str()); break;
      default: return 2004;
    }
  }
  // additional objectives as extended N rows named OBJ<k>
  std::vector<std::string> objrow;
  for (size_t k = 1; k < fm.objs.size(); ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "OBJ%d", static_cast<int>(k));
    objrow.emplace_back(buf);
    const ObjRecord &r = fm.objs[k];
    std::fprintf(f, " N  %s %6d %12e %12e %12e %3d\n", W.nf(buf).c_str(), r.rank, 0.0, r.abstol,
                 r.reltol, 1);
  }

  std::fputs("COLUMNS\n", f);
  bool intopen = false;
  int intblock = 0;
  int setopen = -1;  // set index of the open marker block
  const std::string objn8 = W.nf(W.objn);
  for (int j : order) {
    char t = fm.vtype.empty() ? 'C' : fm.vtype[j];
    if (t == 'I') {
      if (!intopen) {
        std::fprintf(f, "    INT%04dB  'MARKER'                 'INTORG'\n", intblock);
        intopen = true;
      }
    } else if (intopen) {
      std::fprintf(f, "    INT%04dE  'MARKER'                 'INTEND'\n", intblock);
      intopen = false;
      intblock++;
    }
    if (sets) {
      int s = tag[j] ? (tag[j] - 1) % ns : -1;
      if (setopen >= 0 && setopen != s) {
        std::fprintf(f, "    SET%04d   'MARKER'                 'SOSEND'\n", setopen + 1);
        setopen = -1;
      }
      if (s >= 0 && setopen != s) {
        int st = fm.stype[s];
        if (st == 1)
          std::fprintf(f, " S1 SET%04d   'MARKER'                 'SOSORG'\n", s + 1);
        else if (st == 2)
          std::fprintf(f, " S2 SET%04d   'MARKER'                 'SOSORG'\n", s + 1);
        else
          std::fprintf(f, "    SET%04d   'MARKER'                 'SOSORG'\n", s + 1);
        setopen = s;
      }
    }
    const std::string c8 = W.nf(W.cn[j]);
    int b = fm.beg[j], e = fm.beg[j + 1];
    if (fm.cost[j] != 0 || b == e) {
      std::string v = W.num(fm.cost[j] * sign);
      if (fixed)
        std::fprintf(f, "    %8s  %8s  %12s\n", c8.c_str(), objn8.c_str(), v.c_str());
      else if (W.objn == "OBJ" && !fm.has_objname)
        std::fprintf(f, "    %s  %8s  %s\n", c8.c_str(), W.objn.c_str(), v.c_str());
      else
        std::fprintf(f, "    %s  %s  %s\n", c8.c_str(), W.objn.c_str(), v.c_str());
    }
    if (fixed) {
      int k = b;
      for (; k + 1 < e; k += 2) {
        std::fprintf(f, "    %8s  %8s  %12s", c8.c_str(), W.nf(W.rn[fm.idx[k]]).c_str(),
                     W.num(fm.val[k]).c_str());
        std::fprintf(f, "%s   %8s  %12s\n", "", W.nf(W.rn[fm.idx[k + 1]]).c_str(),
                     W.num(fm.val[k + 1]).c_str());
      }
      if (k < e)
        std::fprintf(f, "    %8s  %8s  %12s\n", c8.c_str(), W.nf(W.rn[fm.idx[k]]).c_str(),
                     W.num(fm.val[k]).c_str());
    } else {
      for (int k = b; k < e; ++k)
        std::fprintf(f, "    %s  %s  %s\n", c8.c_str(), W.rn[fm.idx[k]].c_str(),
                     W.num(fm.val[k]).c_str());
    }
    for (size_t q = 1; q < fm.objs.size(); ++q) {
      const ObjRecord &r = fm.objs[q];
      double v = j < static_cast<int>(r.cost.size()) ? r.cost[j] * r.sense : 0;
      if (std::fabs(v) > 0x1p-52)
        std::fprintf(f, fixed ? "    %8s  %8s  %12s\n" : "    %s  %s  %s\n", c8.c_str(),
                     W.nf(objrow[q - 1]).c_str(), W.num(v).c_str());
    }
  }
  if (intopen) std::fprintf(f, "    INT%04dE  'MARKER'                 'INTEND'\n", intblock);

  auto rhs_line = [&](const std::string &set, const std::string &row, double v) {
    if (fixed)
      std::fprintf(f, "    %-8s  %8s  %12s\n", set.c_str(), W.nf(row).c_str(), W.num(v).c_str());
    else
      std::fprintf(f, "    %-8s  %s  %s\n", set.c_str(), row.c_str(), W.num(v).c_str());
  };
  std::fputs("RHS\n", f);
  if (fm.objconst != 0) rhs_line(W.rhsn, W.objn, -fm.objconst * sign);
  for (int i = 0; i < fm.m; ++i)
    if (fm.rhs[i] != 0) rhs_line(W.rhsn, W.rn[i], fm.rhs[i]);
  if (ranged) {
    std::fputs("RANGES\n", f);
    for (int i = 0; i < fm.m; ++i)
      if (fm.rtype[i] == 'R') rhs_line(W.rngn, W.rn[i], fm.range.empty() ? 0 : fm.range[i]);
  }

  // Cones come before BOUNDS and indicators before the quadratic sections:
  // that is the order in which the reader accepts all of them in one file.
  for (int k = 0; k < fm.ncones(); ++k) {
    if (fm.cbeg[k + 1] == fm.cbeg[k]) continue;
    char t = fm.ctype[k];
    const char *kind = t == 'Q' ? "QUAD" : t == 'R' ? "RQUAD" : t == 'E' ? "PEXP" : "PPOW";
    std::string par = W.num(t == 'P' ? fm.calpha[k] : 0.0);
    if (fixed)
      std::fprintf(f, "CSECTION      %8s   %12s  %s\n", W.kn[k].c_str(), par.c_str(), kind);
    else
      std::fprintf(f, "CSECTION      %8s   %s  %s\n", W.kn[k].c_str(), par.c_str(), kind);
    for (int p = fm.cbeg[k]; p < fm.cbeg[k + 1]; ++p) {
      if (fixed)
        std::fprintf(f, "    %8s \n", W.nf(W.cn[fm.ccols[p]]).c_str());
      else
        std::fprintf(f, "    %s \n", W.cn[fm.ccols[p]].c_str());
    }
  }
  std::fputs("BOUNDS\n", f);
  std::vector<int> scpos(fm.n, 0);
  for (size_t k = 0; k < fm.scvars.size(); ++k) scpos[fm.scvars[k]] = static_cast<int>(k) + 1;
  const char *bset = W.bndn.c_str();
  auto b2 = [&](const char *code, int j) {
    if (fixed)
      std::fprintf(f, " %s %-8s  %8s\n", code, bset, W.nf(W.cn[j]).c_str());
    else
      std::fprintf(f, " %s %-8s  %s\n", code, bset, W.cn[j].c_str());
  };
  auto b3 = [&](const char *code, int j, double v) {
    if (fixed)
      std::fprintf(f, " %s %-8s  %8s  %12s\n", code, bset, W.nf(W.cn[j]).c_str(), W.num(v).c_str());
    else
      std::fprintf(f, " %s %-8s  %s  %s\n", code, bset, W.cn[j].c_str(), W.num(v).c_str());
  };
  const double big = 1e29;
  for (int j : order) {
    double lo = fm.lb[j], up = fm.ub[j];
    char t = fm.vtype.empty() ? 'C' : fm.vtype[j];
    if (scpos[j] && (!fixed || lo != up)) {
      b3("SC", j, up);
      double sl = fm.sclo[scpos[j] - 1];
      if (sl != 0) b3("LO", j, sl);
      continue;
    }
    if (lo == up) {
      b3("FX", j, lo);
    } else if (t == 'B') {
      b2("BV", j);
    } else if (lo <= -big && up < big) {
      b2("MI", j);
      b3("UP", j, up);
    } else if (lo <= -big) {
      b2("FR", j);
    } else {
      if (lo != 0 || (t != 'C' && up >= big)) b3("LO", j, lo);
      if (up < big) b3("UP", j, up);
    }
  }

  if (!fm.indrow.empty()) {
    std::fputs("INDICATORS\n", f);
    for (size_t k = 0; k < fm.indrow.size(); ++k) {
      if (fixed)
        std::fprintf(f, " IF %8s  %8s  %12d\n", W.nf(W.rn[fm.indrow[k]]).c_str(),
                     W.nf(W.cn[fm.indcol[k]]).c_str(), fm.indval[k]);
      else
        std::fprintf(f, " IF %s  %s  %d\n", W.rn[fm.indrow[k]].c_str(), W.cn[fm.indcol[k]].c_str(),
                     fm.indval[k]);
    }
  }
  if (!fm.qrow.empty()) {
    // one section per row, terms in the order the model holds them
    std::vector<int> rows;
    for (int r : fm.qrow)
      if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
    for (int r : rows) {
      const std::string &rname = r < 0 ? W.objn : W.rn[r];
      std::fprintf(f, "QSECTION      %s\n", W.nf(rname).c_str());
      double s = r < 0 ? sign : 1;
      for (size_t k = 0; k < fm.qrow.size(); ++k) {
        if (fm.qrow[k] != r) continue;
        if (fixed)
          std::fprintf(f, "    %8s  %8s  %12s\n", W.nf(W.cn[fm.qc1[k]]).c_str(),
                       W.nf(W.cn[fm.qc2[k]]).c_str(), W.num(fm.qval[k] * s).c_str());
        else
          std::fprintf(f, "    %s  %s  %s\n", W.cn[fm.qc1[k]].c_str(), W.cn[fm.qc2[k]].c_str(),
                       W.num(fm.qval[k] * s).c_str());
      }
    }
  }
  std::fputs("ENDATA\n", f);
  if (std::fflush(f) != 0 || std::ferror(f)) return 2002;
  return 0;
}

}  // namespace pxio
