/*
 * importmodel.cpp - import of MPS, MPI and LP files: the terminal commands
 * RMPS, FRMPS, RMPI and RLPF, the GUI's LOADMPFILE with GETMODELSIZE and
 * GETMODEL, and the conversion driver that turns the engine's library model
 * into modelling-language text (GENMODELTEXT) and installs that text as the
 * current model (INSTALLTEXT).
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "apiset.h"
#include "core.h"
#include "hostcb.h"
#include "import.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "tvqtype.h"

using tavr::conv::NameList;
using tavr::conv::TextOut;

namespace {

constexpr int32_t kRcmpsn = 47;  // SET parameter: generated R/C names
constexpr int32_t kNumCones = 11033;
constexpr int32_t kNameBuf = 1024;

void say(int32_t *wh, TVQTYPE *t, int32_t n) { ERRMSH(wh, t, &n); }

void progress(int32_t step) { TSBUPDT(&step); }

// Unpacks names held back to back with their end positions.
NameList unpack(const std::vector<char> &chars, const std::vector<int32_t> &ends, int32_t count) {
  NameList l;
  int32_t b = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t e = std::max(b, ends[i]);
    l.add(std::string(chars.data() + b, static_cast<size_t>(e - b)));
    b = e;
  }
  return l;
}

// The title statement: brackets, commas and semicolons become blanks; words
// wrap at the line width and a word too long for a line is cut.
[[nodiscard]] int32_t write_title(TextOut &o, std::string title) {
  for (char &c : title)
    if (c == '(' || c == ')' || c == ',' || c == ';') c = ' ';
  o.line += "TITLE ";
  size_t p = 0;
  while (p < title.size()) {
    size_t e = title.find(' ', p);
    e = e == std::string::npos ? title.size() : e + 1;
    std::string word = title.substr(p, e - p);
    p = e;
    const int32_t before = o.lines;
    if (tavr::conv::flushline(o, static_cast<int32_t>(word.size()) + 1, true) != 0) return 1;
    const size_t cap = static_cast<size_t>(std::max(1, o.width - 12));
    if (o.lines != before && word.size() > cap) {
      title.insert(p, word.substr(cap));
      word.resize(cap);
    }
    o.line += word;
  }
  o.line += ";";
  return tavr::conv::flushline(o, o.width + 1, true);
}

// Writer statuses to the driver's messages and statuses.
int32_t writer_failed(int32_t *wh, TVQTYPE *t, int32_t st) {
  switch (st) {
    case 1: say(wh, t, 0); return 5;
    case 2: say(wh, t, 191); return 6;
    case 3: say(wh, t, 327); return 3;
    case 4: say(wh, t, 175); return 1;
    default: say(wh, t, 85); return 7;
  }
}

int32_t digits(int32_t v) {
  int32_t d = 1;
  while (v >= 10) {
    v /= 10;
    ++d;
  }
  return d;
}

// Title of one scenario model: the model's title (its first 255 characters,
// its full length counting), " - " when that length is 1 to 243, then
// "Scenario <n>" while the length so far is below 236; at most 255 characters.
std::string scenario_title(const TVQTYPE *t, int32_t scenario) {
  const int32_t full = std::max<int32_t>(t->comp.titleLen, 0);
  std::string s(t->comp.title, static_cast<size_t>(std::min<int32_t>(full, 255)));
  int32_t len = full;
  if (len >= 1 && len <= 243) {
    s += " - ";
    len += 3;
  }
  if (len < 236) s += "Scenario " + std::to_string(scenario);
  if (s.size() > 255) s.resize(255);
  return s;
}

// Scenario copies of a stochastic model carry suffixes numbered from 0 in the
// library; the text numbers them from 1, padded to the digits of the scenario
// count (variables) and of the row count (rows). A name list that does not
// follow the pattern stays as it is.
void renumber_scenario_names(const TVQTYPE *t, NameList &vars, NameList &rows, int32_t m) {
  const int32_t nsc = t->gm.sp.scenarioCount;
  if (nsc <= 0) return;
  const NameList keep = vars;
  try {
    if (vars.count() > 0) (void)tavr::conv::renumscen(vars, digits(nsc));
    if (rows.count() > 0 && m > 0) (void)tavr::conv::renumscen(rows, digits(m));
  } catch (const std::bad_alloc &) {
    vars = keep;
  }
}

int32_t convert(int32_t *wh, TVQTYPE *t, TextOut &o, bool report, int32_t scenario) {
  int32_t n = 0, m = 0, nnz = 0, qnnz = 0, cnnz = 0, nlc = 0, nlo = 0, vlen = 0, clen = 0, klen = 0;
  auto extract_failed = [&]() {
    say(wh, t, 181);
    return 2;
  };
  auto lib_failed = [&](int32_t rc, const char *routine) {
    t->msg.iarg[0] = rc;
    t->pxLastError = rc;
    core_setfield(t->msg.text1, 800, routine);
    say(wh, t, 191);
    return 6;
  };
  if (pxw_get_dimensions(t, &n, &m, &nnz, &qnnz, &cnnz, &nlc, &nlo, &vlen, &clen, &klen) != 0)
    return extract_failed();
  // Names.
  NameList vars, rows, obj;
  std::string title;
  const int32_t rcnames = t->wsInt[kRcmpsn];
  if (rcnames == 0) {
    std::vector<char> tbuf(kNameBuf, '\0'), obuf(kNameBuf, '\0'), rhs(kNameBuf, '\0'), rng(kNameBuf, '\0'),
        bnd(kNameBuf, '\0');
    std::vector<char> vtext(static_cast<size_t>(vlen) + 1, '\0'), ctext(static_cast<size_t>(clen) + 1, '\0');
    std::vector<int32_t> vends(static_cast<size_t>(n) + 1, 0), cends(static_cast<size_t>(m) + 1, 0);
    if (pxw_get_name_data(t, tbuf.data(), obuf.data(), rhs.data(), rng.data(), bnd.data(), cends.data(),
                          ctext.data(), vends.data(), vtext.data()) != 0)
      return extract_failed();
    title.assign(tbuf.data(), strnlen(tbuf.data(), tbuf.size()));
    obj.add(std::string(obuf.data(), strnlen(obuf.data(), 256)));
    vars = unpack(vtext, vends, n);
    rows = unpack(ctext, cends, m);
    if (t->stochFlag >= 0) {
      if (scenario >= 1) title = scenario_title(t, scenario);
      renumber_scenario_names(t, vars, rows, m);
    }
  } else {
    tavr::conv::makercnames(n, 'C', vars);
    tavr::conv::makercnames(m, 'R', rows);
    obj.add("ROBJ");
  }
  // LP data, column-wise.
  int32_t sense = 1;
  double objConst = 0.0;
  std::vector<double> cost(static_cast<size_t>(n) + 1), rhs(static_cast<size_t>(m) + 1),
      coef(static_cast<size_t>(nnz) + 1), lb(static_cast<size_t>(n) + 1), ub(static_cast<size_t>(n) + 1);
  std::vector<char> types(static_cast<size_t>(m) + 1);
  std::vector<int32_t> cbeg(static_cast<size_t>(n) + 1), clens(static_cast<size_t>(n) + 1),
      ridx(static_cast<size_t>(nnz) + 1);
  if (pxw_get_lp_data(t, &sense, &objConst, cost.data(), rhs.data(), types.data(), cbeg.data(), clens.data(),
                      coef.data(), ridx.data(), lb.data(), ub.data()) != 0)
    return extract_failed();
  progress(2);
  int32_t varPatched = 0, rowPatched = 0;
  if (rcnames != 1) {
    varPatched = tavr::conv::fixnames(vars);
    rowPatched = tavr::conv::fixnames(rows);
  }
  progress(3);
  rowPatched += tavr::conv::fixnames(obj);
  // Instruction lists of a nonlinear model.
  std::vector<int32_t> code, conBeg, conLen;
  std::vector<double> nums;
  int32_t objBeg = 0, objLen = 0;
  if (nlc > 0 || nlo > 0) {
    int32_t rc = tavr::conv::get_instruct(t, code, nums, m, &objBeg, &objLen, conBeg, conLen);
    if (rc != 0) return lib_failed(rc, "PXgetInstruct");
  }
  tavr::conv::RowContext ctx;
  ctx.vars = &vars;
  ctx.rows = &rows;
  ctx.ncons = m;
  ctx.code = code.data();
  ctx.nums = nums.data();
  ctx.ncode = static_cast<int32_t>(code.size());
  ctx.nnums = static_cast<int32_t>(nums.size());
  int32_t st = 0;
  o.line += "MODEL:";
  if (tavr::conv::flushline(o, o.width + 1, true) != 0) return writer_failed(wh, t, 1);
  if (!title.empty() && write_title(o, title) != 0) return writer_failed(wh, t, 1);
  // Objective as a one-row matrix.
  {
    std::vector<int32_t> cols(static_cast<size_t>(n) + 1);
    for (int32_t j = 0; j < n; ++j) cols[j] = j;
    st = tavr::conv::writerow(o, ctx, nlo > 0, -1, true, cols.data(), cost.data(), n, obj.name(0),
                              sense == 1 ? '-' : '+', objConst, objBeg, objLen);
    if (st != 0) return writer_failed(wh, t, st);
  }
  progress(6);
  tavr::conv::RowMatrix rm;
  tavr::conv::transposea(m, n, cbeg, clens, ridx, coef, rm);
  progress(7);
  int32_t q = kNumCones, ncones = 0;
  int32_t rc = pxw_get_info(t, &q, &ncones);
  if (rc != 0) return lib_failed(rc, "PXgetInfo");
  for (int32_t r = 0; r < m + ncones; ++r) {
    bool nonlinear = false;
    char letter = 'L';
    double b = 0.0;
    std::string name;
    const int32_t *cols = nullptr;
    const double *vals = nullptr;
    int32_t cnt = 0;
    if (r < m) {
      char type = 0, isnlp = 0;
      int32_t i = r;
      if ((rc = pxw_get_constraint_datai(t, &i, &type, &isnlp, &b)) != 0)
        return lib_failed(rc, "PXgetConstraintDatai");
      nonlinear = isnlp != 0;
      letter = types[r];
      b = rhs[r];
      name = rows.name(r);
      cols = rm.col.data() + rm.begin[r];
      vals = rm.val.data() + rm.begin[r];
      cnt = rm.begin[r + 1] - rm.begin[r];
    }
    st = tavr::conv::writerow(o, ctx, nonlinear, r, false, cols, vals, cnt, name, letter, b,
                              r < m && nonlinear ? conBeg[r] : 0, r < m && nonlinear ? conLen[r] : 0);
    if (st != 0) return writer_failed(wh, t, st);
    WINDOZ();
  }
  progress(11);
  std::vector<char> vtypes(static_cast<size_t>(n) + 1, 'C');
  if (n > 0 && pxw_get_var_type(t, vtypes.data()) != 0) return extract_failed();
  if ((st = tavr::conv::writeints(o, vars, vtypes)) != 0) return writer_failed(wh, t, st);
  progress(12);
  if ((st = tavr::conv::writebounds(o, vars, lb, ub)) != 0) return writer_failed(wh, t, st);
  progress(13);
  if ((st = tavr::conv::writesemic(o, vars)) != 0) return writer_failed(wh, t, st);
  progress(14);
  if ((st = tavr::conv::writesets(o, vars)) != 0) return writer_failed(wh, t, st);
  o.line += "END";
  if (tavr::conv::flushline(o, o.width + 1, true) != 0) return writer_failed(wh, t, 1);
  progress(15);
  if (report && (varPatched > 0 || rowPatched > 0)) {
    t->msg.iarg[0] = varPatched;
    t->msg.iarg[1] = rowPatched;
    say(wh, t, 179);
  }
  return 0;
}

}  // namespace

void GENMODELTEXT(int32_t *wh, TVQTYPE *t, int32_t *lines, int32_t *endsId, int32_t *textId,
                  int32_t *reportPatched, int32_t *scenario, int32_t *status) {
  *lines = 0;
  int32_t steps = 14, one = 1;
  static const char kCaption[] = " Generating TAVRO equivalent ...";
  TSBPOST(t, &steps, kCaption, static_cast<int32_t>(sizeof kCaption));
  TSBUPDT(&one);
  TextOut o;
  o.wh = wh;
  o.t = t;
  o.width = t->wsInt[P_LINLEN] >= 20 ? t->wsInt[P_LINLEN] : 76;
  o.textId = *textId;
  o.endsId = *endsId;
  if (o.textId > 0) o.textCap = t->bt.size[o.textId] * 4;
  if (o.endsId > 0) o.endsCap = t->bt.size[o.endsId];
  try {
    *status = convert(wh, t, o, (*reportPatched & 1) != 0, scenario ? *scenario : 0);
  } catch (const std::bad_alloc &) {
    say(wh, t, 0);
    *status = 5;
  }
  *lines = o.lines;
  *endsId = o.endsId;
  *textId = o.textId;
  TSBREMV();
}

void INSTALLTEXT(int32_t *wh, TVQTYPE *t, int32_t *lines, int32_t *endsId, int32_t *textId, int32_t *status) {
  *status = 0;
  t->solStatus = 12;
  if (t->textBlk > 0) RLSBLK(t, &t->textBlk);
  if (t->lineBlk > 0) RLSBLK(t, &t->lineBlk);
  t->textBlk = t->textCap = t->lineBlk = t->lineCap = 0;
  t->modelLines = 0;
  t->hidden = 0;
  RLSGENERATED(wh, t);
  const int32_t n = *lines;
  const int32_t chars = n > 0 ? blk_i(wh, t, *endsId)[n - 1] : 0;
  int32_t type = 1, size = std::max(chars, 1), st = 0;
  SETBLK(&type, &size, wh, t, textId, &st);
  if (st != 0) {
    *status = 1;
    return;
  }
  t->textBlk = *textId;
  t->textCap = size;
  *textId = 0;
  int32_t itype = 2, isize = n + 2;
  SETBLK(&itype, &isize, wh, t, &t->lineBlk, &st);
  if (st != 0) {
    t->lineBlk = 0;
    *status = 1;
    return;
  }
  t->lineCap = isize;
  int32_t *tab = blk_i(wh, t, t->lineBlk);
  const int32_t *ends = n > 0 ? blk_i(wh, t, *endsId) : nullptr;
  tab[0] = 1;
  for (int32_t i = 1; i <= n; ++i) tab[i] = ends[i - 1] + 1;
  t->modelLines = n;
}

void LOADMPFILE(int32_t *wh, TVQTYPE *t, const char *name, int32_t, int32_t *kind, int32_t *layout,
                int32_t *result) {
  *result = 0;
  int32_t lines = 0, endsId = 0, textId = 0;
  const int32_t k = *kind;
  if (k >= 1 && k <= 3) {
    static const char kMps[] = "Loading MPS file ...", kMpi[] = "Loading MPI file ...",
                      kLp[] = "Loading LP format file ...";
    const char *text = k == 1 ? kMps : k == 2 ? kMpi : kLp;
    int32_t len = static_cast<int32_t>(std::strlen(text)) + 1;
    SETPANE0LOCK2(t, text, len);
  }
  auto finish = [&]() {
    TSBREMV();
    if (endsId > 0) RLSBLK(t, &endsId);
    if (textId > 0) RLSBLK(t, &textId);
  };
  // The library environment is made at first use; a model lives in it.
  int32_t st = t->pxEnv == 0 && CREATEPEXOR(t) != 1 ? 1 : NEWPXMODEL(t);
  if (st != 0) {
    if (st == 2) {
      say(wh, t, 7);
      *result = 6;
    } else if (st == 3) {
      t->msg.iarg[0] = t->pxLastError;
      core_setfield(t->msg.text1, 800, "PXdeleteModel");
      say(wh, t, 191);
      *result = 6;
    } else {
      say(wh, t, 180);
      *result = 1;
    }
    return finish();
  }
  PASSPARAMS(t);
  READPXPAR(wh, t);
  char file[kNameBuf];
  size_t nl = strnlen(name, sizeof file - 1);
  std::memcpy(file, name, nl);
  file[nl] = '\0';
  int32_t rc = 0;
  if (k == 1) {
    int32_t fmt = *layout;
    rc = pxw_read_mps_file(t, file, &fmt);
  } else if (k == 2) {
    rc = pxw_read_mpi_file(t, file);
  } else if (k == 3) {
    rc = pxw_read_lp_file(t, file);
    if (rc == 0) {
      char empty[1] = {'\0'};
      *result = pxw_load_title(t, empty);
    }
  } else {
    return finish();
  }
  static const char kEmpty[] = "";
  SETPANE0UNLOCK(kEmpty, 1);
  if (rc == 2002 || rc == 2013) {
    *result = 4;
    std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
    std::memcpy(t->msg.text1, file, std::min<size_t>(nl, 200));
    say(wh, t, 7);
    return finish();
  }
  if (rc != 0) {
    t->pxLastError = rc;
    *result = 3;
    char text[800 + 8] = {0};
    int32_t line = 0;
    if (pxw_get_file_error(t, &line, text) != 0) line = 0;
    t->pxLastError = line;
    std::memset(t->msg.text2, ' ', sizeof t->msg.text2);
    if (k == 1 || k == 2) {
      size_t tl = strnlen(text, 800);
      if (tl > 4) std::memcpy(t->msg.text2, text + 4, std::min<size_t>(tl - 4, 196));
    }
    t->msg.iarg[0] = line;
    say(wh, t, 182);
    return finish();
  }
  int32_t yes = -1, zero = 0;
  GENMODELTEXT(wh, t, &lines, &endsId, &textId, &yes, &zero, result);
  if (*result > 0) return finish();
  INSTALLTEXT(wh, t, &lines, &endsId, &textId, result);
  if (*result != 0) {
    say(wh, t, 0);
    *result = 5;
  }
  finish();
}

void GETMODELSIZE(int32_t *wh, TVQTYPE *t, int32_t *size) {
  const int32_t n = t->modelLines;
  const int64_t chars = n > 0 && t->lineBlk > 0 ? blk_i(wh, t, t->lineBlk)[n] - 1 : 0;
  // What GETMODEL writes: the characters, CR LF per line and the NUL.
  const int64_t need = std::max<int64_t>(n + 2 * (chars + 1), chars + 2 * static_cast<int64_t>(n) + 1);
  *size = static_cast<int32_t>(std::min<int64_t>(need, TVQ_MAXINT));
}

void GETMODEL(int32_t *wh, TVQTYPE *t, char *buffer, int32_t) {
  char *p = buffer;
  const int32_t n = t->modelLines;
  if (n > 0 && t->lineBlk > 0 && t->textBlk > 0) {
    const int32_t *tab = blk_i(wh, t, t->lineBlk);
    const char *text = blk_c(wh, t, t->textBlk);
    for (int32_t j = 0; j < n; ++j) {
      int32_t len = tab[j + 1] - tab[j];
      std::memcpy(p, text + tab[j] - 1, static_cast<size_t>(len));
      p += len;
      *p++ = '\r';
      *p++ = '\n';
    }
  }
  *p = '\0';
}

/* RDMPFILE: the handler of RMPS, FRMPS, RMPI and RLPF. */
void IMPORTMODEL(int32_t *wh, TVQTYPE *t, int32_t *kind, int32_t *layout) {
  int32_t flag = -1;
  SKIPWORD(t, &flag);
  READREPLY(t, "File name?", 5);
  int32_t k = t->cursor;
  if (k < 1 || k > t->cmdLen) return;
  while (k <= t->cmdLen && (t->cmdCopy[k - 1] == ' ' || t->cmdCopy[k - 1] == '\t')) ++k;
  if (k > t->cmdLen) return;
  char name[kNameBuf];
  int32_t n = std::min<int32_t>(t->cmdLen - k + 1, 799);
  std::memcpy(name, t->cmdCopy + k - 1, static_cast<size_t>(n));
  name[n] = '\0';
  t->cmdLen = 0;
  struct stat sb;
  if (stat(name, &sb) == 0 && !S_ISDIR(sb.st_mode)) {
    int32_t result = 0;
    LOADMPFILE(wh, t, name, 800, kind, layout, &result);
    return;
  }
  std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
  std::memcpy(t->msg.text1, name, static_cast<size_t>(n));
  say(wh, t, 7);
}
