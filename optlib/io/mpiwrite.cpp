// MPI writer: writes a model's instruction lists (variables, the first
// objective and the constraints with their EP_ instructions) as an MPI file
// that the MPI reader reads back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/model.h"
#include "io/io_int.h"
#include "nlp/nlp_model.h"
#include "pexor.h"

namespace pxio {
namespace {

using pxnlp::CodePart;
using pxnlp::NlpRecord;

const char *tag_text(int prop) {
  static const char *tags[] = {"", "", "LINEAR", "CONVEX", "CONCAVE", "QUASI_CONVEX", "QUASI_CONCAVE"};
  return prop >= 0 && prop <= 6 ? tags[prop] : "";
}

struct Writer {
  PXmodel *m;
  const NlpRecord &r;
  FILE *f;
  std::vector<std::string> vname;  // empty: unnamed
  char op[16] = {0};

  std::string gen_var(int j) const {
    char b[32];
    char t = j < static_cast<int>(r.vtype.size()) ? r.vtype[j] : 'C';
    std::snprintf(b, sizeof b, "%c%07d", t == 'B' ? 'B' : t == 'I' ? 'I' : 'C', j);
    return b;
  }
  void var_line(const char *fmt_named, const char *fmt_gen, int j) {
    if (j >= 0 && j < static_cast<int>(vname.size()) && !vname[j].empty())
      std::fprintf(f, fmt_named, vname[j].c_str());
    else
      std::fprintf(f, fmt_gen, gen_var(j).c_str());
  }
  const char *name(int code) {
    mpi_ep_name(code, op);
    return op;
  }

  [[nodiscard]] int number(int ref, double &v) const {
    if (ref >= 0) {
      if (ref >= static_cast<int>(r.nums.size())) return 2008;
      v = r.nums[ref];
      return 0;
    }
    switch (ref) {
      case -1: v = r.cst.big_m; return 0;
      case -2: v = r.cst.delta; return 0;
      case -3: v = r.cst.undef_value; return 0;
      case -5: v = r.cst.zero_tol; return 0;
      case -6: v = 1.0; return 0;
      case -7: v = -1.0; return 0;
      case -8: v = 0.0; return 0;
      default: return 2008;
    }
  }

