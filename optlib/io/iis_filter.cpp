// Infeasibility and unboundedness analysis by deletion filters: PXfindIIS
// isolates an irreducible infeasible subsystem (rows, then column bounds) of a
// model whose last solve found it infeasible; PXfindIUS isolates an
// irreducible set of columns that keeps an unbounded model unbounded when
// every other column is fixed at zero. Both work on a private copy of the
// model, switching one item off at a time and re-solving with the library's
// own LP or MIP solver; the caller's model keeps its data and gets only the
// result record (read with PXgetIIS / PXgetIUS).
//
// The filters test items in priority order (the model's IIS priorities when
// loaded, else index order). Integrality, SOS sets and semicontinuous
// columns stay in force throughout: an integer model is probed with the MIP
// solver, its continuous relaxation first (the IIS of an infeasible
// relaxation is also one of the integer model). Quadratic, conic and
// nonlinear models are not analysed (2029): no solver for them exists here.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <numeric>
#include <vector>

#include "base/alloc.h"
#include "base/model.h"
#include "pexor.h"

namespace {

constexpr double kInf = 1e30;

// Counts that decide whether and how a model can be analysed.
struct ModelClass {
  int n = 0, m = 0;
  bool integer = false;  // integer columns, SOS sets or semicontinuous columns
  bool other = false;    // quadratic, conic or nonlinear parts
};

[[nodiscard]] int classify(pPXmodel m, ModelClass *c) {
  int nbin = 0, nint = 0, qc = 0, nlp = 0, nlpobj = 0, cone = 0;
  if (PXgetIntInfo(m, PX_IINFO_NUM_VARS, &c->n) != 0 || PXgetIntInfo(m, PX_IINFO_NUM_CONS, &c->m) != 0 ||
      PXgetIntInfo(m, PX_IINFO_NUM_BIN, &nbin) != 0 || PXgetIntInfo(m, PX_IINFO_NUM_INT, &nint) != 0 ||
      PXgetIntInfo(m, PX_IINFO_NUM_QC_NONZ, &qc) != 0 || PXgetIntInfo(m, PX_IINFO_NUM_NLP_NONZ, &nlp) != 0 ||
      PXgetIntInfo(m, PX_IINFO_NUM_NLPOBJ_NONZ, &nlpobj) != 0 ||
      PXgetIntInfo(m, PX_IINFO_NUM_CONE_NONZ, &cone) != 0)
    return PXERR_INTERNAL_ERROR;
  int nsc = 0, nsets = 0, setnz = 0;
  (void)PXgetSemiContData(m, &nsc, nullptr, nullptr, nullptr);
  (void)PXgetSETSData(m, &nsets, &setnz, nullptr, nullptr, nullptr, nullptr, nullptr);
  c->integer = nbin + nint > 0 || nsc > 0 || nsets > 0;
  c->other = qc > 0 || nlp > 0 || nlpobj > 0 || cone > 0;
  return 0;
}

// Status of the model's last solve: the MIP status of an integer model, else
// the model status. 2009 when no solve is on record.
[[nodiscard]] int last_status(pPXmodel m, bool integer, int *status) {
  if (integer) {
    if (!m->mipsol) return PXERR_INFO_NOT_AVAILABLE;
    return PXgetIntInfo(m, PX_IINFO_MIP_STATUS, status);
  }
  if (!m->sol) return PXERR_INFO_NOT_AVAILABLE;
  return PXgetIntInfo(m, PX_IINFO_MODEL_STATUS, status);
}

bool has_solution(int st) {
  return st == PX_STATUS_OPTIMAL || st == PX_STATUS_BASIC_OPTIMAL || st == PX_STATUS_UNBOUNDED ||
         st == PX_STATUS_FEASIBLE || st == PX_STATUS_LOCAL_OPTIMAL;
}

// A private working copy of the model with switchable rows and bounds.
class Probe {
 public:
  Probe() = default;
  Probe(const Probe &) = delete;
  Probe &operator=(const Probe &) = delete;
  ~Probe() {
    if (copy_) (void)PXdeleteModel(&copy_);
  }

