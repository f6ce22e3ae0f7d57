/*
 * parsesets.cpp - the compiler's actions that name sets rather than values:
 * row names, @SIZE(, @IN(, "&" references and TITLE, and the SETS section
 * with parents, member lists, membership conditions and attributes.
 */
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "errmsh.h"
#include "model/compiler_state.h"
#include "model/instrcode.h"
#include "model/memberlist.h"
#include "model/parse_int.h"
#include "model/parsetables.h"
#include "model/symtab.h"
#include "model/tokens.h"
#include "tvqtype.h"

namespace tavr::comp::parse {

// ------------------------------------------------------------- row names

bool action_rowname_open(Parse &p) {
  if (p.lastCode != -1) return fail(p, 18);
  return true;
}

bool action_rowname(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  if (kind != NK_NONE) {
    name_in_use(p);
    return fail(p, 27);
  }
  emit_code(p, C_ROWNAME);
  if (int32_t st = name_add(p.wh, p.t, c.rowNames, c.numRowNames, c.rowNamesCap, name_of(p)); st)
    return fail(p, st);
  int32_t r = c.numRowNames;
  int32_t cap = c.rowArrCap;
  if (grow_ints(p.wh, p.t, c.rowDim, cap, r, 64) != 0) return fail(p, 41);
  cap = c.rowArrCap;
  if (grow_ints(p.wh, p.t, c.rowFirst, cap, r, 64) != 0) return fail(p, 41);
  c.rowArrCap = cap;
  iput(p.wh, p.t, c.rowFirst, r, c.numRowSets + 1);
  int32_t dim = 0;
  for (const Loop &l : p.loops) {
    if (l.counting || l.set <= 0) continue;
    int32_t pos = set_positions(p.wh, p.t, l.set);
    int32_t n = pos < 1 ? 1 : pos;
    int32_t rcap = c.rowSetsCap;
    if (grow_ints(p.wh, p.t, c.rowSets, rcap, c.numRowSets + n, 128) != 0) return fail(p, 41);
    c.rowSetsCap = rcap;
    for (int32_t k = 1; k <= n; ++k) {
      c.numRowSets += 1;
      iput(p.wh, p.t, c.rowSets, c.numRowSets, set_index_set(p.wh, p.t, l.set, k));
    }
    dim += n;
  }
  iput(p.wh, p.t, c.rowDim, r, dim);
  emit(p, r);
  return true;
}

bool action_rowname_close(Parse &p) {
  emit_linemark(p);
  return true;
}

// ------------------------------------------------------- set references

// Reads a name at the buffer position as ENKODE does; empty when none.
bool read_name_here(Parse &p, char *name) {
  static const int32_t kName[] = {TK_NAME};
  Symbol s;
  int32_t nerr = 0;
  GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), kName, 1, s, -1, false, nerr);
  if (nerr > 0 || s.index != 1) return false;
  std::memcpy(name, s.name, TVQ_NAMEW);
  return true;
}

bool action_size(Parse &p) {
  char name[TVQ_NAMEW];
  if (!read_name_here(p, name)) return fail(p, 1);
  int32_t s = name_find(p.wh, p.t, ks_name(p.c), num_sets(p.c), name);
  if (s == 0) return fail(p, 14);
  if (peek(p) != ')') return fail(p, 1);
  emit_code(p, C_SIZE);
  emit(p, s);
  // The ')' belongs to @SIZE( itself: consume it and go on as after a ')'.
  static const int32_t kClose[] = {TK_RPAREN};
  Symbol close;
  int32_t nerr = 0;
  GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), kClose, 1, close, -1, false, nerr);
  if (nerr > 0) return fail(p, nerr + 35);
  if (close.index != 1) return fail(p, 1);
  p.state = 18;
  p.subscriptable = false;
  return true;
}

bool action_parent_index(Parse &p) {
  TvqCompiler &c = p.c;
  if (!(c.inSets && c.inSetCond)) return fail(p, 1);
  static const int32_t kNum[] = {TK_NUMBER};
  Symbol s;
  int32_t nerr = 0;
  GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), kNum, 1, s, -1, false, nerr);
  if (nerr > 0 || s.index != 1) return fail(p, 1);
  int32_t d = set_positions(p.wh, p.t, c.curSet);
  if (s.val != std::floor(s.val) || s.val < 1 || s.val > d) return fail(p, 1);
  emit_code(p, C_PUSHATX);
  emit(p, static_cast<int32_t>(s.val));
  p.state = 57;
  return true;
}

