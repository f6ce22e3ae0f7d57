/*
 * sens_ranges.cpp - sensitivity ranges of a solved LP on its final basis:
 * how far each right-hand side, each objective coefficient and each variable
 * bound may move before the optimal basis changes (PXgetConstraintRanges,
 * PXgetObjectiveRanges, PXgetBoundRanges), and the nonlinear entry
 * PXgetNLPRanges.
 *
 * A simplex run releases its working LP when it ends, so the analyses rebuild
 * one from the model's data, install the basis of the model's solution record
 * and factor it; the forward and backward solves with that basis give the
 * columns and rows of B^-1 A, in the model's terms (stored column flips are
 * undone). A basis record that cannot be factored is renewed once by a primal
 * re-solve without presolve.
 *
 * Every analysis writes a decrease and an increase per item; 1e30 stands for
 * unlimited and values below 1e-6 in magnitude are written as 0.
 */
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "base/model.h"
#include "pexor.h"
#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/simplex.h"
#include "simplex/simplex_model.h"

namespace {

constexpr double kInf = 1e30;
constexpr double kTiny = 1e-6;
// Pivot tolerance of the ratio tests (the working feasibility tolerance of
// the integer parameter block when the model is created).
constexpr double kPivTol = 1e-7;

enum RangeKind { kConstraints, kObjective, kBounds };

double clean(double v) { return std::fabs(v) < kTiny ? 0.0 : v; }

// The model's final basis, factored in a working LP of its own.
class SensBasis {
 public:
  ~SensBasis() { pxi::spx_free_glp(&g_); }

  // Builds and factors the basis named by the solution record. 2009 when the
  // record names no m basic items or B is singular, 2001 out of memory.
  [[nodiscard]] int open(PXmodel *m) {
    pxi::spx_free_glp(&g_);
    const int mr = m->n_cons, n = m->n_vars;
    const sol_t *s = m->sol;
    if (!s || (n > 0 && !s->var_basis) || (mr > 0 && !s->con_basis)) return PXERR_INFO_NOT_AVAILABLE;
    pxi::spx_lp_data d = spx_model_lp_data(m, types_);
    pxi::spx_lp_params par;
    par.scale = 0;
    if (m->lp_param) {
      const pxi_lp_param *b = m->lp_param;
      par.lu_core = b->lu_core;
      par.lu_num_candits = b->lu_num_candits;
      par.lu_max_updates = b->lu_max_updates;
      par.lu_update_type = b->lu_update_type;
      par.lu_eps_nonz = b->lu_eps_nonz;
      par.lu_eps_diag = b->lu_eps_diag;
      par.lu_eps_pivrel = b->lu_eps_pivrel > 0 ? b->lu_eps_pivrel : 0.5;
      par.lu_ini_rcond = b->lu_ini_rcond;
    }
    int err = 0;
    g_ = pxi::spx_glp_create(&par, &d, &err);
    if (!g_) return err;
    // basis header: the positions the record names when they are m distinct
    // ones, else every basic structural then every basic slack in order
    const int N = n + mr;
    std::vector<int> head(static_cast<size_t>(mr), -1);
    bool distinct = true;
    int nbasic = 0;
    for (int j = 0; j < N; ++j) {
      const int st = j < n ? s->var_basis[j] : s->con_basis[j - n];
      if (st < 0) continue;
      ++nbasic;
      if (st >= mr || head[st] >= 0) distinct = false;
      else head[st] = j;
    }
    if (nbasic != mr) return PXERR_INFO_NOT_AVAILABLE;
    if (!distinct) {
      int k = 0;
      for (int j = 0; j < N; ++j)
        if ((j < n ? s->var_basis[j] : s->con_basis[j - n]) >= 0) head[k++] = j;
    }
    pos_.assign(static_cast<size_t>(N), -1);
    for (int j = 0; j < N; ++j) g_->cbas[j] = pxi::CBAS_LOWER;
    for (int k = 0; k < mr; ++k) g_->cbas[head[k]] = pos_[head[k]] = k;
    g_->rbas = head;
    if (mr == 0) return 0;
    const int rc = pxi::spx_lu_factor(g_);
    if (rc == 2) return PXERR_OUT_OF_MEMORY;
    if (rc != 0 || pxi::spx_lu_rank(g_) < mr) return PXERR_INFO_NOT_AVAILABLE;
    work_.val.assign(static_cast<size_t>(mr), 0.0);
    return 0;
  }

  int rows() const { return g_ ? g_->m : 0; }
  // The item basic at position k: j < n a structural, n + i the slack of row i.
  int head(int k) const { return g_->rbas[k]; }
  // The basis position of structural j (n + i: the slack of row i).
  int position(int j) const { return pos_[j]; }