  // Copies the model, reads its rows and bounds; with zeroObjective the copy
  // asks feasibility only.
  [[nodiscard]] int open(pPXmodel m, const ModelClass &c, bool zeroObjective) {
    n_ = c.n;
    m_ = c.m;
    integer_ = c.integer;
    int err = 0;
    copy_ = PXcopyModel(m, &err);
    if (err != 0 || !copy_) return err != 0 ? err : PXERR_OUT_OF_MEMORY;
    try {
      type_.assign((size_t)m_ + 1, 'N');
      lb_.assign((size_t)n_, 0.0);
      ub_.assign((size_t)n_, 0.0);
      curLb_.assign((size_t)n_, 0.0);
      curUb_.assign((size_t)n_, 0.0);
      rowOn_.assign((size_t)m_, 1);
    } catch (...) {
      return PXERR_OUT_OF_MEMORY;
    }
    int rc = PXgetLPData(copy_, nullptr, nullptr, nullptr, nullptr, m_ > 0 ? type_.data() : nullptr, nullptr,
                         nullptr, nullptr, nullptr, n_ > 0 ? lb_.data() : nullptr, n_ > 0 ? ub_.data() : nullptr);
    if (rc != 0) return rc;
    curLb_ = lb_;
    curUb_ = ub_;
    vtype_.assign((size_t)n_ + 1, 'C');
    if (integer_ && n_ > 0 && PXgetVarType(copy_, vtype_.data()) != 0) std::fill(vtype_.begin(), vtype_.end(), 'C');
    curType_ = vtype_;
    // The copy must not talk: its solves are internal steps of the analysis.
    (void)PXsetModelIntParameter(copy_, PX_IPARAM_LP_PRINTLEVEL, 0);
    (void)PXsetModelIntParameter(copy_, PX_IPARAM_MIP_PRINTLEVEL, 0);
    if (zeroObjective && n_ > 0) {
      std::vector<int> idx((size_t)n_);
      std::iota(idx.begin(), idx.end(), 0);
      std::vector<double> zero((size_t)n_, 0.0);
      PXI_CALL(PXmodifyObjective(copy_, n_, idx.data(), zero.data()));
    }
    return 0;
  }

  char rowType(int i) const { return type_[(size_t)i]; }
  bool isInteger(int j) const { return integer_ && (vtype_[(size_t)j] == 'I' || vtype_[(size_t)j] == 'B'); }
  // Switches the integrality of column j off ('C') or back to its own type.
  [[nodiscard]] int setIntegrality(int j, bool on) {
    char t = on ? vtype_[(size_t)j] : 'C';
    if (curType_[(size_t)j] == t) return 0;
    PXI_CALL(PXmodifyVariableType(copy_, 1, &j, &t));
    curType_[(size_t)j] = t;
    return 0;
  }
  double lower(int j) const { return lb_[(size_t)j]; }
  double upper(int j) const { return ub_[(size_t)j]; }

  [[nodiscard]] int setRow(int i, bool on) {
    if ((rowOn_[(size_t)i] != 0) == on) return 0;
    char t = on ? type_[(size_t)i] : 'N';
    PXI_CALL(PXmodifyConstraintType(copy_, 1, &i, &t));
    rowOn_[(size_t)i] = on ? 1 : 0;
    return 0;
  }
  [[nodiscard]] int setLower(int j, double v) {
    if (curLb_[(size_t)j] == v) return 0;
    PXI_CALL(PXmodifyLowerBounds(copy_, 1, &j, &v));
    curLb_[(size_t)j] = v;
    return 0;
  }
  [[nodiscard]] int setUpper(int j, double v) {
    if (curUb_[(size_t)j] == v) return 0;
    PXI_CALL(PXmodifyUpperBounds(copy_, 1, &j, &v));
    curUb_[(size_t)j] = v;
    return 0;
  }

  // Solves the copy as it stands; *status gets the final model status. A
  // status 6 from the LP path is settled by a primal simplex run.
  [[nodiscard]] int solve(int *status) {
    ++solves_;
    int st = PX_STATUS_UNKNOWN, rc = 0;
    if (integer_) {
      rc = PXsolveMIP(copy_, &st);
    } else {
      rc = PXoptimize(copy_, PX_METHOD_FREE, &st);
      if (rc == 0 && st == PX_STATUS_INFORUNB) rc = PXoptimize(copy_, PX_METHOD_PSIMPLEX, &st);
    }
    *status = st;
    return rc;
  }