bool action_in(Parse &p) {
  char name[TVQ_NAMEW];
  if (!read_name_here(p, name)) return fail(p, 42);
  int32_t s = name_find(p.wh, p.t, ks_name(p.c), num_sets(p.c), name);
  if (s == 0) return fail(p, 42);
  p.lhsCount = -1;
  push(p, s, 0);
  push(p, set_dim(p.wh, p.t, s) + 1, 0);
  push(p, p.curToken, 0);
  p.parenDepth += 1;
  if (p.curToken == T_IN) emit(p, C_STOPGEN);
  return true;
}

bool action_title(Parse &p) {
  TvqCompiler &c = p.c;
  size_t n = p.sym.text.size() < sizeof c.title ? p.sym.text.size() : sizeof c.title;
  std::memset(c.title, ' ', sizeof c.title);
  std::memcpy(c.title, p.sym.text.data(), n);
  c.titleLen = static_cast<int32_t>(n);
  return true;
}

// ------------------------------------------------------------ SETS section

// Words a block holds (its capacity as an integer table).
int32_t t_block_words(Parse &p, int32_t blk) { return blk > 0 ? p.t->bt.size[blk] : 0; }

// The blank form of a section word names the section for the outline: a
// name and ':' follow. Only a caller that keeps an outline admits it.
bool named_section(Parse &p) {
  if (p.outlineMode < 1) return fail(p, 1);
  char name[TVQ_NAMEW];
  if (!read_name_here(p, name)) return fail(p, 1);
  static const int32_t kColon[] = {TK_COLON};
  Symbol colon;
  int32_t nerr = 0;
  GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), kColon, 1, colon, -1, false, nerr);
  if (nerr > 0) return fail(p, nerr + 35);
  if (colon.index != 1) return fail(p, 1);
  return true;
}

bool action_sets_open(Parse &p) {
  if (p.calcFlag) return fail(p, 1);
  if (p.curToken == 298 && !named_section(p)) return false;
  if (p.parenDepth >= 1) return fail(p, 2);
  if (!p.ops.empty()) return fail(p, 1);
  p.c.inSets = 1;
  p.c.inSetCond = 0;
  return true;
}

bool action_set_name(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  if (kind != NK_NONE) {
    name_in_use(p);
    return fail(p, 27);
  }
  if (grow_set_tables(p, num_sets(c) + 2) != 0) return fail(p, 41);
  std::memcpy(blk_c(p.wh, p.t, ks_name(c)) + static_cast<size_t>(num_sets(c)) * TVQ_NAMEW, name_of(p),
              TVQ_NAMEW);
  num_sets(c) += 1;
  int32_t s = num_sets(c);
  iput(p.wh, p.t, its_dns(c), s, -1);
  iput(p.wh, p.t, c.setBuilt, s, 0);
  if (s == 1) {
    iput(p.wh, p.t, lx_stub(c), 1, 1);
    iput(p.wh, p.t, last_ub(c), 1, 1);
    iput(p.wh, p.t, c.parentStart, 1, 1);
    iput(p.wh, p.t, c.setCondPtr, 1, 1);
  }
  iput(p.wh, p.t, lx_stub(c), s + 1, c.numNdx + 1);
  iput(p.wh, p.t, last_ub(c), s + 1, c.numAttrs + 1);
  iput(p.wh, p.t, c.parentStart, s, c.numParents + 1);
  iput(p.wh, p.t, c.parentStart, s + 1, c.numParents + 1);
  iput(p.wh, p.t, c.setCondPtr, s + 1, iget(p.wh, p.t, c.setCondPtr, s));
  iput(p.wh, p.t, inx_ntr(c), s, 0);
  iput(p.wh, p.t, ina_ntr(c), s, 0);
  iput(p.wh, p.t, ihsm_nmems(c), s, 0);
  c.curSet = s;
  c.parentCount = 0;
  c.stmtStart = c.numIns;
  c.inSetCond = 0;
  return true;
}

bool action_parent(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t q = name_find(p.wh, p.t, ks_name(c), num_sets(c), name_of(p));
  if (q == 0) return fail(p, 14);
  if (q == c.curSet) return fail(p, 10);
  if (c.parentCount >= 48) return fail(p, 357);
  int32_t cap = c.parentsCap;
  if (grow_ints(p.wh, p.t, c.setParents, cap, c.numParents + 1, 64) != 0) return fail(p, 41);
  c.parentsCap = cap;
  c.numParents += 1;
  c.parentCount += 1;
  iput(p.wh, p.t, c.setParents, c.numParents, q);
  iput(p.wh, p.t, c.parentStart, c.curSet + 1, c.numParents + 1);
  int32_t pos = set_positions(p.wh, p.t, q);
  int32_t n = pos < 1 ? 1 : pos;
  if (set_positions(p.wh, p.t, c.curSet) + n >= 49) return fail(p, 357);
  int32_t ncap = c.ndxCap;
  if (grow_ints(p.wh, p.t, c.ndxStb, ncap, c.numNdx + n, 64) != 0) return fail(p, 41);
  c.ndxCap = ncap;
  for (int32_t k = 1; k <= n; ++k) {
    c.numNdx += 1;
    iput(p.wh, p.t, c.ndxStb, c.numNdx, set_index_set(p.wh, p.t, q, k));
  }
  iput(p.wh, p.t, lx_stub(c), c.curSet + 1, c.numNdx + 1);
  return true;
}

