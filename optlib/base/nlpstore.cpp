// The model store's side of instruction-list models: keeping the model's
// instruction-list record in step when variables or constraints are added or
// deleted, deep copies of the record, and the store's nonlinear structure
// (nonlinear positions per column, nonlinear objective variables) through
// variable and constraint deletions.
#include <algorithm>
#include <new>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "nlp/nlp_model.h"
#include "param_services.h"

namespace {

using pxnlp::CodePart;
using pxnlp::NlpRecord;
using pxnlp::OpShape;
using namespace pxnlp;

// Upper bound the record gives a variable added without one (the record's
// own "no bound" value, above the store's 1e30).
constexpr double kRecordNoUpper = 1e31;
// Number reference of the built-in constant 0.
constexpr int kNumZero = -8;

bool running_mip(const PXmodel *m) { return m->lp_param && m->lp_param->mip_solving; }
bool running_gop(const PXmodel *m) { return m->GOPPam && m->GOPPam->gop_running; }

// The record when the model holds instruction code the store must keep in
// step with its rows and columns.
NlpRecord *live_record(PXmodel *m) {
  if (!m->has_instr || running_mip(m) || running_gop(m)) return nullptr;
  NlpRecord *r = pxnlp::rec_of(m);
  return (r && r->il_loaded) ? r : nullptr;
}

// Number of words of the instruction at code[pc] (opcode and operands);
// 0 for an unknown opcode.
int instruction_words(const int *code, int pc, int end) {
  auto word = [&](int off) { return pc + off < end ? code[pc + off] : 0; };
  const pxnlp::OpInfo info = pxnlp::nlp_op_info(code[pc]);
  switch (info.shape) {
    case OpShape::Invalid: return 0;
    case OpShape::NoOp:
    case OpShape::Fixed: return 1;
    case OpShape::Push:
    case OpShape::UsrCod:
    case OpShape::Count:
    case OpShape::Pairs:
    case OpShape::SumAvg:
    case OpShape::VMult:
    case OpShape::QuadProd: return 2;
    case OpShape::VPush: return 2 + std::max(word(1), 0);
    case OpShape::SumProd: return 3;
    case OpShape::SumIf: return 2;
    case OpShape::VLookup: return 3;
    case OpShape::Lsq: return 3 + word(1) + (word(1) + 1) * word(2);
    case OpShape::Posd: return 3 + 3 * word(2);
    case OpShape::SetsCard: return 3 + word(2);
    case OpShape::AllDiff: return 4 + word(1);
  }
  return 0;
}

// Grows the per-row arrays of a code part to hold `rows` rows.
void reserve_rows(CodePart &cp, int rows) {
  size_t need = static_cast<size_t>(rows) + 1;
  if (cp.beg.size() >= need) return;
  cp.beg.resize(need, 0);
  cp.end.resize(need, 0);
  cp.len.resize(need, 0);
  cp.type.resize(need, 0);
  cp.nlflag.resize(need, 0);
  cp.rowval.resize(need, 0.0);
  cp.rowflags.resize(need, 0);
  cp.prop.resize(need, 0);
  cp.rowcap = std::max(cp.rowcap, rows);
}

// Rewrites a part's code compactly: row i keeps its words and gets extra[i]
// appended (extra may be shorter than the row count).
void repack_part(CodePart &cp, const std::vector<std::vector<int>> &extra) {
  const int *src = cp.code();
  std::vector<int> out;
  long total = 0;
  for (int i = 0; i < cp.nrows; ++i)
    total += cp.len[i] + (i < static_cast<int>(extra.size()) ? static_cast<long>(extra[i].size()) : 0);
  out.reserve(static_cast<size_t>(std::max<long>(total, 64)));
  for (int i = 0; i < cp.nrows; ++i) {
    int at = static_cast<int>(out.size());
    out.insert(out.end(), src + cp.beg[i], src + cp.beg[i] + cp.len[i]);
    if (i < static_cast<int>(extra.size())) out.insert(out.end(), extra[i].begin(), extra[i].end());
    cp.beg[i] = at;
    cp.len[i] = static_cast<int>(out.size()) - at;
    cp.end[i] = static_cast<int>(out.size());
  }
  cp.codelen = static_cast<int>(out.size());
  if (out.size() < 64) out.resize(64, 0);
  cp.own.swap(out);
  cp.codecap = static_cast<int>(cp.own.size());
  cp.ext = nullptr;
}

// Appends "+ a * x_j" to a row's words, a entering the number table.
void append_term(NlpRecord &r, std::vector<int> &words, double a, int j, bool first) {
  words.push_back(EP_PUSH_NUM);
  words.push_back(static_cast<int>(r.nums.size()));
  r.nums.push_back(a);
  words.push_back(EP_PUSH_VAR);
  words.push_back(j);
  words.push_back(EP_MULTIPLY);
  if (!first) words.push_back(EP_PLUS);
}

// The record's derived data (analysis lists, caches) describe the rows as
// loaded; after a change of rows or columns they are rebuilt on demand.
void drop_record_caches(NlpRecord &r) {
  r.hess_blocks.clear();
  r.hess_cap = 0;
  r.hc_count = 0;
  r.dc_count = 0;
  r.dc_nref = 0;
  r.taylor_row_word = -2;
  r.posmap.assign(r.posmap.empty() ? 0 : static_cast<size_t>(r.nvars), -1);
  r.work.assign(static_cast<size_t>(r.nvars), 0.0);
}

}  // namespace

