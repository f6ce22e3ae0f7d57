/*
 * varprimal.cpp - GETVARPRIMAL: the values of one scalar variable or one
 * attribute of the compiled model, in element order, for a program that
 * embeds the engine and asks from inside its progress callback.
 *
 * Values come from the engine's own variable storage, which holds a solve's
 * primal values once they have been read back from the library. While the
 * library is still iterating, that storage holds the values from before the
 * solve, so the query then answers "no solution" rather than hand out stale
 * numbers as current ones.
 */
#include <cmath>
#include <cstring>

#include "core.h"
#include "engine_export.h"
#include "model/gen.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace {

constexpr double kUndefinedObjective = 1e307;

// Resolves a caller's name: result 0 with either the scalar variable's number
// or the attribute's number set (the other 0), 1 when the name is neither.
int32_t find_var_name(int32_t *wh, TVQTYPE *t, const char *name, int32_t len, int32_t *scalar, int32_t *attr) {
  *scalar = *attr = 0;
  char field[64];
  std::memset(field, ' ', sizeof field);
  int32_t n = 0;
  while (n < 64 && (len <= 0 || n < len) && name[n] != '\0' && name[n] != ' ') {
    field[n] = name[n];
    ++n;
  }
  if (n == 0) return 1;
  int32_t flen = n, noPrefix = 0, changed = -1;
  MAKENAME(field, &flen, &noPrefix, &changed);
  if (changed == 0) return 1;  // the caller's spelling is not a model name
  int32_t kind = 0, index = 0;
  FINDNAME(wh, t, field, 64, &kind, &index);
  if (index <= 0) return 1;
  if (kind == tavr::comp::NK_SCALAR) *scalar = index;
  else if (kind == tavr::comp::NK_ATTR) *attr = index;
  else return 1;
  return 0;
}

}  // namespace

// Result 0 done, 1 the name is not a scalar variable or an attribute, 2 no
// work array, no solve of a class that keeps primal values, or no current
// solution values.
TVQ_EXPORT int32_t GETVARPRIMAL(TVQTYPE *t, const char *name, int32_t len, double *values) {
  using tavr::names::int_at;
  if (t == nullptr || t->workAddr == 0) return 2;
  auto *wh = reinterpret_cast<int32_t *>(t->workAddr);
  if (name == nullptr || values == nullptr) return 1;
  int32_t scalar = 0, attr = 0;
  if (find_var_name(wh, t, name, len, &scalar, &attr) != 0) return 1;
  // A solve path must be recorded, its objective known, the library no
  // longer running (progress item 11 is its "active" flag) and the solution
  // read back into the variable storage.
  // During a MIP search the storage holds the latest incumbent instead.
  const bool incumbent = t->solve.incumbentHeld != 0 && t->varBlk[VT_VALUE] > 0;
  if (!incumbent && (t->solve.solvePath == 0 || std::fabs(t->progDbl[1]) >= kUndefinedObjective ||
                     t->progInt[11] != 0 || t->solutionHeld == 0 || t->varBlk[VT_VALUE] <= 0))
    return 2;
  const double *x = blk_d(wh, t, t->varBlk[VT_VALUE]);
  const TvqCompiler &c = t->comp;
  if (scalar > 0) {
    values[0] = x[scalar - 1];
    return 0;
  }
  if (tavr::comp::last_ub(c) <= 0) return 1;  // no per-set attribute table
  for (int32_t s = 1; s <= tavr::comp::num_sets(c); ++s) {
    const int32_t f = int_at(wh, t, tavr::comp::last_ub(c), s);
    const int32_t k = int_at(wh, t, tavr::comp::last_ub(c), s + 1) - f;
    if (k <= 0 || attr < f || attr >= f + k) continue;
    const int32_t base = int_at(wh, t, tavr::comp::ina_ntr(c), s);
    const int32_t n = int_at(wh, t, tavr::comp::ihsm_nmems(c), s);
    for (int32_t m = 1; m <= n; ++m) values[m - 1] = x[base + (attr - f) + (m - 1) * k - 1];
    return 0;
  }
  return 1;
}
