/*
 * gencompile.cpp - the compile entry: decides whether the model text must be
 * compiled again, drives the statement compiler over the whole text with the
 * host's progress bar and stop polling around it, builds every set and
 * rejects primitive sets that list a member twice. A successful compilation
 * ends with a snapshot of the text, so that an unchanged model is not
 * compiled again.
 */
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "engine_export.h"
#include "errmsh.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/modelparse.h"
#include "model/scalar.h"
#include "model/scanner.h"
#include "model/xecute.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "tvqtype.h"

TVQ_EXPORT int32_t COMPILE(int32_t *wh, TVQTYPE *t, int32_t *viewLevel);
int32_t NEEDTOCOMPILE(int32_t *wh, TVQTYPE *t);
TVQ_EXPORT int32_t NEEDTOGENERATE(int32_t *wh, TVQTYPE *t);
void OBJVIEWHOOK(int32_t *wh, TVQTYPE *t, int32_t *kind, const char *label, int32_t len, int32_t *status);

namespace {

constexpr int32_t kMregen = 48, kLowmem = 93;  // SET parameter numbers

void say(TVQTYPE *t, int32_t n) {
  int32_t num = n;
  core_msg(t, num);
}

// Reports the stop reason of a poll; true when the run must end.
bool stopped(int32_t *wh, TVQTYPE *t) {
  int32_t r = CHKINTR(t);
  if (r <= 0) return false;
  int32_t n = r == 2 ? 90 : r == 3 ? 109 : 73;
  ERRMSH(wh, t, &n);
  return true;
}

void trace(TVQTYPE *t, const char *line) {
  if (t->traceLevel < 2) return;
  core_say(t, t->curOut, line);
  PRINTB();
}

void trace1(TVQTYPE *t, const std::string &line) {
  if (t->traceLevel < 1) return;
  core_say(t, t->curOut, line.c_str());
  PRINTB();
}

}  // namespace

namespace {
// True when the model text or the settings changed since snapshot k was
// taken (0 the compile snapshot, 1 the generation snapshot).
int32_t changed_since(int32_t *wh, TVQTYPE *t, int32_t k) {
  if (t->wsInt[kMregen] >= 2) return -1;
  if (t->snapBlk[k] <= 0) return -1;
  if (GENPARMSCHANGED(t) != 0) return -1;
  if (t->wsInt[kLowmem] > 0) return -1;
  if (SAMEMODELTEXT(wh, t, &t->snapBlk[k], &t->snapLen[k]) == 0) return -1;
  if (t->wsInt[kMregen] == 1 && t->comp.extRefCount > 0) return -1;
  return 0;
}
}  // namespace

int32_t NEEDTOCOMPILE(int32_t *wh, TVQTYPE *t) { return changed_since(wh, t, 0); }

int32_t NEEDTOGENERATE(int32_t *wh, TVQTYPE *t) { return changed_since(wh, t, 1); }

void OBJVIEWHOOK(int32_t *, TVQTYPE *, int32_t *, const char *, int32_t, int32_t *status) { *status = 0; }

