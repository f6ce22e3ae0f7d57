// Model copies: a full copy of a model's data, parameters, start points and
// names into a new model of the same environment; parameter copies between
// models.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

template <typename T>
void copy_bytes(T *dst, const T *src) {
  if (dst && src) std::memcpy((void *)dst, (const void *)src, sizeof(T));
}

void copy_blocks(PXmodel *t, const PXmodel *s) {
  copy_bytes(t->model_defaults, s->model_defaults);
  copy_bytes(t->lp_param, s->lp_param);
  copy_bytes(t->mip_param, s->mip_param);
  copy_bytes(t->nlp_param, s->nlp_param);
  copy_bytes(t->GOPPam, s->GOPPam);
  copy_bytes(t->iis_param, s->iis_param);
  copy_bytes(t->stoc_param, s->stoc_param);
  // Run flags describe the source's solvers, not the copy.
  if (t->lp_param) {
    t->lp_param->mip_solving = 0;
    t->lp_param->lp_run_2 = 0;
    std::memset(t->lp_param->run_flags, 0, sizeof t->lp_param->run_flags);
  }
}

void copy_callbacks(PXmodel *t, const PXmodel *s) {
  t->callback_fn = s->callback_fn;
  t->callback_data = s->callback_data;
  t->fde_fn = s->fde_fn;
  t->fde_data = s->fde_data;
  t->gradcalc_fn = s->gradcalc_fn;
  t->gradcalc_data = s->gradcalc_data;
  t->funcalc_fn = s->funcalc_fn;
  t->funcalc_data = s->funcalc_data;
  t->hesscalc_fn = s->hesscalc_fn;
  t->hesscalc_data = s->hesscalc_data;
  t->usercalc_fn = s->usercalc_fn;
  t->usercalc_data = s->usercalc_data;
  t->log_fn = s->log_fn;
  t->log_data = s->log_data;
  t->mip_callback_fn = s->mip_callback_fn;
  t->mip_callback_data = s->mip_callback_data;
  t->gop_callback_fn = s->gop_callback_fn;
  t->gop_callback_data = s->gop_callback_data;
}

// Copies the model-only settings and the dictionary (keeping its bindings).
int copy_dict(PXmodel *t, const PXmodel *s) {
  t->obj_print_mul = s->obj_print_mul;
  t->string_len_limit = s->string_len_limit;
  t->use_name_data = s->use_name_data;
  t->sol_report_style = s->sol_report_style;
  t->instruct_load_type = s->instruct_load_type;
  PXI_CALL(pxi_pardict_copy(s->param_dict, &t->param_dict));
  t->param_dict[0].xxx_pos = PX_PARCLASS_MODEL;
  t->param_dict_count = s->param_dict_count;
  return 0;
}

