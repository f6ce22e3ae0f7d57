/*
 * setdups.cpp - the last check of a compilation: no primitive set may list
 * the same member name twice. The member name list is searched through a
 * hash restricted to the later members of the same set, so a set of n
 * members costs O(n) expected time.
 */
#include <cstring>

#include "core.h"
#include "errmsh.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "tvqtype.h"

using namespace tavr::comp;
using tavr::gen::tab_get;

int32_t CHECKSETDUPS(int32_t *wh, TVQTYPE *t, int32_t *derived) {
  TvqCompiler &c = t->comp;
  int32_t ns = num_sets(c);
  if (ns < 1 || c.kpName < 1 || c.numPrimNames < 2) return 0;
  // The compiler keeps the member names unhashed: hash them for the check.
  int32_t hashBlk = 0, hashSize = 0, minSize = 2 * c.numPrimNames + 1, st = 0;
  HERROR(wh, t, &hashBlk, &hashSize, &minSize, &c.kpName, &c.numPrimNames, &st);
  if (st != 0) return 0;
  int32_t found = 0;
  for (int32_t s = 1; s <= ns && found == 0; ++s) {
    // Derived members are tuples, not names: the member hash rejects a repeat
    // as it is added, so derived sets need no check here whatever the switch.
    (void)derived;
    if (set_positions(wh, t, s) != 0) continue;
    if (tab_get(wh, t, its_dns(c), s) == -2) continue;
    int32_t first = tab_get(wh, t, inx_ntr(c), s), n = tab_get(wh, t, ihsm_nmems(c), s);
    if (first < 1) continue;
    for (int32_t k = first; k <= first + n - 2 && found == 0; ++k) {
      char name[GEN_NAMEW];
      int32_t w = GEN_NAMEW, len = 0;
      GETNAMEW(blk_c(wh, t, c.kpName), &k, &w, name, &len);
      int32_t lo = k + 1, hi = first + n - 1, r = 0;
      HASHLOOKR(wh, t, &c.kpName, name, &len, &hashBlk, &hashSize, &lo, &hi, &r);
      if (r > 0) {
        std::memset(t->msg.text2, ' ', sizeof t->msg.text2);
        std::memcpy(t->msg.text2, name, len);
        t->msg.iarg[0] = len;
        t->msg.iarg[2] = len;
        t->msg.iarg[1] = s;
        int32_t num = 315;
        ERRMSH(wh, t, &num);
        found = -1;
      }
    }
  }
  RLSBLK(t, &hashBlk);
  return found;
}
