/*
 * generator.cpp - GENERATOR, one whole generation pass: sets of the selected
 * submodels built, one slot per scalar variable, the structural analysis
 * (restarted while it finds rows with several roots), the separation of the
 * fixed part, the load into a fresh library model, statistics and class,
 * completion; and GENMODEL, the driver that decides whether a solve must
 * generate the model again.
 */
#include <cstring>
#include <string>

#include "core.h"
#include "gen_int.h"
#include "gen_steps.h"
#include "genmodel.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "service.h"
#include "solve/solve.h"
#include "tvqtype.h"

namespace tavr::gen {

int32_t struck_message(int32_t status) {
  // Message numbers of statuses 1..152 (0 = the out-of-memory message 0,
  // -1 = the catch-all 142).
  static const int16_t kMsg[153] = {
      -1,  62,  63,  65,  70,  269, 67,  69,  -1,  353, 71,  279, 73,  74,  75,  64,  -1,  68,  87,  -1,
      225, 175, 121, 221, 0,   217, 184, 222, 236, 216, 212, 257, 258, 261, 90,  109, 262, 267, 268, 72,
      147, 66,  33,  143, 226, 149, 30,  48,  53,  227, 54,  164, 34,  36,  27,  163, 177, 154, 40,  159,
      102, 133, 141, 142, 167, 162, 166, 126, 38,  45,  124, 16,  55,  56,  57,  29,  156, 59,  138, 139,
      7,   144, 107, 283, 286, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301,
      302, 312, 313, 314, 320, 85,  255, 306, 183, 224, 105, 149, 47,  329, 330, 331, 335, 338, 339, 100,
      247, 315, 355, 356, 358, 361, 191, 94,  365, 366, 238, 239, 240, 368, 369, 370, 371, 186, 187, 188,
      373, 360, 154, 154, 376, 377, 379, 380, 381, 382, 384, 383, 386};
  if (status < 1 || status > 152) return 142;
  int32_t m = kMsg[status];
  return m < 0 ? 142 : m;
}

namespace {

struct PassState {
  bool ok = false;
};

// Makes the two variable-order blocks for NV variables with the identity
// order and resets the variables' fixing state; false on a shortage.
bool setup_slots(int32_t *wh, TVQTYPE *t) {
  TvqGenModel &g = t->gm;
  const int32_t NV = t->varCap;
  int32_t type = 2, size = NV > 0 ? NV : 1, st = 0, st2 = 0;
  SETBLK(&type, &size, wh, t, &g.varOrderBlk, &st);
  size = NV > 0 ? NV : 1;
  SETBLK(&type, &size, wh, t, &g.varInvBlk, &st2);
  if (st != 0 || st2 != 0) return false;
  g.nv = NV;
  for (int32_t j = 1; j <= NV; ++j) {
    tavr::gm::var_order(wh, t)[j - 1] = j;
    tavr::gm::var_inverse(wh, t)[j - 1] = j;
    int32_t &state = blk_i(wh, t, t->varBlk[VT_STATUS])[j - 1];
    if (state == 4) state = 0;
    int32_t slot = j;
    DEFVARBND(wh, t, &slot);
  }
  // A variable's type word is cleared: declarations of this generation set
  // it again.
  if (t->varBlk[VT_INTFLAG] > 0)
    for (int32_t j = 1; j <= NV; ++j) blk_i(wh, t, t->varBlk[VT_INTFLAG])[j - 1] = 0;
  return true;
}

// The sets of submodel k's list (table index 1 = the base model).
bool build_sets(int32_t *wh, TVQTYPE *t, int32_t nsub, const int32_t *list) {
  TvqCompiler &c = t->comp;
  for (int32_t k = 0; k <= nsub; ++k) {
    int32_t idx = k == 0 ? 1 : list[k - 1] + 1;
    if (c.submNSets <= 0 || c.submSetUse <= 0) {
      // No per-submodel set lists: every set belongs to the base model.
      if (k > 0) continue;
      int32_t n = tavr::comp::num_sets(c);
      for (int32_t s = 1; s <= n; ++s) {
        int32_t st = 0;
        BUILDSET(wh, t, &s, &st);
        if (st != 0) {
          t->msg.iarg[1] = s;
          message(wh, t, 177);
          return false;
        }
      }
      continue;
    }
    // The compiler keeps one use flag per set of the model for each
    // submodel; the sets flagged are built ahead, the rest on demand.
    int32_t count = blk_i(wh, t, c.submNSets)[idx - 1];
    int32_t blk = blk_i(wh, t, c.submSetUse)[idx - 1];
    for (int32_t i = 1; i <= count && blk > 0; ++i) {
      if (blk_i(wh, t, blk)[i - 1] == 0) continue;
      int32_t s = i;
      trace(t, 2, "FOR SUBM: " + std::to_string(k - 1) + " ALLOCATING SET IN GENERATOR: " + std::to_string(k - 1));
      int32_t st = 0;
      BUILDSET(wh, t, &s, &st);
      if (st != 0) {
        t->msg.iarg[1] = s;
        message(wh, t, 177);
        return false;
      }
    }
  }
  return true;
}

// One pass of the generator (steps 2 to 23). Returns 1 done, 0 failed,
// -1 restart (non-unique roots).
int32_t one_pass(int32_t *wh, TVQTYPE *t, int32_t nsub, int32_t *list) {
  TvqGenModel &g = t->gm;
  t->solStatus = 12;
  g.negPriority = 0;
  if (stop_reported(wh, t)) return 0;
  RLSGENERATED(wh, t);
  if (t->wsInt[kCLRAPI] >= 1) {
    if (CREATEPEXOR(t) != 1) {
      lib_error(wh, t, t->pxLastError, nullptr);
      return 0;
    }
    if (t->wsInt[kTERSEO] < 1) core_say(t, t->curOut, " API environment cleared.");
  }
  if (int32_t rc = NEWPXMODEL(t); rc >= 1) {
    lib_error(wh, t, rc, nullptr);
    return 0;
  }
  if (nsub >= 0 && !build_sets(wh, t, nsub, list)) return 0;
  SLIDEVECS(wh, t);
  if (!setup_slots(wh, t)) {
    message(wh, t, 0);
    return 0;
  }
  if (t->askLists[0][1] >= 1) {
    int32_t kind = 1, st = 0;
    ASKVALUES(wh, t, &kind, &st);
    RLSBLK(t, &t->askLists[0][0]);
    t->askLists[0][1] = 0;
    if (st >= 1) {
      message(wh, t, 73);
      return 0;
    }
  }
  if (t->traceLevel >= 1) {
    IHSMLIST(wh, t);
    LISTSUBMODELS(wh, t);
    DUMPPROCS(wh, t);
    core_blank(t, t->curOut, 1);
  }
  if (t->traceLevel >= 2) {
    core_blank(t, t->curOut, 1);
    trace(t, 2, "  SET HASH COLLISIONS=" + fld(t->gen.setCollisions, 10) + "   TOTAL LOOKUPS=" +
                    fld(t->gen.setLookups, 12) + "   SET REHASHSES=" + fld(t->gen.setRehashes, 6));
    core_blank(t, t->curOut, 1);
  }
  if (t->wsInt[kCHKDUP] == 1) {
    trace(t, 2, "CHECK FOR DUPE NAMES...");
    CHKDUPNAMES(wh, t);
  }
  trace(t, 2, "CALL STRUCTURAL ANALYZER...");
  int32_t st = 0, spare = 0, n = nsub;
  STRUCK_P(wh, t, &n, list, &spare, &st);
  // A restart needs at least one variable that is not flagged yet; else the
  // same pairs would come back for ever and the warning stands.
  bool fresh = false;
  if (st == 41 && g.nuRootCount >= 1 && t->wsInt[kSUBOUT] >= 1) {
    for (int32_t i = 1; i <= g.nuRootCount && !fresh; ++i) {
      int32_t v = blk_i(wh, t, g.nuRootBlk)[2 * i - 1];
      fresh = g.noSubBlk <= 0 || (v >= 1 && v <= g.nv && blk_c(wh, t, g.noSubBlk)[v - 1] == 0);
    }
  }
  if (fresh) {
    trace(t, 1, "NON-UNIQUE ROOTS FOUND...RESTARTING REDUCTION...");
    if (g.noSubCount == 0 || g.noSubBlk <= 0) {
      int32_t type = 1, size = g.nv > 0 ? g.nv : 1, s2 = 0;
      SETBLK(&type, &size, wh, t, &g.noSubBlk, &s2);
      if (s2 != 0) {
        message(wh, t, 0);
        return 0;
      }
      std::memset(blk_c(wh, t, g.noSubBlk), 0, size);
    }
    for (int32_t i = 1; i <= g.nuRootCount; ++i) {
      int32_t v = blk_i(wh, t, g.nuRootBlk)[2 * i - 1];
      if (v >= 1 && v <= g.nv) blk_c(wh, t, g.noSubBlk)[v - 1] = 1;
      if (t->traceLevel >= 1) {
        char name[208];
        int32_t len = 200;
        MKVARNAME(wh, t, &v, name, &len);
        trace(t, 1, "UNABLE TO SUB OUT " + std::string(name, len > 0 ? len : 0) + " DUE TO NON-UNIQUE ROOTS...");
      }
    }
    g.noSubCount += g.nuRootCount;
    g.nuRootCount = 0;
    return -1;
  }
  trace(t, 2, tr("BACK FROM STRUCTURAL ANALYZER, NERR:", {st}));
  trace(t, 2, tr("FIXED VARIABLE COUNT:", {g.nfix}));
  if (stop_reported(wh, t)) return 0;
  if (st >= 1) {
    t->msg.statementFlag = 1;
    if (st == 41) {
      t->msg.iarg[0] = g.nuRootCount;
      t->msg.iarg[1] = g.nuRootBlk;
      message(wh, t, 66);
      t->msg.statementFlag = 0;
    } else if (st == 39) {
      message(wh, t, 72);
      if (t->msg.iarg[2] >= 1) message(wh, t, 86);
      return 0;
    } else {
      message(wh, t, struck_message(st));
      return 0;
    }
  }
  if (!separate_fixed(wh, t)) return 0;
  if (stop_reported(wh, t)) return 0;
  trace(t, 2, tr("FINAL EXPLICIT VAR COUNT:", {g.nExplicit}));
  trace(t, 2, tr("FINAL EXPLICIT ROW COUNT:", {t->genRows - g.nfix}));
  trace(t, 2, "CALL MATRIX GENERATOR...");
  WINDOZ();
  if (stop_reported(wh, t)) return 0;
  bool loaded = false;
  if (!load_scalar(wh, t, loaded)) return 0;
  if (loaded && !stats_and_class(wh, t)) return 0;
  // The stochastic-programming hand-over follows here for stochastic models.
  if (!complete(wh, t, loaded)) return 0;
  return 1;
}

}  // namespace
}  // namespace tavr::gen

