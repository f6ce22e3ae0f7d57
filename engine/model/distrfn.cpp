/*
 * distrfn.cpp - the distribution functions of the language: the family table
 * (executor code to library distribution code, kind and parameter count),
 * the domain checks the executor makes on arguments whose values are known,
 * EVALDISTR, and the service-layer wrappers of the library's samplers.
 *
 * EVALDISTR creates one library sampler per call, sets its three parameters,
 * evaluates and deletes it; the numbers are the library's alone. Before the
 * engine has a library environment (a calc section runs before the first
 * generation) the sampler is made without one and belongs to no list.
 */
#include <cmath>
#include <cstdint>

#include "core.h"
#include "probfn.h"
#include "service.h"
#include "pexor.h"

namespace {

struct FamilyRow {
  const char *code;  // four-letter family code of the function names
  int32_t distr;     // library distribution code
  int32_t nParams;
};

// Language family order: the function codes follow this table.
const FamilyRow kFamilies[24] = {
    {"BETA", 801, 2}, {"CACY", 802, 2}, {"CHIS", 803, 1}, {"EXPO", 804, 1}, {"FDST", 805, 2},
    {"GAMM", 806, 2}, {"GMBL", 807, 2}, {"LAPL", 808, 2}, {"LGST", 810, 2}, {"LOGN", 809, 2},
    {"NORM", 811, 2}, {"PRTO", 812, 2}, {"STUT", 814, 1}, {"TRIA", 815, 3}, {"UNIF", 816, 2},
    {"WEIB", 817, 2}, {"BINO", 701, 2}, {"GEOM", 705, 1}, {"HYPG", 708, 3}, {"LOGR", 707, 1},
    {"NEGB", 704, 2}, {"POIS", 706, 1}, {"BTBN", 819, 3}, {"SMST", 820, 1}};

// Family number (1..24) and kind of an executor code; 0 when none.
int32_t family_of(int32_t code, int32_t *kind) {
  if (code >= 171 && code <= 192) return *kind = DISTR_DENSITY, code - 170;
  if (code >= 193 && code <= 214) return *kind = DISTR_INVERSE, code - 192;
  if (code >= 215 && code <= 236) return *kind = DISTR_CUMULATIVE, code - 214;
  if (code >= 237 && code <= 242) {
    static const int32_t kinds[3] = {DISTR_DENSITY, DISTR_INVERSE, DISTR_CUMULATIVE};
    *kind = kinds[(code - 237) % 3];
    return code <= 239 ? 23 : 24;
  }
  *kind = DISTR_CUMULATIVE;
  if (code == 67) return 13;  // @PTD: Student t
  if (code == 68) return 3;   // @PCX: chi-square
  if (code == 69) return 5;   // @PFD: F
  return 0;
}

// One comparison of the family checks: made only when every value it reads
// is known; a failure reports `rep`.
struct Checker {
  const double *a;
  const int32_t *k;
  double *reported;
  int32_t status = 0;
  // fail when `ok` is false over the arguments i (and j, when j >= 0)
  bool check(bool ok, int i, int j, double rep) {
    if (status != 0) return false;
    if (!k[i] || (j >= 0 && !k[j])) return true;
    if (ok) return true;
    status = 86;
    *reported = rep;
    return false;
  }
};

}  // namespace

int32_t DISTRINFO(int32_t *code, int32_t *distr, int32_t *kind, int32_t *nParams) {
  int32_t k;
  const int32_t fam = family_of(*code, &k);
  if (fam == 0) return 0;
  *distr = kFamilies[fam - 1].distr;
  *kind = k;
  *nParams = kFamilies[fam - 1].nParams;
  return -1;
}

