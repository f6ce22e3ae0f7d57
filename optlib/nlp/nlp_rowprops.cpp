/*
 * nlp_rowprops.cpp - operations on a loaded instruction-list model used by
 * the solvers: declared row shapes, global-solver variable priorities, the
 * extraction of a submodel from chosen rows and variables, and the two
 * evaluation callbacks (row values, directional second derivatives).
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "nlp_model.h"

namespace pxnlp {

// Function-value callback: the value of row `row` (-1 the first objective)
// at x; rows at or beyond the constraint count give 0.
int nlp_funcalc(PXmodel *m, void *, int row, double *x, int, double, double *value, void *) {
  NlpRecord *r = rec_of(m);
  if (!r) return kErrNoInstr;
  r->fevals++;
  if (row >= r->con.nrows) {
    *value = 0.0;
    return kOk;
  }
  int rc = snapshot_params(m, r);
  if (rc != kOk) return rc;
  ExecArgs a;
  a.mode = 1;
  a.part = row < 0 ? 0 : 1;
  a.row = row < 0 ? 0 : row;
  a.x = x;
  a.value = value;
  return nlp_execute(r, a);
}

// Directional second derivatives of one row restricted to `vars`:
// out[k] = sum over l of H(vars[k], vars[l]) * dir[vars[l]].
int nlp_hessdccalc(PXmodel *m, void *, int row, double *x, double *dir, void *, int, int,
                   int count, int *vars, double *out) {
  NlpRecord *r = rec_of(m);
  if (!r) return kErrNoInstr;
  r->hevals += count * (count + 1) / 2;
  bool any = false;
  for (int k = 0; k < count; ++k) any = any || dir[vars[k]] != 0.0;
  for (int k = 0; k < count; ++k) out[k] = 0.0;
  if (!any) return kOk;
  int rc = snapshot_params(m, r);
  if (rc != kOk) return rc;
  ExecArgs a;
  bool obj = row < 0 || row >= r->con.nrows;
  a.mode = 4;
  a.part = obj ? 0 : 1;
  a.row = obj ? 0 : row;
  a.ivar = 2;
  a.x = x;
  rc = nlp_execute(r, a);
  if (rc != kOk) return rc;
  int n = static_cast<int>(r->rowvars.size());
  const std::vector<double> &t = r->taylor_scratch;
  for (int k = 0; k < count; ++k) {
    int p = r->posmap[vars[k]];
    if (p < 0) continue;
    double s = 0.0;
    for (int l = 0; l < count; ++l) {
      double d = dir[vars[l]];
      int q = r->posmap[vars[l]];
      if (d == 0.0 || q < 0) continue;
      int P = std::max(p, q), Q = std::min(p, q);
      s += d * t[2 + n + P * (P + 1) / 2 + Q];
    }
    if (std::isnan(s)) s = 0.0;
    out[k] = std::max(-1e20, std::min(1e20, s));
  }
  return kOk;
}

// Builds `target` from the rows and variables of `source` kept by the maps
// (new index, or negative to drop). Dropped variables become the constant 0.
int nlp_extract_submodel(PXmodel *source, PXmodel *target, const int *varmap,
                         const int *conmap) {
  if (!source || !target || !varmap || (!conmap && rec_of(source) && rec_of(source)->con.nrows))
    return kErrNull;
  NlpRecord *s = rec_of(source);
  if (!s || !s->il_loaded) return kErrNoInstr;
  try {
    int v = 0, e = 0;
    for (int j = 0; j < s->nvars; ++j) v = std::max(v, varmap[j] + 1);
    for (int i = 0; i < s->con.nrows; ++i) e = std::max(e, conmap[i] + 1);
    std::vector<double> lb(v), ub(v), x0(v);
    std::vector<char> vt(v, 'C'), ct(e + 1, 0);
    for (int j = 0; j < s->nvars; ++j) {
      int t = varmap[j];
      if (t < 0) continue;
      lb[t] = s->lb[j];
      ub[t] = s->ub[j];
      x0[t] = s->x0[j];
      vt[t] = s->vtype[j];
    }
    std::vector<int> code, obeg, olen, cbeg(e), clen(e), sense;
    auto copy_row = [&](const CodePart &cp, int row) {
      const int *c = cp.code();
      int pc = cp.beg[row], end = cp.end[row];
      int start = static_cast<int>(code.size());
      while (pc < end) {
        int op = c[pc];
        if (op == EP_NO_OP) {
          ++pc;
          continue;
        }
        if (op == EP_PUSH_VAR && pc + 1 < end) {
          int t = varmap[c[pc + 1]];
          if (t >= 0) {
            code.push_back(EP_PUSH_VAR);
            code.push_back(t);
          } else {
            code.push_back(EP_PUSH_NUM);
            code.push_back(-8);
          }
          pc += 2;
          continue;
        }
        // Whole instruction by its length.
        OpInfo info = nlp_op_info(op);
        int len = 1;
        auto w = [&](int k) { return pc + k < end ? c[pc + k] : 0; };
        switch (info.shape) {
          case OpShape::Push: case OpShape::Count: case OpShape::Pairs: case OpShape::SumAvg:
          case OpShape::VMult: case OpShape::SumIf: case OpShape::QuadProd:
          case OpShape::UsrCod: len = 2; break;
          case OpShape::VPush: len = w(1) + 2; break;
          case OpShape::SumProd: case OpShape::VLookup: len = 3; break;
          case OpShape::Lsq: len = w(1) + (w(1) + 1) * w(2) + 3; break;
          case OpShape::Posd: len = 3 * w(2) + 3; break;
          case OpShape::SetsCard: len = w(2) + 3; break;
          case OpShape::AllDiff: len = w(1) + 4; break;
          default: len = 1; break;
        }
        len = std::max(1, std::min(len, end - pc));
        code.insert(code.end(), c + pc, c + pc + len);
        pc += len;
      }
      return std::make_pair(start, static_cast<int>(code.size()) - start);
    };
    for (int i = 0; i < s->obj.nrows; ++i) {
      auto bl = copy_row(s->obj, i);
      obeg.push_back(bl.first);
      olen.push_back(bl.second);
      sense.push_back(s->obj.type[i] == 'G' ? -1 : 1);
    }
    for (int i = 0; i < s->con.nrows; ++i) {
      int t = conmap[i];
      if (t < 0) continue;
      auto bl = copy_row(s->con, i);
      cbeg[t] = bl.first;
      clen[t] = bl.second;
      ct[t] = s->con.type[i];
    }
    std::vector<double> nums(s->nums);
    if (nums.empty()) nums.push_back(0.0);
    if (code.empty()) code.push_back(EP_NO_OP);
    if (target->instr) (void)nlp_unload_record(rec_of(target));
    drop_rec(target);
    (void)PXsetModelIntParameter(target, PX_IPARAM_INSTRUCT_LOADTYPE, 1);
    return PXloadNLPCode(target, e, static_cast<int>(obeg.size()), v,
                         static_cast<int>(s->nums.size()), sense.data(), ct.data(), vt.data(),
                         code.data(), static_cast<int>(code.size()), nullptr, nums.data(),
                         x0.data(), obeg.data(), olen.data(), cbeg.data(), clen.data(),
                         lb.data(), ub.data());
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
}

// Replaces the first objective row by `k` words of code (behind the current
// row when `keep` is set, so that the old code stays in front), analyses it
// and hands its linear part to the model store.
int nlp_set_objective_code(PXmodel *m, int keep, int k, const int *code) {
  NlpRecord *rp = rec_of(m);
  if (!m || !rp || rp->obj.rowcap < 1 || rp->obj.beg.empty() || !code || k < 1) return kErrNull;
  NlpRecord &r = *rp;
  int rc = snapshot_params(m, &r);
  if (rc != kOk) return rc;
  if (r.prm.quadchk && !r.qterms.empty()) return kErrInternal;
  CodePart &cp = r.obj;
  int n = r.nvars;
  try {
    int base = keep ? cp.end[0] : 0;
    if (static_cast<int>(cp.own.size()) < base + k) cp.own.resize(base + k, EP_NO_OP);
    std::copy(code, code + k, cp.own.begin() + base);
    cp.ext = nullptr;
    cp.nrows = std::max(cp.nrows, 1);
    cp.beg[0] = base;
    cp.end[0] = base + k;
    cp.len[0] = k;
    cp.codelen = base + k;
    cp.codecap = static_cast<int>(cp.own.size());
    r.terms_obj.assign(cp.rowcap, 0);
    r.cnt_obj.assign(n + 1, 0);
    r.ent_obj_var.clear();
    r.ent_obj_flag.clear();
    r.ent_obj_val.clear();
    r.obj_const.assign(cp.rowcap, 0.0);
    r.nl_obj_count = 0;
    r.obj_entries = 0;
    int saved = r.il_loaded;
    r.il_loaded = 1;
    for (int i = 0; i < cp.nrows && rc == kOk; ++i) rc = nlp_analyse_row(&r, 0, i);
    r.il_loaded = saved;
    if (rc != kOk) return rc;
    for (double &oc : r.obj_const) oc = -oc;
    // As at the load: with nonlinear objective terms the constant stays
    // inside the row's evaluation, so a restored objective equals the loaded.
    if (r.nl_obj_count > 0) r.obj_const[0] = 0.0;
    rc = nlp_rows_to_columns(n, cp.nrows, r.terms_obj, r.cnt_obj, r.ent_obj_var, r.ent_obj_flag,
                             r.ent_obj_val);
    if (rc != kOk) return rc;
    std::vector<double> c(n, 0.0);
    std::vector<int> idx(n);
    r.nl_obj_vars.clear();
    for (int j = 0; j < n; ++j) {
      idx[j] = j;
      int b = r.cnt_obj[j], e = r.cnt_obj[j + 1];
      if (b < e && !r.ent_obj_flag[b]) c[j] = r.ent_obj_val[b];
      if (e - b == 1 && r.ent_obj_flag[b]) r.nl_obj_vars.push_back(j);
    }
    r.obj_dense = c;
    if (r.nl_obj_count > 0) r.il_loaded = 1;
    rc = PXmodifyObjConstant(m, r.obj_const[0]);
    if (rc == kOk) rc = PXmodifyObjective(m, n, idx.data(), c.data());
    if (rc != kOk) return rc;
    rc = nlp_build_linear_entry_lists(&r);
    if (rc != kOk) return rc;
    if (!r.hess_blocks.empty()) r.hess_blocks[0].clear();
    r.hc_beg.clear();
    r.hc_count = 0;
    r.dc_count = 0;
    r.taylor_row_word = -2;
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

int nlp_set_objective_zero(PXmodel *m, int keep) {
  const int zero[2] = {EP_PUSH_NUM, -8};
  return nlp_set_objective_code(m, keep, 2, zero);
}

int nlp_restore_objective(PXmodel *m) {
  NlpRecord *r = rec_of(m);
  if (!m || !r || r->obj.beg.empty()) return kErrNull;
  int b = r->obj.beg[0];
  if (b == 0) return kOk;
  std::vector<int> old;
  try {
    old.assign(r->obj.own.begin(), r->obj.own.begin() + b);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return nlp_set_objective_code(m, 0, b, old.data());
}

}  // namespace pxnlp

using namespace pxnlp;

extern "C" {

PXAPI int PXsetConstraintProperty(pPXmodel pModel, int iRow, int nProperty) {
  NlpRecord *r = rec_of(pModel);
  if (!pModel || !r) return kErrNull;
  if (iRow < -1 || iRow >= r->con.nrows) return kErrIndex;
  if (nProperty < 0 || nProperty > 6) return kErrParamRange;
  CodePart &cp = iRow < 0 ? r->obj : r->con;
  int row = iRow < 0 ? 0 : iRow;
  if (row >= static_cast<int>(cp.prop.size())) return kErrNull;
  int old = cp.prop[row];
  cp.prop[row] = nProperty;
  if (nProperty <= 2) return kOk;
  try {
    if (old != 0 && old != nProperty) {
      for (auto &d : r->declared)
        if (d.row == iRow) {
          d.prop = nProperty;
          return kOk;
        }
    }
    if (r->declared.capacity() == 0) r->declared.reserve(20);
    NlpRecord::Declared d;
    d.row = iRow;
    d.prop = nProperty;
    // The row's variables from the model's column-wise structure.
    if (iRow < 0) {
      for (int j = 0; j < pModel->n_vars && pModel->cost; ++j)
        if (pModel->cost[j] != 0.0) d.vars.push_back(j);
    } else if (pModel->col_beg && pModel->col_len) {
      for (int j = 0; j < pModel->n_vars; ++j)
        for (int k = pModel->col_beg[j]; k < pModel->col_beg[j] + pModel->col_len[j]; ++k)
          if (pModel->row_idx[k] == iRow) d.vars.push_back(j);
    }
    r->declared.push_back(std::move(d));
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

PXAPI int PXsetGOPVariablePriority(pPXmodel pModel, int iVar, int nPriority) {
  NlpRecord *r = rec_of(pModel);
  if (!pModel || !r) return kErrNull;
  if (iVar < 0 || iVar >= r->nvars) return kErrIndex;
  try {
    if (static_cast<int>(r->gop_prio.size()) < r->nvars) r->gop_prio.resize(r->nvars, 0);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  r->gop_prio[iVar] = std::max(-100, std::min(100, nPriority));
  return kOk;
}

}  // extern "C"
