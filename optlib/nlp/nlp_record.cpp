/*
 * nlp_record.cpp - lifecycle of the per-model instruction-list record:
 * creation, release, the growth of the stochastic-parameter table, and the
 * unload that returns a model to the not-loaded state while keeping code.
 */
#include <new>

#include "nlp_int.h"

namespace pxnlp {

int nlp_init_instr_list(NlpRecord **rec) {
  if (!rec) return kErrNull;
  if (*rec) return kOk;
  try {
    NlpRecord *r = new NlpRecord();
    if (nlp_pool_init(r->pool, 0) != kOk) {
      delete r;
      return kErrNoMem;
    }
    r->pool.free_head = 0;
    *rec = r;
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

int nlp_free_instr_list(NlpRecord **rec) {
  if (rec && *rec) {
    delete *rec;
    *rec = nullptr;
  }
  return kOk;
}

int nlp_grow_entry_lists(NlpRecord *rec, int part, int entry) {
  try {
    if (rec->spar.capacity() == 0) rec->spar.reserve(10);
    if (entry < 0) {
      if (rec->spar.capacity() - rec->spar.size() < 2) rec->spar.reserve(rec->spar.capacity() * 2);
      return kOk;
    }
    if ((part == 0 || part == 1) && entry < static_cast<int>(rec->spar.size())) {
      auto &v = rec->spar[entry].occ[part];
      if (v.capacity() < 2) v.reserve(2);
      if (v.capacity() - v.size() < 2) v.reserve(v.capacity() * 2);
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

void nlp_reset_analysis(NlpRecord *rec, int nobjs, int ncons) {
  NlpRecord &r = *rec;
  r.terms_obj.assign(nobjs, 0);
  r.terms_con.assign(ncons, 0);
  r.cnt_obj.assign(r.nvars + 1, 0);
  r.cnt_con.assign(r.nvars + 1, 0);
  r.ent_obj_var.clear();
  r.ent_con_var.clear();
  r.ent_obj_flag.clear();
  r.ent_con_flag.clear();
  r.ent_obj_val.clear();
  r.ent_con_val.clear();
  r.obj_const.assign(nobjs, 0.0);
  r.rhs.assign(ncons, 0.0);
  r.nl_marked.assign(r.nvars, 0);
  r.qterms.clear();
  r.nl_obj_count = r.nl_con_entries = r.obj_entries = r.lin_entries = 0;
}

int nlp_unload_record(NlpRecord *rec) {
  if (!rec) return kOk;
  NlpRecord &r = *rec;
  r.quad_mode = 0;
  r.pseudo = -1;
  r.nl_obj_count = r.nl_con_entries = r.obj_entries = r.lin_entries = 0;
  r.err_row = 0;
  r.fevals = r.hevals = 0;
  r.qterms.clear();
  for (CodePart *cp : {&r.obj, &r.con}) {
    std::fill(cp->nlflag.begin(), cp->nlflag.end(), 0);
    std::fill(cp->rowval.begin(), cp->rowval.end(), 0.0);
    std::fill(cp->rowflags.begin(), cp->rowflags.end(), 0);
  }
  r.nl_marked.clear();
  r.work.clear();
  r.il_loaded = 0;
  r.loaded_by_il = 0;
  r.string_state = 0;
  r.hess_blocks.clear();
  r.hess_cap = 0;
  r.hc_count = 0;
  r.taylor_row_word = -2;
  return kOk;
}

}  // namespace pxnlp