  int solves() const { return solves_; }

  // Makes the copy continuous: every column 'C', no SOS sets, no
  // semicontinuous columns.
  [[nodiscard]] int dropIntegrality() {
    integer_ = false;
    if (n_ > 0) {
      std::vector<int> idx((size_t)n_);
      std::iota(idx.begin(), idx.end(), 0);
      std::vector<char> types((size_t)n_ + 1, 'C');
      PXI_CALL(PXmodifyVariableType(copy_, n_, idx.data(), types.data()));
    }
    int nsets = 0, setnz = 0, nsc = 0;
    if (PXgetSETSData(copy_, &nsets, &setnz, nullptr, nullptr, nullptr, nullptr, nullptr) == 0 && nsets > 0) {
      std::vector<int> idx((size_t)nsets);
      std::iota(idx.begin(), idx.end(), 0);
      PXI_CALL(PXdeleteSETS(copy_, nsets, idx.data()));
    }
    if (PXgetSemiContData(copy_, &nsc, nullptr, nullptr, nullptr) == 0 && nsc > 0) {
      std::vector<int> vars((size_t)nsc);
      PXI_CALL(PXgetSemiContData(copy_, &nsc, vars.data(), nullptr, nullptr));
      PXI_CALL(PXdeleteSemiContVars(copy_, nsc, vars.data()));
    }
    return 0;
  }

 private:
  pPXmodel copy_ = nullptr;
  int n_ = 0, m_ = 0, solves_ = 0;
  bool integer_ = false;
  std::vector<char> type_;
  std::vector<double> lb_, ub_, curLb_, curUb_;
  std::vector<char> rowOn_;
  std::vector<char> vtype_, curType_;
};

// Feasibility verdict of the copy (its objective is zero): 1 feasible,
// 0 infeasible; an undecided solve is an internal error.
[[nodiscard]] int feasible(Probe &p, int *verdict) {
  int st = PX_STATUS_UNKNOWN;
  int rc = p.solve(&st);
  if (rc != 0) return rc;
  if (has_solution(st)) {
    *verdict = 1;
  } else if (st == PX_STATUS_INFEASIBLE || st == PX_STATUS_INFORUNB) {
    *verdict = 0;
  } else {
    return PXERR_INTERNAL_ERROR;
  }
  return 0;
}

// Unboundedness verdict of the copy (its objective in place).
[[nodiscard]] int unbounded(Probe &p, int *verdict) {
  int st = PX_STATUS_UNKNOWN;
  int rc = p.solve(&st);
  if (rc != 0) return rc;
  if (st == PX_STATUS_UNBOUNDED) {
    *verdict = 1;
  } else if (has_solution(st) || st == PX_STATUS_INFEASIBLE) {
    *verdict = 0;
  } else {
    return PXERR_INTERNAL_ERROR;
  }
  return 0;
}

std::vector<int> priority_order(int count, const int *priority) {
  std::vector<int> order((size_t)count);
  std::iota(order.begin(), order.end(), 0);
  if (priority)
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return priority[a] > priority[b]; });
  return order;
}

// Time limit of the analysis (PX_IPARAM_IIS_TIME_LIMIT seconds, -1 none).
class Clock {
 public:
  explicit Clock(pPXmodel m) {
    (void)PXgetModelIntParameter(m, PX_IPARAM_IIS_TIME_LIMIT, &limit_);
  }
  bool expired() const {
    if (limit_ < 0) return false;
    auto s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return s > (double)limit_;
  }

 private:
  int limit_ = -1;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// One bound of the IIS: column and type (-1 lower, +1 upper).
struct Bound {
  int col, type;
};

// The IIS search proper on an infeasible copy. Rows first (every bound in
// force), then bounds (only the IIS rows in force): a row found necessary
// stays necessary when bounds are dropped later, so the result is
// irreducible in both. Stops early (with what was kept so far) on a limit.
class IisSearch {
 public:
  IisSearch(Probe &p, pPXmodel m, const ModelClass &c, int level) : p_(p), m_(m), c_(c), level_(level), clock_(m) {}

  [[nodiscard]] int run() {
    PXI_CALL(collect_candidates());
    if (level_ & PX_NECESSARY_ROWS) PXI_CALL(filter_rows());
    if (level_ & PX_NECESSARY_COLS) PXI_CALL(filter_bounds());
    PXI_CALL(filter_integrality());
    return 0;
  }

