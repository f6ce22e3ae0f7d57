/*
 * convrows.cpp - rows of the converted model as statements: the transpose
 * of the library's column form into rows, the objective, linear, quadratic
 * and cone rows, and nonlinear rows whose expression is rebuilt from the
 * row's postfix instruction list.
 */
#include <cmath>
#include <cstring>
#include <new>

#include "core.h"
#include "import.h"
#include "pexor.h"
#include "service.h"
#include "tvqtype.h"

namespace tavr::conv {

namespace {

constexpr int32_t kMaxObjects = 2048;
constexpr int32_t kInfoCodeLen = 11057, kInfoNumCount = 11058;

struct Obj {
  std::string text;
  int32_t compound = 0;
};

const char *function_name(int32_t code, int32_t *argc) {
  struct F {
    int32_t code;
    const char *name;
    int32_t argc;
  };
  static const F kTable[] = {
      {1018, "@ABS(", 1},      {1019, "@SQRT(", 1},     {1020, "@LOG10(", 1},    {1021, "@LOG(", 1},
      {1022, "@PI(", 0},       {1023, "@SIN(", 1},      {1024, "@COS(", 1},      {1025, "@TAN(", 1},
      {1026, "@ATAN2(", 2},    {1027, "@ATAN(", 1},     {1028, "@ASIN(", 1},     {1029, "@ACOS(", 1},
      {1030, "@EXP(", 1},      {1031, "@MOD(", 2},      {1034, "@IF(", 3},       {1035, "@PSN(", 1},
      {1036, "@PSL(", 1},      {1037, "@LGM(", 1},      {1038, "@SIGN(", 1},     {1039, "@FLOOR(", 1},
      {1040, "@FPA(", 2},      {1041, "@FPL(", 2},      {1042, "@PEL(", 2},      {1043, "@PEB(", 2},
      {1044, "@PPS(", 2},      {1045, "@PPL(", 2},      {1046, "@PTD(", 2},      {1047, "@PCX(", 2},
      {1048, "@WRAP(", 2},     {1049, "@PBN(", 3},      {1050, "@PFS(", 3},      {1051, "@PFD(", 3},
      {1052, "@PHG(", 4},      {1053, "@RAND(", 1},     {1054, "@USER(", -1},    {1055, "(", -1},
      {1057, "@SMIN(", -1},    {1058, "@SMAX(", -1},    {1065, "@NORMINV(", 3},  {1066, "@TRIAINV(", 4},
      {1067, "@EXPOINV(", 2},  {1068, "@UNIFINV(", 3},  {1077, "@SQR(", 1},      {1078, "@SINH(", 1},
      {1079, "@COSH(", 1},     {1080, "@TANH(", 1},     {1081, "@ASINH(", 1},    {1082, "@ACOSH(", 1},
      {1083, "@ATANH(", 1},    {1084, "@LOGB(", 2},     {1088, "@NORMSINV(", 1}, {1089, "@INT(", 1},
      {1100, "@PBETACDF(", 3}, {1101, "@PBETAINV(", 3}, {1102, "@PBINOINV(", 3}, {1103, "@PCACYCDF(", 3},
      {1104, "@PCACYINV(", 3}, {1105, "@PCHISINV(", 2}, {1106, "@PEXPOCDF(", 2}, {1107, "@PFDSTINV(", 3},
      {1108, "@PGAMMCDF(", 3}, {1109, "@PGAMMINV(", 3}, {1110, "@PGEOMCDF(", 2}, {1111, "@PGEOMINV(", 2},
      {1112, "@PGMBLCDF(", 3}, {1113, "@PGMBLINV(", 3}, {1114, "@PHYPGINV(", 4}, {1115, "@PLAPLCDF(", 3},
      {1116, "@PLAPLINV(", 3}, {1117, "@PLOGRCDF(", 2}, {1118, "@PLOGRINV(", 2}, {1119, "@PLGSTCDF(", 3},
      {1120, "@PLGSTINV(", 3}, {1121, "@PLOGNCDF(", 3}, {1122, "@PLOGNINV(", 3}, {1123, "@PNEGBCDF(", 3},
      {1124, "@PNEGBINV(", 3}, {1125, "@PNORMCDF(", 3}, {1126, "@PPRTOCDF(", 3}, {1127, "@PPRTOINV(", 3},
      {1128, "@PPOISINV(", 2}, {1129, "@PSTUTINV(", 2}, {1130, "@PTRIACDF(", 4}, {1131, "@PUNIFCDF(", 3},
      {1132, "@PWEIBCDF(", 3}, {1133, "@PWEIBINV(", 3}, {1134, "@PNORMINV(", 3}, {1135, "@PTRIAINV(", 4},
      {1136, "@PEXPOINV(", 2}, {1137, "@PUNIFINV(", 3}, {1139, "@PBETAPDF(", 3}, {1140, "@PBINOPDF(", 3},
      {1141, "@PCACYPDF(", 3}, {1142, "@PCHISPDF(", 2}, {1143, "@PEXPOPDF(", 2}, {1144, "@PFDSTPDF(", 3},
      {1145, "@PGAMMPDF(", 3}, {1146, "@PGEOMPDF(", 2}, {1147, "@PGMBLPDF(", 3}, {1148, "@PHYPGPDF(", 4},
      {1149, "@PLAPLPDF(", 3}, {1150, "@PLOGRPDF(", 2}, {1151, "@PLGSTPDF(", 3}, {1152, "@PLOGNPDF(", 3},
      {1153, "@PNEGBPDF(", 3}, {1154, "@PNORMPDF(", 3}, {1155, "@PPRTOPDF(", 3}, {1156, "@PPOISPDF(", 2},
      {1157, "@PSTUTPDF(", 2}, {1158, "@PTRIAPDF(", 4}, {1159, "@PUNIFPDF(", 3}, {1160, "@PWEIBPDF(", 3},
      {1163, "@ROUND(", 2},    {1164, "@ROUNDUP(", 2},  {1165, "@ROUNDDOWN(", 2}, {1167, "@PBN(", 3},
      {1168, "@PBTBNCDF(", 4}, {1169, "@PBTBNINV(", 4}, {1170, "@PBTBNPDF(", 4}, {1171, "@PSMSTCDF(", 2},
      {1172, "@PSMSTPDF(", 2}, {1173, "@PSMSTINV(", 2}, {1178, "@LMTD(", 2},     {1179, "@RLMTD(", 2},
      {1182, "@SIGNPOWER(", 2}};
  for (const F &f : kTable)
    if (f.code == code) {
      *argc = f.argc;
      return f.name;
    }
  return nullptr;
}

const char *binop_text(int32_t c) {
  static const char *const kText[] = {" +", " -", " *", " /", " ^", " #EQ#", " #NE#", " #LE#",
                                      " #GE#", " #LT#", " #GT#", " #AND#", " #OR#", " #NOT#"};
  return c >= 1001 && c <= 1014 ? kText[c - 1001] : nullptr;
}

const char *relation_text(int32_t k) {
  static const char *const kRel[] = {"", " <=", " =", " >=", " MIN =", " MAX =", " <C=", " =C=", " >C="};
  return k >= 1 && k <= 8 ? kRel[k] : "";
}

void wrap(Obj &o) {
  o.text = " (" + o.text + ")";
  o.compound = 0;
}

// Joins the two top objects (lower + upper) as APPENDTOPTWOOBJS does: a lower
// object that is exactly " 0 +" or " 1 *" vanishes.
void join_top(std::vector<Obj> &st) {
  Obj up = std::move(st.back());
  st.pop_back();
  Obj &low = st.back();
  if (low.text == " 0 +" || low.text == " 1 *")
    low.text = up.text;
  else
    low.text += up.text;
}

}  // namespace

int32_t get_constraint_property(TVQTYPE *t, int32_t i, int32_t *prop) {
  *prop = 0;
  int32_t p = 0, row = i;
  const int32_t rc = pxw_get_constraint_property(t, &row, &p);
  if (rc == 0) *prop = p;
  return rc;
}

int32_t get_instruct(TVQTYPE *t, std::vector<int32_t> &code, std::vector<double> &nums, int32_t ncons,
                     int32_t *objBeg, int32_t *objLen, std::vector<int32_t> &conBeg, std::vector<int32_t> &conLen) {
  int32_t q = kInfoCodeLen, ncode = 0, nnums = 0;
  int32_t rc = pxw_get_info(t, &q, &ncode);
  if (rc != 0) return rc;
  q = kInfoNumCount;
  if ((rc = pxw_get_info(t, &q, &nnums)) != 0) return rc;
  code.assign(static_cast<size_t>(ncode) + 1, 0);
  nums.assign(static_cast<size_t>(nnums) + 1, 0.0);
  conBeg.assign(static_cast<size_t>(ncons) + 1, 0);
  conLen.assign(static_cast<size_t>(ncons) + 1, 0);
  int sense = 0, n = ncode;
  rc = PXgetInstruct(reinterpret_cast<pPXmodel>(t->pxModel), &sense, nullptr, nullptr, code.data(), &n, nullptr,
                     nums.data(), nullptr, objBeg, objLen, conBeg.data(), conLen.data(), nullptr, nullptr);
  code.resize(static_cast<size_t>(ncode));
  nums.resize(static_cast<size_t>(nnums));
  return rc;
}

/* ---- Instruction list as text -------------------------------------------- */

int32_t ilisttotext(TVQTYPE *t, const int32_t *code, int32_t first, int32_t len, const double *nums,
                    int32_t nnums, const NameList &vars, int32_t rowType, int32_t conIndex, std::string &out,
                    int32_t *bad) {
  out.clear();
  *bad = 0;
  int32_t rel = rowType;
  if (conIndex >= 0) {
    int32_t prop = 0;
    int32_t rc = get_constraint_property(t, conIndex, &prop);
    if (rc != 0 && rc != 2010) {
      *bad = rc;
      return 4;
    }
    if (rc == 0) {
      if ((prop == 3 || prop == 5) && (rowType == 1 || rowType == 2)) rel = rowType + 5;
      if ((prop == 4 || prop == 6) && (rowType == 3 || rowType == 2)) rel = rowType == 3 ? 8 : 7;
    }
  }
  try {
    std::vector<Obj> st;
    bool marked = false, related = false;
    auto unsupported = [&](int32_t c) {
      *bad = c;
      return 3;
    };
    auto push = [&](std::string s, int32_t flag) {
      if (static_cast<int32_t>(st.size()) >= kMaxObjects) return false;
      st.push_back(Obj{std::move(s), flag});
      return true;
    };
    const int32_t last = first + len - 1;
    for (int32_t p = first; p <= last; ++p) {
      const int32_t c = code[p];
      auto operand = [&](int32_t k) { return p + k <= last ? code[p + k] : 0; };
      if (c == 0 || c == 1016 || c == 1189 || c == 1190 || c == 1191) continue;
      if (c == 1062 || c == 1063 || c == 1092) {
        if (p + 1 > last) return unsupported(c);
        const int32_t k = operand(1);
        ++p;
        std::string s;
        if (c == 1062) {
          if (k < 0 || k >= nnums) return unsupported(c);
          double v = nums[k];
          s = " " + std::string(v < 0 ? "-" : "") + numtext(v);
        } else {
          if (k < 0 || k >= vars.count()) return unsupported(c);
          s = " " + vars.name(k);
        }
        if (!push(std::move(s), 0)) return 5;
        continue;
      }
      if (c == 1070) {
        const int32_t w = operand(1);
        ++p;
        if (w == -101) {
          marked = true;
        } else if (w == -200 && marked) {
          if (st.empty()) return unsupported(c);
          wrap(st.back());
        }
        continue;
      }
      if (c == 1017) {
        if (st.empty()) return unsupported(c);
        if (!marked) wrap(st.back());
        st.back().text = " -" + st.back().text;
        st.back().compound = 0;
        continue;
      }
      if (c == 1005 && marked && operand(1) == 1070 && operand(2) == -201) {
        if (st.size() < 2) return unsupported(c);
        p += 2;
        Obj &base = st[st.size() - 2];
        base.text = " @POW(" + base.text + ", ";
        st.back().text += ")";
        join_top(st);
        st.back().compound = 0;
        continue;
      }
      if (c == 1002 && marked && rowType >= 1 && rowType <= 3 && p == last) {
        if (st.size() < 2) return unsupported(c);
        st[st.size() - 2].text += relation_text(rel);
        join_top(st);
        related = true;
        break;
      }
      if (const char *op = binop_text(c)) {
        if (st.size() < 2) return unsupported(c);
        if (c != 1001 && !marked) {
          if (st[st.size() - 2].compound) wrap(st[st.size() - 2]);
          if (st.back().compound) wrap(st.back());
        }
        st[st.size() - 2].text += op;
        join_top(st);
        st.back().compound = 1;
        continue;
      }
      if (c == 1056 || c == 1071) {
        int32_t r = operand(1), k = c == 1071 ? operand(2) : 1;
        p += c == 1071 ? 2 : 1;
        int64_t total = static_cast<int64_t>(r) * k;
        if (r < 1 || k < 1 || total > static_cast<int64_t>(st.size())) return unsupported(c);
        size_t base = st.size() - static_cast<size_t>(total);
        std::string s;
        for (int32_t x = 0; x < r; ++x) {
          if (x > 0) s += " +";
          for (int32_t z = 0; z < k; ++z) {
            if (z > 0) s += " *";
            s += st[base + static_cast<size_t>(z) * r + x].text;
          }
        }
        st.resize(base);
        st.push_back(Obj{std::move(s), 1});
        continue;
      }
      int32_t argc = 0;
      const char *fn = c >= 1018 && c <= 1184 ? function_name(c, &argc) : nullptr;
      if (!fn) return unsupported(c);
      if (argc == -1) {
        argc = operand(1);
        ++p;
      }
      if (argc < 0 || argc > static_cast<int32_t>(st.size())) return unsupported(c);
      if (argc == 0) {
        if (!push("", 0)) return 5;
      } else {
        const char *sep = c == 1055 ? ") + (" : ", ";
        for (int32_t k = 1; k < argc; ++k) {
          // Join pairwise from the top: the lower of the two gets the separator.
          st[st.size() - 2].text += sep;
          join_top(st);
        }
      }
      Obj &o = st.back();
      o.text = std::string(" ") + fn + o.text + ")";
      if (c == 1055) o.text = " (" + o.text + ")";
      o.compound = 0;
    }
    while (st.size() > 1) join_top(st);
    if (st.empty()) {
      if (rowType >= 1 && rowType <= 3) return unsupported(0);
      return 0;
    }
    out = std::move(st.back().text);
    if (!related && !marked && rowType >= 1 && rowType <= 3) out += std::string(relation_text(rel)) + " 0";
  } catch (const std::bad_alloc &) {
    return 2;
  }
  return 0;
}

/* ---- Transpose and rows -------------------------------------------------- */

void transposea(int32_t rows, int32_t cols, const std::vector<int32_t> &colStart,
                const std::vector<int32_t> &colLen, const std::vector<int32_t> &rowIdx,
                const std::vector<double> &val, RowMatrix &out) {
  out.begin.assign(static_cast<size_t>(rows) + 1, 0);
  for (int32_t j = 0; j < cols; ++j)
    for (int32_t k = colStart[j]; k < colStart[j] + colLen[j]; ++k)
      if (rowIdx[k] >= 0 && rowIdx[k] < rows) out.begin[rowIdx[k] + 1] += 1;
  for (int32_t i = 0; i < rows; ++i) out.begin[i + 1] += out.begin[i];
  out.col.assign(static_cast<size_t>(out.begin[rows]), 0);
  out.val.assign(static_cast<size_t>(out.begin[rows]), 0.0);
  std::vector<int32_t> next(out.begin.begin(), out.begin.end() - 1);
  for (int32_t j = 0; j < cols; ++j)
    for (int32_t k = colStart[j]; k < colStart[j] + colLen[j]; ++k) {
      int32_t i = rowIdx[k];
      if (i < 0 || i >= rows) continue;
      out.col[next[i]] = j;
      out.val[next[i]++] = val[k];
    }
}

int32_t writerow(TextOut &o, const RowContext &c, bool nonlinear, int32_t r, bool isObj, const int32_t *cols,
                 const double *vals, int32_t nnz, const std::string &name, char letter, double rhs,
                 int32_t ibegin, int32_t ilen) {
  TVQTYPE *t = o.t;
  auto lib_failed = [&](int32_t rc, const char *routine) {
    t->msg.iarg[0] = rc;
    core_setfield(t->msg.text1, 800, routine);
    return 2;
  };
  int32_t n = 0, m = 0, annz = 0, qnnz = 0, cnnz = 0, nl = 0, nlo = 0, vl = 0, cl = 0, kl = 0;
  int32_t rc = pxw_get_dimensions(t, &n, &m, &annz, &qnnz, &cnnz, &nl, &nlo, &vl, &cl, &kl);
  if (rc != 0) return lib_failed(rc, "PXgetDimensions");
  const bool cone = !isObj && r >= c.ncons;
  const int32_t kind = letter == 'L' ? 1 : letter == 'E' ? 2 : letter == 'G' ? 3 : letter == '-' ? 4 : letter == '+' ? 5 : 0;
  // Quadratic terms of the row.
  std::vector<int32_t> q1, q2;
  std::vector<double> qv;
  int32_t q = 0;
  if (qnnz > 0 && !cone) {
    q1.assign(static_cast<size_t>(qnnz) + 1, 0);
    q2.assign(static_cast<size_t>(qnnz) + 1, 0);
    qv.assign(static_cast<size_t>(qnnz) + 1, 0.0);
    int32_t row = isObj ? -1 : r;
    if ((rc = pxw_get_qc_datai(t, &row, &q, q1.data(), q2.data(), qv.data())) != 0)
      return lib_failed(rc, "PXgetQCDatai");
  }
  // Cone members.
  char ctype = 0;
  std::vector<int32_t> members;
  if (cone) {
    int32_t k = r - c.ncons, cnt = 0;
    if ((rc = pxw_get_cone_datai(t, &k, &ctype, &cnt, nullptr)) != 0) return lib_failed(rc, "PXgetConeDatai");
    members.assign(static_cast<size_t>(cnt) + 1, 0);
    if (cnt > 0 && (rc = pxw_get_cone_datai(t, &k, &ctype, &cnt, members.data())) != 0)
      return lib_failed(rc, "PXgetConeDatai");
    members.resize(static_cast<size_t>(cnt));
  }
  if (isObj && !nonlinear) {
    bool any = false;
    for (int32_t k = 0; k < nnz && !any; ++k) any = vals[k] != 0.0;
    for (int32_t k = 0; k < q && !any; ++k) any = qv[k] != 0.0;
    if (!any) return 0;
  }
  // Name in brackets.
  if (cone) {
    std::vector<char> buf(static_cast<size_t>(kl) + 801, '\0');
    int32_t k = r - c.ncons;
    if (pxw_get_cone_namei(t, &k, buf.data()) == 0 && buf[0] != '\0') o.line += "[" + std::string(buf.data()) + "]";
  } else if (!name.empty()) {
    NameList one;
    one.add(name);
    if (appendname(o, one, 0) != 0) return 1;
    o.line[o.line.size() - name.size() - 1] = '[';
    o.line += ']';
  }
  if (isObj && put(o, kind == 4 ? " MIN=" : " MAX=", 6) != 0) return 1;
  bool written = false;
  // One term: sign, number unless |v| is 1, then the names.
  auto term = [&](double v, bool quad) -> int32_t {
    const bool unit = std::fabs(v) == 1.0;
    const std::string tx = unit ? std::string() : numtext(v);
    if (flushline(o, unit ? 2 : static_cast<int32_t>(tx.size()) + 3, true) != 0) return 1;
    if (quad) {
      o.line += ' ';
      if (v < 0) o.line += "- ";
      else if (written) o.line += "+ ";
    } else {
      if (v < 0) o.line += " -";
      else if (written) o.line += " +";
      if (!unit) o.line += ' ';
    }
    if (!unit) {
      o.line += tx;
      if (put(o, " *", 2) != 0) return 1;
    }
    written = true;
    return 0;
  };
  if (!nonlinear && !cone) {
    for (int32_t k = 0; k < nnz; ++k) {
      if (vals[k] == 0.0) continue;
      if (term(vals[k], false) != 0 || appendname(o, *c.vars, cols[k]) != 0) return 1;
    }
  }
  for (int32_t k = q - 1; k >= 0; --k) {
    double v = qv[k];
    if (v == 0.0) continue;
    if (q1[k] == q2[k]) v /= 2;
    if (term(v, true) != 0 || appendname(o, *c.vars, q1[k]) != 0 || put(o, " *", 2) != 0 ||
        appendname(o, *c.vars, q2[k]) != 0)
      return 1;
  }
  if (!isObj && !cone && !nonlinear && !written && put(o, " 0", 2) != 0) return 1;
  if (cone) {
    const int32_t k = static_cast<int32_t>(members.size());
    if (ctype == 'Q') {
      for (int32_t x = 1; x <= k; ++x) {
        const int32_t mbr = members[x % k];
        if (x > 1 && put(o, x == k ? " -" : " +", 2) != 0) return 1;
        if (appendname(o, *c.vars, mbr) != 0 || put(o, " ^ 2", 4) != 0) return 1;
      }
    } else if (ctype == 'R') {
      for (int32_t x = 2; x < k; ++x) {
        if (x > 2 && put(o, " + ", 3) != 0) return 1;
        if (appendname(o, *c.vars, members[x]) != 0 || put(o, " ^ 2", 4) != 0) return 1;
      }
      if (k >= 2 && (put(o, " - 2 *", 6) != 0 || appendname(o, *c.vars, members[0]) != 0 ||
                     put(o, " *", 2) != 0 || appendname(o, *c.vars, members[1]) != 0))
        return 1;
    } else {
      return lib_failed(PXW_UNAVAILABLE, "PXgetConeDatai");
    }
  }
  if (nonlinear) {
    std::string text;
    int32_t bad = 0;
    int32_t st = ilisttotext(t, c.code, ibegin, ilen, c.nums, c.nnums, *c.vars, kind, isObj ? -1 : r, text, &bad);
    switch (st) {
      case 0: break;
      case 2: return 4;
      case 3: t->msg.iarg[0] = bad; t->pxLastError = bad; return 3;
      case 4: return lib_failed(bad, "PXgetConstraintProperty");
      default: return 5;
    }
    // Word by word: a word runs up to and including the first blank after a non-blank.
    size_t p = 0;
    while (p < text.size()) {
      size_t e = p;
      while (e < text.size() && text[e] == ' ') ++e;
      while (e < text.size() && text[e] != ' ') ++e;
      if (e < text.size()) ++e;
      std::string word = text.substr(p, e - p);
      const int32_t before = o.lines;
      if (flushline(o, static_cast<int32_t>(word.size()), true) != 0) return 1;
      if (o.lines != before) o.line += ' ';
      o.line += word;
      p = e;
    }
  } else {
    // Relation; a free row is written as one that never binds.
    bool c1 = false, c2 = false;
    if (!isObj && !cone) {
      int32_t prop = 0;
      rc = get_constraint_property(t, r, &prop);
      if (rc != 0 && rc != 2010) return lib_failed(rc, "PXgetConstraintProperty");
      c1 = rc == 0 && prop == 3;
      c2 = rc == 0 && prop == 4;
    }
    double b = cone ? 0.0 : rhs;
    std::string relation;
    if (letter == 'E') relation = c1 ? " =C=" : " =";
    else if (letter == 'G') relation = c2 ? " >C=" : " >=";
    else if (letter == 'L' || cone) relation = c1 ? " <C=" : " <=";
    else if (!isObj) {
      relation = " >=";
      b = -1e30;
    }
    if (!relation.empty() && put(o, relation, 4) != 0) return 1;
    if (!(isObj && b == 0.0)) {
      o.line += ' ';
      if (b < 0) {
        if (put(o, "- ", 2) != 0) return 1;
      } else if (isObj && put(o, "+ ", 2) != 0) {
        return 1;
      }
      const std::string tx = numtext(b);
      if (put(o, tx, static_cast<int32_t>(tx.size())) != 0) return 1;
    }
  }
  if (put(o, ";", 1) != 0) return 1;
  return flushline(o, o.width + 1, true);
}

}  // namespace tavr::conv
