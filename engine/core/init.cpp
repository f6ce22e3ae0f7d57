/*
 * init.cpp - INIT, which gives every field of the engine-state record its
 * start value, and the engine's process-wide values it sets once: the
 * configuration file name, the CONOPT library path and the distribution
 * code table. Also DEBUGMEMF and WNDPARAM.
 */
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include <unistd.h>

#include "core.h"
#include "neighbours.h"
#include "service.h"
#include "usrfn.h"

namespace {

struct Globals {
  char cfgName[16];
  char conoptPath[4096];
  int32_t dist[28];
};

Globals &globals() {
  static Globals g;
  return g;
}

/* Library codes of the engine's 27 distributions (-1 = none). */
const int32_t kDistCodes[27] = {-1,  811, 816, 815, 701, 706, 803, 804, 805, 705, 708, 814, 704, 707,
                                801, 802, 806, 807, 808, 809, 810, 812, 813, 817, 818, 819, 820};

void set_globals_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    Globals &g = globals();
    std::strcpy(g.cfgName, "TAVRO.CNF");
    std::memset(g.conoptPath, 0, sizeof g.conoptPath);
    char dir[4096];
    ssize_t n = readlink("/proc/self/exe", dir, sizeof dir - 1);
    if (n > 0) {
      dir[n] = '\0';
      std::string d(dir);
      size_t slash = d.rfind('/');
      d = slash == std::string::npos ? std::string() : d.substr(0, slash + 1);
      if (!d.empty() && d.back() != '/') d += '/';
      d += "libconopt4.so";
      if (d.size() < sizeof g.conoptPath) std::strcpy(g.conoptPath, d.c_str());
    }
    g.dist[0] = 0;
    for (int i = 0; i < 27; ++i) g.dist[i + 1] = kDistCodes[i];
  });
}

}  // namespace

const char *core_cfg_default_name() { return globals().cfgName; }
const char *core_conopt_path() { return globals().conoptPath; }
int32_t core_dist_code(int32_t fn) { return (fn >= 1 && fn <= 27) ? globals().dist[fn] : -2; }

void DEBUGMEMF(void) {}

void WNDPARAM(TVQTYPE *t) { t->wsInt[P_FILFMT] = 1; }

void INIT(TVQTYPE *t) {
  DEBUGMEMF();
  std::memset(static_cast<void *>(t), 0, sizeof(TVQTYPE));
  t->platform = 13;
  t->pxEnv = t->pxModel = 0;
  t->bt.slotCount = TVQ_BLOCK_SLOTS;
  t->lineCapacity = TVQ_LINE_CAP;
  t->txtBufCap = 3200;
  t->srcLimit = TVQ_STACK;
  t->divLimit = TVQ_STACK;
  t->dbTextCap = 127;
  t->inf = 1e307;
  t->big = 1e306;
  t->lnInf = std::log(1e307);
  t->wordsPerInt = 1;
  t->wordsPerDbl = 2;
  DEFPARAM(t);
  CLOCKCLEAR(t);
  int32_t year = t->wsInt[P_BASEYR], one = 1;
  pxw_date_set_base_date(&year, &one, &one);
  CLOCKSECS(&t->startSecs);
  DAYNUMBER(&t->startDay);
  t->traceLevel = 0;
  t->termOut = 0;
  t->cmdLen = 0;
  t->termIn = 0;
  t->curSource = 0;
  t->batch = 0;
  t->nameUnits = 8;
  std::memcpy(t->modelPrompt, "? ", 2);
  std::memcpy(t->cmdPrompt, ": ", 2);
  std::memcpy(t->curPrompt, ": ", 2);
  t->chComment = '!';
  t->chBracket = ']';
  t->chStar = '*';
  set_globals_once();
  t->chCR = '\r';
  t->chLF = '\n';
  t->chNUL = '\0';
  t->chTilde = '~';
  t->modelLines = 0;
  t->solStatus = 12;
  t->srcDepth = t->divDepth = 0;
  t->nVars = t->nCons = 0;
  t->myuserEntry = 0;
  t->nameScanMode = 11;
  t->runStatIndex = 1;
  CLRTEXT(t->dbUid, 128, &t->dbUidLen, &t->dbTextCap);
  CLRTEXT(t->dbPwd, 128, &t->dbPwdLen, &t->dbTextCap);
  t->dbUid[0] = '\0';
  t->dbPwd[0] = '\0';
  t->termIn = t->termOut = t->curOut = 0;
  std::memcpy(t->curPrompt, ": ", 2);
  t->curSource = t->termIn;
  t->curOut = t->termOut;
  std::memset(t->solveOpt, 0, sizeof t->solveOpt);
  t->hostContext = 0;
  CLRWATSUP(t);
  t->scalarMemSwitch = -1;
  t->customChanged = 0;
  t->solveBounds[0] = -t->inf;
  t->interruptFlag = 0;
  t->busy = -1;
  t->syntaxMode = 0;
  t->stochFlag = -1;
  t->blockStruct = 0;
  for (int i = 0; i < 16; ++i) {
    t->progInt[i] = 0;
    t->progDbl[i] = 0.0;
  }
  usrfn_load(t);
  INITFILES(t);
  t->suppress = 0;
  for (int i = 0; i < 3; ++i) {
    std::memset(t->texts[i], ' ', 800);
    t->texts[i][0] = '\0';
  }
  std::memset(t->textCounters, 0, sizeof t->textCounters);
  std::memset(t->msg.text1, ' ', 800);
  std::memset(t->msg.text2, ' ', 800);
  std::memset(t->msg.routineName, ' ', 800);
  std::memset(t->cmdLine, ' ', sizeof t->cmdLine);
  std::memset(t->cmdCopy, ' ', sizeof t->cmdCopy);
  std::memset(t->outLine, ' ', sizeof t->outLine);
  std::memset(t->cfgPath, ' ', sizeof t->cfgPath);
  SETSLVLOG(t, "", 0);
  t->passwordLimit = 56;
  t->pathLimit = 260;
  t->nameLimit = 64;
  t->iptol = 0.0;
  t->close1 = t->close2 = 0;
  t->close3 = 0.0;
}