  // w = B^-1 b (b dense by rows, w dense by basis positions), model terms.
  void ftran(const std::vector<double> &b, std::vector<double> &w) {
    const int mr = g_->m, n = g_->n;
    work_.val = b;
    work_.nnz = -1;
    (void)pxi::spx_lu_ftran(g_, &work_, &work_, 0);
    w = work_.val;
    for (int k = 0; k < mr; ++k) {
      const int v = g_->rbas[k];
      if (v < n && g_->flipped[v]) w[k] = -w[k];
    }
  }

  // z = B^-T c (c dense by basis positions, z dense by rows), model terms.
  void btran(const std::vector<double> &c, std::vector<double> &z) {
    const int mr = g_->m, n = g_->n;
    work_.val = c;
    work_.nnz = -1;
    for (int k = 0; k < mr; ++k) {
      const int v = g_->rbas[k];
      if (v < n && g_->flipped[v]) work_.val[k] = -work_.val[k];
    }
    (void)pxi::spx_lu_btran(g_, &work_, &work_);
    z = work_.val;
  }

 private:
  pxi::GLP *g_ = nullptr;
  pxi::spx_vec work_;
  std::vector<char> types_;
  std::vector<int> pos_;
};

bool var_nonlinear(const PXmodel *m, int j) {
  return m->nlp_col_len && m->n_nlp_nonzeros > 0 && m->nlp_col_len[j] > 0;
}
bool row_nonlinear(const PXmodel *m, int i) {
  return m->nlp_row_count && m->n_nlp_nonzeros > 0 && m->nlp_row_count[i] != 0;  // -1: marked by PXaddNLPAj
}
bool has_nonlinear_data(const PXmodel *m) {
  return m->has_instr || m->n_nlp_nonzeros > 0 || m->n_nonlinear_vars > 0;
}

double lb_of(const PXmodel *m, int j) { return m->lb ? m->lb[j] : 0.0; }
double ub_of(const PXmodel *m, int j) { return m->ub ? m->ub[j] : kInf; }
char type_of(const PXmodel *m, int i) { return m->con_type ? m->con_type[i] : 'L'; }

// The ratio test of one item: constraint i (item >= 0) or variable ~item.
// Moves the item's right-hand side or bound and finds the first basic
// variable or slack that reaches a limit.
void ratio_test(const PXmodel *m, SensBasis &bs, int item, double *dec, double *inc,
                std::vector<double> &rhs, std::vector<double> &alpha) {
  const int mr = m->n_cons, n = m->n_vars;
  const sol_t *s = m->sol;
  *dec = *inc = kInf;
  std::fill(rhs.begin(), rhs.end(), 0.0);
  if (item >= 0) {
    rhs[item] = -1.0;
  } else {
    const int j = ~item;
    const int st = s->var_basis[j];
    const double l = lb_of(m, j), u = ub_of(m, j), x = s->primal[j];
    if (st >= 0 || st == PX_BASTYPE_FNUL) {
      *dec = u >= kInf ? kInf : u - x;
      *inc = l <= -kInf ? kInf : x - l;
      return;
    }
    if (st == PX_BASTYPE_ATLO) {
      *dec = kInf;
      *inc = u >= kInf ? kInf : u - l;
    } else if (st == PX_BASTYPE_ATUP) {
      *dec = l <= -kInf ? kInf : u - l;
      *inc = kInf;
    }
    const int beg = m->col_beg[j];
    const int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k) rhs[m->row_idx[k]] += m->a_coef[k];
  }
  bs.ftran(rhs, alpha);
  for (int k = 0; k < mr; ++k) {
    double d = alpha[k];
    if (std::fabs(d) <= kPivTol) continue;
    const int e = bs.head(k);
    double lo, hi, h;
    if (e < n) {
      if (var_nonlinear(m, e)) {
        *dec = *inc = 0.0;
        return;
      }
      lo = lb_of(m, e);
      hi = ub_of(m, e);
      h = s->primal[e];
    } else {
      const int r = e - n;
      if (row_nonlinear(m, r)) {
        *dec = *inc = 0.0;
        return;
      }
      switch (type_of(m, r)) {
        case 'L': lo = 0.0, hi = kInf; break;
        case 'G': lo = -kInf, hi = 0.0, d = -d; break;
        case 'E': *dec = *inc = 0.0; continue;
        default: lo = -kInf, hi = kInf; break;
      }
      h = s->slack[r];
    }
    if (lo <= -kInf && hi >= kInf) continue;
    const double o = lo <= -kInf ? kInf : (h - lo) / std::fabs(d);
    const double t = hi >= kInf ? kInf : (hi - h) / std::fabs(d);
    if (d > 0) {
      *inc = std::min(*inc, o);
      *dec = std::min(*dec, t);
    } else {
      *inc = std::min(*inc, t);
      *dec = std::min(*dec, o);
    }
  }
}