using namespace tavr::gen;

int32_t GENERATOR(int32_t *wh, TVQTYPE *t, int32_t *nsub, int32_t *subList) {
  TvqGenModel &g = t->gm;
  g.noSubCount = 0;
  int32_t r;
  do {
    std::memset(g.scratch, 0, sizeof g.scratch);
    g.startPointBlk = 0;
    g.startPointC = 0;
    r = one_pass(wh, t, *nsub, subList);
  } while (r < 0);
  // Common exit.
  for (int32_t &b : g.scratch) RLSBLK(t, &b);
  RLSBLK(t, &g.noSubBlk);
  g.noSubCount = 0;
  RLSBLK(t, &g.startPointBlk);
  CFREE(&g.startPointC);
  TSBREMV();
  WINDOZ();
  t->msg.statementLine = 0;
  t->msg.statementFlag = 0;
  if (r == 1 && t->wsInt[kLNRISE] >= 2 && t->stochFlag >= 0) message(wh, t, 308);
  return r == 1 ? -1 : 0;
}

int32_t GENMODEL(int32_t *wh, TVQTYPE *t, int32_t *nsub, int32_t *subList, int32_t *compiled, int32_t *skipped,
                 int32_t *viewLevel) {
  int32_t report = -1;
  if (HAVEMODEL(wh, t, &report) != 0) return -1;
  if (NEEDTOGENERATE(wh, t) == 0) {
    trace(t, 2, "MODELS COMPARE ... SKIPPING MODEL GENERATION...");
    *skipped = -1;
    return -1;
  }
  trace(t, 2, "BEGIN MODEL GENERATION...");
  *skipped = 0;
  RLSBLK(t, &t->snapBlk[1]);
  t->snapLen[1] = 0;
  SAVEGENPARMS(wh, t);
  if (*compiled == 0) {
    int32_t r = COMPILE(wh, t, viewLevel);
    if (r == 0) return r;
  }
  if (t->gm.deferGen <= 0) {
    int32_t r = GENERATOR(wh, t, nsub, subList);
    if (r == 0) return r;
  }
  if (t->traceLevel >= 1) {
    core_blank(t, t->curOut, 1);
    core_say(t, t->curOut, "   STAGE DETERMINATION AFTER COMPILATION:");
    SLIDEVECS(wh, t);
    STAGELIST(wh, t);
  }
  return -1;
}