  // Moves the members whose removal alone makes the whole model feasible to
  // the front (the sufficient members); the copy is back in full afterwards.
  [[nodiscard]] int mark_sufficient(int *sufRows, int *sufBnds) {
    *sufRows = *sufBnds = 0;
    if (!(level_ & (PX_SUFFICIENT_ROWS | PX_SUFFICIENT_COLS))) return 0;
    for (int i : rows_) PXI_CALL(p_.setRow(i, true));
    for (int j = 0; j < c_.n; ++j) {
      PXI_CALL(p_.setLower(j, p_.lower(j)));
      PXI_CALL(p_.setUpper(j, p_.upper(j)));
    }
    if (level_ & PX_SUFFICIENT_ROWS) {
      std::vector<int> suf, rest;
      for (int i : keptRows_) {
        PXI_CALL(p_.setRow(i, false));
        int v = 0;
        PXI_CALL(feasible(p_, &v));
        PXI_CALL(p_.setRow(i, true));
        (v ? suf : rest).push_back(i);
      }
      *sufRows = (int)suf.size();
      keptRows_ = suf;
      keptRows_.insert(keptRows_.end(), rest.begin(), rest.end());
    }
    if (level_ & PX_SUFFICIENT_COLS) {
      std::vector<Bound> suf, rest;
      for (const Bound &b : keptBnds_) {
        PXI_CALL(drop(b, true));
        int v = 0;
        PXI_CALL(feasible(p_, &v));
        PXI_CALL(drop(b, false));
        (v ? suf : rest).push_back(b);
      }
      *sufBnds = (int)suf.size();
      keptBnds_ = suf;
      keptBnds_.insert(keptBnds_.end(), rest.begin(), rest.end());
    }
    return 0;
  }

  const std::vector<int> &rows() const { return keptRows_; }
  const std::vector<Bound> &bounds() const { return keptBnds_; }
  const std::vector<int> &ints() const { return keptInts_; }
  bool partial() const { return partial_; }

 private:
  [[nodiscard]] int collect_candidates() {
    for (int i : priority_order(c_.m, m_->iis_row_priority))
      if (p_.rowType(i) != 'N') rows_.push_back(i);
    std::vector<char> semicont((size_t)c_.n, 0);
    int nsc = 0;
    if (PXgetSemiContData(m_, &nsc, nullptr, nullptr, nullptr) == 0 && nsc > 0) {
      std::vector<int> vars((size_t)nsc);
      if (PXgetSemiContData(m_, &nsc, vars.data(), nullptr, nullptr) == 0)
        for (int j : vars)
          if (j >= 0 && j < c_.n) semicont[(size_t)j] = 1;
    }
    // A semicontinuous column's bounds belong to its restriction: kept.
    for (int j : priority_order(c_.n, m_->iis_col_priority)) {
      if (semicont[(size_t)j]) continue;
      if (p_.lower(j) > -kInf) bnds_.push_back({j, -1});
      if (p_.upper(j) < kInf) bnds_.push_back({j, +1});
    }
    if (!(level_ & PX_NECESSARY_ROWS)) keptRows_ = rows_;
    return 0;
  }

  [[nodiscard]] int drop(const Bound &b, bool off) {
    if (b.type < 0) return p_.setLower(b.col, off ? -kInf : p_.lower(b.col));
    return p_.setUpper(b.col, off ? kInf : p_.upper(b.col));
  }

  // Stop before the next solve when the analysis' own time limit is out.
  [[nodiscard]] int check_clock() {
    if (clock_.expired()) {
      partial_ = true;
      return PXERR_TIME_LIMIT;
    }
    return 0;
  }

  [[nodiscard]] int filter_rows() {
    for (int i : rows_) {
      PXI_CALL(check_clock());
      PXI_CALL(p_.setRow(i, false));
      int v = 0;
      int rc = feasible(p_, &v);
      if (rc != 0) {
        partial_ = true;
        return rc;
      }
      if (v) {  // feasible without it: the row is necessary
        keptRows_.push_back(i);
        PXI_CALL(p_.setRow(i, true));
      }
    }
    return 0;
  }

