/*
 * xecute_refs.cpp - executor codes that put whole objects on the value
 * stack (attributes, sets, named rows, submodels, procedures, omitted
 * arguments) for the statements that take them, the member count of a set,
 * and the copy of the top entry.
 */
#include "model/gen.h"
#include "model/symtab.h"
#include "model/xecute_int.h"

namespace tavr::xec {

Next do_reference(Frame &f, int32_t code) {
  int32_t kind = 0;
  switch (code) {
    case 140: kind = XK_PROC; break;
    case 155: kind = XK_ATTRREF; break;
    case 156: kind = XK_SETREF; break;
    case 160: kind = XK_NAMEDROW; break;
    case 167: kind = XK_SUBMODEL; break;
    case 170:
      if (!push(f, 0.0, XK_OMITTED, -1)) return overflow(f);
      return Next::Step;
    case 161: {
      int32_t s = f.operand();
      if (int32_t st = ensure_set(f, s); st != 0) return fail(f, st);
      int32_t n = tavr::gen::tab_get(f.wh, f.t, tavr::comp::ihsm_nmems(f.t->comp), s);
      if (!push(f, n, XK_NUM)) return overflow(f);
      f.ip += 1;
      return Next::Step;
    }
    case 162: {
      if (f.sp < 1) return fail(f, 58);
      int32_t top = f.sp;
      if (!push(f, f.val[top], f.kind[top], f.ref[top])) return overflow(f);
      f.err[f.sp] = f.err[top];
      return Next::Step;
    }
    default:
      return fail(f, 58);
  }
  if (!push(f, 0.0, kind, f.operand())) return overflow(f);
  f.ip += 1;
  return Next::Step;
}

}  // namespace tavr::xec