// Objective coefficient ranges of all variables (column-wise tableau rows).
void objective_ranges(const PXmodel *m, SensBasis &bs, double t, double *decs, double *incs) {
  const int mr = m->n_cons, n = m->n_vars;
  const sol_t *s = m->sol;
  const double *y = s->dual;
  auto col_dot = [&](int j, const double *v) {
    const int beg = m->col_beg[j];
    const int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    double sum = 0.0;
    for (int k = beg; k < beg + len; ++k) sum += m->a_coef[k] * v[m->row_idx[k]];
    return sum;
  };
  std::vector<double> dj(static_cast<size_t>(n), 0.0);
  std::vector<int> nonbasic;
  for (int j = 0; j < n; ++j)
    if (s->var_basis[j] < 0) {
      dj[j] = m->cost[j] - col_dot(j, y);
      nonbasic.push_back(j);
    }
  for (int i = 0; i < mr; ++i)
    if (s->con_basis[i] < 0) nonbasic.push_back(n + i);
  std::vector<double> unit(static_cast<size_t>(mr), 0.0), z;
  for (int j = 0; j < n; ++j) {
    const int st = s->var_basis[j];
    double dec = 0.0, inc = 0.0;
    if (st == PX_BASTYPE_SBAS) {
      dec = inc = 0.0;
    } else if (st < 0) {
      double g = dj[j] * t;
      if (st < -1) g = -g;
      if (lb_of(m, j) == ub_of(m, j)) g = std::fabs(g);
      if ((t < 0 && st == PX_BASTYPE_ATLO) || (t > 0 && st < -1)) dec = kInf, inc = g;
      else dec = g, inc = kInf;
    } else {
      // tableau row of the basic variable: z = row st of B^-1
      std::fill(unit.begin(), unit.end(), 0.0);
      unit[bs.position(j)] = 1.0;
      bs.btran(unit, z);
      double lo = -kInf, hi = kInf;
      for (int q : nonbasic) {
        double g, h;
        if (q < n) {
          const int qs = s->var_basis[q];
          h = col_dot(q, z.data());
          if (qs == PX_BASTYPE_SBAS) {
            if (std::fabs(h) >= kPivTol) {
              lo = hi = 0.0;
              break;
            }
            g = h = 0.0;
          } else {
            g = dj[q] * t;
            if (qs == PX_BASTYPE_ATUP) g = -g, h = -h;
            else if (lb_of(m, q) == ub_of(m, q) && g < 0) g = -g, h = -h;
          }
        } else {
          const int r = q - n;
          const char ty = type_of(m, r);
          const double w = ty == 'E' ? 0.0 : 1.0;
          h = z[r] * w;
          g = -t * y[r] * w;
          const int rs = s->con_basis[r];
          if (ty == 'G' && rs == PX_BASTYPE_ATLO) g = -g, h = -h;
          else if (ty == 'E' && rs == PX_BASTYPE_ATLO && g <= 0) g = -g, h = -h;
          else if (rs == PX_BASTYPE_SBAS) {
            h = z[r];
            if (std::fabs(h) >= kPivTol) {
              lo = hi = 0.0;
              break;
            }
            g = h = 0.0;
          }
        }
        if (h > kPivTol) hi = std::min(hi, g / h);
        else if (h < -kPivTol) lo = std::max(lo, g / h);
        if (lo > -kTiny && hi < kTiny) break;
      }
      if (hi >= -1e-4 && hi < 0) hi = 0.0;
      double f = -lo;
      if (f >= -1e-4 && f < 0) f = 0.0;
      if (t > 0) dec = f, inc = hi;
      else dec = hi, inc = f;
    }
    decs[j] = clean(dec);
    incs[j] = clean(inc);
  }
}

int print_level(PXmodel *m) {
  const int a = m->lp_param ? m->lp_param->lp_printlevel : 0;
  const int b = m->nlp_param ? m->nlp_param->nlp_printlevel : 0;
  return std::max(a, b);
}

// Re-solves the model by the primal simplex without presolve and quietly,
// to renew a basis record that cannot be factored.
[[nodiscard]] int resolve(PXmodel *m, RangeKind kind) {
  pxi_lp_param *b = m->lp_param;
  const int pre = b ? b->lp_prelevel : 0, prt = b ? b->lp_printlevel : 0;
  if (b) b->lp_prelevel = 0, b->lp_printlevel = 0;
  int status = 0;
  const int rc = PXoptimize(m, PX_METHOD_PSIMPLEX, &status);
  if (b) b->lp_prelevel = pre, b->lp_printlevel = prt;
  const bool ok = m->sol && m->sol->model_status == PX_STATUS_BASIC_OPTIMAL &&
                  (rc == 0 || (rc == PXERR_NUMERIC_INSTABILITY && kind == kConstraints));
  m->last_error = ok ? 0 : PXERR_NUMERIC_INSTABILITY;
  return ok ? 0 : PXERR_NUMERIC_INSTABILITY;
}