  [[nodiscard]] int filter_bounds() {
    for (const Bound &b : bnds_) {
      PXI_CALL(check_clock());
      PXI_CALL(drop(b, true));
      int v = 0;
      int rc = feasible(p_, &v);
      if (rc != 0) {
        partial_ = true;
        return rc;
      }
      if (v) {
        keptBnds_.push_back(b);
        PXI_CALL(drop(b, false));
      }
    }
    return 0;
  }

  // Integrality restrictions last (an integer model whose relaxation is
  // feasible): a column's restriction belongs to the IIS when the rest turns
  // feasible without it.
  [[nodiscard]] int filter_integrality() {
    for (int j = 0; j < c_.n; ++j) {
      if (!p_.isInteger(j)) continue;
      PXI_CALL(check_clock());
      PXI_CALL(p_.setIntegrality(j, false));
      int v = 0;
      int rc = feasible(p_, &v);
      if (rc != 0) {
        partial_ = true;
        return rc;
      }
      if (v) {
        keptInts_.push_back(j);
        PXI_CALL(p_.setIntegrality(j, true));
      }
    }
    return 0;
  }

  Probe &p_;
  pPXmodel m_;
  const ModelClass &c_;
  int level_;
  Clock clock_;
  bool partial_ = false;
  std::vector<int> rows_, keptRows_;
  std::vector<Bound> bnds_, keptBnds_;
  std::vector<int> keptInts_;
};

void store_iis(iis_info_t *r, const std::vector<int> &rows, const std::vector<Bound> &bnds,
               const std::vector<int> &ints, int sufRows, int sufBnds) {
  r->n_iis_ints = (int)ints.size();
  r->n_suf_ints = 0;
  for (size_t k = 0; k < ints.size(); ++k) r->iis_int_cols[k] = ints[k];
  r->n_iis_rows = (int)rows.size();
  r->n_suf_rows = sufRows;
  for (size_t k = 0; k < rows.size(); ++k) r->iis_rows[k] = rows[k];
  r->n_iis_bnds = (int)bnds.size();
  r->n_suf_bnds = sufBnds;
  for (size_t k = 0; k < bnds.size(); ++k) {
    r->iis_cols[k] = bnds[k].col;
    r->iis_bnd_types[k] = bnds[k].type;
  }
}

// Runs the search on one copy of the model (continuous relaxation when
// relax is set) and stores the result; *found is false when the copy turned
// out feasible.
[[nodiscard]] int iis_on_copy(pPXmodel m, const ModelClass &c, int level, bool relax, bool *found) {
  *found = false;
  ModelClass cc = c;
  Probe p;
  PXI_CALL(p.open(m, cc, true));
  if (relax) {
    // Every column continuous; SOS sets and semicontinuous columns are
    // dropped with the integrality.
    cc.integer = false;
    PXI_CALL(p.dropIntegrality());
  }
  int v = 0;
  PXI_CALL(feasible(p, &v));
  if (v) return 0;
  *found = true;
  IisSearch s(p, m, cc, level);
  int sufRows = 0, sufBnds = 0;
  int rc = s.run();
  if (rc == 0) rc = s.mark_sufficient(&sufRows, &sufBnds);
  if (rc != 0) sufRows = sufBnds = 0;
  store_iis(m->iis, s.rows(), s.bounds(), s.ints(), sufRows, sufBnds);
  return rc;
}

}  // namespace

int PXfindIIS(pPXmodel m, int level) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->n_vars <= 0) return PXERR_NO_MODEL_LOADED;
  if (level <= 0) PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_IIS_ANALYZE_LEVEL, &level));
  ModelClass c;
  PXI_CALL(classify(m, &c));
  if (c.other) return PXERR_NOT_SUPPORTED;
  int st = PX_STATUS_UNKNOWN;
  PXI_CALL(last_status(m, c.integer, &st));
  if (has_solution(st)) return PXERR_INFO_NOT_AVAILABLE;
  PXI_CALL(pxi_alloc_iis_info(m));
  if ((m->n_cons > 0 && !m->iis->iis_rows) || !m->iis->iis_cols || !m->iis->iis_bnd_types ||
      !m->iis->iis_int_cols) {
    (void)pxi_free_iis_info(&m->iis);
    return PXERR_OUT_OF_MEMORY;
  }
  bool found = false;
  int rc = 0;
  // An infeasible continuous relaxation holds an IIS of the integer model
  // that needs no integer solves to isolate.
  if (c.integer) rc = iis_on_copy(m, c, level, true, &found);
  if (rc == 0 && !found) {
    rc = iis_on_copy(m, c, level, false, &found);
    // The model was reported infeasible but solves: its last status was
    // an infeasible-or-unbounded verdict for an unbounded model.
    if (rc == 0 && !found) rc = PXERR_INTERNAL_ERROR;
  }
  if (rc == 0) (void)PXsetModelIntParameter(m, PX_IPARAM_IIS_ANALYZE_LEVEL, level);
  m->last_error = rc;
  return rc;
}

