/*
 * link_pointer.cpp - @POINTER( N): data exchanged with memory areas that the
 * calling program registered (its pointer table, 1-based). The engine never
 * touches that memory: every transfer goes through the host's GETPTRVALS,
 * PUTPTRVALS and PUTPTRSET with the host context word. POINTERIN reads the
 * targets of a data statement, POINTEROUT writes objects while statements
 * run, PTRSPECIALOUT and OBJVALUES serve the output operations after a
 * solve. Several objects through one pointer lie member by member.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "solve.h"
#include "solve/link.h"
#include "solve/link_int.h"
#include "tvqtype.h"

namespace tavr::link {
int32_t object_values(int32_t *wh, TVQTYPE *t, int32_t index, int32_t kind, std::vector<double> &out);
}

namespace {

using namespace tavr::link;

constexpr int32_t kFlftol = 2, kDualco = 46;

// A pointer operand as an integer: status 0, 1 below 1, 4 a fraction
// beyond tol (the pointer kept for the message).
int32_t pointer_of(TVQTYPE *t, double v, double tol, int32_t *p) {
  if (!(v >= 1.0) || v > TVQ_MAXINT) {
    *p = 0;
    return 1;
  }
  *p = static_cast<int32_t>(v);
  if (v - *p > tol) {
    t->msg.iarg[0] = *p;
    return 4;
  }
  return 0;
}

// The member names of set s as one text for the calling program: each name
// followed by a line end, the whole ended by a NUL.
bool set_stream(int32_t *wh, TVQTYPE *t, int32_t s, std::string &out) {
  int32_t ss = s, st = 0;
  BUILDSET(wh, t, &ss, &st);
  if (st != 0) return false;
  const int32_t m = set_members(wh, t, s);
  for (int32_t k = 1; k <= m; ++k) {
    char text[TVQ_LINE_CAP + 8];
    int32_t len = TVQ_LINE_CAP, member = k, mst = 0;
    MEMBERLABEL(wh, t, &ss, &member, text, &len, &mst);
    out.append(text, static_cast<size_t>(len > 0 ? len : 0));
    out += '\n';
  }
  out += '\0';
  return true;
}

void name_to_line(TVQTYPE *t, const char *name) {
  std::memset(t->cmdLine, ' ', TVQ_LINE_CAP);
  int32_t n = 0;
  while (n < TVQ_NAMEW && name[n] != '\0' && name[n] != ' ') ++n;
  std::memcpy(t->cmdLine, name, static_cast<size_t>(n));
}

}  // namespace

namespace tavr::link {

double special_value(TVQTYPE *t, int32_t code) {
  switch (code) {
    case -1: {
      int32_t c = 0;
      ATTRCLASS(t, &c);
      return c;
    }
    case -2: return t->solve.iterations;
    case -3: return CLOCKGETRUNTIME(t);
    case -4: return t->solve.isInteger ? t->solve.objBound : -t->inf;
    default: return 0.0;
  }
}

}  // namespace tavr::link

void POINTERIN(int32_t *wh, TVQTYPE *t, const double *vals, const int32_t *ints, const int32_t *tags,
               int32_t *nTargets, int32_t *nPointers, int32_t *status) {
  const int32_t nt = *nTargets, np = *nPointers;
  if (nt < 1 || np < 1 || (np != 1 && np != nt)) {
    *status = 1;
    return;
  }
  for (int32_t j = 0; j < nt; ++j)
    if (tags[j] != LT_ELEMENT && tags[j] != LT_ATTR) {
      *status = 1;
      return;
    }
  // The member count each target needs (attributes' sets built first).
  std::vector<int32_t> need(nt, 1);
  for (int32_t j = 0; j < nt; ++j) {
    if (tags[j] != LT_ATTR) continue;
    int32_t s = attr_set(wh, t, ints[j]), st = 0;
    BUILDSET(wh, t, &s, &st);
    if (st != 0) {
      *status = 2;
      return;
    }
    const int32_t m = set_members(wh, t, s);
    need[j] = m > 0 ? m : 0;
  }
  std::vector<std::vector<double>> got(nt);
  if (np == nt) {
    for (int32_t j = 0; j < nt; ++j) {
      if (tags[nt + j] != LT_NUMBER) {
        *status = 1;
        return;
      }
      int32_t p = 0;
      if (int32_t st = pointer_of(t, vals[nt + j], 1e-8, &p); st != 0) {
        *status = st;
        return;
      }
      got[j].assign(static_cast<size_t>(need[j]), 0.0);
      int32_t count = need[j];
      if (count > 0 && GETPTRVALS(&t->hostContext, &p, &count, got[j].data()) != 0) {
        *status = 1;
        return;
      }
    }
  } else {
    if (tags[nt] != LT_NUMBER) {
      *status = 1;
      return;
    }
    int32_t p = 0;
    if (int32_t st = pointer_of(t, vals[nt], t->wsDbl[kFlftol], &p); st != 0) {
      *status = st;
      return;
    }
    // One pointer for all: the targets share one set (single elements
    // belong to none and go only with each other).
    const int32_t set0 = tags[0] == LT_ATTR ? attr_set(wh, t, ints[0]) : 0;
    for (int32_t j = 1; j < nt; ++j) {
      const int32_t sj = tags[j] == LT_ATTR ? attr_set(wh, t, ints[j]) : 0;
      if (sj != set0) {
        *status = 3;
        return;
      }
    }
    const int32_t m = need[0];
    std::vector<double> all(static_cast<size_t>(m) * nt, 0.0);
    int32_t count = m * nt;
    if (count > 0 && GETPTRVALS(&t->hostContext, &p, &count, all.data()) != 0) {
      *status = 1;
      return;
    }
    for (int32_t j = 0; j < nt; ++j) {
      got[j].resize(static_cast<size_t>(m));
      for (int32_t i = 0; i < m; ++i) got[j][i] = all[static_cast<size_t>(i) * nt + j];
    }
  }
  // The stores, fixed as data.
  for (int32_t j = 0; j < nt; ++j) {
    if (tags[j] == LT_ELEMENT) {
      if (!got[j].empty()) put_elem_val(wh, t, ints[j], got[j][0]);
    } else {
      put_attr_vec(wh, t, ints[j], got[j].data(), static_cast<int32_t>(got[j].size()));
    }
  }
  *status = 0;
}

void POINTEROUT(int32_t *wh, TVQTYPE *t, const double *ptrVals, const int32_t *objIdx, const int32_t *objKind,
                int32_t *nPointers, int32_t *nObjects, int32_t *status) {
  const int32_t np = *nPointers, no = *nObjects;
  if (np < 1 || no < 1) {
    *status = 1;
    return;
  }
  if (np == 1 && no == 1 && objKind[0] == LK_SET && objIdx[0] >= 1 && objIdx[0] <= tavr::comp::num_sets(t->comp)) {
    std::string text;
    if (!set_stream(wh, t, objIdx[0], text)) {
      *status = 3;
      return;
    }
    const double v = ptrVals[0];
    int32_t p = v >= 1.0 && v <= TVQ_MAXINT ? static_cast<int32_t>(v) : 0;
    if (p < 1) {
      *status = 4;
      return;
    }
    int32_t count = static_cast<int32_t>(text.size());
    if (PUTPTRSET(&t->hostContext, &p, &count, text.data()) != 0) {
      t->msg.iarg[0] = p;
      *status = 4;
    } else {
      *status = 0;
    }
    return;
  }
  if (np != 1 && np != no) {
    *status = 1;
    return;
  }
  for (int32_t i = 0; i < no; ++i)
    if (objKind[i] == LK_SET || objKind[i] == LK_TEXT) {
      *status = 2;
      return;
    }
  std::string names;
  std::vector<int32_t> ends;
  for (int32_t i = 0; i < no; ++i) {
    names += object_name(wh, t, objIdx[i], objKind[i]);
    ends.push_back(static_cast<int32_t>(names.size()));
  }
  int32_t valBlk = 0, rows = 0, cols = 0, st = 0, n = no;
  RPTTABLE(wh, t, &n, names.data(), ends.data(), objKind, &valBlk, &rows, &cols, &st);
  if (st != 0) {
    RLSBLK(t, &valBlk);
    switch (st) {
      case 2: *status = 1; break;
      case 3: *status = 3; break;
      case 4: *status = 6; break;
      case 5: *status = 7; break;
      case 7: *status = 8; break;
      case 8: *status = 9; break;
      default: *status = 5; break;
    }
    return;
  }
  *status = 0;
  if (rows < 1) {
    RLSBLK(t, &valBlk);
    return;
  }
  std::vector<double> table(blk_d(wh, t, valBlk), blk_d(wh, t, valBlk) + static_cast<size_t>(rows) * cols);
  RLSBLK(t, &valBlk);
  if (np == 1) {
    // Member by member: the table's transpose.
    std::vector<double> mm(table.size());
    for (int32_t j = 0; j < cols; ++j)
      for (int32_t i = 0; i < rows; ++i) mm[static_cast<size_t>(i) * cols + j] = table[static_cast<size_t>(j) * rows + i];
    int32_t p = 0;
    if (pointer_of(t, ptrVals[0], 1e-6, &p) != 0) {
      t->msg.iarg[0] = p;
      *status = 4;
      return;
    }
    int32_t count = rows * cols;
    if (PUTPTRVALS(&t->hostContext, &p, &count, mm.data()) != 0) {
      t->msg.iarg[0] = p;
      *status = 4;
    }
    return;
  }
  for (int32_t j = 0; j < cols; ++j) {
    int32_t p = 0;
    if (pointer_of(t, ptrVals[j], 1e-6, &p) != 0) {
      t->msg.iarg[0] = p;
      *status = 4;
      return;
    }
    int32_t count = rows;
    (void)PUTPTRVALS(&t->hostContext, &p, &count, table.data() + static_cast<size_t>(j) * rows);
  }
}

void PTRSPECIALOUT(int32_t *, TVQTYPE *t, int32_t *pointer, const char *name, int32_t *code, int32_t *status) {
  name_to_line(t, name);
  double v = special_value(t, *code);
  int32_t one = 1, p = *pointer;
  if (PUTPTRVALS(&t->hostContext, &p, &one, &v) != 0) {
    t->msg.iarg[0] = p;
    core_msg(t, 107);
    *status = 2;
    return;
  }
  *status = 0;
}

void OBJVALUES(int32_t *wh, TVQTYPE *t, int32_t *valBlk, int32_t *cap, const char *name, int32_t *code,
               int32_t *first, int32_t *stride, int32_t *lastPos, int32_t *status) {
  name_to_line(t, name);
  int32_t kind = 0, index = 0;
  FINDNAME(wh, t, name, TVQ_NAMEW, &kind, &index);
  // The value code names the value; the object's own kind gives the table.
  int32_t linkKind = -1;
  if (kind == 4) linkKind = LK_ATTR + (*code & 3);
  else if (kind == 3 || kind == 5) linkKind = LK_SCALAR + (*code & 3);
  else if (kind == 2) linkKind = LK_ROW + (*code & 3);
  if (linkKind < 0) {
    core_msg(t, 102);
    return;
  }
  // A variable that is not a decision variable of the solved model has no
  // cost ranges to report: they read 1e30 there.
  std::vector<double> v;
  int32_t st = 0;
  const int32_t c = *code & 3;
  if (linkKind < LK_ROW && c >= 2) {
    std::vector<int32_t> slots;
    if (linkKind < LK_ATTR) slots.push_back(index);
    else {
      const int32_t m = set_members(wh, t, attr_set(wh, t, index));
      for (int32_t k = 1; k <= m; ++k) slots.push_back(attr_slot(wh, t, index, k));
    }
    for (int32_t sl : slots) {
      const int32_t state = t->varBlk[VT_STATUS] > 0 && sl >= 1 ? blk_i(wh, t, t->varBlk[VT_STATUS])[sl - 1] : 0;
      if (state < 4) {
        core_msg(t, 184);
        return;
      }
      v.push_back(1e30);
    }
  } else {
    st = object_values(wh, t, index, linkKind, v);
  }
  switch (st) {
    case 0: break;
    case 4: core_msg(t, 140); return;
    case 8: core_msg(t, linkKind >= LK_ROW ? 184 : 184); return;
    case 3: core_msg(t, 0); *status = 2; return;
    default: core_msg(t, 102); return;
  }
  const int32_t count = static_cast<int32_t>(v.size());
  const int64_t lastNeeded = static_cast<int64_t>(*first) + static_cast<int64_t>(count - 1) * *stride;
  if (lastNeeded > *cap) {
    int32_t want = *first + 256 + count * *stride, type = 6, sst = 0;
    SETBLK(&type, &want, wh, t, valBlk, &sst);
    if (sst != 0) {
      core_msg(t, 0);
      *status = 2;
      return;
    }
    *cap = want;
  }
  double *out = blk_d(wh, t, *valBlk);
  int32_t pos = *first;
  for (int32_t i = 0; i < count; ++i, pos += *stride) {
    double x = v[i];
    CLEANZERO(t, &x);
    out[pos - 1] = x;
    *lastPos = pos;
  }
  (void)kDualco;
}
