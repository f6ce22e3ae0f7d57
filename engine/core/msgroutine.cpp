/*
 * msgroutine.cpp - ERRMSH, the engine's one way of reporting a numbered
 * error or warning: it composes the message's lines from the catalogue and
 * the message value slots, writes them between a header and an ending to
 * the command window and to a diverted output file, shows where the problem
 * lies and hands the event to the host. Also NUM2TXT and ERRPOS.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "errmsh.h"
#include "hostcb.h"
#include "msgcatalog.h"
#include "msgcompose.h"
#include "tvqtype.h"

namespace tavr::msg {
namespace {

constexpr int32_t kLineBuf = 1000;

const char *const kOptimizerFailure[] = {
    " The optimizer failed due to a serious error.  Please refer",
    " to your documentation under Appendix B, \"Error Messages\"."};
const char *const kGeneralText[] = {"  An unexpected error occurred.  Please contact PEXOR.",
                                    "  Systems Technical Support."};

// Nested ERRMSH calls (a failing file write inside a message) stop here, so
// that a unit that keeps failing cannot make the reports nest without end.
constexpr int32_t kMaxDepth = 2;

void header(TVQTYPE *tvq, intptr_t unit, int32_t number) { ERRHEADER(tvq, &unit, &number); }

// The model-line display: the statement line of the model with its number.
bool model_line_shown(const TVQTYPE *tvq) {
  return tvq->hidden == 0 && tvq->msg.statementFlag == 1 && tvq->msg.statementLine >= 1 &&
         tvq->msg.statementLine <= tvq->modelLines;
}

void model_line_ending(int32_t *wh, TVQTYPE *tvq, intptr_t unit) {
  if (model_line_shown(tvq)) {
    out_blank(tvq, unit, 1);
    out_line(tvq, unit, "  The error occurred on or near the following line:");
    int32_t saved = tvq->wsInt[P_LINLEN];
    tvq->wsInt[P_LINLEN] = 70;
    out_model_line(wh, tvq, unit, tvq->msg.statementLine);
    int32_t line = tvq->msg.statementLine;
    GOTOLF(&line);
    tvq->wsInt[P_LINLEN] = saved;
  }
  out_blank(tvq, unit, 1);
}

void source_ending(TVQTYPE *tvq, intptr_t unit) {
  if (tvq->msg.sourceReading < 1) return;
  out_blank(tvq, unit, 1);
  int32_t pos = tvq->msg.iarg[0];
  ERRPOS(tvq, &unit, &pos);
}

void lib_text_ending(TVQTYPE *tvq, intptr_t unit) {
  std::string text;
  if (!library_error_text(tvq, tvq->msg.iarg[0], text)) return;
  int32_t saved = tvq->wsInt[P_LINLEN];
  tvq->wsInt[P_LINLEN] = 200;
  out_line(tvq, unit, "  " + text);
  tvq->wsInt[P_LINLEN] = saved;
}

void apply_ending(int32_t *wh, TVQTYPE *tvq, intptr_t unit, Ending ending) {
  switch (ending) {
    case Ending::Plain: break;
    case Ending::Source: source_ending(tvq, unit); break;
    case Ending::Model: model_line_ending(wh, tvq, unit); break;
    case Ending::ModelOrSource:
      if (tvq->hidden == 0 && tvq->msg.statementFlag == 1)
        model_line_ending(wh, tvq, unit);
      else
        source_ending(tvq, unit);
      break;
    case Ending::SourceOrModel:
      if (tvq->msg.sourceReading >= 1)
        source_ending(tvq, unit);
      else
        model_line_ending(wh, tvq, unit);
      break;
    case Ending::LibText: lib_text_ending(tvq, unit); break;
    case Ending::SourceDirect:
      if (tvq->msg.sourceReading >= 1) {
        int32_t pos = tvq->msg.iarg[0];
        ERRPOS(tvq, &unit, &pos);
      }
      break;
    case Ending::RText: model_line_ending(wh, tvq, unit); break;
  }
}

void one_pass(int32_t *wh, TVQTYPE *tvq, intptr_t unit, int32_t number, bool first) {
  header(tvq, unit, number);
  PRINTB();
  if (first) {
    int32_t one = 1;
    RECORD(tvq, &one);
  }
  std::vector<std::string> lines;
  Ending ending = Ending::Plain;
  compose(wh, tvq, number, lines, ending);
  for (const std::string &l : lines) out_line(tvq, unit, l);
  apply_ending(wh, tvq, unit, ending);
  out_blank(tvq, unit, 1);
  PRINTB();
  if (first) {
    int32_t n = number, zero = 0;
    EBOX(&n);
    RECORD(tvq, &zero);
  }
  PRINTB();
}

}  // namespace

// The lines of a message without header and ending; the ending to apply.
void compose(int32_t *wh, TVQTYPE *tvq, int32_t number, std::vector<std::string> &lines,
             Ending &ending) {
  lines.clear();
  ending = Ending::Plain;
  if (number >= 9999) {
    lines.assign(std::begin(kOptimizerFailure), std::end(kOptimizerFailure));
    for (std::string &l : lines) l.insert(0, " ");
    return;
  }
  const CatalogEntry *e = (number >= 0 && number <= 388) ? find_entry(number) : nullptr;
  if (e == nullptr) {
    lines.assign(std::begin(kGeneralText), std::end(kGeneralText));
    return;
  }
  compose_entry(wh, tvq, *e, lines, ending);
}

}  // namespace tavr::msg

using namespace tavr::msg;

TVQ_EXPORT void ERRMSH(int32_t *wh, TVQTYPE *tvq, int32_t *numberp) {
  int32_t number = *numberp;
  NWATSUPC(&tvq->hostContext, tvq->progInt, tvq->progDbl);
  tvq->msg.lastNumber = number;
  if (tvq->wsInt[P_TERSEO] >= 3) return;
  if (number == 73 || number == 90 || number == 109 || number == 172) {
    tvq->msg.repeatCount += 1;
    if (tvq->msg.repeatCount >= 2) return;
  }
  if (tvq->msg.depth >= kMaxDepth) return;
  tvq->msg.depth += 1;
  int32_t savedSuppress = tvq->suppress;
  tvq->suppress = 0;
  intptr_t unit = tvq->termOut;
  for (int pass = 1;; ++pass) {
    one_pass(wh, tvq, unit, number, pass == 1);
    if (tvq->curOut == unit || pass == 2) break;
    unit = tvq->curOut;
  }
  tvq->suppress = savedSuppress;
  tvq->msg.depth -= 1;
}

TVQ_EXPORT int32_t NUM2TXT(TVQTYPE *, double *value, char *text, int32_t *length) {
  char scratch[40];
  double v = std::fabs(*value);
  if (v == 0.0)
    std::strcpy(scratch, "0");
  else
    std::snprintf(scratch, sizeof scratch, "%.16g", v);
  int32_t n = static_cast<int32_t>(std::strlen(scratch));
  if (n > 24) n = 24;
  std::memset(text, ' ', 24 - n);
  std::memcpy(text + 24 - n, scratch, n);
  *length = n;
  return 24 - n;
}

void ERRPOS(TVQTYPE *tvq, intptr_t *unit, int32_t *positionp) {
  int32_t position = *positionp;
  TvqCompiler &c = tvq->comp;
  if (tvq->hidden > 0 || tvq->msg.sourceReading == 0 || position < 1) return;
  const char *buff = c.buff;  // buff[p - 1] is position p
  int32_t len = std::min(c.buffLen, static_cast<int32_t>(TVQ_BUFFSIZE));
  if (position > len + 1) position = len + 1;
  int32_t start = 1;
  if (position >= 2) {
    for (int32_t s = position - 1; s >= 1; --s) {
      // The closing NUL of a line mark has the opening NUL five places before it.
      if (buff[s - 1] == '\0') {
        if (s >= 6) {
          int32_t line;
          std::memcpy(&line, buff + s - 5, 4);
          c.srcLine = line;
        }
        start = s + 1;
        break;
      }
    }
  }
  int32_t end = len;
  if (len > position) {
    for (int32_t p = position + 1; p <= len; ++p)
      if (buff[p - 1] == '\0') {
        end = p;
        break;
      }
  }
  if (end - start > 50 && position - 25 > start) start = position - 25;
  if (end - start > 50 && position + 25 < end) end = position + 25;
  char first[800];
  int n = std::snprintf(first, sizeof first, " %6d] ", c.srcLine);
  for (int32_t p = start; p <= end && n < 799; ++p) {
    char ch = buff[p - 1];
    if (ch == '\0') break;
    first[n++] = ch;
  }
  out_line(tvq, *unit, std::string(first, n));
  int32_t caret = position - start + 9;
  if (caret < 0) caret = 0;
  if (caret > 798) caret = 798;
  std::memset(tvq->cmdLine, ' ', caret);
  tvq->cmdLine[caret] = '^';
  out_line(tvq, *unit, std::string(tvq->cmdLine, caret + 1));
  int32_t line = c.srcLine;
  GOTOLF(&line);
}