bool action_set_colon(Parse &p) {
  if (!p.ops.empty()) {
    statement_end(p, false);
    if (p.done) return false;
  }
  return true;
}

bool action_attribute(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  if (kind != NK_NONE) {
    name_in_use(p);
    return fail(p, 27);
  }
  int32_t cap = c.attrCap;
  if (grow_ints(p.wh, p.t, c.idOwnr, cap, c.numAttrs + 1, 16) != 0) return fail(p, 41);
  c.attrCap = cap;
  if (int32_t st = name_add(p.wh, p.t, c.kaName, c.numAttrs, c.kaCap, name_of(p), 16); st)
    return fail(p, st);
  iput(p.wh, p.t, c.idOwnr, c.numAttrs, c.curSet);
  iput(p.wh, p.t, last_ub(c), c.curSet + 1, c.numAttrs + 1);
  return true;
}

bool action_set_end(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t s = c.curSet;
  iput(p.wh, p.t, ina_ntr(c), s, 0);
  if (c.inSetCond) {
    // The membership condition moves out of the main list.
    int32_t words = c.numIns - c.stmtStart;
    int32_t from = iget(p.wh, p.t, c.setCondPtr, s);
    if (words > 0) {
      int32_t cap = c.setCondCap;
      if (grow_ints(p.wh, p.t, c.setCondList, cap, from + words, 64) != 0) return fail(p, 41);
      c.setCondCap = cap;
      for (int32_t k = 1; k <= words; ++k)
        iput(p.wh, p.t, c.setCondList, from + k - 1, iget(p.wh, p.t, c.ilist, c.stmtStart + k));
    }
    iput(p.wh, p.t, c.setCondPtr, s + 1, from + (words > 0 ? words : 0));
    c.setCondLen = from + words - 1;
    c.numIns = c.stmtStart;
    c.inSetCond = 0;
  }
  if (set_members(p, s) < 1 && iget(p.wh, p.t, c.setBuilt, s) == 0) {
    iput(p.wh, p.t, ihsm_nmems(c), s, 0);
    iput(p.wh, p.t, inx_ntr(c), s, 0);
  }
  if (build_set(p, s) != 0) {  // a dense set is built over its built parents
    p.t->msg.iarg[1] = s;
    return fail(p, 167);
  }
  c.stmtStart = c.numIns;
  p.rowStarted = false;
  p.relCode = -16;
  return true;
}

bool action_primitive_list(Parse &p) {
  p.c.tupleLen = 0;
  p.t->nameScanMode = 1;
  return true;
}

bool action_primitive_member(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t s = c.curSet;
  char next = c.buffPtr < c.buffLen ? c.buff[c.buffPtr] : ' ';
  if (std::isalnum(static_cast<unsigned char>(next)) || next == '_') return fail(p, 14);
  if (int32_t st = name_add(p.wh, p.t, c.kpName, c.numPrimNames, c.kpCap, name_of(p)); st)
    return fail(p, st);
  if (iget(p.wh, p.t, inx_ntr(c), s) == 0) iput(p.wh, p.t, inx_ntr(c), s, c.numPrimNames);
  iput(p.wh, p.t, ihsm_nmems(c), s, set_members(p, s) + 1);
  return true;
}

// Expands a member range of primitive set s: from the member entered last
// (the name before "..") to `last`. Members listed before that one stay in
// front of the range. Returns 0, or the compiler status: 180 no valid range,
// 41 no room, 376 too many members.
int32_t expand_range(Parse &p, int32_t s, int32_t before, const char *last) {
  TvqCompiler &c = p.c;
  if (s < 1 || set_positions(p.wh, p.t, s) != 0 || before < 1 || c.kpName < 1) return 180;
  const int32_t firstPos = iget(p.wh, p.t, inx_ntr(c), s);
  char first[TVQ_NAMEW];
  std::memcpy(first, blk_c(p.wh, p.t, c.kpName) + static_cast<size_t>(c.numPrimNames - 1) * TVQ_NAMEW, TVQ_NAMEW);
  int32_t given = 1, firstLen = TVQ_NAMEW, lastLen = TVQ_NAMEW, st = 0;
  EXPANDMEMBERS(p.wh, p.t, &s, &given, first, &firstLen, last, &lastLen, &st);
  switch (st) {
    case 0: break;
    case 1: return 180;
    case 3: return 376;
    default: return 41;
  }
  if (before > 1) {
    // The names are contiguous in the member name list: the set keeps its
    // first member and counts the earlier ones with the range.
    iput(p.wh, p.t, inx_ntr(c), s, firstPos);
    iput(p.wh, p.t, ihsm_nmems(c), s, before - 1 + iget(p.wh, p.t, ihsm_nmems(c), s));
  }
  return 0;
}