int32_t DISTRCHECK(int32_t *code, const double *a, const int32_t *known, double *reported) {
  int32_t kind;
  const int32_t fam = family_of(*code, &kind);
  if (fam == 0) return 0;
  const int32_t np = kFamilies[fam - 1].nParams;
  const int X = np;  // position of the last argument (x or p)
  const bool inv = kind == DISTR_INVERSE;
  Checker c{a, known, reported};
  const double p1 = a[0], p2 = np > 1 ? a[1] : 0, p3 = np > 2 ? a[2] : 0, x = a[X];
  auto probCheck = [&] {
    if (inv && fam <= 22) c.check(x >= 0 && x <= 1, X, -1, x);
  };
  if (fam != 15) probCheck();
  switch (fam) {
    case 1: case 5: case 6: case 12: case 16:  // both parameters positive
      c.check(p1 > 0, 0, -1, p1);
      c.check(p2 > 0, 1, -1, p2);
      break;
    case 2: case 7: case 8: case 9: case 10: case 11:  // scale positive
      c.check(p2 > 0, 1, -1, p2);
      break;
    case 3: case 4: case 13: case 24:
      c.check(p1 > 0, 0, -1, p1);
      break;
    case 14:  // triangular: lower, mode, upper
      if (!inv) c.check(x >= p1, X, 0, x);
      c.check(p1 <= p2, 0, 1, p2);
      c.check(p2 <= p3, 1, 2, p3);
      if (!inv) c.check(x <= p3, X, 2, x);
      break;
    case 15:  // uniform: lower, upper
      c.check(p1 <= p2, 0, 1, p2);
      probCheck();
      if (!inv) {
        c.check(x <= p2, X, 1, x);
        if (c.status == 0 && known[X] && known[0] && x < p1) return 5;
      }
      break;
    case 17:
      c.check(p1 >= 0, 0, -1, p1);
      c.check(p2 >= 0 && p2 <= 1, 1, -1, p2);
      break;
    case 18:
      c.check(p1 > 0 && p1 <= 1, 0, -1, p1);
      break;
    case 19:
      c.check(p1 >= 1, 0, -1, p1);
      c.check(p2 >= 0, 1, -1, p2);
      c.check(p3 >= 1, 2, -1, p3);
      break;
    case 20:
      c.check(p1 > 0 && p1 < 1, 0, -1, p1);
      break;
    case 21:
      c.check(p1 > 0, 0, -1, p1);
      c.check(p2 > 0 && p2 < 1, 1, -1, p2);
      break;
    case 22:
      c.check(p1 > 0, 0, -1, p1);
      break;
    case 23: {  // beta-binomial: a negative parameter that is not known skips what follows
      for (int i = 0; i < 3 && c.status == 0; ++i) {
        if (!known[i] && a[i] < 0) return 0;
        c.check(a[i] >= 0, i, -1, a[i]);
      }
      c.check(x >= 0, X, -1, x);
      c.check(x <= p1, X, 0, x);
      break;
    }
    default:
      break;
  }
  return c.status;
}

double EVALDISTR(TVQTYPE *t, int32_t *distr, double *params, int32_t *kind, double *x, int32_t *status) {
  // the language has densities, distributions and their inverses only
  if (*kind < DISTR_DENSITY || *kind > DISTR_INVERSE) {
    *status = 2;
    return 0;
  }
  int32_t err = 0;
  intptr_t sampler = pxw_samp_create(t, distr, &err);
  if (sampler == 0 || err != 0) {
    if (sampler != 0) pxw_samp_delete(&sampler);
    *status = 1;
    return 0;
  }
  double value = 0;
  int32_t rc = 0;
  // The language writes a triangular distribution as (lower, mode, upper);
  // the library's sampler takes (lower, upper, mode).
  double p[3] = {params[0], params[1], params[2]};
  if (*distr == 815) p[1] = params[2], p[2] = params[1];
  for (int32_t i = 0; i < 3 && rc == 0; ++i) rc = pxw_samp_set_distr_param(&sampler, &i, &p[i]);
  if (rc == 0) rc = pxw_samp_eval_distr(&sampler, kind, x, &value);
  pxw_samp_delete(&sampler);
  // A value that is no finite number (a quantile at the end of an unbounded
  // support, a density at its pole) is no number the language can hold.
  if (rc != 0 || !std::isfinite(value)) {
    *status = 2;
    return 0;
  }
  *status = 0;
  return value;
}

/* ---- service-layer wrappers of the library's samplers ---------------------- */

intptr_t pxw_samp_create(TVQTYPE *t, int32_t *distr, int32_t *err) {
  int e = 0;
  pPXsample s = PXsampCreate(reinterpret_cast<pPXenv>(t->pxEnv), *distr, &e);
  *err = e;
  return reinterpret_cast<intptr_t>(s);
}

void pxw_samp_delete(intptr_t *sampler) {
  pPXsample s = reinterpret_cast<pPXsample>(*sampler);
  (void)PXsampDelete(&s);
  *sampler = 0;
}

int32_t pxw_samp_set_distr_param(intptr_t *sampler, int32_t *index, double *value) {
  return PXsampSetDistrParam(reinterpret_cast<pPXsample>(*sampler), *index, *value);
}

int32_t pxw_samp_eval_distr(intptr_t *sampler, int32_t *kind, double *x, double *value) {
  return PXsampEvalDistr(reinterpret_cast<pPXsample>(*sampler), *kind, *x, value);
}

int32_t pxw_samp_eval_distr_2(intptr_t *sampler, int32_t *kind, double *x, double *value) {
  return pxw_samp_eval_distr(sampler, kind, x, value);
}