int copy_name_set(const char *text, const int *off, int n, char **dt, int **doff, int *cap) {
  if (!text || !off || n <= 0) return 0;
  int len = off[n - 1] + (int)std::strlen(text + off[n - 1]) + 1;
  PXI_CALL(pxi_malloc_chars(dt, (long)len + 1, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(doff, (long)n + 1, __FILE__, __LINE__));
  std::memcpy(*dt, text, (size_t)len);
  (*dt)[len] = '\0';
  std::memcpy(*doff, off, sizeof(int) * (size_t)n);
  (*doff)[n] = len;
  *cap = len;
  return 0;
}

// The source's nonlinear structure in the loader's layout (rows of the
// nonlinear entries per column; the coefficients are already in the matrix).
int copy_nlp_structure(PXmodel *t, const PXmodel *s) {
  const int n = s->n_vars;
  std::vector<int> beg((size_t)n + 1, 0), len((size_t)n, 0), rows;
  for (int j = 0; j < n; ++j) {
    beg[(size_t)j] = (int)rows.size();
    if (!s->nlp_col_len || !s->nlp_pos) continue;
    for (int q = 0; q < s->nlp_col_len[j]; ++q)
      rows.push_back(s->row_idx[s->col_beg[j] + s->nlp_pos[s->nlp_col_beg[j] + q]]);
    len[(size_t)j] = s->nlp_col_len[j];
  }
  beg[(size_t)n] = (int)rows.size();
  rows.push_back(0);
  std::vector<int> obj(s->nlp_obj_vars ? s->nlp_obj_vars : nullptr,
                       s->nlp_obj_vars ? s->nlp_obj_vars + s->n_nlp_obj_vars : nullptr);
  obj.push_back(0);
  return PXloadNLPData(t, beg.data(), len.data(), nullptr, rows.data(), s->n_nlp_obj_vars,
                       obj.data(), nullptr);
}

int copy_steps(PXmodel *t, PXmodel *s) {
  copy_blocks(t, s);
  copy_callbacks(t, s);
  PXI_CALL(copy_dict(t, s));
  // Instruction-list models: a deep copy takes the record as it is and the
  // store's data below; otherwise the code is loaded afresh, which rebuilds
  // the store's linear, quadratic and nonlinear data from it.
  bool reloaded = false;
  if (s->has_instr && s->instr) {
    int mode = 0;
    PXI_CALL(PXgetModelIntParameter(s, PX_IPARAM_COPY_MODE, &mode));
    if (mode & PX_DEEP_COPY) {
      PXI_CALL(pxi_instr_copy_record(t, s));
    } else {
      PXI_CALL(pxi_instr_reload(t, s));
      reloaded = true;
    }
  }
  if (!reloaded && s->model_state != PX_STATUS_UNLOADED && (s->n_vars > 0 || s->n_cons > 0)) {
    PXmodelLogfunc fn = t->log_fn;
    t->log_fn = nullptr;
    PXI_CALL(PXloadLPData(t, s->n_cons, s->n_vars, s->obj_sense, s->obj_const, s->cost, s->rhs,
                          s->con_type, s->n_nonzeros, s->col_beg, s->col_len, s->a_coef, s->row_idx,
                          s->lb, s->ub));
    t->log_fn = fn;
    if (s->con_range && t->n_cons > 0) {
      PXI_CALL(pxi_calloc_doubles(&t->con_range, (long)t->con_capacity + 1, __FILE__, __LINE__));
      std::memcpy(t->con_range, s->con_range, sizeof(double) * (size_t)s->n_cons);
    }
    if (s->var_type) {
      std::string types(s->var_type, (size_t)s->n_vars);
      PXI_CALL(PXloadVarType(t, types.data()));
    }
    if (s->n_nlp_nonzeros > 0 || s->n_nlp_obj_vars > 0) PXI_CALL(copy_nlp_structure(t, s));
    if (s->n_qc_nonzeros > 0)
      PXI_CALL(PXloadQCData(t, s->n_qc_nonzeros, s->qc_row, s->qc_col1, s->qc_col2, s->qc_coef));
    if (s->n_cones > 0) {
      std::vector<int> beg((size_t)s->n_cones + 1);
      for (int i = 0; i <= s->n_cones; ++i) beg[(size_t)i] = i < s->n_cones ? s->cone_beg[i] : s->cone_beg[s->n_cones];
      PXI_CALL(PXloadConeData(t, s->n_cones, s->cone_type, s->cone_alpha, beg.data(), s->cone_cols));
    }
    if (s->var_priority) PXI_CALL(PXloadVarPriorities(t, s->var_priority));
  }
  if (s->var_start) PXI_CALL(PXloadVarStartPoint(t, s->var_start));
  if (s->mip_start) PXI_CALL(PXloadMIPVarStartPoint(t, s->mip_start));
  if (s->n_var_start_part > 0)
    PXI_CALL(PXloadVarStartPointPartial(t, s->n_var_start_part, s->var_start_part_idx,
                                        s->var_start_part_val));
  if (s->n_mip_start_part > 0) {
    std::vector<int> iv((size_t)s->n_mip_start_part);
    for (int k = 0; k < s->n_mip_start_part; ++k) iv[(size_t)k] = (int)s->mip_start_part_val[k];
    PXI_CALL(PXloadMIPVarStartPointPartial(t, s->n_mip_start_part, s->mip_start_part_idx, iv.data()));
  }
  if (s->n_sets > 0) {
    std::vector<char> kinds((size_t)s->n_sets);
    for (int i = 0; i < s->n_sets; ++i) kinds[(size_t)i] = (char)('0' + s->set_type[i]);
    std::vector<int> beg((size_t)s->n_sets + 1);
    std::vector<int> cols;
    for (int i = 0; i < s->n_sets; ++i) {
      beg[(size_t)i] = (int)cols.size();
      for (int k = 0; k < s->set_len[i]; ++k) cols.push_back(s->set_cols[s->set_beg[i] + k]);
    }
    beg[(size_t)s->n_sets] = (int)cols.size();
    PXI_CALL(PXloadSETSData(t, s->n_sets, kinds.data(), s->set_card, beg.data(), cols.data()));
  }
  if (s->n_semicont > 0) {
    std::vector<double> up((size_t)s->n_semicont);
    for (int k = 0; k < s->n_semicont; ++k) up[(size_t)k] = s->ub[s->sc_vars[k]];
    PXI_CALL(PXloadSemiContData(t, s->n_semicont, s->sc_vars, s->sc_lower, up.data()));
  }
  PXI_CALL(copy_name_set(s->con_name_text, s->con_name_off, s->n_cons, &t->con_name_text,
                         &t->con_name_off, &t->con_name_text_cap));
  PXI_CALL(copy_name_set(s->var_name_text, s->var_name_off, s->n_vars, &t->var_name_text,
                         &t->var_name_off, &t->var_name_text_cap));
  PXI_CALL(copy_name_set(s->cone_name_text, s->cone_name_off, s->n_cones, &t->cone_name_text,
                         &t->cone_name_off, &t->cone_name_text_cap));
  PXI_CALL(PXloadNameData(t, s->title, s->obj_name, s->rhs_name, s->range_name, s->bound_name,
                          nullptr, nullptr, nullptr));
  if (s->model_file) {
    size_t n = std::strlen(s->model_file);
    PXI_CALL(pxi_malloc_chars(&t->model_file, (long)n + 1, __FILE__, __LINE__));
    std::memcpy(t->model_file, s->model_file, n + 1);
  }
  copy_callbacks(t, s);
  return 0;
}

}  // namespace