// ---- additions ---------------------------------------------------------------

int pxi_instr_add_vars(PXmodel *m, int old_n, int nvars, const char *types, const int *begs,
                       const int *lens, const double *coefs, const int *rows,
                       const double *costs, const double *lower, const double *upper) {
  NlpRecord *rp = live_record(m);
  if (!rp || nvars < 1) return 0;
  NlpRecord &r = *rp;
  try {
    const int o = r.nvars + nvars;
    if (types && r.vtype.empty()) r.vtype.assign(static_cast<size_t>(r.nvars), 'C');
    for (int i = 0; i < nvars; ++i) {
      double lo = lower ? lower[i] : 0.0;
      double up = upper ? upper[i] : kRecordNoUpper;
      r.lb.push_back(lo);
      r.ub.push_back(up);
      if (!r.vtype.empty()) {
        char t = types ? types[i] : 'C';
        r.vtype.push_back(t);
        if (t == 'I' || t == 'B') ++r.nint;
      }
      r.var_id.push_back(r.nvars + i);
      r.x0.push_back(up >= 1e30 && lo == 0.0 ? 0.0 : 0.5 * (lo + up));
      if (!r.gop_prio.empty()) r.gop_prio.push_back(0);
      if (!r.nl_marked.empty()) r.nl_marked.push_back(0);
    }
    // Costs join the objective row, matrix entries their constraint rows.
    std::vector<std::vector<int>> obj_extra(static_cast<size_t>(r.obj.nrows));
    for (int i = 0; costs && r.obj.nrows > 0 && i < nvars; ++i)
      if (costs[i] != 0.0) append_term(r, obj_extra[0], costs[i], old_n + i, false);
    std::vector<std::vector<int>> con_extra(static_cast<size_t>(r.con.nrows));
    for (int i = 0; begs && coefs && rows && i < nvars; ++i) {
      int l = lens ? lens[i] : begs[i + 1] - begs[i];
      for (int k = begs[i]; k < begs[i] + l; ++k) {
        int row = rows[k];
        if (row < 0 || row >= r.con.nrows) continue;
        append_term(r, con_extra[row], coefs[k], old_n + i, false);
      }
    }
    repack_part(r.obj, obj_extra);
    repack_part(r.con, con_extra);
    r.nvars = o;
    drop_record_caches(r);
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}

// Rows added to an instruction-list model get their linear form as code, so
// that the record keeps one row per model row: a'x - rhs.
int pxi_instr_add_cons(PXmodel *m, int old_m, int ncons, const char *types, const int *begs,
                       const double *coefs, const int *cols, const double *rhs) {
  NlpRecord *rp = live_record(m);
  if (!rp || ncons < 1) return 0;
  NlpRecord &r = *rp;
  if (r.con.nrows != old_m) return 0;  // the record no longer mirrors the rows
  try {
    CodePart &cp = r.con;
    reserve_rows(cp, old_m + ncons);
    std::vector<std::vector<int>> extra(static_cast<size_t>(old_m + ncons));
    for (int i = 0; i < ncons; ++i) {
      int p = old_m + i;
      std::vector<int> &w = extra[static_cast<size_t>(p)];
      int b = begs ? begs[i] : 0, e = begs ? begs[i + 1] : 0;
      for (int k = b; k < e; ++k) append_term(r, w, coefs[k], cols[k], k == b);
      if (b == e) {
        w.push_back(EP_PUSH_NUM);
        w.push_back(kNumZero);
      }
      double c = rhs ? rhs[i] : 0.0;
      if (c != 0.0) {
        w.push_back(EP_PUSH_NUM);
        w.push_back(static_cast<int>(r.nums.size()));
        r.nums.push_back(c);
        w.push_back(EP_MINUS);
      }
      cp.type[p] = types ? types[i] : 'E';
      cp.nlflag[p] = 0;
      cp.rowval[p] = 0.0;
      cp.rowflags[p] = 0;
      cp.prop[p] = 0;
      cp.len[p] = 0;
      cp.beg[p] = cp.end[p] = cp.codelen;
    }
    cp.nrows = old_m + ncons;
    cp.rows_added += ncons;
    repack_part(cp, extra);
    drop_record_caches(r);
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}

// ---- deletions ---------------------------------------------------------------

// Instruction-list models keep the variables that enter a row or the
// objective nonlinearly: their marks (-1) are lifted again.
int pxi_instr_keep_nonlinear_vars(PXmodel *m, int *map) {
  if (!live_record(m) || m->n_nlp_nonzeros + m->n_nlp_obj_vars < 1) return 0;
  int lifted = 0;
  for (int k = 0; m->nlp_obj_vars && k < m->n_nlp_obj_vars; ++k) {
    int j = m->nlp_obj_vars[k];
    if (map[j] < 0) {
      map[j] = 0;
      ++lifted;
    }
  }
  for (int j = 0; m->nlp_col_len && j < m->n_vars; ++j)
    if (map[j] < 0 && m->nlp_col_len[j] > 0) {
      map[j] = 0;
      ++lifted;
    }
  return lifted;
}

// Moves the nonlinear structure of surviving columns down; map is the final
// old-to-new map (-1 deleted) over old_n columns.
void pxi_nlp_compact_vars(PXmodel *m, const int *map, int old_n) {
  if (m->nlp_col_len && m->nlp_col_beg) {
    int total = 0, end = m->nlp_col_beg[old_n];
    for (int j = 0; j < old_n; ++j) {
      bool nonlinear = m->nlp_col_len[j] > 0 || (m->nlp_obj_pos && m->nlp_obj_pos[j] > 0);
      if (map[j] < 0) {
        if (nonlinear && m->n_nonlinear_vars > 0) --m->n_nonlinear_vars;
        // The deleted column's nonlinear entries leave their rows (the
        // matrix still holds the column here).
        for (int q = 0; m->nlp_row_count && m->nlp_pos && q < m->nlp_col_len[j]; ++q) {
          int row = m->row_idx[m->col_beg[j] + m->nlp_pos[m->nlp_col_beg[j] + q]];
          if (row >= 0 && row < m->n_cons && m->nlp_row_count[row] > 0 &&
              --m->nlp_row_count[row] == 0 && m->n_nonlinear_rows > 0)
            --m->n_nonlinear_rows;
        }
        continue;
      }
      m->nlp_col_beg[map[j]] = m->nlp_col_beg[j];
      m->nlp_col_len[map[j]] = m->nlp_col_len[j];
      total += m->nlp_col_len[j];
    }
    int n = 0;
    for (int j = 0; j < old_n; ++j) n += map[j] >= 0 ? 1 : 0;
    m->nlp_col_beg[n] = end;
    m->n_nlp_nonzeros = total;
  } else if (m->nlp_obj_pos) {
    for (int j = 0; j < old_n; ++j)
      if (map[j] < 0 && m->nlp_obj_pos[j] > 0 && m->n_nonlinear_vars > 0) --m->n_nonlinear_vars;
  }
  if (m->nlp_obj_vars && m->nlp_obj_pos && m->n_nlp_obj_vars > 0) {
    for (int k = 0; k < m->n_nlp_obj_vars; ++k) m->nlp_obj_pos[m->nlp_obj_vars[k]] = 0;
    int kept = 0;
    for (int k = 0; k < m->n_nlp_obj_vars; ++k) {
      int j = m->nlp_obj_vars[k];
      if (map[j] < 0) continue;
      m->nlp_obj_vars[kept++] = map[j];
    }
    for (int k = 0; k < kept; ++k) m->nlp_obj_pos[m->nlp_obj_vars[k]] = k + 1;
    m->n_nlp_obj_vars = kept;
  }
}

// Rewrites the instruction lists after a variable deletion: the variable
// part follows the map, deleted variables read as the constant 0 and
// trailing "+ x * 0" terms are cut.
int pxi_instr_delete_vars(PXmodel *m, const int *map, int old_n) {
  NlpRecord *rp = live_record(m);
  if (!rp) return 0;
  NlpRecord &r = *rp;
  try {
    const int rn = std::min(r.nvars, old_n);
    int k = 0;
    for (int j = 0; j < rn; ++j) {
      if (map[j] < 0) {
        if (!r.vtype.empty() && (r.vtype[j] == 'I' || r.vtype[j] == 'B')) --r.nint;
        continue;
      }
      int t = map[j];
      r.lb[t] = r.lb[j];
      r.ub[t] = r.ub[j];
      r.x0[t] = r.x0[j];
      if (!r.vtype.empty()) r.vtype[t] = r.vtype[j];
      r.var_id[t] = r.var_id[j];
      if (!r.gop_prio.empty()) r.gop_prio[t] = r.gop_prio[j];
      if (!r.nl_marked.empty()) r.nl_marked[t] = r.nl_marked[j];
      ++k;
    }
    r.nvars = k;
    r.lb.resize(k);
    r.ub.resize(k);
    r.x0.resize(k);
    if (!r.vtype.empty()) r.vtype.resize(k);
    r.var_id.resize(k);
    if (!r.gop_prio.empty()) r.gop_prio.resize(k);
    if (!r.nl_marked.empty()) r.nl_marked.resize(k);
    for (CodePart *cp : {&r.obj, &r.con}) {
      if (cp->ext) {
        cp->own.assign(cp->ext, cp->ext + cp->codelen);
        cp->ext = nullptr;
      }
      int *code = cp->own.data();
      for (int i = 0; i < cp->nrows; ++i) {
        int pc = cp->beg[i], end = cp->beg[i] + cp->len[i];
        while (pc < end) {
          int op = code[pc];
          int words = instruction_words(code, pc, end);
          if (words <= 0) break;
          if (op == EP_PUSH_VAR && pc + 1 < end) {
            int v = code[pc + 1];
            if (v >= 0 && v < old_n) {
              if (map[v] < 0) {
                code[pc] = EP_PUSH_NUM;
                code[pc + 1] = kNumZero;
              } else {
                code[pc + 1] = map[v];
              }
            }
          } else if (op == EP_VPUSH_VAR) {
            for (int q = pc + 2; q < pc + words && q < end; ++q)
              if (code[q] >= 0 && code[q] < old_n) code[q] = map[code[q]] < 0 ? kNumZero : map[code[q]];
          }
          pc += words;
        }
        int len = cp->len[i];
        while (len > 6) {
          const int *t = code + cp->beg[i] + len - 6;
          bool zero_term = t[0] == EP_PUSH_NUM && t[2] == EP_PUSH_NUM && t[3] == kNumZero &&
                           t[4] == EP_MULTIPLY && t[5] == EP_PLUS;
          if (!zero_term) break;
          std::fill(code + cp->beg[i] + len - 6, code + cp->beg[i] + len, 0);
          len -= 6;
        }
        cp->len[i] = len;
        cp->end[i] = cp->beg[i] + len;
      }
      repack_part(*cp, {});
    }
    drop_record_caches(r);
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}

// Nonlinear positions after a constraint deletion: `newpos` gives, per
// column, the new position of each old used slot (-1 deleted), filled by the
// caller's matrix pass. Packs each column's list and recounts.
void pxi_nlp_compact_column_positions(PXmodel *m, int j, const int *newpos) {
  if (!m->nlp_col_len || !m->nlp_pos || !m->nlp_col_beg) return;
  int b = m->nlp_col_beg[j], l = m->nlp_col_len[j], kept = 0;
  for (int q = 0; q < l; ++q) {
    int p = newpos[m->nlp_pos[b + q]];
    if (p >= 0) m->nlp_pos[b + kept++] = p;
  }
  m->n_nlp_nonzeros -= l - kept;
  m->nlp_col_len[j] = kept;
}

// Removes deleted rows (map -1) from the record's constraint part, so that
// row i of the record stays row i of the model.
int pxi_instr_delete_cons(PXmodel *m, const int *map, int old_m) {
  NlpRecord *rp = pxnlp::rec_of(m);
  if (!rp) return 0;
  NlpRecord &r = *rp;
  CodePart &cp = r.con;
  if (cp.nrows != old_m) return 0;
  try {
    if (cp.ext) {
      cp.own.assign(cp.ext, cp.ext + cp.codelen);
      cp.ext = nullptr;
    }
    int k = 0;
    for (int i = 0; i < old_m; ++i) {
      if (map[i] < 0) continue;
      cp.beg[k] = cp.beg[i];
      cp.end[k] = cp.end[i];
      cp.len[k] = cp.len[i];
      cp.type[k] = cp.type[i];
      cp.nlflag[k] = cp.nlflag[i];
      cp.rowval[k] = cp.rowval[i];
      cp.rowflags[k] = cp.rowflags[i];
      cp.prop[k] = cp.prop[i];
      ++k;
    }
    cp.nrows = k;
    if (r.il_loaded) repack_part(cp, {});
    // Declared row shapes follow their rows; those of deleted rows go.
    std::vector<NlpRecord::Declared> kept;
    for (auto &d : r.declared) {
      if (d.row >= 0 && d.row < old_m) {
        if (map[d.row] < 0) continue;
        d.row = map[d.row];
      }
      kept.push_back(std::move(d));
    }
    r.declared.swap(kept);
    drop_record_caches(r);
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}

// ---- copies ------------------------------------------------------------------

// Deep copy of the source's instruction-list record into the target.
int pxi_instr_copy_record(PXmodel *t, const PXmodel *s) {
  const NlpRecord *src = pxnlp::rec_of(const_cast<PXmodel *>(s));
  if (!src) return 0;
  try {
    nlp_instr_list *copy = new nlp_instr_list(*s->instr);
    NlpRecord &r = copy->rec;
    for (CodePart *cp : {&r.obj, &r.con})
      if (cp->ext) {
        cp->own.assign(cp->ext, cp->ext + cp->codelen);
        cp->ext = nullptr;
      }
    if (t->instr) pxnlp::drop_rec(t);
    t->instr = copy;
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  t->has_instr = s->has_instr;
  std::copy(s->instr_hdr, s->instr_hdr + 9, t->instr_hdr);
  t->instr_source = const_cast<PXmodel *>(s);
  return 0;
}

// The source's instruction list in the loader's layout, loaded into the
// target with PXloadInstruct (the target keeps its own copy of the code).
int pxi_instr_reload(PXmodel *t, PXmodel *s) {
  const NlpRecord *r = pxnlp::rec_of(s);
  if (!r || !r->il_loaded) return PXERR_INFO_NOT_AVAILABLE;
  int code_len = 0, nnums = 0;
  pxi_instr_counts(s, &code_len, &nnums);
  const int nc = r->con.nrows, nv = r->nvars;
  std::vector<int> code(static_cast<size_t>(code_len) + 1), cbeg(nc + 1), clen(nc + 1), vars(nv);
  std::vector<double> nums(static_cast<size_t>(nnums) + 1), x0(nv), lb(nv), ub(nv);
  std::vector<char> ctype(nc + 1), vtype(nv + 1, 'C');
  int sense = 1, ncode = 0, obeg = 0, olen = 0;
  PXI_CALL(PXgetInstruct(s, &sense, ctype.data(), vtype.data(), code.data(), &ncode, vars.data(),
                         nums.data(), x0.data(), &obeg, &olen, cbeg.data(), clen.data(),
                         lb.data(), ub.data()));
  if (r->vtype.empty()) std::fill(vtype.begin(), vtype.end(), 'C');
  // Binaries the store keeps as integers (bounds other than [0, 1]) load as
  // the store has them.
  for (int j = 0; j < nv && s->var_type && j < s->n_vars; ++j)
    if (vtype[j] == 'B' && !(lb[j] == 0.0 && ub[j] == 1.0)) vtype[j] = 'I';
  PXI_CALL(PXsetModelIntParameter(t, PX_IPARAM_INSTRUCT_LOADTYPE, 1));
  t->instruct_load_type = 1;
  return PXloadInstruct(t, nc, 1, nv, nnums, &sense, ctype.data(), vtype.data(), code.data(),
                        ncode, vars.data(), nums.data(), x0.data(), &obeg, &olen, cbeg.data(),
                        clen.data(), lb.data(), ub.data());
}