namespace {

// The model text held by the engine, copied: blocks of the work array move
// while the compiler allocates.
// A model text that begins with MIN or MAX not followed by "=" (or holds
// nothing but blanks and comments) may be written in the library's text
// format: the host is asked, and on yes the syntax mode switches to it.
void detect_library_text(TVQTYPE *t, const tavr::comp::ModelText &mt, int32_t n) {
  const char comment = t->comp.commentChar ? t->comp.commentChar : '!';
  char quote = 0, ch = ' ';
  int32_t pos = 0;
  auto next = [&]() {
    tavr::comp::GETKX3(t, comment, quote, mt.text, pos, mt.len, false, ch);
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  };
  auto ask = [&]() {
    if (MARKASPEXORMODEL(t) != 0) {
      int32_t one = 1;
      SETSYNTAXMODE(t, &one);
    }
  };
  if (next() == 'M') {
    const char a = next();
    const bool minmax = (a == 'I' && next() == 'N') || (a == 'A' && next() == 'X');
    if (minmax && pos > 0 && pos <= mt.len && next() != '=') ask();
  }
  if (t->syntaxMode == 0) {
    pos = 0;
    quote = 0;
    if (next() == ' ' && n > 3) ask();
  }
}

struct TextCopy {
  std::string text;
  std::vector<int32_t> starts;
  tavr::comp::ModelText mt;
  TextCopy(int32_t *wh, TVQTYPE *t) {
    int32_t lines = t->modelLines;
    if (lines > 0 && t->lineBlk > 0 && t->textBlk > 0) {
      const int32_t *tab = blk_i(wh, t, t->lineBlk);
      starts.assign(tab, tab + lines + 1);
      int32_t len = starts[lines] - 1;
      text.assign(blk_c(wh, t, t->textBlk), len > 0 ? static_cast<size_t>(len) : 0);
    } else {
      lines = 0;
      starts.push_back(1);
    }
    mt.text = text.data();
    mt.len = static_cast<int32_t>(text.size());
    mt.lineStart = starts.data();
    mt.lines = lines;
  }
};

// Resizes a block of 32-bit integers to n entries; false on a shortage.
bool size_ints(int32_t *wh, TVQTYPE *t, int32_t &id, int32_t n) {
  int32_t type = 2, size = n > 0 ? n : 1, st = 0;
  SETBLK(&type, &size, wh, t, &id, &st);
  return st == 0;
}

// Registers a new model expression whose code starts at word b + 1.
bool register_expression(int32_t *wh, TVQTYPE *t, int32_t b, int32_t safe) {
  TvqCompiler &c = t->comp;
  c.numExp += 1;
  if (c.numExp + 1 >= c.expCap || c.expPtr <= 0 || c.expSafe <= 0) {
    int32_t cap = 2 * c.expCap <= 64 ? 64 : 2 * c.expCap;
    while (cap < c.numExp + 2) cap *= 2;
    if (!size_ints(wh, t, c.expPtr, cap) || !size_ints(wh, t, c.expSafe, cap)) return false;
    c.expCap = cap;
  }
  blk_i(wh, t, c.expPtr)[c.numExp - 1] = b + 1;
  blk_i(wh, t, c.expPtr)[c.numExp] = c.numIns + 1;
  blk_i(wh, t, c.expSafe)[c.numExp - 1] = safe;
  return true;
}

// True when nothing but blanks and comments remains of the model text.
bool text_done(int32_t *wh, TVQTYPE *t, const tavr::comp::ModelText &mt, int32_t &modptr, int32_t &nerr) {
  TvqCompiler &c = t->comp;
  for (;;) {
    int32_t pos = c.buffPtr, line = c.srcLine;
    char ch;
    tavr::comp::GETKX2(t, ' ', c.buff, pos, c.buffLen, ch);
    c.srcLine = line;
    if (ch != ' ') return false;
    if ((modptr >= mt.len || c.eofSeen) && t->ft.current == 0) return true;
    tavr::comp::FILBUF(wh, t, mt, modptr, nerr);
    if (nerr != 0) return false;
  }
}

// Moves the code of a procedure section (words b + 1 .. b + k) into the
// procedure store.
bool store_procedure(int32_t *wh, TVQTYPE *t, int32_t b, int32_t k) {
  TvqCompiler &c = t->comp;
  int32_t count = c.numProc > 0 ? c.numProc : 1;
  if (!size_ints(wh, t, c.procList, c.procLen + k) || !size_ints(wh, t, c.procStart, count + 1)) return false;
  blk_i(wh, t, c.procStart)[count - 1] = c.procLen + 1;
  blk_i(wh, t, c.procStart)[count] = c.procLen + k + 1;
  std::memmove(blk_i(wh, t, c.procList) + c.procLen, blk_i(wh, t, c.ilist) + b, sizeof(int32_t) * (size_t)k);
  c.procLen += k;
  c.numIns = b;
  return true;
}

}  // namespace

