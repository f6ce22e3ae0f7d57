/*
 * link_store.cpp - the common last step of the input links that fetch a
 * table of data (text files, databases): STOREINPUT checks the order of the
 * statement's objects, defines the statement's set from the fetched member
 * names, builds the sets whose attributes receive values and stores the
 * values into the attributes and single elements, matched by position. Also
 * the element stores the links share: one value into one element, a vector
 * into an attribute or into a list of elements, each fixed as data.
 */
#include <cstring>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/memberlist.h"
#include "model/symtab.h"
#include "solve/link.h"
#include "solve/link_int.h"
#include "tvqtype.h"

namespace tavr::link {

using namespace tavr::comp;

int32_t set_members(int32_t *wh, TVQTYPE *t, int32_t s) { return iget(wh, t, ihsm_nmems(t->comp), s); }

int32_t attr_set(int32_t *wh, TVQTYPE *t, int32_t a) { return iget(wh, t, t->comp.idOwnr, a); }

int32_t attr_slot(int32_t *wh, TVQTYPE *t, int32_t a, int32_t k) {
  const TvqCompiler &c = t->comp;
  const int32_t s = attr_set(wh, t, a);
  const int32_t first = iget(wh, t, last_ub(c), s), attrs = iget(wh, t, last_ub(c), s + 1) - first;
  const int32_t base = iget(wh, t, ina_ntr(c), s);
  if (base < 1 || attrs < 1) return 0;
  return base + (a - first) + (k - 1) * attrs;
}

void put_elem_val(int32_t *wh, TVQTYPE *t, int32_t slot, double value) {
  if (slot < 1 || slot > t->varCap || t->varBlk[VT_VALUE] <= 0) return;
  blk_d(wh, t, t->varBlk[VT_VALUE])[slot - 1] = value;
  if (t->varBlk[VT_STATUS] > 0) blk_i(wh, t, t->varBlk[VT_STATUS])[slot - 1] = 6;  // given as data
  if (t->varBlk[VT_INDEX] > 0) blk_i(wh, t, t->varBlk[VT_INDEX])[slot - 1] = 0;  // known before generation
}

void put_attr_vec(int32_t *wh, TVQTYPE *t, int32_t a, const double *values, int32_t count) {
  const int32_t m = set_members(wh, t, attr_set(wh, t, a));
  const int32_t n = count < m ? count : m;
  for (int32_t k = 1; k <= n; ++k) put_elem_val(wh, t, attr_slot(wh, t, a, k), values[k - 1]);
}

int32_t set_from_list(int32_t *wh, TVQTYPE *t, int32_t s, const char *names, int32_t count) {
  TvqCompiler &c = t->comp;
  if (set_members(wh, t, s) > 0) return 2;
  if (tavr::comp::set_positions(wh, t, s) != 0) return 7;  // derived sets are defined by the compiler only
  // A primitive set: its member names follow one another in the member-name
  // table, so a set without members takes the new names at the table's end.
  for (int32_t i = 0; i < count; ++i)
    for (int32_t j = 0; j < i; ++j)
      if (std::memcmp(names + static_cast<size_t>(i) * TVQ_NAMEW, names + static_cast<size_t>(j) * TVQ_NAMEW,
                      TVQ_NAMEW) == 0) {
        std::memset(t->msg.text2, ' ', sizeof t->msg.text2);
        std::memcpy(t->msg.text2, names + static_cast<size_t>(i) * TVQ_NAMEW, TVQ_NAMEW);
        return 6;
      }
  int32_t first = 0;
  for (int32_t i = 0; i < count; ++i) {
    std::vector<char> name(names + static_cast<size_t>(i) * TVQ_NAMEW,
                           names + static_cast<size_t>(i + 1) * TVQ_NAMEW);
    if (tavr::comp::name_add(wh, t, c.kpName, c.numPrimNames, c.kpCap, name.data()) != 0) return 1;
    if (i == 0) first = c.numPrimNames;
  }
  if (count > 0) {
    tavr::comp::iput(wh, t, inx_ntr(c), s, first);
    tavr::comp::iput(wh, t, ihsm_nmems(c), s, count);
    if (c.setBuilt > 0) tavr::comp::iput(wh, t, c.setBuilt, s, 0);
  }
  int32_t st = 0, ss = s;
  BUILDSET(wh, t, &ss, &st);
  return st == 0 ? 0 : 5;
}

void transpose(std::vector<double> &v, int32_t rows, int32_t cols) {
  if (rows < 2 || cols < 2) return;
  std::vector<double> out(v.size());
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < cols; ++j) out[static_cast<size_t>(j) * rows + i] = v[static_cast<size_t>(i) * cols + j];
  std::copy(out.begin(), out.begin() + static_cast<ptrdiff_t>(rows) * cols, v.begin());
}

}  // namespace tavr::link