// The common frame of the three LP analyses.
[[nodiscard]] int lp_ranges(PXmodel *m, double *dec, double *inc, RangeKind kind) {
  if (!m || !dec || !inc) return PXERR_ILLEGAL_NULL_POINTER;
  static const char *const kWhat[] = {"Constraint", "Objective", "Bound"};
  static const char *const kOpen[] = {"constraint", "objective", "bound"};
  const int prt = print_level(m);
  if (prt > 0) PXlogmod(m, 1, "\nPerforming %s range analysis\n", kOpen[kind]);
  const double t = m->obj_sense == -1 ? -1.0 : 1.0;
  int rc = 0;
  // method: a quadratic, conic or nonlinear model goes the NLP/QP way
  bool nlp = false;
  if (m->n_qc_nonzeros > 0 || m->n_qc_blocks > 0) {
    nlp = true;
  } else if (m->n_cones > 0) {
    if (has_nonlinear_data(m)) nlp = true;
    else rc = PXERR_INFO_NOT_AVAILABLE;
  } else if (has_nonlinear_data(m) && !(m->nlp_param && m->nlp_param->nlp_solve_as_lp)) {
    nlp = true;
  }
  if (rc == 0 && nlp) {
    if (kind == kConstraints) rc = PXgetNLPRanges(m, nullptr, dec, inc, nullptr, nullptr, nullptr, nullptr);
    else if (kind == kObjective) rc = PXgetNLPRanges(m, nullptr, nullptr, nullptr, dec, inc, nullptr, nullptr);
    else rc = PXgetNLPRanges(m, nullptr, nullptr, nullptr, nullptr, nullptr, dec, inc);
  } else if (rc == 0) {
    const sol_t *s = m->sol;
    if (!s || s->model_status != PX_STATUS_BASIC_OPTIMAL || s->basic_status != PX_STATUS_BASIC_OPTIMAL ||
        !s->primal || !s->slack || !s->dual) {
      rc = PXERR_INFO_NOT_AVAILABLE;
    } else if (kind == kConstraints && m->n_cons == 0) {
      rc = 0;
    } else {
      try {
        SensBasis bs;
        rc = bs.open(m);
        if (rc == PXERR_INFO_NOT_AVAILABLE) {
          rc = resolve(m, kind);
          if (rc == 0) rc = bs.open(m);
        }
        if (rc == 0) {
          const int mr = m->n_cons, n = m->n_vars;
          std::vector<double> rhs(static_cast<size_t>(mr), 0.0), alpha;
          if (kind == kObjective) {
            objective_ranges(m, bs, t, dec, inc);
          } else {
            const int count = kind == kConstraints ? mr : n;
            for (int k = 0; k < count; ++k) {
              ratio_test(m, bs, kind == kConstraints ? k : ~k, &dec[k], &inc[k], rhs, alpha);
              dec[k] = clean(dec[k]);
              inc[k] = clean(inc[k]);
            }
          }
        }
      } catch (const std::bad_alloc &) {
        rc = PXERR_OUT_OF_MEMORY;
      }
    }
  }
  if (prt > 0)
    PXlogmod(m, 1, "%s range analysis %s (%d)\n", kWhat[kind], rc == 0 ? "SUCCEEDED" : "FAILED", rc);
  return rc;
}

}  // namespace

extern "C" {

PXAPI int PXgetConstraintRanges(pPXmodel pModel, double *padDec, double *padInc) {
  return lp_ranges(pModel, padDec, padInc, kConstraints);
}

PXAPI int PXgetObjectiveRanges(pPXmodel pModel, double *padDec, double *padInc) {
  return lp_ranges(pModel, padDec, padInc, kObjective);
}

PXAPI int PXgetBoundRanges(pPXmodel pModel, double *padDec, double *padInc) {
  return lp_ranges(pModel, padDec, padInc, kBounds);
}

// Ranges of nonlinear and quadratic models (a linearisation at the solution)
// are not offered by this build: the call answers that the information is not
// available.
PXAPI int PXgetNLPRanges(pPXmodel pModel, int *pnStatus, double *padDecCon, double *padIncCon,
                         double *padDecObj, double *padIncObj, double *padDecBnd, double *padIncBnd) {
  (void)padDecCon, (void)padIncCon, (void)padDecObj, (void)padIncObj, (void)padDecBnd, (void)padIncBnd;
  if (pnStatus) *pnStatus = 0;
  if (!pModel) return PXERR_ILLEGAL_NULL_POINTER;
  const int prt = print_level(pModel);
  if (prt > 0) PXlogmod(pModel, 1, "Range analysis is switching to NLP/QP mode\n");
  return PXERR_INFO_NOT_AVAILABLE;
}

}  // extern "C"