  // The instruction lines of cells [b, e) of a code part; numfmt is the
  // EP_PUSH_NUM line format of this part.
  [[nodiscard]] int code_lines(const int *c, int b, int e, const char *numfmt) {
    int k = b;
    auto next = [&]() { return k < e ? c[k++] : 0; };
    while (k < e) {
      int oc = c[k++];
      mpi_ep_name(oc, op);
      if (!op[0]) continue;  // cells without a name are passed over
      int a = 0, n = 0;
      double v = 0;
      switch (oc) {
        case 1062:
          if (number(next(), v)) return 2008;
          std::fprintf(f, numfmt, op, v);
          break;
        case 1063:
          std::fprintf(f, "    %-12s ", op);
          var_line("%s\n", "%-12s\n", next());
          break;
        case 1092: {
          int p = next();
          std::fprintf(f, "    %-12s SP%06d\n", op, p);
          break;
        }
        case 1090: {
          int p = next();
          const char *s = p >= 0 && p < static_cast<int>(r.strs.size()) ? r.strs[p].text.c_str() : "";
          std::fprintf(f, "    %-12s %s\n", op, s);
          break;
        }
        case 1074:
          n = next();
          std::fprintf(f, "    %-12s %12d\n", op, n);
          for (int q = 0; q < n; ++q) {
            if (number(next(), v)) return 2008;
            std::fprintf(f, "      %.20g \n", v);
          }
          break;
        case 1075:
          n = next();
          std::fprintf(f, "    %-12s %12d\n", op, n);
          for (int q = 0; q < n; ++q) var_line("  %s\n", "  %-12s\n", next());
          break;
        case 1091:
          n = next();
          std::fprintf(f, "    %-12s %12d\n", op, n);
          for (int q = 0; q < n; ++q) {
            int p = next();
            std::fprintf(f, "    %s\n",
                         p >= 0 && p < static_cast<int>(r.strs.size()) ? r.strs[p].text.c_str() : "");
          }
          break;
        case 1071: case 1073:
          a = next();
          n = next();
          std::fprintf(f, "    %-12s %12d %12d\n", op, a, n);
          break;
        case 1054: case 1055: case 1056: case 1057: case 1058: case 1059: case 1060: case 1061:
        case 1069: case 1070: case 1072: case 1076: case 1138: case 1177: case 1183: case 1187:
        case 1188:
          std::fprintf(f, "    %-12s %12d\n", op, next());
          break;
        case 1095: {  // EP_LSQ m n: m variables, then n + m*n numbers
          a = next();
          n = next();
          std::fprintf(f, "    %-12s %12d %12d\n", op, a, n);
          for (int q = 0; q < a; ++q) var_line("  %s\n", "  %-12s\n", next());
          for (long q = 0; q < n + static_cast<long>(a) * n; ++q) {
            if (number(next(), v)) return 2008;
            std::fprintf(f, "      %.20g \n", v);
          }
          break;
        }
        default:
          std::fprintf(f, "    %-12s\n", op);
          break;
      }
    }
    return 0;
  }
};

std::string title_of(const PXmodel *m, const char *file) {
  if (m->title && m->title[0]) return m->title;
  std::string t = file;
  size_t s = t.find_last_of("/\\");
  if (s != std::string::npos) t.erase(0, s + 1);
  size_t d = t.find('.');
  if (d != std::string::npos) t.erase(d);
  return t;
}

int write_body(Writer &w, const char *file) {
  PXmodel *m = w.m;
  const NlpRecord &r = w.r;
  FILE *f = w.f;
  const int nv = r.nvars, nc = r.con.nrows, no = r.obj.nrows;
  std::fprintf(f, "BEGINMODEL   %-12s\n", title_of(m, file).c_str());
  std::fprintf(f, "! %8s %8d\n", "Number of Objective Functions: ", no);
  std::fprintf(f, "! %8s %8d\n", "Number of Constraints        : ", nc);
  std::fprintf(f, "! %8s %8d\n", "Number of Variables          : ", nv);
  std::fprintf(f, "VARIABLES\n");

  // names: an empty text where the model holds none (read in place, as a
  // name may be longer than any fixed buffer)
  w.vname.assign(nv, std::string());
  std::vector<std::string> cname(nc);
  for (int j = 0; m->var_name_text && m->var_name_off && j < nv && j < m->n_vars; ++j)
    w.vname[j] = m->var_name_text + m->var_name_off[j];
  for (int i = 0; m->con_name_text && m->con_name_off && i < nc && i < m->n_cons; ++i)
    cname[i] = m->con_name_text + m->con_name_off[i];
  size_t width = 12;
  if (nv > 0 && !w.vname[0].empty()) {
    for (const auto &s : w.vname) width = std::max(width, s.size());
    for (const auto &s : cname) width = std::max(width, s.size());
    if (width > 256) return 2057;
    std::fprintf(f, "!  %-*s %20s %20s %20s %8s\n", static_cast<int>(width), "Name", "Lower Bound",
                 "Initial Point", "Upper Bound", "Type");
  } else {
    std::fprintf(f, "!%-12s %20s %20s %20s %8s\n", "Name", "Lower Bound", "Initial Point",
                 "Upper Bound", "Type");
  }
  if (static_cast<int>(r.lb.size()) < nv || static_cast<int>(r.ub.size()) < nv) return 2008;
  for (int j = 0; j < nv; ++j) {
    if (!w.vname[j].empty()) std::fprintf(f, "   %-*s ", static_cast<int>(width), w.vname[j].c_str());
    else std::fprintf(f, "   %-12s ", w.gen_var(j).c_str());
    int sc = -1;
    for (int k = 0; j < m->n_vars && m->sc_vars && k < m->n_semicont; ++k)
      if (m->sc_vars[k] == j) sc = k;
    std::fprintf(f, "%20.16g ", sc >= 0 && m->sc_lower ? m->sc_lower[sc] : r.lb[j]);
    if (static_cast<int>(r.x0.size()) >= nv) std::fprintf(f, "%20.16g ", r.x0[j]);
    else std::fprintf(f, "%20g ", 0.0);
    std::fprintf(f, "%20.16g ", r.ub[j]);
    if (sc >= 0) std::fprintf(f, "%8s", "S");
    else if (static_cast<int>(r.vtype.size()) >= nv) std::fprintf(f, "%8c", r.vtype[j]);
    else std::fprintf(f, "%8s", "C");
    std::fprintf(f, "\n");
  }

  std::fprintf(f, "OBJECTIVES\n");
  if (no > 0) {
    const CodePart &o = r.obj;
    int prop = o.prop.empty() ? 0 : o.prop[0];
    std::fprintf(f, "  OBJ%05d    %-10s  %s\n", 0, o.type[0] == 'L' ? "MINIMIZE" : "MAXIMIZE",
                 tag_text(prop));
    // 17 significant digits: every double of the objective reads back exactly
    int rc = w.code_lines(o.code(), o.beg[0], o.beg[0] + o.len[0], "    %-12s      %.17g \n");
    if (rc) return rc;
  }
  std::fprintf(f, "CONSTRAINTS\n");
  const CodePart &c = r.con;
  for (int i = 0; i < nc; ++i) {
    int prop = i < static_cast<int>(c.prop.size()) ? c.prop[i] : 0;
    std::string ty(1, c.type[i]);
    if (!cname[i].empty()) {
      std::fprintf(f, "  %s    %-10s  %s \n", cname[i].c_str(), ty.c_str(), tag_text(prop));
    } else {
      char g[16];
      std::snprintf(g, sizeof g, "R%07d", i);
      std::fprintf(f, "  %-10s    %-10s  %s \n", g, ty.c_str(), tag_text(prop));
    }
    int rc = w.code_lines(c.code(), c.beg[i], c.beg[i] + c.len[i], "    %-12s      %.20g \n");
    if (rc) return rc;
  }
  std::fprintf(f, "ENDMODEL\n");
  return 0;
}

// A model loaded as linear data, put into instruction form in a record of
// the writer's own (the model is left as it is): the objective sum c_j x_j +
// constant and each row sum a_ij x_j - rhs. Quadratic, conic and ranged
// rows have no such form here (2009).
[[nodiscard]] int linear_record(const PXmodel *m, NlpRecord &r) {
  if (m->n_qc_nonzeros > 0 || m->n_cones > 0 || !m->lb || !m->ub) return 2009;
  const int n = m->n_vars, nc = m->n_cons;
  for (int i = 0; m->con_range && i < nc; ++i)
    if (m->con_range[i] != 0 && m->con_range[i] < 1e30 && m->con_range[i] > -1e30) return 2009;
  r.nvars = n;
  r.lb.assign(m->lb, m->lb + n);
  r.ub.assign(m->ub, m->ub + n);
  if (m->var_type) r.vtype.assign(m->var_type, m->var_type + n);
  auto num = [&r](double v) {
    r.nums.push_back(v);
    return static_cast<int>(r.nums.size()) - 1;
  };
  // terms: (column, coefficient) lists of the objective and of every row
  std::vector<std::vector<std::pair<int, double>>> rows(nc);
  for (int j = 0; j < n && m->col_beg; ++j) {
    int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - m->col_beg[j];
    for (int e = m->col_beg[j]; e < m->col_beg[j] + len; ++e)
      if (m->a_coef[e] != 0) rows[m->row_idx[e]].emplace_back(j, m->a_coef[e]);
  }
  auto emit = [&](CodePart &cp, const std::vector<std::pair<int, double>> &terms, double sub,
                  char type) {
    cp.beg.push_back(static_cast<int>(cp.own.size()));
    bool first = true;
    for (const auto &[j, c] : terms) {
      cp.own.insert(cp.own.end(), {1062, num(c), 1063, j, 1003});
      if (!first) cp.own.push_back(1001);
      first = false;
    }
    // the expression is the sum of the terms minus sub
    if (first) {
      cp.own.insert(cp.own.end(), {1062, num(-sub)});
    } else if (sub != 0) {
      cp.own.insert(cp.own.end(), {1062, num(sub > 0 ? sub : -sub), sub > 0 ? 1002 : 1001});
    }
    cp.len.push_back(static_cast<int>(cp.own.size()) - cp.beg.back());
    cp.type.push_back(type);
    cp.prop.push_back(2);
    ++cp.nrows;
  };
  std::vector<std::pair<int, double>> obj;
  for (int j = 0; j < n && m->cost; ++j)
    if (m->cost[j] != 0) obj.emplace_back(j, m->cost[j]);
  emit(r.obj, obj, -m->obj_const, m->obj_sense == -1 ? 'G' : 'L');
  for (int i = 0; i < nc; ++i)
    emit(r.con, rows[i], m->rhs ? m->rhs[i] : 0.0, m->con_type ? m->con_type[i] : 'E');
  r.il_loaded = 1;
  return 0;
}

}  // namespace
}  // namespace pxio

extern "C" {

int PXwriteMPIFile(pPXmodel pModel, char *pszFname) {
  if (!pModel || !pszFname) return 2010;
  // A failed load, or a model whose data are not held as instruction lists.
  if (pModel->model_state == 13) return 2009;
  const pxnlp::NlpRecord *r = pxnlp::rec_of(pModel);
  pxnlp::NlpRecord linear;
  if (!r || !r->il_loaded) {
    if (pModel->n_vars <= 0) return 2009;
    int rc = pxio::linear_record(pModel, linear);
    if (rc) return rc;
    r = &linear;
  }
  FILE *f = std::fopen(pszFname, "w");
  if (!f) return 2002;
  pxio::Writer w{pModel, *r, f, {}};
  int rc = pxio::write_body(w, pszFname);
  if (std::fclose(f) != 0 && rc == 0) rc = 2002;
  return rc;
}

}  // extern "C"