// "..": the member list of the set being declared ends with a range.
bool action_set_range(Parse &p) {
  int32_t s = p.c.curSet;
  if (int32_t st = expand_range(p, s, set_members(p, s), name_of(p)); st) return fail(p, st);
  return true;
}

bool action_derived_list(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t s = c.curSet;
  c.tupleLen = set_positions(p.wh, p.t, s);
  for (int32_t k = 1; k <= c.tupleLen; ++k)
    if (build_set(p, set_index_set(p.wh, p.t, s, k)) != 0) {
      p.t->msg.iarg[1] = num_sets(c);
      return fail(p, 167);
    }
  iput(p.wh, p.t, inx_ntr(c), s, 0);
  iput(p.wh, p.t, its_dns(c), s, 0);
  p.t->nameScanMode = 1;
  c.tuplePos = 0;
  c.tupleCount = 0;
  return true;
}

bool action_derived_member(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t s = c.curSet;
  if (c.tupleLen < 1) return fail(p, 1);
  c.tuplePos = c.tuplePos % c.tupleLen + 1;
  c.tupleCount += 1;
  int32_t q = set_index_set(p.wh, p.t, s, c.tuplePos);
  int32_t first = iget(p.wh, p.t, inx_ntr(c), q), n = set_members(p, q);
  int32_t found = 0;
  if (c.kpName > 0 && first >= 1) {
    const char *names = blk_c(p.wh, p.t, c.kpName);
    for (int32_t k = 0; k < n && found == 0; ++k)
      if (std::memcmp(names + static_cast<size_t>(first + k - 1) * TVQ_NAMEW, name_of(p), TVQ_NAMEW) == 0)
        found = k + 1;
  }
  if (found == 0) {
    int32_t len = 0;
    while (len < TVQ_NAMEW && p.sym.name[len] != ' ') ++len;
    put_text2(p, p.sym.name, len);
    return fail(p, 29);
  }
  c.tuple[c.tuplePos - 1] = found;
  if (c.tuplePos < c.tupleLen) return true;
  if (int32_t st = add_tuple(p, s, c.tuple, c.tupleLen); st) return fail(p, st);
  return true;
}

// Appends a member tuple to an explicit derived set, once: 0, 41 no room,
// 305 the member is there already (the set number in integer argument 2).
int32_t add_tuple(Parse &p, int32_t s, const int32_t *tuple, int32_t d) {
  TvqCompiler &c = p.c;
  int32_t blk = iget(p.wh, p.t, c.tupleBlk, s);
  int32_t m = set_members(p, s);
  for (int32_t k = 0; k < m; ++k) {
    bool same = true;
    for (int32_t j = 0; j < d && same; ++j) same = iget(p.wh, p.t, blk, k * d + j + 1) == tuple[j];
    if (same) {
      p.t->msg.iarg[1] = s;
      return 305;
    }
  }
  int32_t cap = t_block_words(p, blk);
  if (grow_ints(p.wh, p.t, blk, cap, (m + 1) * d, 16 * d) != 0) return 41;
  iput(p.wh, p.t, c.tupleBlk, s, blk);
  for (int32_t j = 0; j < d; ++j) iput(p.wh, p.t, blk, m * d + j + 1, tuple[j]);
  iput(p.wh, p.t, ihsm_nmems(c), s, m + 1);
  return 0;
}

bool action_list_close(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t s = c.curSet;
  if (c.tupleLen > 0) {
    if (c.tupleCount % c.tupleLen != 0) return fail(p, 30);
    iput(p.wh, p.t, its_dns(c), s, 0);
    if (c.tupleCount == 0) {
      iput(p.wh, p.t, ihsm_nmems(c), s, 0);
      iput(p.wh, p.t, c.setBuilt, s, 1);
    }
  }
  c.tupleLen = 0;
  p.t->nameScanMode = 11;
  return true;
}

bool action_sets_close(Parse &p) {
  p.c.inSets = 0;
  end_check(p);
  return false;
}

bool action_set_condition(Parse &p) {
  p.openConds += 1;
  p.c.inSetCond = 1;
  return true;
}

}  // namespace tavr::comp::parse
