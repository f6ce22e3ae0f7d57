/*
 * nlp_strings.cpp - the string list of an instruction-list model: texts
 * kept once with their rank among the distinct texts in byte order, so that
 * the interpreter compares strings by comparing numbers.
 */
#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

#include "nlp_int.h"

namespace pxnlp {

int nlp_check_string_operands(int f1, int f2, int op) {
  if (f1 == 0 && f2 == 0) return 0;
  if (f1 == 1 && f2 == 1 && op >= EP_EQUAL && op <= EP_GTHAN) return 0;
  return -1;
}

int nlp_build_string_data(NlpRecord *rec) {
  NlpRecord &r = *rec;
  size_t n = r.strs.size();
  try {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      return std::strcmp(r.strs[a].text.c_str(), r.strs[b].text.c_str()) < 0;
    });
    r.str_rank.assign(n, 0.0);
    r.str_pos.assign(n, 0);
    double v = 0;
    for (size_t k = 0; k < n; ++k) {
      const StringEntry &s = r.strs[order[k]];
      if (k == 0) {
        v = 1;
      } else {
        int cmp = std::strcmp(s.text.c_str(), r.strs[order[k - 1]].text.c_str());
        if (cmp < 0) return kErrInternal;
        if (cmp > 0) v += 1;
      }
      r.str_rank[s.load_index] = v;
      r.str_pos[s.load_index] = static_cast<int>(k);
    }
    std::vector<StringEntry> sorted;
    sorted.reserve(n);
    for (int i : order) sorted.push_back(r.strs[i]);
    r.strs.swap(sorted);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  r.string_state = 1;
  return kOk;
}

}  // namespace pxnlp