int32_t COMPILE(int32_t *wh, TVQTYPE *t, int32_t *viewLevel) {
  TvqGen &g = t->gen;
  TvqCompiler &c = t->comp;
  g.curLine = 0;
  bool barOpen = false, stopAccept = false;
  auto finish = [&](int32_t result) {
    if (barOpen) TSBREMV();
    g.curLine = 0;
    g.compiling = 0;
    g.compileExec = 0;
    t->msg.sourceReading = 0;
    return result;
  };
  // An ended run: false, unless a calc section stopped on request and an
  // earlier generated model with its solution stays usable.
  auto ended = [&]() {
    if (!stopAccept) return finish(0);
    bool model = t->nVars > 0 || t->genRows > 0;
    int32_t s = t->solStatus;
    return finish(model && s != 11 && s != 12 && s != 14 && s != 15 ? -1 : 0);
  };
  if (t->modelLines < 1 || t->lineBlk <= 0) {
    say(t, 5);
    SAVEMODELTEXT(wh, t, &t->snapBlk[0], &t->snapLen[0]);
    return finish(-1);
  }
  if (NEEDTOCOMPILE(wh, t) == 0) return finish(-1);
  int32_t n = blk_i(wh, t, t->lineBlk)[t->modelLines] - 1;
  static const char kCaption[] = " Compiling model ...";
  char caption[sizeof kCaption + 1];
  std::memcpy(caption, kCaption, sizeof kCaption);
  caption[sizeof kCaption - 1] = '\0';
  int32_t steps = n + 1;
  TSBPOST(t, &steps, caption, 21);
  barOpen = true;
  int32_t mode = -1;
  CLRSTAT(&mode);
  if (stopped(wh, t)) return finish(0);
  RLSCOMPANDGEN(wh, t);
  if (int32_t st = NEWPXMODEL(t); st != 0) {
    if (st == 3) t->msg.iarg[0] = t->pxLastError;
    say(t, st == 1 ? 180 : st == 2 ? 7 : 191);
    return finish(0);
  }
  if (*viewLevel >= 2) {
    int32_t kind = 0, st = 0;
    OBJVIEWHOOK(wh, t, &kind, "MODEL:", 6, &st);
  }
  TextCopy text(wh, t);
  tavr::comp::begin_compilation(wh, t);
  c.unaryM = t->wsInt[96];
  c.usePnm = t->wsInt[35];
  c.loopOp = t->wsInt[119];
  c.numExp = 0;
  c.numIns = 0;
  g.compiling = 1;
  t->msg.sourceReading = 1;
  if (t->syntaxMode <= 0) detect_library_text(t, text.mt, n);
  const bool libraryText = t->syntaxMode != 0;
  int32_t modptr = 0, state = libraryText ? 1 : tavr::comp::kStartState, symStart = 0, submodels = 0;
  for (;;) {
    int32_t readErr = 0;
    if (text_done(wh, t, text.mt, modptr, readErr)) break;
    if (readErr != 0) {
      t->msg.iarg[0] = symStart;
      say(t, readErr + 35 + 10);
      return finish(0);
    }
    if (t->traceLevel >= 2) {
      std::string line = "BEGIN COMPILATION AT BUFFPTR, NUMINS: " + std::to_string(c.buffPtr) + " " +
                         std::to_string(c.numIns);
      trace(t, line.c_str());
    }
    const int32_t b = c.numIns;
    int32_t calcFlag = 0, procFlag = 0, submodelFlag = 0, safe = 1, nerr = 0;
    if (libraryText) {
      tavr::comp::PTXPARSE(wh, t, text.mt, modptr, state, symStart, nerr);
      if (nerr == -1) break;  // the text ended
    } else {
      tavr::comp::MODELPARSE(wh, t, text.mt, modptr, state, symStart, calcFlag, procFlag, submodelFlag,
                             *viewLevel, safe, nerr);
    }
    submodels = submodelFlag;
    if (t->traceLevel >= 2) {
      std::string line = "BACK FROM COMPILER, NERR, NUMINS, VARS= " + std::to_string(nerr) + " " +
                         std::to_string(c.numIns) + " " + std::to_string(t->varRegular + t->varTail);
      trace(t, line.c_str());
    }
    const int32_t k = c.numIns - b;
    int32_t pos = modptr, item = 1, total = t->varRegular + t->varTail;
    TSBUPDT(&pos);
    STATUPD(&t->hostContext, &item, &total);
    if (stopped(wh, t)) return finish(0);
    if (nerr > 0) {
      TSBREMV();
      barOpen = false;
      t->msg.iarg[0] = symStart;
      say(t, nerr + 10);
      tavr::comp::clear_model_tables(wh, t);
      return finish(0);
    }
    if (k > 0) {
      if (!register_expression(wh, t, b, safe)) {
        say(t, 0);
        return finish(0);
      }
      if (t->traceLevel >= 1) {
        trace1(t, "HAVE A NEW EXPRESSION, NUMEXP= " + std::to_string(c.numExp));
        if (!libraryText)
          trace1(t, safe == 1 ? "EXPRESSION IS THREAD SAFE" : "EXPRESSION IS *NOT* THREAD SAFE");
      }
      if (calcFlag != 0) {
        c.numExp -= 1;
        if (procFlag != 0) {
          if (!store_procedure(wh, t, b, k)) {
            say(t, 0);
            return finish(0);
          }
        } else {
          int32_t depth = t->divDepth;
          g.compiling = 0;
          g.compileExec = 1;
          int32_t from = std::abs(blk_i(wh, t, c.expPtr)[c.numExp]);
          int32_t to = std::abs(blk_i(wh, t, c.expPtr)[c.numExp + 1]) - 1;
          int32_t st = 0;
          t->msg.sourceReading = 0;
          EXECRANGE(wh, t, &from, &to, &st);
          t->msg.sourceReading = 1;
          stopAccept = st == 9 || st == 10 || st == 11;
          if (t->varRepack > 0) {
            int32_t want = 0, ps = 0;
            PACKVARS(wh, t, &want, &ps);
            if (ps != 0) {
              say(t, 0);
              return finish(0);
            }
          }
          while (t->divDepth > depth) DORVRT(t);
          PRINTB();
          if (st > 0) {
            if (st == 18) t->msg.iarg[0] = symStart;
            COMPERRNUM(wh, t, &st);
            return ended();
          }
          g.compiling = 1;
          c.numIns = b;
          g.compileExec = 0;
        }
      }
    }
    if (!libraryText && state == 15) break;  // END of a modelling-language text
  }
  // Entry NUMEXP + 1 closes the last expression (entry 1 is 1 for an empty
  // model).
  if (c.expPtr <= 0 || c.expCap < c.numExp + 1) {
    int32_t cap = c.expCap < 64 ? 64 : c.expCap;
    if (!size_ints(wh, t, c.expPtr, cap) || !size_ints(wh, t, c.expSafe, cap)) {
      say(t, 0);
      return finish(0);
    }
    c.expCap = cap;
  }
  blk_i(wh, t, c.expPtr)[c.numExp] = c.numIns + 1;
  t->msg.sourceReading = 0;
  trace(t, "COMPILATION COMPLETE...");
  if (submodels > 0) {
    say(t, 251);
    return finish(0);
  }
  if (c.bigNumCount > 0) say(t, 234);
  int32_t sets = tavr::comp::num_sets(t->comp);
  for (int32_t s = 1; s <= sets; ++s) {
    if (t->traceLevel >= 2) trace(t, ("ALLOCATE SET: " + std::to_string(s)).c_str());
    int32_t st = 0;
    BUILDSET(wh, t, &s, &st);
    if (st != 0) return finish(0);
  }
  int32_t total = t->varRegular + t->varTail;
  if (t->traceLevel >= 2) trace(t, ("FINAL VAR COUNT, SC, VC, TTL: " + std::to_string(total)).c_str());
  int32_t item = -1;
  int32_t shown = (t->nVars > 0) ? t->nVars - t->scal.dummy : total - t->gm.nfix;
  STATUPD(&t->hostContext, &item, &shown);
  if (stopped(wh, t)) return finish(0);
  trace(t, "FREEING UP UNUSED COMPILATION SPACE...");
  {
    int32_t type = 2, size = c.numIns > 1000 ? c.numIns : 1000, st = 0;
    if (c.ilist > 0) {
      SETBLK(&type, &size, wh, t, &c.ilist, &st);
      if (st == 0) c.ilistCap = size;
    }
  }
  int32_t derived = -1;
  if (CHECKSETDUPS(wh, t, &derived) != 0) return finish(0);
  SAVEMODELTEXT(wh, t, &t->snapBlk[0], &t->snapLen[0]);
  return finish(-1);
}
