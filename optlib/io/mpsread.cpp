// MPS reader: fixed-column and free MPS (plain or gzip) with the sections for
// ranges, bounds, quadratic terms, cones, special ordered sets, semicontinuous
// columns, indicator constraints and additional objectives. Two passes: a
// counting pass that sizes the arrays and collects the objective records, then
// the section state machine that fills a FileModel.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "io/hashtab.h"
#include "io/io_int.h"

namespace pxio {
namespace {

constexpr size_t kChunk = 2621440;  // 2.5 MiB

// ---- Line source: chunked reading that never splits a line ----------------
class LineSource {
 public:
  LineSource(FILE *f, pxs_stream_t *s, pPXenv env) : file_(f), stream_(s), env_(env) {
    buf_.resize(kChunk + 1);
  }
  LineSource(const char *text, size_t len) : mem_(text), memlen_(len) {}

  // Next physical line without its line feed; false at the end.
  bool next(const char *&p, size_t &len) {
    if (mem_) {
      if (mpos_ >= memlen_) return false;
      const char *start = mem_ + mpos_;
      const void *lf = std::memchr(start, '\n', memlen_ - mpos_);
      size_t l = lf ? static_cast<size_t>(static_cast<const char *>(lf) - start) : memlen_ - mpos_;
      mpos_ += l + (lf ? 1 : 0);
      p = start;
      len = l;
      ++lineno;
      return true;
    }
    for (;;) {
      if (pos_ < fill_) {
        char *start = buf_.data() + pos_;
        void *lf = std::memchr(start, '\n', fill_ - pos_);
        if (lf) {
          len = static_cast<size_t>(static_cast<char *>(lf) - start);
          pos_ += len + 1;
          p = start;
          ++lineno;
          return true;
        }
        if (eof_ || (pos_ == 0 && fill_ == kChunk)) {
          // final line without line feed, or a line longer than the buffer
          len = fill_ - pos_;
          pos_ = fill_;
          p = start;
          ++lineno;
          return true;
        }
      } else if (eof_) {
        return false;
      }
      // keep the incomplete tail and read the next chunk behind it
      size_t tail = fill_ - pos_;
      if (tail && pos_) std::memmove(buf_.data(), buf_.data() + pos_, tail);
      pos_ = 0;
      fill_ = tail;
      size_t want = kChunk - tail;
      long got = read_raw(buf_.data() + fill_, want);
      if (got < 0) {
        error_ = true;
        eof_ = true;
        return false;
      }
      fill_ += static_cast<size_t>(got);
      if (static_cast<size_t>(got) < want) eof_ = true;
    }
  }

  void rewind() {
    lineno = 0;
    if (mem_) {
      mpos_ = 0;
      return;
    }
    pos_ = fill_ = 0;
    eof_ = false;
    error_ = false;
    if (stream_)
      pxs_rewind(stream_);
    else if (file_)
      std::rewind(file_);
  }

  bool error() const { return error_; }
  long lineno = 0;

 private:
  long read_raw(char *dst, size_t want) {
    if (stream_) {
      size_t done = 0;
      while (done < want) {
        int ask = static_cast<int>(want - done > (1u << 30) ? (1u << 30) : want - done);
        int r = pxs_read(env_, stream_, dst + done, ask);
        if (r < 0) return -1;
        if (r == 0) break;
        done += static_cast<size_t>(r);
      }
      return static_cast<long>(done);
    }
    size_t r = std::fread(dst, 1, want, file_);
    if (r < want && std::ferror(file_)) return -1;
    return static_cast<long>(r);
  }

  FILE *file_ = nullptr;
  pxs_stream_t *stream_ = nullptr;
  pPXenv env_ = nullptr;
  std::vector<char> buf_;
  size_t pos_ = 0, fill_ = 0;
  bool eof_ = false, error_ = false;
  const char *mem_ = nullptr;
  size_t memlen_ = 0, mpos_ = 0;
};

// ---- Line record and splitting -------------------------------------------
enum { CODE = 0, NAME1, NAME2, VALUE1, NAME3, VALUE2, EXTRA, NSLOT };

enum State {
  S_NAME = 0,
  S_AFTERNAME = 1,
  S_OBJSENSE = 2,
  S_ROWS = 3,
  S_COLUMNS = 4,
  S_RHS = 5,
  S_RANGES = 6,
  S_BOUNDS = 7,
  S_ENDATA = 8,
  S_QUAD = 9,
  S_CONE = 11,
  S_IND = 26
};

struct Line {
  std::string rec;  // the line as read (CR replaced by a blank)
  std::string work; // the copy cut by the splitter
  const char *slot[NSLOT];
  int nslots = 0;
  bool header = false;
  std::string tail;  // fixed form: text after column 12 (extended N rows)

