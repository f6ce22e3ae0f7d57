/*
 * scanner.cpp - GETSYM, the symbol scanner. The parser hands it the tokens
 * its state accepts, in order of trial; the first that the text matches
 * wins. Literal tokens match character by character with blanks between
 * them skipped and the input upper-cased; the classes "!1".."!5" read a
 * number, a name, a text, a quoted text or an unsigned integer.
 */
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core.h"
#include "model/compiler_state.h"
#include "model/scanner.h"
#include "tvqtype.h"

namespace tavr::comp {
namespace {

char upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_name_char(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

double infinity_of(const TVQTYPE *tvq) { return tvq->inf > 0.0 ? tvq->inf : 1e307; }

// A number after pos; status 0 read (pos on its last character), 1 none,
// 2 above the engine infinity (value clipped).
int32_t read_number(TVQTYPE *tvq, const char *buf, int32_t &pos, int32_t len, double &value) {
  int32_t p = pos;
  while (p < len && buf[p] == ' ') ++p;  // buf[p] is position p + 1
  std::string digits;
  int32_t mantissa = 0;
  int32_t q = p;
  while (q < len && is_digit(buf[q])) digits.push_back(buf[q++]), ++mantissa;
  if (q < len && buf[q] == '.') {
    if (q + 1 < len && buf[q + 1] == '.') return 1;  // "1..": the member-range token
    digits.push_back(buf[q++]);
    while (q < len && is_digit(buf[q])) digits.push_back(buf[q++]), ++mantissa;
  }
  if (mantissa == 0 || mantissa > 128) return 1;
  if (tvq->syntaxMode == 0 && q < len && (buf[q] == 'E' || buf[q] == 'e')) {
    int32_t e = q + 1;
    std::string ex = "e";
    if (e < len && (buf[e] == '+' || buf[e] == '-')) ex.push_back(buf[e++]);
    if (e < len && is_digit(buf[e])) {
      int32_t n = 0;
      while (e < len && is_digit(buf[e])) {
        if (++n <= 6) ex.push_back(buf[e]);
        ++e;
      }
      // Exponents beyond six digits overflow or underflow in any case.
      if (n > 6) ex += "0";
      digits += ex;
      q = e;
    }
  }
  value = std::strtod(digits.c_str(), nullptr);
  pos = q;
  double inf = infinity_of(tvq);
  if (!(value <= inf)) {
    value = inf;
    return 2;
  }
  return 0;
}

// An unsigned integer after pos; stops before a digit that would exceed the
// largest engine integer. Status 0 read, 1 no digit.
int32_t read_integer(const char *buf, int32_t &pos, int32_t len, int32_t &value) {
  int32_t p = pos;
  while (p < len && buf[p] == ' ') ++p;
  int64_t v = 0;
  int32_t n = 0;
  while (p < len && is_digit(buf[p])) {
    int64_t next = v * 10 + (buf[p] - '0');
    if (next > TVQ_MAXINT) break;
    v = next;
    ++p;
    ++n;
  }
  if (n == 0) return 1;
  value = static_cast<int32_t>(v);
  pos = p;
  return 0;
}

// A name after pos: letter or "_" (a digit too while the name mode is 1),
// then letters, digits and "_" without blanks, upper-cased, at most 64.
int32_t read_name(TVQTYPE *tvq, const char *buf, int32_t &pos, int32_t len, char *name) {
  TvqCompiler &c = tvq->comp;
  int32_t p = pos;
  char ch;
  GETKX2(tvq, c.commentChar ? c.commentChar : '!', buf, p, len, ch);
  ch = upper(ch);
  bool digitOk = tvq->nameScanMode == 1;
  if (!(std::isalpha(static_cast<unsigned char>(ch)) || ch == '_' || (digitOk && is_digit(ch)))) return 0;
  std::memset(name, ' ', TVQ_NAMEW);
  int32_t n = 0;
  name[n++] = ch;
  while (n < TVQ_NAMEW && p < len && is_name_char(buf[p])) name[n++] = upper(buf[p++]);
  pos = p;
  return n;
}

// A text: quoted, or (unless quotedOnly) unquoted up to ")", ";" or ",". It
// must end on its own source line and within the buffer.
bool read_text(TVQTYPE *tvq, const char *buf, int32_t &pos, int32_t len, bool quotedOnly,
               std::string &out) {
  TvqCompiler &c = tvq->comp;
  int32_t p = pos;
  char ch;
  GETKX2(tvq, ' ', buf, p, len, ch);
  if (p > len) return false;
  int32_t line = c.srcLine;
  bool quoted = ch == '\'' || ch == '"';
  if (quotedOnly && !quoted) return false;
  char quote = ch;
  int32_t start = quoted ? p + 1 : p;
  int32_t end = quoted ? 0 : -1;
  int32_t q = quoted ? p : p - 1;
  if (!quoted && (ch == ')' || ch == ';' || ch == ',')) return false;
  for (;;) {
    GETKX2(tvq, ' ', buf, q, len, ch);
    if (q > len || c.srcLine != line) {
      c.srcLine = line;
      return false;
    }
    if (quoted ? ch == quote : (ch == ')' || ch == ';' || ch == ',')) {
      end = q;
      break;
    }
  }
  out.clear();
  for (int32_t k = start; k < end; ++k) {
    if (buf[k - 1] == '\0') break;
    out.push_back(buf[k - 1]);
  }
  if (static_cast<int32_t>(out.size()) > c.maxLine) return false;
  pos = quoted ? end : end - 1;
  return true;
}

// Scanner traces (trace level 4 and up): the entry and candidate lines go to
// the terminal, the others to the current output unit.
void trace(TVQTYPE *tvq, bool terminal, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
void trace(TVQTYPE *tvq, bool terminal, const char *fmt, ...) {
  char line[200];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  core_say(tvq, terminal ? tvq->termOut : tvq->curOut, line);
}

bool more_input(const TVQTYPE *tvq, const ModelText &mt, int32_t modptr) {
  return (modptr < mt.len && tvq->comp.eofSeen == 0) || tvq->ft.current != 0;
}

}  // namespace

void GETSYM(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, const char *texts,
            const int16_t *starts, const int32_t *cand, int32_t ncand, Symbol &sym, int32_t septok,
            bool nonum, int32_t &nerr) {
  TvqCompiler &c = tvq->comp;
  nerr = 0;
  char ch = ' ';
  int32_t mark = 0;
  const int32_t level = tvq->traceLevel;
  if (level >= 4) trace(tvq, true, " ENTER GETSYM, MODPTR =%d", modptr);
  if (level >= 6) {
    for (int32_t k = 0; k < ncand; ++k) {
      int32_t t = cand[k];
      if (t >= 1) trace(tvq, true, "KSYM: %.*s", starts[t] - starts[t - 1], texts + starts[t - 1] - 1);
    }
    char list[120] = "";
    for (int32_t k = 0; k < ncand && k < 10; ++k) {
      size_t used = std::strlen(list);
      std::snprintf(list + used, sizeof list - used, " %d", cand[k]);
    }
    trace(tvq, true, " NSINTX:%s", list);
  }
  for (;;) {
    if (c.buffLen - c.buffPtr <= c.maxLine + 9 && more_input(tvq, mt, modptr)) {
      FILBUF(wh, tvq, mt, modptr, nerr);
      if (nerr > 0) return;
    }
    GETKX2(tvq, ' ', c.buff, c.buffPtr, c.buffLen, ch);
    sym.start = c.buffPtr;
    mark = c.buffPtr - 1;
    if (ch != ' ') break;
    if (!more_input(tvq, mt, modptr)) {
      sym.index = -1;
      c.buffPtr = mark;
      return;
    }
  }
  const int32_t len = c.buffLen;
  for (int32_t k = 0; k < ncand; ++k) {
    int32_t t = cand[k];
    c.buffPtr = mark;
    if (t < 1) continue;
    const char *tx = texts + starts[t - 1] - 1;
    int32_t tl = starts[t] - starts[t - 1];
    bool matched = false;
    if (tl >= 2 && tx[0] == '!' && is_digit(tx[1])) {
      int32_t pos = c.buffPtr;
      switch (tx[1]) {
        case '2': {
          int32_t n = read_name(tvq, c.buff, pos, len, sym.name);
          if (n > 0) {
            sym.nbytes = n;
            matched = true;
          }
          if (level >= 4) trace(tvq, false, " BACK FROM ENKODE - NBYTES, KNAME:%d %.8s", n, n > 0 ? sym.name : "");
          break;
        }
        case '3':
        case '4':
          matched = read_text(tvq, c.buff, pos, len, tx[1] == '4', sym.text);
          break;
        case '5': {
          int32_t st = read_integer(c.buff, pos, len, sym.ival);
          matched = st == 0;
          if (level >= 4) trace(tvq, false, " BACK FROM TXT2INT - NOLUCK, IVAL:%d %d", st, sym.ival);
          break;
        }
        default: {
          if (nonum) break;
          int32_t st = read_number(tvq, c.buff, pos, len, sym.val);
          if (st == 2) c.bigNumCount += 1;
          matched = st != 1;
          if (level >= 4) trace(tvq, false, " BACK FROM TXT2NM - NOLUCK, VAL:%d %.15g", st, sym.val);
          break;
        }
      }
      if (matched) c.buffPtr = pos;
    } else {
      matched = true;
      for (int32_t j = 0; j < tl && matched; ++j) {
        int32_t before = c.buffPtr;
        GETKX2(tvq, ' ', c.buff, c.buffPtr, len, ch);
        if (tx[j] == ' ') {
          if (c.buffPtr - before <= 1) matched = false;
          else c.buffPtr -= 1;
        } else {
          if (level >= 4) trace(tvq, false, " COMPARE: %c:%c", ch == '\0' ? 'o' : ch, tx[j]);
          if (upper(ch) != tx[j]) matched = false;
        }
      }
    }
    if (!matched) continue;
    if (t == septok) {
      int32_t end = c.buffPtr;
      GETKX2(tvq, ' ', c.buff, c.buffPtr, len, ch);
      bool blank = ch == ' ' || c.buffPtr - end > 1;
      c.buffPtr = end;
      if (!blank) continue;
    }
    sym.index = k + 1;
    if (level >= 4) trace(tvq, false, " EXIT GETSYM, SUCCESS: NDXKOD, MODPTR =%d %d", sym.index, modptr);
    return;
  }
  sym.index = 0;
  c.buffPtr = mark;
  if (level >= 4) trace(tvq, false, " EXIT GETSYM, NO VALID SYM");
}

std::string READTEXT(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr) {
  static const char kText[] = "!3";
  static const int16_t kStart[] = {1, 3};
  const int32_t cand[] = {1};
  Symbol sym;
  int32_t nerr = 0;
  GETSYM(wh, tvq, mt, modptr, kText, kStart, cand, 1, sym, -1, false, nerr);
  if (nerr != 0 || sym.index != 1) return {};
  return sym.text;
}

}  // namespace tavr::comp