int PXfindIUS(pPXmodel m, int level) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->n_vars <= 0) return PXERR_NO_MODEL_LOADED;
  if (level <= 0) PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_IUS_ANALYZE_LEVEL, &level));
  ModelClass c;
  PXI_CALL(classify(m, &c));
  if (c.other) return PXERR_NOT_SUPPORTED;
  int st = PX_STATUS_UNKNOWN;
  PXI_CALL(last_status(m, c.integer, &st));
  // Known optimal, feasible, infeasible or infeasible-or-unbounded: nothing
  // to explain.
  if (has_solution(st) && st != PX_STATUS_UNBOUNDED) return PXERR_INFO_NOT_AVAILABLE;
  if (st == PX_STATUS_INFEASIBLE || st == PX_STATUS_INFORUNB) return PXERR_INFO_NOT_AVAILABLE;
  PXI_CALL(pxi_alloc_ius_info(m));
  ius_info_t *r = m->ius;
  if (!r->ius_cols) PXI_CALL(pxi_calloc_ints(&r->ius_cols, m->n_vars, __FILE__, __LINE__));

  Probe p;
  PXI_CALL(p.open(m, c, false));
  int v = 0;
  PXI_CALL(unbounded(p, &v));
  if (!v) return PXERR_INTERNAL_ERROR;  // reported unbounded, but is not
  Clock clock(m);
  std::vector<int> kept;
  int rc = 0;
  if (level & PX_NECESSARY_COLS) {
    // A column goes when the model stays unbounded with it fixed at zero.
    for (int j : priority_order(c.n, m->iis_col_priority)) {
      if (clock.expired()) {
        rc = PXERR_TIME_LIMIT;
        break;
      }
      if ((rc = p.setLower(j, 0.0)) != 0 || (rc = p.setUpper(j, 0.0)) != 0) break;
      if ((rc = unbounded(p, &v)) != 0) break;
      if (!v) {
        kept.push_back(j);
        if ((rc = p.setLower(j, p.lower(j))) != 0 || (rc = p.setUpper(j, p.upper(j))) != 0) break;
      }
    }
  } else {
    for (int j = 0; j < c.n; ++j) kept.push_back(j);
  }
  int suf = 0;
  if (rc == 0 && (level & PX_SUFFICIENT_COLS)) {
    // Sufficient: fixing this column alone at zero makes the model bounded.
    for (int j = 0; j < c.n && rc == 0; ++j)
      if ((rc = p.setLower(j, p.lower(j))) == 0) rc = p.setUpper(j, p.upper(j));
    std::vector<int> first, rest;
    for (size_t k = 0; k < kept.size() && rc == 0; ++k) {
      int j = kept[k];
      if ((rc = p.setLower(j, 0.0)) != 0 || (rc = p.setUpper(j, 0.0)) != 0) break;
      if ((rc = unbounded(p, &v)) != 0) break;
      (v ? rest : first).push_back(j);
      if ((rc = p.setLower(j, p.lower(j))) == 0) rc = p.setUpper(j, p.upper(j));
    }
    if (rc == 0) {
      suf = (int)first.size();
      kept = first;
      kept.insert(kept.end(), rest.begin(), rest.end());
    }
  }
  r->n_suf_cols = suf;
  r->n_ius_cols = (int)kept.size();
  for (size_t k = 0; k < kept.size(); ++k) r->ius_cols[k] = kept[k];
  if (rc == 0) (void)PXsetModelIntParameter(m, PX_IPARAM_IUS_ANALYZE_LEVEL, level);
  m->last_error = rc;
  return rc;
}
