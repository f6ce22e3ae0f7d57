// Small models for the model-store tests of nonlinear data: an environment
// with one model, an instruction-list model given as postfix rows, and a
// plain LP.
#ifndef PX_TESTS_NLPSTORE_FIXTURE_H
#define PX_TESTS_NLPSTORE_FIXTURE_H

#include <string>
#include <utility>
#include <vector>

#include "../nlp/nlp_test_util.h"
#include "pexor.h"

namespace nlpstore {

struct Lib {
  pPXenv env = nullptr;
  pPXmodel m = nullptr;
  Lib() {
    int rc = 0;
    env = PXcreateEnv(&rc, nullptr);
    m = PXcreateModel(env, &rc);
  }
  ~Lib() {
    if (m) (void)PXdeleteModel(&m);
    if (env) (void)PXdeleteEnv(&env);
  }
  Lib(const Lib &) = delete;
  Lib &operator=(const Lib &) = delete;
};

// An instruction-list model: one objective row, then constraint rows, all
// packed back to back in one code array in load order.
struct IlModel {
  int nvars = 0;
  int sense = 1;
  std::vector<int> code;
  std::vector<double> nums;
  std::vector<int> obeg, olen, cbeg, clen;
  std::string ctypes, vtypes;
  std::vector<double> x0, lb, ub;
  IlModel(int n, const std::string &obj, const std::vector<std::pair<char, std::string>> &cons)
      : nvars(n) {
    add(obj, obeg, olen);
    for (const auto &c : cons) {
      add(c.second, cbeg, clen);
      ctypes.push_back(c.first);
    }
    vtypes.assign(n, 'C');
    x0.assign(n, 0.0);
    lb.assign(n, 0.0);
    ub.assign(n, 1e30);
  }
  void add(const std::string &t, std::vector<int> &b, std::vector<int> &l) {
    std::vector<int> c = nlptest::rpn(t, nums);
    b.push_back(static_cast<int>(code.size()));
    l.push_back(static_cast<int>(c.size()));
    code.insert(code.end(), c.begin(), c.end());
  }
  int ncons() const { return static_cast<int>(clen.size()); }
  int load(pPXmodel m) {
    int nc = ncons();
    return PXloadNLPCode(m, nc, 1, nvars, static_cast<int>(nums.size()), &sense,
                         nc ? ctypes.data() : nullptr, vtypes.data(), code.data(),
                         static_cast<int>(code.size()), nullptr,
                         nums.empty() ? nullptr : nums.data(), x0.data(), obeg.data(),
                         olen.data(), nc ? cbeg.data() : nullptr, nc ? clen.data() : nullptr,
                         lb.data(), ub.data());
  }
};

// max x0*x1 + x2
//   exp(x0) + x1 - 5 <= 0
//   x0 + x1 + x2 - 1 >= 0
//   x1*x2 - 2 = 0
// with x in [0, 3], x2 integer.
inline IlModel small_model() {
  IlModel il(3, "x0 x1 * x2 +",
             {{'L', "x0 EP_EXP x1 + 5 -"}, {'G', "x0 x1 + x2 + 1 -"}, {'E', "x1 x2 * 2 -"}});
  il.sense = -1;
  il.vtypes = "CCI";
  il.x0 = {1.0, 1.0, 2.0};
  il.ub = {3.0, 3.0, 3.0};
  return il;
}

// min x0 + 2 x1 + 3 x2;  x0 + x1 >= 1;  x1 + x2 <= 4;  x >= 0.
inline int load_lp(pPXmodel m) {
  double c[] = {1, 2, 3}, b[] = {1, 4}, l[] = {0, 0, 0}, u[] = {1e30, 1e30, 1e30};
  char t[] = "GL";
  int beg[] = {0, 1, 3, 4}, rows[] = {0, 0, 1, 1};
  double a[] = {1, 1, 1, 1};
  return PXloadLPData(m, 2, 3, 1, 0.0, c, b, t, 4, beg, nullptr, a, rows, l, u);
}

}  // namespace nlpstore

#endif
