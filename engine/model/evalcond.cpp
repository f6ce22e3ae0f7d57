/*
 * evalcond.cpp - the numeric evaluator as set construction uses it: one
 * stretch of compiled code evaluated on a small value stack, with the index
 * positions of the set being built taken from a member tuple. Scalars read
 * their values from VARTABLE; a scalar without a value is a decision
 * variable, which a membership condition may not use.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/instrcode.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace {
constexpr int32_t kStackLimit = 256;
constexpr int32_t kVariableRef = 20;  // the code refers to a decision variable
constexpr int32_t kUnsupported = 19;  // an instruction a condition cannot hold
constexpr int32_t kBegSubscr = -59, kEndSubscr = -58;  // bracket the subscripts of a reference
}  // namespace

int32_t EVALLIST(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t *start, int32_t *end, const int32_t *tuple,
                 int32_t *ntuple, int32_t *status, double *aux, double *value) {
  using namespace tavr::comp;
  *status = 0;
  *aux = 0;
  *value = 0;
  std::vector<double> st;
  st.reserve(16);
  const int32_t last = *end - 1;
  int32_t p = *start;
  auto pop = [&]() {
    double v = st.back();
    st.pop_back();
    return v;
  };
  while (p <= last) {
    const int32_t *list = blk_i(wh, t, *blk);
    int32_t c = list[p - 1];
    int32_t next = next_instruction(list, p, last);
    if (next < 0) {
      *status = kUnsupported;
      return 0;
    }
    if (static_cast<int32_t>(st.size()) >= kStackLimit) {
      *status = 8;
      return 0;
    }
    switch (c) {
      case C_LINEMARK: case C_NOPRP: case C_STOPGEN: case C_BEGINGEN: case kBegSubscr: case kEndSubscr:
        break;
      case C_PUSHS: {  // attribute element: local attribute number and set, subscripts on the stack
        int32_t a = list[p], s = list[p + 1], bs = 0;
        int32_t d = set_dim(wh, t, s);
        if (static_cast<int32_t>(st.size()) < d) {
          *status = 2;
          return 0;
        }
        BUILDSET(wh, t, &s, &bs);
        if (bs != 0) {
          *status = 9;
          return 0;
        }
        std::vector<int32_t> tags(st.size(), -1);
        int32_t mode = 0, last = static_cast<int32_t>(st.size());
        int32_t slot = TUPLEPOS(wh, t, &a, &s, &mode, st.data(), tags.data(), &last);
        if (slot < 1) {
          *status = 2;
          return 0;
        }
        st.resize(st.size() - d);
        if (blk_i(wh, t, t->varBlk[VT_STATUS])[slot - 1] < 5) {
          *status = kVariableRef;
          return 0;
        }
        st.push_back(blk_d(wh, t, t->varBlk[VT_VALUE])[slot - 1]);
        break;
      }
      case C_PUSHN: {
        double v = 0;
        std::memcpy(&v, list + p, sizeof v);
        st.push_back(v);
        break;
      }
      case C_PUSHATX: {
        int32_t k = list[p];
        if (k < 1 || k > *ntuple) {
          *status = 10;
          return 0;
        }
        st.push_back(tuple[k - 1]);
        break;
      }
      case C_PUSHV: {
        int32_t slot = list[p];
        if (slot < 1 || slot > t->varCap) {
          *status = 2;
          return 0;
        }
        if (blk_i(wh, t, t->varBlk[VT_STATUS])[slot - 1] < 5) {
          *status = kVariableRef;
          return 0;
        }
        st.push_back(blk_d(wh, t, t->varBlk[VT_VALUE])[slot - 1]);
        break;
      }
      case C_SIZE: {
        int32_t s = list[p], bs = 0;
        BUILDSET(wh, t, &s, &bs);
        if (bs != 0) {
          *status = 9;
          return 0;
        }
        st.push_back(tavr::gen::tab_get(wh, t, ihsm_nmems(t->comp), s));
        break;
      }
      case C_NEGATE: case C_NOT: {
        if (st.empty()) {
          *status = 8;
          return 0;
        }
        double a = pop();
        st.push_back(c == C_NEGATE ? -a : (a == 0.0 ? 1.0 : 0.0));
        break;
      }
      default: {
        if (c < C_ADD || c > C_MIN || st.size() < 2) {
          *status = kUnsupported;
          return 0;
        }
        double b = pop(), a = pop(), r = 0;
        switch (c) {
          case C_ADD: r = a + b; break;
          case C_SUB: r = a - b; break;
          case C_MUL: r = a * b; break;
          case C_DIV:
            if (b == 0.0) {
              *status = 1;
              return 0;
            }
            r = a / b;
            break;
          case C_POW: r = std::pow(a, b); break;
          case 36: r = a == b; break;
          case 37: r = a != b; break;
          case 38: r = a <= b; break;
          case 39: r = a >= b; break;
          case 40: r = a < b; break;
          case 41: r = a > b; break;
          case C_AND: r = a != 0.0 && b != 0.0; break;
          case C_OR: r = a != 0.0 || b != 0.0; break;
          case C_MAX: r = a > b ? a : b; break;
          case C_MIN: r = a < b ? a : b; break;
        }
        if (!std::isfinite(r)) {
          *status = 1;
          return 0;
        }
        st.push_back(r);
      }
    }
    p = next;
  }
  if (st.empty()) {
    *status = 8;
    return 0;
  }
  *value = st.back();
  return -1;
}