PXmodel *pxi_copy_model(PXmodel *s, int *err) {
  int dummy = 0;
  if (!err) err = &dummy;
  if (!s || !s->env) {
    *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  PXmodel *t = pxi_create_model(s->env, err);
  if (!t) return nullptr;
  int rc = copy_steps(t, s);
  if (rc != 0) {
    (void)pxi_delete_model(&t);
    *err = rc;
    return nullptr;
  }
  *err = 0;
  return t;
}

pPXmodel PXcopyModel(pPXmodel s, int *err) { return pxi_copy_model(s, err); }

namespace {

// Fills names[i] with the name of item perm[i] of a packed name set.
void permuted_names(const char *text, const int *off, const int *perm, int n, std::vector<char *> &names) {
  names.assign((size_t)n, nullptr);
  if (!text || !off) return;
  for (int i = 0; i < n; ++i) names[(size_t)i] = const_cast<char *>(text + off[perm[i]]);
}

int permuted_steps(PXmodel *t, PXmodel *s, const int *rperm, const int *cperm) {
  copy_blocks(t, s);
  const int m = s->n_cons, n = s->n_vars;
  std::vector<int> rinv((size_t)m), cinv((size_t)n);
  std::vector<double> rhs((size_t)m);
  std::vector<char> rtype((size_t)m + 1, '\0');
  for (int i = 0; i < m; ++i) {
    int p = rperm[i];
    if (p < 0 || p >= m) return PXERR_ROW_INDEX_OUT_OF_RANGE;
    rhs[(size_t)i] = s->rhs[p];
    rtype[(size_t)i] = s->con_type[p];
    rinv[(size_t)p] = i;
  }
  std::vector<double> cost((size_t)n), lb((size_t)n), ub((size_t)n), val;
  std::vector<int> beg((size_t)n + 1, 0), rows;
  std::vector<char> vtype((size_t)n + 1, '\0');
  std::vector<double> start, mstart;
  if (s->var_start) start.resize((size_t)n);
  if (s->mip_start) mstart.resize((size_t)n);
  for (int j = 0; j < n; ++j) {
    int q = cperm[j];
    if (q < 0 || q >= n) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
    cinv[(size_t)q] = j;
    cost[(size_t)j] = s->cost[q];
    lb[(size_t)j] = s->lb[q];
    ub[(size_t)j] = s->ub[q];
    vtype[(size_t)j] = s->var_type ? s->var_type[q] : 'C';
    if (!start.empty()) start[(size_t)j] = s->var_start[q];
    if (!mstart.empty()) mstart[(size_t)j] = s->mip_start[q];
    std::vector<std::pair<int, double>> col;
    for (int k = s->col_beg[q]; k < s->col_beg[q] + s->col_len[q]; ++k)
      col.emplace_back(rinv[(size_t)s->row_idx[k]], s->a_coef[k]);
    std::sort(col.begin(), col.end());
    for (const auto &e : col) {
      rows.push_back(e.first);
      val.push_back(e.second);
    }
    beg[(size_t)j + 1] = (int)rows.size();
  }
  if ((int)rows.size() != s->n_nonzeros) return PXERR_INTERNAL_ERROR;
  PXmodelLogfunc fn = t->log_fn;
  t->log_fn = nullptr;
  int rc = PXloadLPData(t, m, n, s->obj_sense, s->obj_const, cost.data(), rhs.data(), rtype.data(),
                        (int)val.size(), beg.data(), nullptr, val.data(), rows.data(), lb.data(), ub.data());
  t->log_fn = fn;
  PXI_CALL(rc);
  if (s->con_range && m > 0) {
    PXI_CALL(pxi_calloc_doubles(&t->con_range, (long)t->con_capacity + 1, __FILE__, __LINE__));
    for (int i = 0; i < m; ++i) t->con_range[i] = s->con_range[rperm[i]];
  }
  if (!start.empty()) PXI_CALL(PXloadVarStartPoint(t, start.data()));
  if (!mstart.empty()) PXI_CALL(PXloadMIPVarStartPoint(t, mstart.data()));
  if (s->n_var_start_part > 0) {
    std::vector<int> idx((size_t)s->n_var_start_part);
    for (int k = 0; k < s->n_var_start_part; ++k) idx[(size_t)k] = cinv[(size_t)s->var_start_part_idx[k]];
    PXI_CALL(PXloadVarStartPointPartial(t, s->n_var_start_part, idx.data(), s->var_start_part_val));
  }
  if (s->n_mip_start_part > 0) {
    std::vector<int> idx((size_t)s->n_mip_start_part), iv((size_t)s->n_mip_start_part);
    for (int k = 0; k < s->n_mip_start_part; ++k) {
      idx[(size_t)k] = cinv[(size_t)s->mip_start_part_idx[k]];
      iv[(size_t)k] = (int)s->mip_start_part_val[k];
    }
    PXI_CALL(PXloadMIPVarStartPointPartial(t, s->n_mip_start_part, idx.data(), iv.data()));
  }
  std::vector<char *> cn, vn;
  permuted_names(s->con_name_text, s->con_name_off, rperm, m, cn);
  permuted_names(s->var_name_text, s->var_name_off, cperm, n, vn);
  std::vector<char *> kn;
  if (s->cone_name_text && s->cone_name_off)
    for (int k = 0; k < s->n_cones; ++k) kn.push_back(s->cone_name_text + s->cone_name_off[k]);
  PXI_CALL(PXloadNameData(t, s->title, s->obj_name, s->rhs_name, s->range_name, s->bound_name,
                          s->con_name_text ? cn.data() : nullptr, s->var_name_text ? vn.data() : nullptr,
                          kn.empty() ? nullptr : kn.data()));
  PXI_CALL(PXloadVarType(t, vtype.data()));
  if (s->n_qc_nonzeros > 0) {
    const int nq = s->n_qc_nonzeros;
    std::vector<int> qr((size_t)nq), q1((size_t)nq), q2((size_t)nq);
    for (int k = 0; k < nq; ++k) {
      qr[(size_t)k] = s->qc_row[k] < 0 ? s->qc_row[k] : rinv[(size_t)s->qc_row[k]];
      q1[(size_t)k] = cinv[(size_t)s->qc_col1[k]];
      q2[(size_t)k] = cinv[(size_t)s->qc_col2[k]];
    }
    PXI_CALL(PXloadQCData(t, nq, qr.data(), q1.data(), q2.data(), s->qc_coef));
  }
  if (s->n_cones > 0) {
    std::vector<int> cbeg((size_t)s->n_cones + 1), cols;
    for (int k = 0; k < s->n_cones; ++k) {
      cbeg[(size_t)k] = (int)cols.size();
      for (int e = 0; e < s->cone_len[k]; ++e) cols.push_back(cinv[(size_t)s->cone_cols[s->cone_beg[k] + e]]);
    }
    cbeg[(size_t)s->n_cones] = (int)cols.size();
    PXI_CALL(PXloadConeData(t, s->n_cones, s->cone_type, s->cone_alpha, cbeg.data(), cols.data()));
  }
  copy_callbacks(t, s);
  return 0;
}

}  // namespace

// A copy whose row i is source row rperm[i] and column j source column
// cperm[j]. Stochastic data travel only with the stochastic module, so the
// stochastic flag and core record have nothing to carry here.
pPXmodel PXcopyPermutedModel(pPXmodel s, int stoc, int *rperm, int *cperm, int *err, void *core) {
  (void)stoc;
  (void)core;
  int dummy = 0;
  if (!err) err = &dummy;
  if (!s || !s->env || (!rperm && s->n_cons > 0) || (!cperm && s->n_vars > 0)) {
    *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  PXmodel *t = pxi_create_model(s->env, err);
  if (!t) return nullptr;
  int rc = permuted_steps(t, s, rperm, cperm);
  if (rc != 0) {
    (void)pxi_delete_model(&t);
    *err = rc;
    return nullptr;
  }
  *err = 0;
  return t;
}

int PXcopyParam(pPXmodel s, pPXmodel t, int type) {
  if (!s || !t || !s->env || !t->env) return PXERR_ILLEGAL_NULL_POINTER;
  if (type > 0) return 0;
  copy_blocks(t, s);
  copy_callbacks(t, s);
  return copy_dict(t, s);
}

int PXcopyAllPam(pPXmodel s, pPXmodel t) {
  if (!s || !t) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(pxi_pardict_copy(s->param_dict, &t->param_dict));
  t->param_dict[0].xxx_pos = PX_PARCLASS_MODEL;
  t->param_dict_count = s->param_dict_count;
  return 0;
}

int PXcopyStocParam(pPXmodel s, pPXmodel t) {
  if (!s || !t || !s->stoc_param || !t->stoc_param) return PXERR_ILLEGAL_NULL_POINTER;
  copy_bytes(t->stoc_param, s->stoc_param);
  return 0;
}
