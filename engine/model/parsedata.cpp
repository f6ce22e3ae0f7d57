/*
 * parsedata.cpp - the compiler's actions for DATA and INIT sections. Values
 * go straight into the variable table while the model text is compiled: a
 * DATA value fixes a variable (kind 6), "?" asks for it at run time (kind
 * 5), an INIT value is a starting value. A statement names its columns
 * before "=", then gives the values row by row; one value for a whole
 * attribute fills every element. A set named among the columns receives its
 * members from the values, and the attributes beside it their values; in
 * the data-frame form each row is a new member followed by its values.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "model/compiler_state.h"
#include "model/parse_int.h"
#include "model/parselink.h"
#include "model/symtab.h"
#include "model/tokens.h"
#include "tvqtype.h"

namespace tavr::comp::parse {
namespace {

constexpr int32_t kNoCount = TVQ_MAXINT;

double *value_of(Parse &p, int32_t v) { return blk_d(p.wh, p.t, p.t->varBlk[VT_VALUE]) + (v - 1); }
int32_t *kind_of(Parse &p, int32_t v) { return blk_i(p.wh, p.t, p.t->varBlk[VT_STATUS]) + (v - 1); }
// The generation pass in which the element's value became known.
int32_t *pass_of(Parse &p, int32_t v) { return blk_i(p.wh, p.t, p.t->varBlk[VT_INDEX]) + (v - 1); }

bool in_data(const Parse &p) { return p.c.inData != 0; }

[[nodiscard]] int32_t ask(Parse &p, int32_t v) {
  int32_t k = in_data(p) ? 0 : 1;
  int32_t &blk = p.t->askLists[k][0];
  int32_t &count = p.t->askLists[k][1];
  int32_t cap = blk > 0 ? p.t->bt.size[blk] : 0;
  if (grow_ints(p.wh, p.t, blk, cap, count + 1, 64) != 0) return 41;
  count += 1;
  iput(p.wh, p.t, blk, count, v);
  return 0;
}

// Stores one value (kind 6) or one request (kind 5) in variable v.
bool store(Parse &p, int32_t v, double value, int32_t kind) {
  if (v < 1 || v > p.t->varCap) return fail(p, 19);
  if (kind == 5) {
    if (ask(p, v) != 0) return fail(p, 41);
    if (in_data(p)) {
      *kind_of(p, v) = 5;
      *pass_of(p, v) = 0;  // data: known before the first generation pass
    }
    *value_of(p, v) = p.t->inf;
    return true;
  }
  if (in_data(p)) {
    if (*kind_of(p, v) == 5 || *kind_of(p, v) == 6) {
      p.t->msg.iarg[1] = v;
      return fail(p, 204);
    }
    *value_of(p, v) = value;
    *kind_of(p, v) = 6;
    *pass_of(p, v) = 0;  // data: known before the first generation pass
  } else if (*kind_of(p, v) < 4) {
    *value_of(p, v) = value;
  }
  return true;
}

int32_t attrs_of(Parse &p, int32_t s) {
  return iget(p.wh, p.t, last_ub(p.c), s + 1) - iget(p.wh, p.t, last_ub(p.c), s);
}

bool action_section_open(Parse &p) {
  if ((p.curToken == 294 || p.curToken == 302) && !named_section(p)) return false;
  if (p.parenDepth >= 1) return fail(p, 2);
  if (p.calcFlag || !p.ops.empty() || p.c.inData || p.c.inInit) return fail(p, 1);
  if (p.curToken == 293 || p.curToken == 294) p.c.inData = 1;
  else p.c.inInit = 1;
  p.data = DataStmt();
  return true;
}

bool action_section_close(Parse &p) {
  if (p.c.inData) {
    if (int32_t st = output_section_end(p); st) return fail(p, st);  // dlcomp
  }
  p.c.inData = p.c.inInit = 0;
  p.data = DataStmt();
  p.state = 1;
  end_check(p);
  return false;
}

bool action_column(Parse &p) {
  DataStmt &d = p.data;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  switch (kind) {
    case NK_NONE:
    case NK_SCALAR:
      if (d.stmtSet == -1) d.stmtSet = 0;
      else if (d.stmtSet != 0) d.mixed = true;
      break;
    case NK_SET:
      if (p.c.inInit) return fail(p, 143);
      if (iget(p.wh, p.t, p.c.setBuilt, idx) == 1) {
        p.t->msg.iarg[1] = idx;
        return fail(p, 144);
      }
      d.setColumns += 1;
      if (d.stmtSet > 0 && d.stmtSet != idx) d.mixed = true;
      d.stmtSet = idx;
      break;
    case NK_ROW:
      return fail(p, 18);
    case NK_SUBMODEL:
      return fail(p, 237);
    case NK_ATTR: {
      int32_t s = iget(p.wh, p.t, p.c.idOwnr, idx);
      if (d.stmtSet == -1) d.stmtSet = s;
      else if (d.stmtSet != s) {
        d.stmtSet = 0;
        d.mixed = true;
      }
      break;
    }
    default:
      return fail(p, 1);
  }
  d.cols.emplace_back(name_of(p), TVQ_NAMEW);
  return true;
}

bool action_equals(Parse &p) {
  DataStmt &d = p.data;
  p.t->nameScanMode = 1;
  d.valuesRead = 0;
  d.expected = 0;
  bool built = false;
  for (const std::string &name : d.cols) {
    int32_t kind = 0, idx = 0;
    find_name(p.wh, p.t, name.data(), kind, idx);
    DataSlot slot;
    switch (kind) {
      case NK_ATTR: {
        int32_t s = iget(p.wh, p.t, p.c.idOwnr, idx);
        if (d.setColumns == 0 && !built) {
          if (build_set(p, s) != 0) {
            p.t->msg.iarg[1] = s;
            return fail(p, 167);
          }
          if (iget(p.wh, p.t, ihsm_nmems(p.c), s) < 1) {
            d.sizeByData = true;
            d.setColumns = 1;
            d.expected = kNoCount;
            built = true;
          }
        }
        slot.target = 4;
        slot.attr = idx;
        slot.set = s;
        slot.stride = attrs_of(p, s);
        slot.next = iget(p.wh, p.t, ina_ntr(p.c), s) + idx - iget(p.wh, p.t, last_ub(p.c), s);
        if (d.expected != kNoCount) d.expected += iget(p.wh, p.t, ihsm_nmems(p.c), s);
        d.lastSet = s;
        d.slots.push_back(slot);
        break;
      }
      case NK_NONE:
      case NK_SCALAR: {
        if (kind == NK_NONE) {
          if (int32_t st = add_scalar(p, name.data(), idx); st) return fail(p, st);
        }
        slot.target = 0;
        slot.next = idx;
        if (d.expected != kNoCount) d.expected += 1;
        d.slots.push_back(slot);
        break;
      }
      case NK_SET: {
        int32_t pos = set_positions(p.wh, p.t, idx);
        d.expected = kNoCount;
        d.lastSet = idx;
        if (pos == 0) {
          slot.kind = 4;
          slot.target = 12;
          slot.set = idx;
          d.slots.push_back(slot);
        } else {
          for (int32_t k = 1; k <= pos; ++k) {
            DataSlot comp;
            comp.kind = 5;
            comp.target = 12;
            comp.set = set_index_set(p.wh, p.t, idx, k);
            comp.position = k;
            comp.attr = idx;  // the derived set itself
            d.slots.push_back(comp);
          }
          iput(p.wh, p.t, its_dns(p.c), idx, 0);
        }
        break;
      }
      case NK_ROW:
        return fail(p, 18);
      case NK_SUBMODEL:
        return fail(p, 237);
      default:
        return fail(p, 1);
    }
  }
  return true;
}

// The data-frame form, decided at a statement's first value when that value
// is a member name: two columns, a primitive set S without members and an
// attribute A of a two-dimensional set over (S, T) without members, where T
// has members. Each row is then a new member of S followed by one value of A
// per member of T. Returns false with a status when the columns have that
// shape but break one of its rules.
bool decide_frame(Parse &p) {
  DataStmt &d = p.data;
  TvqCompiler &c = p.c;
  if (d.valuesRead != 0 || d.slots.size() != 2) return true;
  const DataSlot &col = d.slots[0], &val = d.slots[1];
  if (col.kind != 4 || val.target != 4 || set_positions(p.wh, p.t, val.set) != 2) return true;
  int32_t s = col.set, l = val.set;
  int32_t firstParent = iget(p.wh, p.t, c.setParents, iget(p.wh, p.t, c.parentStart, l));
  if (firstParent != s) {
    p.t->msg.iarg[1] = l;
    return fail(p, 364);
  }
  int32_t t = set_index_set(p.wh, p.t, l, 2);
  if (build_set(p, t) != 0) {
    p.t->msg.iarg[1] = t;
    return fail(p, 167);
  }
  int32_t members = set_members(p, t);
  if (members < 1 || set_members(p, s) > 0 || set_members(p, l) > 0 ||
      iget(p.wh, p.t, c.setBuilt, l) == 1)
    return fail(p, 1);
  d.frame = true;
  d.frameWidth = members + 1;
  d.mixed = false;
  return true;
}

// The slot the next value goes to, after the checks every value makes.
// `name`: the value is a member name (the data-frame form may start).
DataSlot *next_slot(Parse &p, bool name = false) {
  DataStmt &d = p.data;
  if (d.slots.empty()) {
    fail(p, 1);
    return nullptr;
  }
  if (name && !decide_frame(p)) return nullptr;
  if (d.valuesRead >= d.expected) {
    p.t->msg.iarg[1] = static_cast<int32_t>(d.expected);
    fail(p, 19);
    return nullptr;
  }
  if (d.mixed) {
    fail(p, 6);
    return nullptr;
  }
  if (d.frame) {
    // A row begins with its member, the rest of the row are values.
    bool rowStart = d.valuesRead % d.frameWidth == 0;
    if (name && !rowStart) {
      fail(p, 1);
      return nullptr;
    }
    return &d.slots[rowStart ? 0 : 1];
  }
  return &d.slots[static_cast<size_t>(d.valuesRead) % d.slots.size()];
}

bool value_into(Parse &p, DataSlot &slot, double value, int32_t kind) {
  DataStmt &d = p.data;
  if (d.setColumns >= 1) {
    slot.vals.push_back(value);
    slot.kinds.push_back(kind);
  } else {
    if (!store(p, slot.next, value, kind)) return false;
    slot.next += slot.stride;
  }
  slot.last = value;
  return true;
}

bool member_value(Parse &p, DataSlot &slot, const char *name);

// One number; `name`: it stands where a member name may start a data frame.
bool number_value(Parse &p, double v, bool name) {
  DataStmt &d = p.data;
  DataSlot *slot = next_slot(p, name);
  if (slot == nullptr) return false;
  d.minus = 0;
  if (slot->kind == 4 || slot->kind == 5) {
    if (v < 1 || v > TVQ_MAXINT || v != std::floor(v)) return fail(p, 148);
    char name[TVQ_NAMEW];
    std::memset(name, ' ', sizeof name);
    int n = std::snprintf(name, sizeof name, "%d", static_cast<int32_t>(v));
    name[n] = ' ';
    return member_value(p, *slot, name);
  }
  if (!value_into(p, *slot, v, 6)) return false;
  slot->kind = 1;
  d.valuesRead += 1;
  return true;
}

bool action_number(Parse &p) {
  double v = (p.data.minus % 2) ? -p.sym.val : p.sym.val;
  return number_value(p, v, data_nonum(p));
}

bool action_ask(Parse &p) {
  DataStmt &d = p.data;
  p.c.extRefCount += 1;
  DataSlot *slot = next_slot(p);
  if (slot == nullptr) return false;
  if (slot->kind == 4 || slot->kind == 5) return fail(p, 159);
  if (!value_into(p, *slot, 0.0, 5)) return false;
  slot->kind = 2;
  d.valuesRead += 1;
  return true;
}

bool empty_value(Parse &p) {
  DataStmt &d = p.data;
  DataSlot *slot = next_slot(p);
  if (slot == nullptr) return false;
  if (slot->kind == 4 || slot->kind == 5) return fail(p, 159);
  if (d.setColumns >= 1) {
    slot->vals.push_back(0.0);
    slot->kinds.push_back(0);
  } else {
    slot->next += slot->stride;
  }
  slot->kind = 3;
  d.valuesRead += 1;
  return true;
}

bool action_value_comma(Parse &p) {
  // An empty value when the "," follows "=" or another ",".
  if (p.prevState == 28 || p.prevState == 32) return empty_value(p);
  return true;
}

bool member_value(Parse &p, DataSlot &slot, const char *name) {
  DataStmt &d = p.data;
  TvqCompiler &c = p.c;
  if (slot.kind == 4) {
    if (int32_t st = name_add(p.wh, p.t, c.kpName, c.numPrimNames, c.kpCap, name); st) return fail(p, st);
    if (iget(p.wh, p.t, inx_ntr(c), slot.set) == 0) iput(p.wh, p.t, inx_ntr(c), slot.set, c.numPrimNames);
    d.newMembers += 1;
  } else if (slot.kind == 5) {
    int32_t q = slot.set;
    int32_t first = iget(p.wh, p.t, inx_ntr(c), q), n = iget(p.wh, p.t, ihsm_nmems(c), q);
    int32_t found = 0;
    if (c.kpName > 0 && first >= 1) {
      const char *names = blk_c(p.wh, p.t, c.kpName);
      for (int32_t k = 0; k < n && found == 0; ++k)
        if (std::memcmp(names + static_cast<size_t>(first + k - 1) * TVQ_NAMEW, name, TVQ_NAMEW) == 0)
          found = k + 1;
    }
    if (found == 0) {
      int32_t len = 0;
      while (len < TVQ_NAMEW && name[len] != ' ') ++len;
      std::memset(p.t->msg.text2, ' ', sizeof p.t->msg.text2);
      std::memcpy(p.t->msg.text2, name, len);
      return fail(p, 29);
    }
    c.tuple[slot.position - 1] = found;
    if (slot.position == set_positions(p.wh, p.t, slot.attr)) {
      if (int32_t st = add_tuple(p, slot.attr, c.tuple, slot.position); st) return fail(p, st);
    }
  } else {
    return fail(p, 1);
  }
  d.valuesRead += 1;
  return true;
}

bool action_member(Parse &p) {
  DataSlot *slot = next_slot(p, true);
  if (slot == nullptr) return false;
  p.data.minus = 0;
  return member_value(p, *slot, name_of(p));
}

bool action_sign(Parse &p) {
  if (p.curToken == 6) p.data.minus += 1;
  return true;
}

// Builds the statement's set and clears the statement.
bool statement_done(Parse &p) {
  int32_t s = p.data.lastSet;
  p.data = DataStmt();
  if (s > 0 && build_set(p, s) != 0) {
    p.t->msg.iarg[1] = s;
    return fail(p, 167);
  }
  return true;
}

// Members named 1 .. n for a primitive set sized by its data.
[[nodiscard]] int32_t numbered_members(Parse &p, int32_t s, int32_t n) {
  TvqCompiler &c = p.c;
  for (int32_t k = 1; k <= n; ++k) {
    char name[TVQ_NAMEW];
    std::memset(name, ' ', sizeof name);
    int len = std::snprintf(name, sizeof name, "%d", k);
    name[len] = ' ';
    if (int32_t st = name_add(p.wh, p.t, c.kpName, c.numPrimNames, c.kpCap, name); st) return st;
    if (k == 1) iput(p.wh, p.t, inx_ntr(c), s, c.numPrimNames);
  }
  iput(p.wh, p.t, ihsm_nmems(c), s, n);
  return 0;
}

// A derived set sized by its data: the one direct parent without members
// gets members 1 .. q, q the row count over the other parents' member counts.
[[nodiscard]] int32_t size_derived(Parse &p, int32_t s, int32_t n) {
  TvqCompiler &c = p.c;
  int32_t from = iget(p.wh, p.t, c.parentStart, s), to = iget(p.wh, p.t, c.parentStart, s + 1);
  int32_t empty = 0, emptyCount = 0;
  int64_t product = 1;
  for (int32_t k = from; k < to; ++k) {
    int32_t q = iget(p.wh, p.t, c.setParents, k);
    int32_t members = iget(p.wh, p.t, ihsm_nmems(c), q);
    if (members < 1) {
      empty = q;
      emptyCount += 1;
    } else {
      product *= members;
    }
  }
  p.t->msg.iarg[1] = s;
  if (emptyCount != 1 || set_positions(p.wh, p.t, empty) != 0 || product < 1 || n % product != 0) return 268;
  if (int32_t st = numbered_members(p, empty, static_cast<int32_t>(n / product)); st) return st;
  if (build_set(p, empty) != 0) return 167;
  iput(p.wh, p.t, its_dns(c), s, -1);  // every combination of its parents
  return 0;
}

bool action_statement_end(Parse &p) {
  DataStmt &d = p.data;
  p.t->nameScanMode = 11;
  if (p.prevState == 32) {
    if (!empty_value(p)) return false;
  }
  const int32_t slots = static_cast<int32_t>(d.slots.size());
  if (d.setColumns == 0 && !d.sizeByData) {
    if (d.valuesRead != d.expected) {
      // One row for every element: copy each slot's first value onward.
      if (d.valuesRead != slots) {
        p.t->msg.iarg[1] = static_cast<int32_t>(d.expected);
        return fail(p, 19);
      }
      for (DataSlot &slot : d.slots) {
        if (slot.target != 4) continue;
        int32_t s = slot.set;
        int32_t n = iget(p.wh, p.t, ihsm_nmems(p.c), s);
        int32_t first = slot.next - slot.stride;
        for (int32_t m = 2; m <= n; ++m) {
          int32_t v = first + (m - 1) * slot.stride;
          if (slot.kind == 2) {
            if (!store(p, v, 0.0, 5)) return false;
          } else if (slot.kind == 1) {
            // The value read, not the first element's: in INIT that element
            // may hold data, which a starting value neither replaces nor copies.
            if (!store(p, v, slot.last, 6)) return false;
          }
        }
      }
    }
    return statement_done(p);
  }
  if (d.frame) {
    // Rows of |T| + 1 values: the new members of S, then A's set over (S, T).
    if (d.valuesRead % d.frameWidth != 0) {
      p.t->msg.iarg[1] = d.frameWidth;
      p.t->msg.iarg[2] = d.valuesRead;
      p.t->msg.iarg[3] = d.lastSet;
      return fail(p, 146);
    }
    int32_t s = d.slots[0].set;
    TvqCompiler &c = p.c;
    iput(p.wh, p.t, inx_ntr(c), s, c.numPrimNames - d.newMembers + 1);
    iput(p.wh, p.t, ihsm_nmems(c), s, d.newMembers);
    for (int32_t q : {s, d.lastSet}) {
      if (build_set(p, q) != 0) {
        p.t->msg.iarg[1] = q;
        return fail(p, 167);
      }
    }
    DataSlot &slot = d.slots[1];
    int32_t first = iget(p.wh, p.t, ina_ntr(c), slot.set) + slot.attr - iget(p.wh, p.t, last_ub(c), slot.set);
    for (size_t k = 0; k < slot.vals.size(); ++k) {
      if (slot.kinds[k] == 0) continue;
      if (!store(p, first + static_cast<int32_t>(k) * slot.stride, slot.vals[k], slot.kinds[k])) return false;
    }
    return statement_done(p);
  }
  if (slots == 0 || d.valuesRead % slots != 0) {
    p.t->msg.iarg[1] = slots;
    p.t->msg.iarg[2] = d.valuesRead;
    p.t->msg.iarg[3] = d.lastSet;
    return fail(p, 146);
  }
  int32_t n = d.valuesRead / slots;
  int32_t s = d.lastSet;
  if (s <= 0) return statement_done(p);
  if (d.sizeByData) {
    if (set_positions(p.wh, p.t, s) == 0) {
      if (int32_t st = numbered_members(p, s, n); st) return fail(p, st);
    } else if (int32_t st = size_derived(p, s, n); st) {
      return fail(p, st);
    }
  } else if (set_positions(p.wh, p.t, s) == 0) {
    iput(p.wh, p.t, ihsm_nmems(p.c), s, iget(p.wh, p.t, ihsm_nmems(p.c), s) + d.newMembers);
  }
  if (n == 0) {
    iput(p.wh, p.t, its_dns(p.c), s, 0);
    iput(p.wh, p.t, p.c.setBuilt, s, 1);
    return statement_done(p);
  }
  if (build_set(p, s) != 0) {
    p.t->msg.iarg[1] = s;
    return fail(p, 167);
  }
  // The held values go into place now that the elements exist.
  for (DataSlot &slot : d.slots) {
    if (slot.target != 4) continue;
    int32_t first = iget(p.wh, p.t, ina_ntr(p.c), slot.set) + slot.attr - iget(p.wh, p.t, last_ub(p.c), slot.set);
    for (size_t k = 0; k < slot.vals.size(); ++k) {
      int32_t v = first + static_cast<int32_t>(k) * slot.stride;
      if (slot.kinds[k] == 0) continue;
      if (!store(p, v, slot.vals[k], slot.kinds[k])) return false;
    }
  }
  return statement_done(p);
}

// "..": a member range continues the member list of a primitive set column.
// It must follow a member name, in a statement whose only column is that set.
bool action_range_open(Parse &p) {
  const DataStmt &d = p.data;
  if (p.prevState != 85 || d.frame || d.slots.size() != 1 || d.slots[0].kind != 4 || d.newMembers < 1)
    return fail(p, 180);
  return true;
}

// The last name of the range: the set's members run from the name before
// ".." to this one.
bool action_range_close(Parse &p) {
  DataStmt &d = p.data;
  if (int32_t st = expand_range(p, d.slots[0].set, d.newMembers, name_of(p)); st) return fail(p, st);
  d.newMembers = 0;
  return true;
}

// ";" after a range: the members are in place, so the statement only builds
// its set and ends.
bool action_range_end(Parse &p) {
  p.t->nameScanMode = 11;
  if (!statement_done(p)) return false;
  p.nerr = 0;
  p.done = true;
  return false;
}

}  // namespace

// True when the statement's next value goes to a set column.
bool data_next_is_member(const Parse &p) {
  const DataStmt &d = p.data;
  if (d.slots.empty()) return false;
  if (d.frame) return d.valuesRead % d.frameWidth == 0;  // the row label
  const DataSlot &slot = d.slots[static_cast<size_t>(d.valuesRead) % d.slots.size()];
  return slot.kind == 4 || slot.kind == 5;
}

// NONUM: a value that goes to a set column is read as a member name.
bool data_nonum(const Parse &p) {
  if (!p.c.inData && !p.c.inInit) return false;
  if (!(p.state == 28 || p.state == 30 || p.state == 32 || p.state == 85)) return false;
  return data_next_is_member(p);
}

// Values that an import reads go through the same checks and storage as
// values written in the statement.
bool data_feed_number(Parse &p, double v) {
  p.data.minus = 0;
  return number_value(p, v, data_next_is_member(p));
}

bool data_feed_member(Parse &p, const char *name64) {
  DataSlot *slot = next_slot(p, true);
  if (slot == nullptr) return false;
  p.data.minus = 0;
  return member_value(p, *slot, name64);
}

int64_t data_expected(const Parse &p) { return p.data.expected; }
bool data_slot_is_member(const Parse &p, int32_t k) {
  const DataSlot &slot = p.data.slots[static_cast<size_t>(k)];
  return slot.kind == 4 || slot.kind == 5;
}
int32_t data_slot_count(const Parse &p) { return static_cast<int32_t>(p.data.slots.size()); }
int32_t data_set_columns(const Parse &p) { return p.data.setColumns; }
bool data_mixed(const Parse &p) { return p.data.mixed; }
bool data_size_by_data(const Parse &p) { return p.data.sizeByData; }
bool data_only_set_columns(const Parse &p) {
  for (const DataSlot &slot : p.data.slots)
    if (slot.target != 12) return false;
  return !p.data.slots.empty();
}

// The actions of DATA and INIT sections; false ends the call.
bool data_action(Parse &p) {
  switch (p.state) {
    case 25: return action_section_open(p);
    case 26: return action_column(p);
    case 27: return action_section_close(p);
    case 28: return action_equals(p);
    case 30: return action_number(p);
    case 31: return action_ask(p);
    case 32: return action_value_comma(p);
    case 34:
      if (!action_statement_end(p)) return false;
      p.nerr = 0;
      p.done = true;
      return false;
    case 58: return action_sign(p);
    case 85: return action_member(p);
    case 95: return action_range_end(p);
    case 96: return action_range_open(p);
    case 97: return action_range_close(p);
    default: return fail(p, kNotBuilt);
  }
}

}  // namespace tavr::comp::parse
