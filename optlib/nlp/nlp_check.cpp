/*
 * nlp_check.cpp - the load-time check of one instruction-list row: walks the
 * row instruction by instruction with a stack of dependency classes
 * (0 constant, 1 linear, 2 nonlinear), rejects malformed code and reports
 * the row's kind (0 linear, 1 nonlinear, 2 stochastic, 3 set-type).
 */
#include <algorithm>
#include <new>
#include <vector>

#include "nlp_int.h"

namespace pxnlp {
namespace {

int default_class(const int *cls, int n) {
  int m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, cls[i]);
  return m > 0 ? 2 : 0;
}

int product_class(int a, int b) {
  if (a == 2 || b == 2 || (a == 1 && b == 1)) return 2;
  return std::max(a, b);
}

}  // namespace

int nlp_check_row(int *code, int beg, int end, int nvars, int base, int *kind) {
  if (beg >= end) return kErrSyntax;
  std::vector<int> st;
  try {
    st.reserve(64);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  bool spar = false, settype = false, relative = false;
  int pc = beg;
  auto need = [&](long k) { return static_cast<long>(st.size()) >= k; };
  auto word = [&](int off, int *w) {
    if (pc + off >= end) return false;
    *w = code[pc + off];
    return true;
  };
  try {
    while (pc < end) {
      int op = code[pc];
      OpInfo info = nlp_op_info(op);
      int w = 0, n = 0, k = 0;
      switch (info.shape) {
        case OpShape::Invalid: return kErrSyntax;
        case OpShape::NoOp: pc += 1; break;
        case OpShape::Fixed: {
          int pops = info.pops;
          if (!need(pops)) return kErrSyntax;
          int *top = st.data() + st.size() - pops;
          int cls;
          switch (op) {
            case EP_PLUS: case EP_MINUS: cls = std::max(top[0], top[1]); break;
            case EP_MULTIPLY: cls = product_class(top[0], top[1]); break;
            case EP_DIVIDE: cls = (top[0] == 2 || top[1] != 0) ? 2 : std::max(top[0], top[1]); break;
            case EP_POSATE: case EP_NEGATE: cls = top[0]; break;
            case EP_IF: cls = top[0] != 0 ? 2 : std::max(top[1], top[2]); break;
            default: cls = default_class(top, pops); break;
          }
          st.resize(st.size() - pops);
          st.push_back(cls);
          pc += 1;
          break;
        }
        case OpShape::Push:
          if (!word(1, &w)) return kErrSyntax;
          if (op == EP_PUSH_VAR) {
            if (w < 0 || w >= nvars) return kErrSyntax;
            st.push_back(1);
          } else {
            if (op == EP_PUSH_NUM && relative) code[pc + 1] = w + base;
            if (op == EP_PUSH_SPAR) spar = true;
            st.push_back(0);
          }
          pc += 2;
          break;
        case OpShape::VPush:
          if (!word(1, &n)) return kErrSyntax;
          if (n <= 0 || pc + 2 + static_cast<long>(n) > end) return kErrSyntax;
          for (int i = 0; i < n; ++i) {
            int v = code[pc + 2 + i];
            if (op == EP_VPUSH_VAR && (v < 0 || v >= nvars)) return kErrSyntax;
            st.push_back(op == EP_VPUSH_VAR ? 1 : 0);
          }
          pc += n + 2;
          break;
        case OpShape::Count:
        case OpShape::Pairs:
        case OpShape::SumAvg:
        case OpShape::VMult:
        case OpShape::QuadProd: {
          if (!word(1, &n)) return kErrSyntax;
          if (info.shape == OpShape::SumAvg && n <= 0) return kErrSyntax;
          if (n < 0) return kErrSyntax;
          long pops = n;
          if (info.shape == OpShape::Pairs) pops = 2L * n;
          if (info.shape == OpShape::QuadProd) pops = static_cast<long>(n) * n + n;
          if (!need(pops)) return kErrSyntax;
          const int *top = st.data() + st.size() - pops;
          int cls = 0;
          if (info.shape == OpShape::SumAvg) {
            for (long i = 0; i < pops; ++i) cls = std::max(cls, top[i]);
          } else if (info.shape == OpShape::VMult) {
            if (pops > 0) {
              cls = top[pops - 1];
              for (long i = pops - 2; i >= 0; --i) cls = product_class(cls, top[i]);
            }
          } else if (info.shape == OpShape::QuadProd) {
            cls = 2;
          } else {
            cls = default_class(top, static_cast<int>(pops));
          }
          st.resize(st.size() - pops);
          st.push_back(cls);
          pc += 2;
          break;
        }
        case OpShape::SumProd: {
          if (!word(1, &n) || !word(2, &k)) return kErrSyntax;
          if (n < 0 || k < 0) return kErrSyntax;
          long pops = static_cast<long>(n) * k;
          if (!need(pops)) return kErrSyntax;
          const int *top = st.data() + st.size() - pops;
          int cls = 0;
          for (int i = 0; i < n; ++i) {
            int pcls = k > 0 ? top[i] : 0;
            for (int v = 1; v < k; ++v) pcls = product_class(pcls, top[static_cast<long>(v) * n + i]);
            cls = std::max(cls, pcls);
          }
          st.resize(st.size() - pops);
          st.push_back(cls);
          pc += 3;
          break;
        }
        case OpShape::SumIf:
        case OpShape::VLookup: {
          if (!word(1, &n)) return kErrSyntax;
          if (info.shape == OpShape::VLookup) {
            if (!word(2, &w) || (w != 0 && w != 1)) return kErrSyntax;
          }
          if (n < 0) return kErrSyntax;
          long pops = 2L * n + 1;
          if (!need(pops)) return kErrSyntax;
          const int *top = st.data() + st.size() - pops;
          int cls = 0;
          bool varkey = top[0] != 0;
          for (int i = 0; i < n; ++i) varkey = varkey || top[1 + i] != 0;
          if (varkey) cls = 2;
          else
            for (int i = 0; i < n; ++i) cls = std::max(cls, top[1 + n + i]);
          st.resize(st.size() - pops);
          st.push_back(cls);
          pc += info.shape == OpShape::VLookup ? 3 : 2;
          break;
        }
        case OpShape::UsrCod:
          if (!word(1, &w)) return kErrSyntax;
          if (w == kUsrcodRelativeMarker) {
            code[pc] = EP_NO_OP;
            code[pc + 1] = EP_NO_OP;
            relative = true;
          }
          pc += 2;
          break;
        case OpShape::Lsq: {
          int j;
          if (!word(1, &k) || !word(2, &j)) return kErrSyntax;
          if (k < 0 || j < 0) return kErrSyntax;
          long len = k + static_cast<long>(k + 1) * j + 3;
          if (pc + len > end) return kErrSyntax;
          if (!need(1)) return kErrSyntax;
          st.back() = 2;
          pc += static_cast<int>(len);
          break;
        }
        case OpShape::Posd:
        case OpShape::SetsCard:
        case OpShape::AllDiff: {
          long len;
          if (info.shape == OpShape::AllDiff) {
            if (!word(1, &n) || n < 0) return kErrSyntax;
            len = static_cast<long>(n) + 4;
          } else {
            int rr;
            if (!word(2, &rr) || rr < 0) return kErrSyntax;
            len = info.shape == OpShape::Posd ? 3L * rr + 3 : static_cast<long>(rr) + 3;
          }
          if (pc + len > end) return kErrSyntax;
          settype = true;
          st.push_back(0);
          pc += static_cast<int>(len);
          break;
        }
      }
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  if (st.size() != 1) return kErrSyntax;
  if (st[0] == 2) *kind = 1;
  else if (spar) *kind = 2;
  else if (settype) *kind = 3;
  else *kind = 0;
  return kOk;
}

}  // namespace pxnlp