void STOREINPUT(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *rows, const int32_t *objVal, const int32_t *objTag,
                int32_t *, int32_t *valBlk, int32_t *, int32_t *nameBlk, int32_t *, int32_t *buildFlag,
                int32_t *status) {
  using namespace tavr::link;
  const int32_t R = *rows;
  // Pass 1: the order of the objects.
  bool single = false;
  int32_t s = 0, k = 0, p = 0;
  for (int32_t i = 0; i < *n; ++i) {
    if (objTag[i] == LT_ATTR) {
      if (single) {
        *status = 5;
        return;
      }
      k += 1;
      p = attr_set(wh, t, objVal[i]);
    } else if (objTag[i] == LT_SET) {
      if (s != 0 || single) {
        *status = 5;
        return;
      }
      s = objVal[i];
    } else if (objTag[i] == LT_ELEMENT) {
      single = true;
    }
  }
  // Defining the set.
  if (s != 0) {
    const int32_t d = NDIMS1(wh, t, &s);
    const int32_t count = R * d;
    std::vector<char> names(static_cast<size_t>(count > 0 ? count : 1) * TVQ_NAMEW, ' ');
    if (count > 0 && *nameBlk > 0)
      std::memcpy(names.data(), blk_c(wh, t, *nameBlk), static_cast<size_t>(count) * TVQ_NAMEW);
    const int32_t st = set_from_list(wh, t, s, names.data(), count);
    switch (st) {
      case 0: break;
      case 1: *status = 1; return;
      case 2: *status = 14; return;
      case 4: *status = 6; return;
      case 5: t->msg.iarg[1] = s; *status = 7; return;
      case 6: *status = 16; return;
      default: *status = 4; return;
    }
  }
  // Preparing the attributes.
  std::vector<double> values;
  if (*valBlk > 0) {
    const int32_t size = t->bt.size[*valBlk] / 2;
    values.assign(blk_d(wh, t, *valBlk), blk_d(wh, t, *valBlk) + size);
  }
  if (k >= 1) {
    if (s == 0) s = p;
    if (ISSCALARSYM(wh, t, &s) == 0) {
      int32_t st = 0;
      BUILDSET(wh, t, &s, &st);
      if (st != 0) {
        t->msg.iarg[1] = s;
        *status = 7;
        return;
      }
    }
    if (k >= 2 && static_cast<int64_t>(R) * k <= static_cast<int64_t>(values.size())) transpose(values, R, k);
  }
  // Pass 2: the stores.
  int32_t j = 0;
  for (int32_t i = 0; i < *n; ++i) {
    if (objTag[i] == LT_ELEMENT) {
      if (j < static_cast<int32_t>(values.size())) put_elem_val(wh, t, objVal[i], values[j]);
      j += 1;
    } else if (objTag[i] == LT_ATTR) {
      if (set_members(wh, t, s) < 1 && ISSCALARSYM(wh, t, &s) != 0) {
        int32_t st = 0, rr = R;
        tavr::comp::NUMBEREDSET(wh, t, &s, &rr, &st);
        if (st != 0) {
          *status = 1;
          return;
        }
      }
      int32_t st = 0;
      BUILDSET(wh, t, &s, &st);
      if (st == 0 && (*buildFlag != 0 || set_members(wh, t, p) < 1)) BUILDSET(wh, t, &p, &st);
      if (st != 0) {
        t->msg.iarg[1] = s;
        *status = 7;
        return;
      }
      if (R >= 1) {
        const int32_t m = set_members(wh, t, p);
        if (m < 1) {
          *status = 8;
          return;
        }
        // Each column holds R values and m members receive one each; a lone
        // attribute (no transposition) takes all its values, which a record
        // of one member and a row of values gives (R members, R x m/R values).
        const int32_t avail = static_cast<int32_t>(values.size()) - j;
        const int32_t want = k == 1 ? m : (R < m ? R : m);
        const int32_t cnt = want < avail ? want : avail;
        if (cnt > 0) put_attr_vec(wh, t, objVal[i], values.data() + j, cnt);
        j += k == 1 ? (cnt > R ? cnt : R) : R;
      } else {
        j += R;
      }
    }
  }
  *status = 0;
}
