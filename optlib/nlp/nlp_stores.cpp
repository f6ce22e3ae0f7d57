/*
 * nlp_stores.cpp - work code parts of the model reformulation (creation and
 * release) and the small helpers of the record's stores: the cut store's
 * renumbering after deleted constraints and the pair store's triangle
 * lookup.
 */
#include <new>
#include <utility>

#include "nlp_int.h"

namespace pxnlp {

int nlp_code_part_create(CodePart **cp, int r) {
  if (!cp) return kErrNull;
  if (r < 0) r = 0;
  bool made = false;
  try {
    if (!*cp) {
      *cp = new CodePart();
      made = true;
    }
    CodePart &p = **cp;
    p.nrows = p.rows_added = p.codelen = p.blanked = 0;
    p.res1 = p.res2 = -1;
    p.ext = nullptr;
    p.rowcap = r;
    p.codecap = 10 * r;
    p.own.assign(p.codecap, EP_NO_OP);
    // One slot more than the rows: closing the last row writes behind it.
    for (auto *v : {&p.beg, &p.end, &p.len, &p.nlflag, &p.rowflags, &p.prop}) v->assign(r + 1, 0);
    p.type.assign(r + 1, 0);
    p.rowval.assign(r + 1, 0.0);
  } catch (const std::bad_alloc &) {
    if (made || *cp) {
      delete *cp;
      *cp = nullptr;
    }
    return kErrNoMem;
  }
  return kOk;
}

int nlp_code_part_free(CodePart **cp) {
  if (cp && *cp) {
    delete *cp;
    *cp = nullptr;
  }
  return kOk;
}

void nlp_cut_store_renumber(NlpCutStore &s, const std::vector<int> &map) {
  std::size_t k = 0;
  for (std::size_t i = 0; i < s.cuts.size(); ++i) {
    int r = s.cuts[i].row;
    int nr = (r >= 0 && r < static_cast<int>(map.size())) ? map[r] : -1;
    if (nr < 0) continue;
    if (k != i) s.cuts[k] = std::move(s.cuts[i]);
    s.cuts[k++].row = nr;
  }
  s.cuts.resize(k);
}

int nlp_pair_of(const NlpPairGroup &g, int i, int j) {
  if (i < 0 || j < 0 || i >= g.nvars || j >= g.nvars) return -1;
  if (i < j) std::swap(i, j);
  std::size_t at = static_cast<std::size_t>(g.nvars) + static_cast<std::size_t>(i) * (i + 1) / 2 + j;
  return at < g.list.size() ? g.list[at] : -1;
}

}  // namespace pxnlp
