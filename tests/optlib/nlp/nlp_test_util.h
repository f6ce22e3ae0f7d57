// Helpers of the instruction-list tests: a postfix text reader that turns
// "x0 x1 * 2 + EP_SIN" into instruction code with its number table, and a
// record built directly from such rows (no model store involved).
#ifndef PX_TESTS_NLP_TEST_UTIL_H
#define PX_TESTS_NLP_TEST_UTIL_H

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "nlp/nlp_int.h"
#include "nlp/nlp_opcodes.h"

namespace nlptest {

using namespace pxnlp;

// Reads one postfix row: xK pushes variable K, a number pushes a table entry,
// #K pushes number reference K verbatim, w:K writes the raw word K, and any
// other token is an opcode name (EP_...) or one of + - * / ^.
inline std::vector<int> rpn(const std::string &text, std::vector<double> &nums) {
  static const std::map<std::string, int> short_ops = {
      {"+", EP_PLUS}, {"-", EP_MINUS}, {"*", EP_MULTIPLY}, {"/", EP_DIVIDE}, {"^", EP_POWER}};
  std::vector<int> code;
  std::istringstream in(text);
  std::string t;
  while (in >> t) {
    if (t[0] == 'x' && t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[1]))) {
      code.push_back(EP_PUSH_VAR);
      code.push_back(std::atoi(t.c_str() + 1));
    } else if (t[0] == '#') {
      code.push_back(EP_PUSH_NUM);
      code.push_back(std::atoi(t.c_str() + 1));
    } else if (t.rfind("w:", 0) == 0) {
      code.push_back(std::atoi(t.c_str() + 2));
    } else if (std::isdigit(static_cast<unsigned char>(t[0])) ||
               (t.size() > 1 && (t[0] == '-' || t[0] == '.'))) {
      code.push_back(EP_PUSH_NUM);
      code.push_back(static_cast<int>(nums.size()));
      nums.push_back(std::strtod(t.c_str(), nullptr));
    } else if (short_ops.count(t)) {
      code.push_back(short_ops.at(t));
    } else {
      int found = -1;
      for (int c = 1001; c <= 1190; ++c) {
        const char *n = nlp_op_name(c);
        if (n && t == n) found = c;
      }
      if (found < 0) std::abort();
      code.push_back(found);
    }
  }
  return code;
}

// A record holding one objective row and the given constraint rows.
struct TestRecord {
  std::unique_ptr<NlpRecord> rec;
  explicit TestRecord(int nvars, const std::string &obj, const std::vector<std::string> &cons = {},
                      int quadchk = 0) {
    rec = std::make_unique<NlpRecord>();
    NlpRecord &r = *rec;
    if (nlp_pool_init(r.pool, nvars) != 0) std::abort();
    r.pool.free_head = 0;
    r.nvars = nvars;
    r.x0.assign(nvars, 0.0);
    r.lb.assign(nvars, -1e30);
    r.ub.assign(nvars, 1e30);
    r.vtype.assign(nvars, 'C');
    r.prm.quadchk = quadchk;
    set(r.obj, {obj}, 1);
    set(r.con, cons, static_cast<int>(cons.size()) + 1);
    r.il_loaded = 1;
  }
  void set(CodePart &cp, const std::vector<std::string> &rows, int cap) {
    cp.nrows = static_cast<int>(rows.size());
    cp.rowcap = cap;
    cp.own.clear();
    cp.beg.assign(cap + 1, 0);
    cp.end.assign(cap + 1, 0);
    cp.len.assign(cap + 1, 0);
    cp.type.assign(cap + 1, 'L');
    cp.nlflag.assign(cap + 1, 1);
    cp.rowval.assign(cap + 1, 0.0);
    cp.rowflags.assign(cap + 1, 0);
    cp.prop.assign(cap + 1, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
      std::vector<int> c = rpn(rows[i], rec->nums);
      cp.beg[i] = static_cast<int>(cp.own.size());
      cp.own.insert(cp.own.end(), c.begin(), c.end());
      cp.end[i] = static_cast<int>(cp.own.size());
      cp.len[i] = static_cast<int>(c.size());
    }
    cp.codelen = static_cast<int>(cp.own.size());
  }
  NlpRecord *operator->() { return rec.get(); }
  NlpRecord *get() { return rec.get(); }
};

// Evaluates row `row` of part `part` in a given mode; returns the code.
inline int run(NlpRecord *r, int mode, int part, int row, const double *x, double *value,
               double *deriv = nullptr, int ivar = 0, const double *lb = nullptr,
               const double *ub = nullptr, double *lo = nullptr, double *hi = nullptr) {
  ExecArgs a;
  a.mode = mode;
  a.part = part;
  a.row = row;
  a.ivar = ivar;
  a.x = x;
  a.value = value;
  a.deriv = deriv;
  a.lb = lb;
  a.ub = ub;
  a.lower = lo;
  a.upper = hi;
  return nlp_execute(r, a);
}

}  // namespace nlptest

#endif