  bool has(int s) const { return slot[s] != nullptr; }
  const char *get(int s) const { return slot[s]; }
};

bool is_ws(char c) { return c == ' ' || c == '\t'; }

bool starts(const char *s, const char *kw) {
  return s && std::strncmp(s, kw, std::strlen(kw)) == 0;
}

// Splits a fixed-column line (types 1 and 3).
void split_fixed(Line &ln) {
  std::string &w = ln.work;
  w.assign(ln.rec, 0, ln.rec.size() < 79 ? ln.rec.size() : 79);
  w.resize(79, ' ');
  w.push_back('\0');
  for (auto &s : ln.slot) s = nullptr;
  ln.nslots = 0;
  ln.tail.clear();
  auto blank = [&](int a, int b) {
    for (int i = a; i < b; ++i)
      if (!is_ws(w[i])) return false;
    return true;
  };
  auto trim_name = [&](int a, int b) {  // trailing blanks cut: the field stays 8 wide in meaning
    int e = b;
    while (e > a && is_ws(w[e - 1])) --e;
    w[e] = '\0';
  };
  if (ln.header) {
    // code: columns 1-22 as keyword; name2: columns 15-22 when filled
    if (!blank(14, 22)) {
      trim_name(14, 22);
      ln.slot[NAME2] = w.data() + 14;
      ln.nslots = 2;
    } else {
      ln.nslots = 1;
    }
    w[13] = '\0';
    // the keyword itself: columns 1-13 up to the first blank
    size_t k = 0;
    while (k < 13 && !is_ws(w[k])) ++k;
    w[k] = '\0';
    ln.slot[CODE] = w.data();
    return;
  }
  struct F {
    int slot, a, b;
    bool name;
  } fields[] = {{CODE, 1, 3, true},    {NAME1, 4, 12, true},    {NAME2, 14, 22, true},
                {VALUE1, 24, 36, false}, {NAME3, 39, 47, true}, {VALUE2, 49, 61, false}};
  if (ln.rec.size() > 12) ln.tail = ln.rec.substr(12);
  bool filled[6];
  for (int i = 0; i < 6; ++i) filled[i] = !blank(fields[i].a, fields[i].b);
  for (int i = 0; i < 6; ++i) {
    if (!filled[i]) continue;
    if (fields[i].name)
      trim_name(fields[i].a, fields[i].b);
    else
      w[fields[i].b] = '\0';
    ln.slot[fields[i].slot] = w.data() + fields[i].a;
    ln.nslots++;
  }
}

// Cuts a free-form line into at most seven tokens; a token starting with '$'
// or '!' ends the useful part. Returns the count.
int tokenize(Line &ln, const char *tok[7]) {
  std::string &w = ln.work;
  w = ln.rec;
  w.push_back('\0');
  int nt = 0;
  size_t i = 0, n = w.size() - 1;
  while (nt < 7) {
    while (i < n && is_ws(w[i])) ++i;
    if (i >= n) break;
    if (w[i] == '$' || w[i] == '!') break;
    tok[nt++] = w.data() + i;
    while (i < n && !is_ws(w[i])) ++i;
    if (i < n) w[i++] = '\0';
  }
  return nt;
}

// Splits a free-form line (types 0 and 2); false when the token count is not
// allowed in the current state.
bool split_free(Line &ln, int state) {
  const char *t[7] = {};
  int nt = tokenize(ln, t);
  for (auto &s : ln.slot) s = nullptr;
  ln.nslots = 0;
  auto put = [&](int slot, const char *v) {
    ln.slot[slot] = v;
    ln.nslots++;
  };
  if (ln.header) {
    if (nt > 0) put(CODE, t[0]);
    if (state == S_NAME) {
      if (nt > 1) put(NAME2, t[1]);
    } else {
      if (nt > 1) put(NAME1, t[1]);
      if (nt > 2) put(NAME2, t[2]);
      if (nt > 3) put(VALUE1, t[3]);
    }
    return true;
  }
  switch (state) {
    case S_NAME:
    case S_AFTERNAME:
      return false;
    case S_OBJSENSE:
      if (nt >= 1) put(NAME1, t[0]);
      return true;
    case S_ROWS: {
      static const int order[7] = {CODE, NAME1, NAME2, VALUE1, NAME3, VALUE2, EXTRA};
      for (int i = 0; i < nt; ++i) put(order[i], t[i]);
      return true;
    }
    case S_COLUMNS:
      if (nt == 3) {
        put(NAME1, t[0]);
        put(NAME2, t[1]);
        if (std::strcmp(t[1], "'MARKER'") == 0)
          put(NAME3, t[2]);
        else
          put(VALUE1, t[2]);
        return true;
      }
      if (nt == 4) {
        if (std::strcmp(t[2], "'MARKER'") != 0) return false;
        put(CODE, t[0]);
        put(NAME1, t[1]);
        put(NAME2, t[2]);
        put(NAME3, t[3]);
        return true;
      }
      if (nt == 5) {
        put(NAME1, t[0]);
        put(NAME2, t[1]);
        put(VALUE1, t[2]);
        put(NAME3, t[3]);
        put(VALUE2, t[4]);
        return true;
      }
      return false;
    case S_RHS:
    case S_RANGES:
      if (nt == 2) {
        put(NAME2, t[0]);
        put(VALUE1, t[1]);
      } else if (nt == 3) {
        put(NAME1, t[0]);
        put(NAME2, t[1]);
        put(VALUE1, t[2]);
      } else if (nt == 4) {
        put(NAME2, t[0]);
        put(VALUE1, t[1]);
        put(NAME3, t[2]);
        put(VALUE2, t[3]);
      } else if (nt == 5) {
        put(NAME1, t[0]);
        put(NAME2, t[1]);
        put(VALUE1, t[2]);
        put(NAME3, t[3]);
        put(VALUE2, t[4]);
      } else {
        return false;
      }
      return true;
    case S_BOUNDS: {
      auto is = [&](const char *a) { return nt > 0 && std::strcmp(t[0], a) == 0; };
      if (nt == 3 && (is("UP") || is("LO") || is("FX") || is("UI") || is("LI"))) {
        put(CODE, t[0]);
        put(NAME2, t[1]);
        put(VALUE1, t[2]);
      } else if (nt == 2 && (is("BV") || is("PL") || is("MI") || is("FR"))) {
        put(CODE, t[0]);
        put(NAME2, t[1]);
      } else {
        static const int order[4] = {CODE, NAME1, NAME2, VALUE1};
        for (int i = 0; i < nt && i < 4; ++i) put(order[i], t[i]);
      }
      return true;
    }
    case S_QUAD:
      if (nt == 3) {
        put(NAME1, t[0]);
        put(NAME2, t[1]);
        put(VALUE1, t[2]);
        return true;
      }
      if (nt < 3) {
        static const int order[3] = {CODE, NAME1, NAME2};
        for (int i = 0; i < nt; ++i) put(order[i], t[i]);
        return true;
      }
      return false;
    case S_CONE:
      if (nt == 1) {
        put(CODE, t[0]);
        return true;
      }
      return false;
    case S_IND:
      if (nt == 4) {
        put(NAME1, t[1]);
        put(NAME2, t[2]);
        put(VALUE1, t[3]);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool value_ok(const char *v) { return pxi_check_number_text(v) == 0; }

double to_double(const char *v) {
  // strtod does not know Fortran exponent letters: map d/D to e first.
  char tmp[64];
  size_t n = std::strlen(v);
  if (n >= sizeof tmp) n = sizeof tmp - 1;
  for (size_t i = 0; i < n; ++i) tmp[i] = (v[i] == 'd' || v[i] == 'D') ? 'e' : v[i];
  tmp[n] = '\0';
  return std::strtod(tmp, nullptr);
}

// Name table over a reader-owned name list (pointer array plus text buffer).
struct NameTab {
  hashtab_t tab;
  char **names = nullptr;
  char *text = nullptr;
  bool made = false;
  NameTab() { hashtab_clear(&tab); }
  ~NameTab() {
    (void)hashtab_free(&tab);
    std::free(names);
    std::free(text);
  }
  int create(int n) {
    made = true;
    return hashtab_create(&tab, &names, &text, n);
  }
  int find(const char *s) {
    if (!made || !s) return -1;
    return hashtab_lookup(&tab, s, nullptr);
  }
  // index of the new name, -1 when present, or -(2001) on memory
  int add(const char *s) {
    int r = hashtab_insert(&tab, s, 0, &names, &text);
    if (r == 2001 && tab.count != r + 1) return -2001;  // index 2001 or the memory code
    return r;
  }
  int count() const { return tab.count; }
  std::vector<std::string> list() const {
    std::vector<std::string> v;
    v.reserve(tab.count);
    for (int i = 0; i < tab.count; ++i) v.emplace_back(names[i]);
    return v;
  }
};

struct Ctx {
  FileModel &fm;
  const ReadOptions &opt;
  int type;
  bool fixed;
  int objidx;
  int keep;
  // pre-scan counts
  long c_rows = 0, c_cols = 0, c_nz = 0, c_cones = 0, c_conenz = 0, c_sets = 0, c_setnz = 0,
       c_quad = 0;
  int state = S_NAME;
  std::string prevcol;
  bool have_col = false;
  int intmark = 0;  // 0 none, 1 integer, 2 integer with binary default
  int qrow = -1;
  bool quad_done = false;
  int nrows_n = 0;   // N rows seen
  bool obj_chosen = false;
  NameTab rows, cols, addobj, cones;
  std::vector<int> range_count;
  // objective records: pre-scan rows of N lines with rank fields
  std::vector<ObjRecord> recs;
  std::vector<int> addobj_rec;  // additional objective k -> record index or -1
  int chosen_rec = -1;
  // sets
  int open_set = -1;
  std::vector<std::pair<int, int>> setpairs;  // (column, set)
  // semicontinuous
  std::vector<int> scpos;  // per column, 1-based position in scvars, 0 none
  bool rhs_chosen = false, rng_chosen = false, bnd_chosen = false;
  std::string rhsset, rngset, bndset;
  long processed = 0;
  int rowpos = 0;  // position among all ROWS lines
  int cur_cone = -1;
  bool in_quad_cols = false;
  std::vector<char> seen_ind_row;
  Ctx(FileModel &f, const ReadOptions &o) : fm(f), opt(o) {}
};

void vlog(const Ctx &c, int vmin, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
void vlog(const Ctx &c, int vmin, const char *fmt, ...) {
  if (c.opt.print_level < vmin || !c.opt.log) return;
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  c.opt.log(buf);
}

bool is_n_row(const char *code) {
  if (!code) return false;
  char ch = code[0] == ' ' ? code[1] : code[0];
  return ch == 'N' || ch == 'n';
}

// Reads the record fields (rank, weight, abstol, reltol, sense) of an N row.
bool n_row_record(const Ctx &c, const Line &ln, ObjRecord &r) {
  const char *rank = ln.get(NAME2), *w = ln.get(VALUE1), *at = ln.get(NAME3),
             *rt = ln.get(VALUE2), *sn = ln.get(EXTRA);
  std::string toks[5];
  if (c.fixed) {
    // the extended N line does not follow the fixed columns: the words after
    // the name field are read in order
    const std::string &t = ln.tail;
    size_t i = 0;
    int k = 0;
    while (k < 5) {
      while (i < t.size() && is_ws(t[i])) ++i;
      if (i >= t.size()) break;
      size_t j = i;
      while (j < t.size() && !is_ws(t[j])) ++j;
      toks[k++] = t.substr(i, j - i);
      i = j;
    }
    if (k == 0) return false;
    rank = toks[0].c_str();
    w = k > 1 ? toks[1].c_str() : nullptr;
    at = k > 2 ? toks[2].c_str() : nullptr;
    rt = k > 3 ? toks[3].c_str() : nullptr;
    sn = k > 4 ? toks[4].c_str() : nullptr;
  }
  if (!rank) return false;
  r.rank = std::atoi(rank);
  r.weight = w ? std::atof(w) : 0;
  r.abstol = at ? std::atof(at) : 0;
  r.reltol = rt ? std::atof(rt) : 0;
  r.sense = sn ? std::atoi(sn) : 1;
  return true;
}

// Classifies the raw line; false for comments and blank lines.
bool classify(Ctx &c, Line &ln, const char *p, size_t len) {
  ln.rec.assign(p, len);
  if (!ln.rec.empty() && ln.rec.back() == '\r') ln.rec.back() = ' ';
  if (ln.rec.empty() || ln.rec[0] == '*') return false;
  bool allws = true;
  for (char ch : ln.rec)
    if (!is_ws(ch) && ch != '\r') {
      allws = false;
      break;
    }
  if (allws) return false;
  char f = ln.rec[0];
  ln.header = c.fixed ? !is_ws(f) : (std::isalpha(static_cast<unsigned char>(f)) != 0);
  return true;
}

bool split(Ctx &c, Line &ln, int state) {
  if (c.fixed) {
    split_fixed(ln);
    return true;
  }
  return split_free(ln, state);
}

bool is_quad_kw(const char *code) {
  return starts(code, "QMATRIX") || starts(code, "QUADS") || starts(code, "QUADOBJ") ||
         starts(code, "QSECTION") || starts(code, "QCMATRIX");
}

// ---- Pre-scan -------------------------------------------------------------
int prescan(Ctx &c, LineSource &src) {
  enum { P_WAIT, P_ROWS, P_COLS, P_QUAD, P_CONE, P_NONE };
  int st = P_WAIT;
  Line ln;
  const char *p;
  size_t len;
  int open_sets = 0;
  std::string prev;
  bool have = false;
  int rowpos = 0;
  int stmap[] = {S_AFTERNAME, S_ROWS, S_COLUMNS, S_QUAD, S_CONE, S_RHS};
  while (src.next(p, len)) {
    if (!classify(c, ln, p, len)) continue;
    if (ln.header) {
      split(c, ln, st == P_WAIT ? S_AFTERNAME : stmap[st]);
      const char *code = ln.get(CODE);
      if (starts(code, "ENDAT")) break;
      if (st == P_WAIT) {
        if (starts(code, "ROWS")) st = P_ROWS;
        continue;
      }
      if (starts(code, "COLUMNS")) st = P_COLS;
      else if (is_quad_kw(code)) st = P_QUAD;
      else if (starts(code, "CSECTION")) {
        st = P_CONE;
        c.c_cones++;
      } else if (starts(code, "RHS") || starts(code, "RANGES") || starts(code, "BOUNDS"))
        st = P_NONE;
      continue;
    }
    if (st == P_WAIT || st == P_NONE) continue;
    if (!split(c, ln, stmap[st])) continue;
    switch (st) {
      case P_ROWS:
        c.c_rows++;
        if (is_n_row(ln.get(CODE))) {
          ObjRecord r;
          if (n_row_record(c, ln, r)) {
            r.row_pos = rowpos;
            c.recs.push_back(r);
          }
        }
        rowpos++;
        break;
      case P_COLS: {
        const char *code = ln.get(CODE);
        const char *n2 = ln.get(NAME2);
        const char *n3 = ln.get(NAME3);
        bool marker = n2 && std::strcmp(n2, "'MARKER'") == 0;
        if (code && (starts(code, "S1") || starts(code, "S2"))) {
          if (marker && n3 && starts(n3, "'SOSEND'")) {
            if (open_sets == 0) return 2003;
            open_sets--;
          } else {
            c.c_sets++;
            open_sets++;
          }
        } else if (marker) {
          if (n3 && starts(n3, "'SOSORG'")) {
            c.c_sets++;
            open_sets++;
          } else if (n3 && starts(n3, "'SOSEND'")) {
            if (open_sets == 0) return 2003;
            open_sets--;
          }
        } else if (ln.get(NAME1)) {
          if (!have || prev != ln.get(NAME1)) {
            c.c_cols++;
            prev = ln.get(NAME1);
            have = true;
            c.c_setnz += open_sets;
          }
          c.c_nz++;
        }
        break;
      }
      case P_QUAD:
        if (ln.nslots >= 2) c.c_quad++;
        break;
      case P_CONE:
        c.c_conenz++;
        break;
    }
  }
  if (src.error()) return 2003;
  return 0;
}

// ---- Second pass helpers ----------------------------------------------------
// Adds a column created outside COLUMNS (bounds, quadratic and cone sections).
int add_column(Ctx &c, const char *name) {
  int j = c.cols.add(name);
  if (j == -2001) return -2001;
  if (j < 0) return -1;
  FileModel &fm = c.fm;
  fm.n++;
  fm.beg.push_back(static_cast<int>(fm.idx.size()));  // start of the new column
  fm.cost.push_back(0);
  fm.lb.push_back(0);
  fm.ub.push_back(kInf);
  fm.vtype.push_back('C');
  c.scpos.push_back(0);
  for (auto &r : c.recs) r.cost.push_back(0);
  return j;
}

int column_index(Ctx &c, const char *name, bool create) {
  int j = c.cols.find(name);
  if (j >= 0 || !create) return j;
  return add_column(c, name);
}

// Applies the set choice of RHS, RANGES and BOUNDS; false when the line is skipped.
bool choose_set(const Line &ln, bool &chosen, std::string &set) {
  const char *n1 = ln.get(NAME1);
  if (!chosen) {
    chosen = true;
    set = n1 ? n1 : "";
    return true;
  }
  if (!n1) return set.empty();
  return set == n1;
}

int leave_columns(Ctx &c) {
  FileModel &fm = c.fm;
  for (int j = 0; j < fm.n; ++j)
    if (fm.vtype[j] == 'Z') fm.ub[j] = 1.0;
  return 0;
}

int close_cone(Ctx &c) {
  FileModel &fm = c.fm;
  if (c.cur_cone < 0) return 0;
  int k = c.cur_cone;
  int size = static_cast<int>(fm.ccols.size()) - fm.cbeg[k];
  char t = fm.ctype[k];
  bool ok = (t == 'Q' && size >= 1) || (t == 'R' && size >= 2) ||
            ((t == 'E' || t == 'P') && size == 3);
  c.cur_cone = -1;
  return ok ? 0 : 2003;
}

int handle_header(Ctx &c, Line &ln);

// Keyword of a quadratic-section header: sets the current quadratic row.
int quad_header(Ctx &c, Line &ln) {
  const char *code = ln.get(CODE);
  c.qrow = -1;
  if (starts(code, "QSECTION") || starts(code, "QCMATRIX")) {
    const char *rname;
    if (c.fixed) {
      rname = ln.get(NAME2);
      if (!rname) return 2003;
    } else {
      if (ln.nslots != 2) return 2003;
      rname = ln.get(NAME1);
    }
    int r = c.rows.find(rname);
    if (r >= 0)
      c.qrow = r;
    else if (c.fm.has_objname && c.fm.objname == rname)
      c.qrow = -1;
    else if (c.addobj.find(rname) >= 0)
      c.qrow = -2;
    else
      return 2003;
  } else if (starts(code, "QMATRIX")) {
    const char *nm = c.fixed ? ln.get(NAME2) : ln.get(NAME1);
    if (nm && c.opt.any_print) logf(c.opt, "\nWarning: ignoring QMATRIX row name '%s'", nm);
  }
  c.state = S_QUAD;
  return 0;
}

// Starts a cone from a "CSECTION" header.
int cone_header(Ctx &c, Line &ln) {
  const char *name, *param, *kind;
  std::string toks[4];
  if (c.fixed) {
    // the fixed layout has no field for the cone's words: read them as tokens
    const std::string &r = ln.rec;
    size_t i = 0;
    int k = 0;
    while (k < 4) {
      while (i < r.size() && is_ws(r[i])) ++i;
      if (i >= r.size()) break;
      size_t j = i;
      while (j < r.size() && !is_ws(r[j])) ++j;
      toks[k++] = r.substr(i, j - i);
      i = j;
    }
    if (k != 4) return 2003;
    name = toks[1].c_str();
    param = toks[2].c_str();
    kind = toks[3].c_str();
  } else {
    if (ln.nslots != 4) return 2003;
    name = ln.get(NAME1);
    param = ln.get(NAME2);
    kind = ln.get(VALUE1);
  }
  if (!c.cones.made) {
    int e = c.cones.create(static_cast<int>(c.c_cones));
    if (e) return e;
  }
  c.state = S_CONE;
  if (c.cones.find(name) >= 0) return 0;  // a known cone: its members extend the current cone
  int rc = close_cone(c);
  if (rc) return rc;
  int k = c.cones.add(name);
  if (k == -2001) return 2001;
  if (k < 0) return 2003;
  char t;
  double alpha = 0;
  if (!kind) return 2003;
  if (starts(kind, "QUAD")) t = 'Q';
  else if (starts(kind, "RQUAD")) t = 'R';
  else if (starts(kind, "PEXP")) t = 'E';
  else if (starts(kind, "PPOW")) {
    t = 'P';
    if (!param || !value_ok(param)) return 2003;
    alpha = to_double(param);
  } else
    return 2003;
  FileModel &fm = c.fm;
  fm.ctype.push_back(t);
  fm.calpha.push_back(alpha);
  fm.cbeg.push_back(static_cast<int>(fm.ccols.size()));  // start; the end follows at the finish
  c.cur_cone = static_cast<int>(fm.ctype.size()) - 1;
  return 0;
}

// Moves the state on a header line; 2003 for a keyword not allowed here.
int handle_header(Ctx &c, Line &ln) {
  const char *code = ln.get(CODE);
  int st = c.state;
  auto leaving_special = [&]() -> int {
    if (st == S_CONE) return close_cone(c);
    return 0;
  };
  switch (st) {
    case S_NAME:
      if (!starts(code, "NAME")) return 2003;
      if (ln.get(NAME2)) {
        c.fm.title = ln.get(NAME2);
        c.fm.has_title = true;
      }
      c.state = S_AFTERNAME;
      return 0;
    case S_AFTERNAME:
      if (starts(code, "ROWS")) {
        c.fm.sense = 1;
        c.state = S_ROWS;
      } else if (starts(code, "OBJSENSE")) {
        c.state = S_OBJSENSE;
      } else {
        return 2003;
      }
      return 0;
    case S_OBJSENSE:
      if (starts(code, "ROWS")) {
        c.state = S_ROWS;
        return 0;
      }
      // a header-like line in OBJSENSE is the sense word itself (free form: MAX)
      if (starts(code, "MAX")) c.fm.sense = -1;
      else if (starts(code, "MIN")) c.fm.sense = 1;
      else return 2003;
      return 0;
    case S_ROWS:
      if (!starts(code, "COLUMNS")) return 2003;
      c.state = S_COLUMNS;
      return 0;
    case S_COLUMNS:
      if (starts(code, "RHS")) {
        (void)leave_columns(c);
        c.state = S_RHS;
        return 0;
      }
      if (is_quad_kw(code)) {
        (void)leave_columns(c);
        return quad_header(c, ln);
      }
      if (starts(code, "CSECTION")) {
        (void)leave_columns(c);
        return cone_header(c, ln);
      }
      return 2003;
    default:
      break;
  }
  // sections after COLUMNS
  if (starts(code, "ENDATA")) {
    int rc = leaving_special();
    if (rc) return rc;
    c.state = S_ENDATA;
    return 0;
  }
  if (starts(code, "RHS") && (st == S_QUAD || st == S_CONE)) {
    int rc = leaving_special();
    if (rc) return rc;
    c.state = S_RHS;
    return 0;
  }
  if (starts(code, "RANGES") && st != S_RANGES && st != S_BOUNDS) {
    int rc = leaving_special();
    if (rc) return rc;
    c.state = S_RANGES;
    return 0;
  }
  if (starts(code, "BOUNDS") && st != S_BOUNDS) {
    int rc = leaving_special();
    if (rc) return rc;
    c.state = S_BOUNDS;
    return 0;
  }
  if (starts(code, "INDICATORS") && (st == S_RHS || st == S_RANGES || st == S_BOUNDS)) {
    c.state = S_IND;
    return 0;
  }
  if (starts(code, "CSECTION")) {
    if (st == S_QUAD) return 2003;
    return cone_header(c, ln);
  }
  if (is_quad_kw(code) && st != S_CONE) {
    if (st == S_RANGES && starts(code, "QUADS")) return 0;  // ignored after RANGES
    return quad_header(c, ln);
  }
  if (st == S_RANGES || st == S_QUAD) return 0;  // unknown headers are ignored here
  return 2003;
}

// ---- Data lines of each section --------------------------------------------
int rows_line(Ctx &c, Line &ln) {
  FileModel &fm = c.fm;
  const char *code = ln.get(CODE);
  const char *name = ln.get(NAME1);
  int pos = c.rowpos++;
  if (ln.nslots < 2 || !code || !name) return 2003;
  char ch = code[0] == ' ' ? code[1] : code[0];
  ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  auto add_row = [&](char t) -> int {
    if ((fm.has_objname && fm.objname == name) || c.addobj.find(name) >= 0) return 2003;
    int r = c.rows.add(name);
    if (r == -2001) return 2001;
    if (r < 0) return 2003;
    fm.rtype.push_back(t);
    fm.m++;
    return 0;
  };
  if (ch == 'E' || ch == 'G' || ch == 'L') return add_row(ch);
  if (ch != 'N') return 2003;
  int rec = -1;
  for (size_t i = 0; i < c.recs.size(); ++i)
    if (c.recs[i].row_pos == pos) rec = static_cast<int>(i);
  if (!c.obj_chosen && c.nrows_n == c.objidx) {
    if (c.rows.find(name) >= 0 || c.addobj.find(name) >= 0) return 2003;
    c.obj_chosen = true;
    fm.objname = name;
    fm.has_objname = true;
    c.chosen_rec = rec;
  } else if (c.keep) {
    int rc = add_row('N');
    if (rc) return rc;
  } else {
    if (c.rows.find(name) >= 0 || (fm.has_objname && fm.objname == name)) return 2003;
    int k = c.addobj.add(name);
    if (k == -2001) return 2001;
    if (k < 0) return 2003;
    c.addobj_rec.push_back(rec);
  }
  c.nrows_n++;
  return 0;
}

// Enters COLUMNS: right-hand sides and ranges for the rows, column arrays sized
// from the counting pass.
void enter_columns(Ctx &c) {
  FileModel &fm = c.fm;
  fm.rhs.assign(fm.m, 0.0);
  fm.range.assign(fm.m, 0.0);
  c.range_count.assign(fm.m + 1, 0);
  fm.idx.reserve(c.c_nz);
  fm.val.reserve(c.c_nz);
  fm.beg.reserve(c.c_cols + 1);
  fm.cost.reserve(c.c_cols);
  for (auto &r : c.recs) r.cost.clear();
}

// One (row name, value) pair of an entry line of column j.
int column_pair(Ctx &c, int j, const char *rname, const char *v) {
  if (!value_ok(v)) return 2003;
  double x = to_double(v);
  FileModel &fm = c.fm;
  int r = c.rows.find(rname);
  if (r >= 0) {
    fm.idx.push_back(r);
    fm.val.push_back(x);
    return 0;
  }
  if (fm.has_objname && fm.objname == rname) {
    fm.cost[j] = x;
    if (c.chosen_rec >= 0) c.recs[c.chosen_rec].cost[j] = x;
    return 0;
  }
  int k = c.addobj.find(rname);
  if (k >= 0) {
    int rec = c.addobj_rec[k];
    if (rec >= 0) c.recs[rec].cost[j] = x;
    return 0;
  }
  return 2003;
}

int open_set(Ctx &c, int type) {
  FileModel &fm = c.fm;
  fm.stype.push_back(type);
  c.open_set = fm.nsets() - 1;
  return 0;
}

int columns_line(Ctx &c, Line &ln) {
  FileModel &fm = c.fm;
  const char *code = ln.get(CODE);
  const char *n1 = ln.get(NAME1), *n2 = ln.get(NAME2), *n3 = ln.get(NAME3);
  bool marker = n2 && std::strcmp(n2, "'MARKER'") == 0;
  if (code) {
    if (starts(code, "S1") || starts(code, "S2")) {
      if (marker && n3 && starts(n3, "'SOSEND'")) {
        c.open_set = -1;
        return 0;
      }
      if (!marker || !n3 || !starts(n3, "'SOSORG'")) return 2003;
      if (c.open_set < 0) return open_set(c, code[1] == '1' ? 1 : 2);
      return 0;
    }
    return -1;  // a keyword
  }
  if (marker) {
    if (n3 && starts(n3, "'SOSEND'")) {
      c.open_set = -1;
    } else if (n3 && starts(n3, "'SOSORG'")) {
      if (c.open_set < 0) return open_set(c, (c.type == 2 || c.type == 3) ? 1 : 3);
    } else if (n3 && starts(n3, "'INTORG'")) {
      c.intmark = (c.type == 2 || c.type == 3) ? 2 : 1;
    } else {
      c.intmark = 0;
    }
    return 0;
  }
  const char *v1 = ln.get(VALUE1);
  if (!n1 || !n2 || !v1) return 2003;
  int j;
  if (!c.have_col || c.prevcol != n1) {
    j = c.cols.add(n1);
    if (j == -2001) return 2001;
    if (j < 0) return 2003;  // a column continued after other columns
    c.have_col = true;
    c.prevcol = n1;
    fm.n++;
    fm.beg.push_back(static_cast<int>(fm.idx.size()));
    fm.cost.push_back(0);
    fm.lb.push_back(0);
    fm.ub.push_back(kInf);
    fm.vtype.push_back(c.intmark == 0 ? 'C' : (c.intmark == 1 ? 'I' : 'Z'));
    c.scpos.push_back(0);
    for (auto &r : c.recs) r.cost.push_back(0);
    if (c.open_set >= 0) c.setpairs.emplace_back(j, c.open_set);
  } else {
    j = fm.n - 1;
  }
  int rc = column_pair(c, j, n2, v1);
  if (rc) return rc;
  const char *v2 = ln.get(VALUE2);
  if (n3 || v2) {
    if (!n3 || !v2) return 2003;
    rc = column_pair(c, j, n3, v2);
  }
  return rc;
}

int rhs_pair(Ctx &c, const char *rname, const char *v, bool ranges) {
  if (!value_ok(v)) return 2003;
  double x = to_double(v);
  FileModel &fm = c.fm;
  int r = c.rows.find(rname);
  if (ranges) {
    if (r < 0) return 2003;
    fm.range[r] = x;
    c.range_count[r]++;
    return 0;
  }
  if (r >= 0) {
    fm.rhs[r] = x;
    return 0;
  }
  if (c.addobj.find(rname) >= 0) return 0;
  if (fm.has_objname && fm.objname == rname) {
    fm.objconst = -x;
    if (c.opt.print_level > 0 && c.opt.log) {
      char buf[512];
      std::snprintf(buf, sizeof buf,
                    "\nMPS Warning: Objective function has a constant term of %g\nMPS Warning: "
                    "PEXOR API accounts for this term when reporting the objective value.\nMPS "
                    "Warning: Third-party solvers may ignore such constant terms.\n",
                    fm.objconst);
      c.opt.log(buf);
    }
    return 0;
  }
  return 2003;
}

int rhs_line(Ctx &c, Line &ln, bool ranges) {
  const char *n2 = ln.get(NAME2), *v1 = ln.get(VALUE1);
  if (ranges) {
    const char *code = ln.get(CODE);
    bool data = n2 && v1 && (!code || !std::isalpha(static_cast<unsigned char>(code[0])));
    if (!data) return code ? -1 : 0;
  } else if (!n2 || !v1) {
    return 2003;
  }
  FileModel &fm = c.fm;
  bool take = ranges ? choose_set(ln, c.rng_chosen, c.rngset) : choose_set(ln, c.rhs_chosen, c.rhsset);
  if (ranges) fm.rngname = c.rngset;
  else fm.rhsname = c.rhsset;
  if (!take) return 0;
  int rc = rhs_pair(c, n2, v1, ranges);
  if (rc) return rc;
  const char *n3 = ln.get(NAME3), *v2 = ln.get(VALUE2);
  if (n3 || v2) {
    if (!n3 || !v2) return 2003;
    rc = rhs_pair(c, n3, v2, ranges);
  }
  return rc;
}

// Semicontinuous record of column j (1-based position), created on demand.
int sc_make(Ctx &c, int j) {
  FileModel &fm = c.fm;
  if (c.scpos[j] == 0) {
    fm.scvars.push_back(j);
    fm.sclo.push_back(0);
    c.scpos[j] = static_cast<int>(fm.scvars.size());
  }
  return c.scpos[j] - 1;
}

int bounds_line(Ctx &c, Line &ln) {
  FileModel &fm = c.fm;
  const char *n2 = ln.get(NAME2);
  const char *code = ln.get(CODE);
  if (!n2) return -1;  // header
  if (!choose_set(ln, c.bnd_chosen, c.bndset)) {
    fm.bndname = c.bndset;
    return 0;
  }
  fm.bndname = c.bndset;
  int j = column_index(c, n2, true);
  if (j == -2001) return 2001;
  if (j < 0) return 2003;
  const char *v = ln.get(VALUE1);
  double x = 0;
  if (v) {
    if (!value_ok(v)) return 2003;
    x = to_double(v);
  }
  if (!code) return 0;
  char b0 = code[0] == ' ' ? code[1] : code[0];
  char b1 = code[0] == ' ' ? (code[1] ? code[2] : 0) : code[1];
  char bc[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(b0))),
                static_cast<char>(std::toupper(static_cast<unsigned char>(b1))), 0};
  bool sc = c.scpos[j] != 0;
  auto gen_int = [&]() {
    if (fm.vtype[j] == 'Z') fm.vtype[j] = 'I';
  };
  auto round_lo = [&](double y) { return std::fabs(y - std::floor(y)) >= 1e-15 ? std::floor(y) : y; };
  auto round_up = [&](double y) { return std::fabs(y - std::floor(y)) >= 1e-15 ? std::ceil(y) : y; };
  if (!std::strcmp(bc, "SC")) {
    if (x == 0) {
      fm.lb[j] = 0;
      fm.ub[j] = 0;
      return 0;
    }
    if (x < 0) return 2003;
    int k = sc_make(c, j);
    fm.ub[j] = x;
    double lo = fm.lb[j];
    if (x < lo) lo = x;
    if (1.0 < lo) lo = 1.0;
    fm.sclo[k] = lo;
    fm.lb[j] = 0;
    return 0;
  }
  if (!std::strcmp(bc, "LO")) {
    if (sc) {
      if (x < 0) return 2003;
      fm.sclo[c.scpos[j] - 1] = x;
    } else {
      fm.lb[j] = x;
    }
    gen_int();
    return 0;
  }
  if (!std::strcmp(bc, "LI")) {
    double y = round_lo(x);
    if (sc) {
      if (y < 0) return 2003;
      fm.sclo[c.scpos[j] - 1] = y;
    } else {
      fm.lb[j] = y;
    }
    fm.vtype[j] = 'I';
    return 0;
  }
  bool known = !std::strcmp(bc, "UP") || !std::strcmp(bc, "FX") || !std::strcmp(bc, "FR") ||
               !std::strcmp(bc, "MI") || !std::strcmp(bc, "PL") || !std::strcmp(bc, "BV") ||
               !std::strcmp(bc, "UI");
  if (!known) return 0;  // unknown bound code: the line is ignored
  if (sc) return 2003;
  if (!std::strcmp(bc, "UP")) {
    fm.ub[j] = x > 1e28 ? kInf : x;
    gen_int();
  } else if (!std::strcmp(bc, "FX")) {
    fm.lb[j] = fm.ub[j] = x;
    gen_int();
  } else if (!std::strcmp(bc, "FR")) {
    fm.lb[j] = -kInf;
    fm.ub[j] = kInf;
    gen_int();
  } else if (!std::strcmp(bc, "MI")) {
    fm.lb[j] = -kInf;
    gen_int();
  } else if (!std::strcmp(bc, "PL")) {
    fm.ub[j] = kInf;
    gen_int();
  } else if (!std::strcmp(bc, "BV")) {
    fm.lb[j] = 0;
    fm.ub[j] = 1;
    fm.vtype[j] = 'B';
  } else if (!std::strcmp(bc, "UI")) {
    fm.ub[j] = round_up(x);
    fm.vtype[j] = 'I';
  }
  return 0;
}

int quad_line(Ctx &c, Line &ln) {
  const char *n1 = ln.get(NAME1), *n2 = ln.get(NAME2), *v = ln.get(VALUE1);
  if (!n1) return ln.get(CODE) ? -1 : 0;
  if (!n2 || !*n2) return 2003;
  if (!v || !value_ok(v)) return 2003;
  int a = column_index(c, n1, true);
  if (a == -2001) return 2001;
  int b = column_index(c, n2, true);
  if (b == -2001) return 2001;
  if (a < 0 || b < 0) return 2003;
  FileModel &fm = c.fm;
  fm.qrow.push_back(c.qrow);
  fm.qc1.push_back(a > b ? a : b);
  fm.qc2.push_back(a > b ? b : a);
  fm.qval.push_back(to_double(v));
  return 0;
}

int cone_line(Ctx &c, Line &ln) {
  const char *name = nullptr;
  if (c.fixed) {
    // fixed form: a member line holds the column in columns 5-12 (or the code slot)
    if (ln.nslots != 1) return 2003;
    name = ln.get(NAME1) ? ln.get(NAME1) : ln.get(CODE);
  } else {
    if (ln.nslots != 1 || !ln.get(CODE)) return 2003;
    name = ln.get(CODE);
  }
  if (!name || c.cur_cone < 0) return 2003;
  int j = column_index(c, name, true);
  if (j == -2001) return 2001;
  if (j < 0) return 2003;
  c.fm.ccols.push_back(j);
  return 0;
}

int ind_line(Ctx &c, Line &ln) {
  const char *row = ln.get(NAME1), *col = ln.get(NAME2), *v = ln.get(VALUE1);
  if (!col || !v) return 2068;
  if (!row) return 2069;
  int j = c.cols.find(col);
  if (j < 0) return 2049;
  int r = c.rows.find(row);
  if (r < 0) return 2052;
  if (!value_ok(v)) return 2003;
  double x = to_double(v);
  int iv;
  if (std::fabs(x) <= 0x1p-52) iv = 0;
  else if (std::fabs(x - 1.0) <= 0x1p-52) iv = 1;
  else return 2003;
  if (c.seen_ind_row.empty()) c.seen_ind_row.assign(c.fm.m, 0);
  if (c.seen_ind_row[r]) return 2032;
  c.seen_ind_row[r] = 1;
  FileModel &fm = c.fm;
  fm.indrow.push_back(r);
  fm.indcol.push_back(j);
  fm.indval.push_back(iv);
  return 0;
}

int data_line(Ctx &c, Line &ln) {
  switch (c.state) {
    case S_OBJSENSE: {
      const char *w = ln.get(NAME1);
      if (starts(w, "MAX")) c.fm.sense = -1;
      else if (starts(w, "MIN")) c.fm.sense = 1;
      else return 2003;
      return 0;
    }
    case S_ROWS:
      return rows_line(c, ln);
    case S_COLUMNS:
      return columns_line(c, ln);
    case S_RHS:
      return rhs_line(c, ln, false);
    case S_RANGES:
      return rhs_line(c, ln, true);
    case S_BOUNDS:
      return bounds_line(c, ln);
    case S_QUAD:
      return quad_line(c, ln);
    case S_CONE:
      return cone_line(c, ln);
    case S_IND: {
      // fixed form writes "IF" in the code columns of an indicator line
      const char *code = ln.get(CODE);
      if (code && !(c.fixed && starts(code, "IF"))) return -1;
      return ind_line(c, ln);
    }
    default:
      return 2003;
  }
}

// ---- Finishing steps ----------------------------------------------------------
int finish(Ctx &c) {
  FileModel &fm = c.fm;
  if (fm.beg.size() < static_cast<size_t>(fm.n)) return 2003;
  fm.beg.resize(fm.n);
  fm.beg.push_back(static_cast<int>(fm.idx.size()));
  fm.rownames = c.rows.list();
  fm.colnames = c.cols.list();
  fm.has_names = true;
  fm.rhsname = c.rhsset;
  fm.rngname = c.rngset;
  fm.bndname = c.bndset;
  if (fm.rhs.size() < static_cast<size_t>(fm.m)) fm.rhs.resize(fm.m, 0.0);
  if (fm.range.size() < static_cast<size_t>(fm.m)) fm.range.resize(fm.m, 0.0);
  if (c.range_count.size() < static_cast<size_t>(fm.m)) c.range_count.resize(fm.m, 0);
  // cones: a column in one cone only
  if (!fm.ctype.empty()) {
    fm.cbeg.push_back(static_cast<int>(fm.ccols.size()));
    std::vector<char> mark(fm.n, 0);
    for (int j : fm.ccols) {
      if (mark[j]) {
        vlog(c, 200, "\nMPS Reader: Invalid cone mark.");
        return 2003;
      }
      mark[j] = 1;
    }
    fm.conenames = c.cones.list();
  }
  // duplicate row entries in a column: the first value is kept
  std::vector<int> seen(fm.m, -1);
  std::vector<int> nidx;
  std::vector<double> nval;
  nidx.reserve(fm.idx.size());
  nval.reserve(fm.val.size());
  std::vector<int> nbeg(fm.n + 1, 0);
  for (int j = 0; j < fm.n; ++j) {
    nbeg[j] = static_cast<int>(nidx.size());
    for (int k = fm.beg[j]; k < fm.beg[j + 1]; ++k) {
      int r = fm.idx[k];
      if (seen[r] == j) continue;
      seen[r] = j;
      nidx.push_back(r);
      nval.push_back(fm.val[k]);
    }
    if (fm.vtype[j] == 'Z') fm.vtype[j] = (fm.lb[j] == 0 && fm.ub[j] == 1) ? 'B' : 'I';
  }
  nbeg[fm.n] = static_cast<int>(nidx.size());
  fm.beg.swap(nbeg);
  fm.idx.swap(nidx);
  fm.val.swap(nval);
  // sets grouped in file order
  if (!fm.stype.empty()) {
    if (c.setpairs.empty()) {
      fm.stype.clear();
    } else {
      int ns = fm.nsets();
      fm.sbeg.assign(ns + 1, 0);
      for (auto &p : c.setpairs) fm.sbeg[p.second + 1]++;
      for (int s = 0; s < ns; ++s) fm.sbeg[s + 1] += fm.sbeg[s];
      fm.scols.assign(c.setpairs.size(), 0);
      std::vector<int> fillpos(fm.sbeg.begin(), fm.sbeg.end() - 1);
      for (auto &p : c.setpairs) fm.scols[fillpos[p.second]++] = p.first;
      fm.scard.assign(ns, 0);
    }
  }
  // ranges as slack columns
  (void)ranges_to_slacks(fm, c.range_count);
  // quadratic terms of additional objectives are dropped
  {
    size_t w = 0;
    for (size_t k = 0; k < fm.qrow.size(); ++k) {
      if (fm.qrow[k] == -2) continue;
      fm.qrow[w] = fm.qrow[k];
      fm.qc1[w] = fm.qc1[k];
      fm.qc2[w] = fm.qc2[k];
      fm.qval[w] = fm.qval[k];
      ++w;
    }
    fm.qrow.resize(w);
    fm.qc1.resize(w);
    fm.qc2.resize(w);
    fm.qval.resize(w);
  }
  // objective records in file order, each with its own row's costs
  fm.objs.clear();
  for (auto &r : c.recs) {
    r.cost.resize(fm.n, 0.0);
    fm.objs.push_back(r);
  }
  return 0;
}

int run(Ctx &c, LineSource &src, ReadError &err) {
  const ReadOptions &opt = c.opt;
  int rc = prescan(c, src);
  src.rewind();
  if (rc) {
    err.line = static_cast<int>(src.lineno);
    return rc;
  }
  vlog(c, 200, "\nMPS Reader: Found %ld rows, %ld columns, %ld nonzs", c.c_rows, c.c_cols, c.c_nz);
  if (c.c_cones) vlog(c, 200, "\nMPS Reader: Found %ld cones, %ld cone nonzs", c.c_cones, c.c_conenz);
  if (c.c_sets) vlog(c, 200, "\nMPS Reader: Found %ld sets, %ld set nonzs", c.c_sets, c.c_setnz);
  if (!c.recs.empty() && opt.print_level >= 200)
    logf(opt, "\nMPS Reader: Found %d objectives", static_cast<int>(c.recs.size()));
  if ((rc = c.addobj.create(10)) != 0) return rc;
  if ((rc = c.rows.create(static_cast<int>(c.c_rows))) != 0) return rc;
  if ((rc = c.cols.create(static_cast<int>(c.c_cols))) != 0) return rc;
  c.fm.rtype.reserve(c.c_rows);

  Line ln;
  const char *p;
  size_t len;
  std::string lastline;
  auto error_here = [&](int code) {
    err.line = static_cast<int>(src.lineno);
    err.text = ln.rec;
    return code;
  };
  while (c.state != S_ENDATA) {
    if (!src.next(p, len)) {
      vlog(c, 200, "\nMPS Reader: Unexpected end of file. ENDATA section missing.");
      err.line = static_cast<int>(src.lineno);
      err.text = ln.rec;
      return 2003;
    }
    if (!classify(c, ln, p, len)) continue;
    c.processed++;
    if (!split(c, ln, c.state)) return error_here(2003);
    if (opt.print_level >= 201 && opt.log) {
      std::string echo = "\nline" + std::to_string(src.lineno) + ":";
      for (int s = 0; s < NSLOT; ++s)
        if (ln.slot[s]) echo += std::string(ln.slot[s]) + " ";
      opt.log(echo.c_str());
    }
    int prev = c.state;
    if (ln.header) {
      rc = handle_header(c, ln);
    } else {
      rc = data_line(c, ln);
      if (rc == -1) rc = handle_header(c, ln);  // a filled code read as a keyword
    }
    if (rc) return error_here(rc);
    if (prev == S_ROWS && c.state == S_COLUMNS) enter_columns(c);
    if (c.state == S_QUAD && prev != S_QUAD) {
      if (c.quad_done) {
        vlog(c, 200, "\nMPS Reader: Unexpected end of file. ENDATA section missing.");
        return error_here(2003);
      }
    }
    if (prev == S_QUAD && c.state != S_QUAD) c.quad_done = true;
    if (opt.print_level >= 201 && c.processed % 5000 == 0)
      vlog(c, 201, "\nMPS Reader: processed %8ld lines (state %d)", c.processed, c.state);
  }
  err.processed = c.processed;
  rc = finish(c);
  if (rc) err.line = static_cast<int>(src.lineno);
  return rc;
}

int read_common(FileModel &fm, LineSource &src, int type, int objidx, int keep,
                const ReadOptions &opt, ReadError &err) {
  fm = FileModel();
  Ctx c(fm, opt);
  c.type = type;
  c.fixed = (type == 1 || type == 3 || type < 0 || type > 3);
  if (type < 0 || type > 3) c.type = 1;
  c.objidx = objidx;
  c.keep = keep;
  int rc = run(c, src, err);
  if (rc) vlog(c, 200, "\nMPS Reader: Last line processed: %s", err.text.c_str());
  err.code = rc;
  return rc;
}

}  // namespace

int mps_read_text(FileModel &fm, const char *text, size_t len, int type, int objidx, int keep,
                  const ReadOptions &opt, ReadError &err) {
  LineSource src(text ? text : "", text ? len : 0);
  return read_common(fm, src, type, objidx, keep, opt, err);
}

int mps_read_file(FileModel &fm, const char *name, int type, int objidx, int keep,
                  const ReadOptions &opt, ReadError &err) {
  size_t nl = std::strlen(name);
  bool gz = nl >= 4 && name[nl - 3] == '.' && (name[nl - 2] == 'g' || name[nl - 2] == 'G') &&
            (name[nl - 1] == 'z' || name[nl - 1] == 'Z');
  FILE *f = nullptr;
  pxs_stream_t *s = nullptr;
  if (gz)
    s = pxs_open(opt.env, name, "r");
  else
    f = std::fopen(name, "r");
  if (!f && !s) {
    err.code = 2002;
    return 2002;
  }
  int rc;
  {
    LineSource src(f, s, opt.env);
    rc = read_common(fm, src, type, objidx, keep, opt, err);
  }
  if (s) (void)pxs_close(opt.env, s);
  if (f) std::fclose(f);
  return rc;
}

int ranges_to_slacks(FileModel &fm, const std::vector<int> &range_count) {
  int added = 0;
  for (int i = 0; i < fm.m; ++i) {
    double R = fm.range[i];
    bool entry = i < static_cast<int>(range_count.size()) && range_count[i] > 0;
    char t = fm.rtype[i];
    if (!(R != 0 || (entry && t != 'E'))) continue;
    double coef;
    if (t == 'L') coef = 1;
    else if (t == 'G') coef = -1;
    else if (t == 'E') coef = R > 0 ? -1 : 1;
    else continue;  // a free row has no range
    if (t != 'E') fm.rtype[i] = 'E';
    char nm[32];
    std::snprintf(nm, sizeof nm, "slk%05d", added);
    fm.idx.push_back(i);
    fm.val.push_back(coef);
    fm.beg.push_back(static_cast<int>(fm.idx.size()));
    fm.n++;
    fm.cost.push_back(0);
    fm.lb.push_back(0);
    fm.ub.push_back(std::fabs(R));
    if (!fm.vtype.empty()) fm.vtype.push_back('C');
    if (fm.has_names) fm.colnames.emplace_back(nm);
    for (auto &r : fm.objs) r.cost.push_back(0);
    fm.range[i] = 0;
    ++added;
  }
  return added;
}

void logf(const ReadOptions &opt, const char *fmt, ...) {
  if (!opt.log) return;
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  opt.log(buf);
}

}  // namespace pxio
