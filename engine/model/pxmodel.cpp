/*
 * pxmodel.cpp - the engine's one library model: a fresh empty model before
 * each load (NEWPXMODEL), the curvature of single rows passed on as
 * constraint properties (PASSROWPROPS), and the title and the names of the
 * variables, the objective and the constraints (LOADNAMES), either the
 * model's own names or positional "C"/"R" names.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "service.h"
#include "tvqtype.h"

namespace {

constexpr int32_t kNameRoom = 799;

// Installs or removes the library log function on the held model and
// environment. The engine has no log sink for the library yet, so the
// functions are removed, which is what a closed solver log asks for.
int32_t set_solver_log(TVQTYPE *t) {
  intptr_t fn = 0, data = 0;
  if (t->pxModel != 0) {
    int32_t rc = pxw_set_model_logfunc(t, &fn, &data);
    if (rc != 0) {
      t->pxLastError = rc;
      core_setfield(t->msg.routineName, 800, "PXsetModelLogfunc");
      return 1;
    }
  }
  if (t->pxEnv != 0) {
    int32_t rc = pxw_set_env_logfunc(t, &fn, &data);
    if (rc != 0) {
      t->pxLastError = rc;
      core_setfield(t->msg.routineName, 800, "PXsetEnvLogfunc");
      return 1;
    }
  }
  return 0;
}

// A packed list of NUL-terminated names and the pointers the library takes.
struct NameList {
  std::string buf;
  std::vector<size_t> starts;

  // Appends a name without its blanks (keepBlanks for the dummy names).
  void add(const std::string &name, bool keepBlanks = false) {
    starts.push_back(buf.size());
    for (char c : name)
      if (keepBlanks || c != ' ') buf.push_back(c);
    buf.push_back('\0');
  }
  std::vector<char *> pointers() {
    std::vector<char *> p;
    p.reserve(starts.size());
    for (size_t s : starts) p.push_back(buf.data() + s);
    return p;
  }
};

std::string numbered(TVQTYPE *t, const char *prefix, int32_t width, int32_t k) {
  char out[64];
  NUMNAME(t, prefix, &width, &k, out);
  return std::string(out);
}

std::string var_name(int32_t *wh, TVQTYPE *t, int32_t v) {
  char name[kNameRoom + 1];
  int32_t len = kNameRoom;
  MKVARNAME(wh, t, &v, name, &len);
  return std::string(name, static_cast<size_t>(std::max(0, std::min(len, kNameRoom))));
}

std::string row_name(int32_t *wh, TVQTYPE *t, int32_t r) {
  char name[kNameRoom + 1];
  int32_t len = kNameRoom;
  MKROWNAME(wh, t, &r, name, &len);
  return std::string(name, static_cast<size_t>(std::max(0, std::min(len, kNameRoom))));
}

}  // namespace

int32_t NEWPXMODEL(TVQTYPE *t) {
  if (t->pxModel != 0) {
    int32_t rc = pxw_delete_model(t);
    if (rc != 0) {
      t->pxLastError = rc;
      return 3;
    }
    t->pxModel = 0;
  }
  int32_t err = 0;
  t->pxModel = pxw_create_model(t, &err);
  if (err != 0) return 1;
  return set_solver_log(t) != 0 ? 2 : 0;
}

void PASSROWPROPS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  const TvqScalar &s = t->scal;
  if (s.propCount < 1) return;
  *status = 0;
  const int32_t *rows = reinterpret_cast<const int32_t *>(s.propRow);
  const int32_t *kinds = reinterpret_cast<const int32_t *>(s.propKind);
  const int32_t *inv = tavr::gm::row_tab(wh, t, GR_INV);
  const int32_t hasObj = t->gm.objRow > 0 ? 1 : 0;
  for (int32_t k = 0; k < s.propCount; ++k) {
    int32_t index = inv[rows[k] - 1] - t->gm.nfix - hasObj - 1;
    int32_t prop = kinds[k] == 1 ? 3 : kinds[k] == 2 ? 4 : -100;
    int32_t rc = pxw_set_constraint_property(t, &index, &prop);
    if (rc > 0) {
      *status = rc;
      return;
    }
  }
}

void LOADNAMES(int32_t *wh, TVQTYPE *t, int32_t *rcnames, int32_t *status) {
  *status = 0;
  int32_t n = 0, m = 0, x[8] = {0};
  int32_t rc = pxw_get_dimensions(t, &n, &m, &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7]);
  auto failed = [&](int32_t code, const char *routine) {
    *status = 2;
    t->pxLastError = code;
    core_setfield(t->msg.routineName, 800, routine);
  };
  if (rc != 0) return failed(rc, "PXgetDimensions");
  core_setfield(t->msg.routineName, 800, "PXloadNameData");
  const TvqGenModel &g = t->gm;
  const bool rc1 = *rcnames == 1;
  const int32_t dummy = t->scal.dummy;
  // Title: blanks become underscores.
  const int32_t tl = std::min(t->comp.titleLen, kNameRoom);
  if (tl >= 1) {
    std::string title(t->comp.title, static_cast<size_t>(tl));
    std::replace(title.begin(), title.end(), ' ', '_');
    if ((rc = pxw_load_title(t, title.data())) != 0) return failed(rc, "PXloadNameData");
  }
  // Variables.
  {
    NameList list;
    for (int32_t j = 1; j <= n - dummy; ++j) {
      if (rc1) {
        list.add(numbered(t, "C", g.varNameW, j));
      } else {
        int32_t p = g.nfix + j;
        int32_t v = p <= g.nv && g.varOrderBlk > 0 ? tavr::gm::var_order(wh, t)[p - 1] : p;
        list.add(var_name(wh, t, v));
      }
    }
    if (dummy == 1) list.add(rc1 ? numbered(t, "C", g.varNameW, n) : "<Dummy_Variable>", true);
    std::vector<char *> ptr = list.pointers();
    if (n > 0 && (rc = pxw_load_var_names(t, ptr.data())) != 0) return failed(rc, "PXloadNameData");
  }
  // Objective.
  {
    std::string obj = rc1 ? "ROBJ" : g.objRow > 0 ? row_name(wh, t, g.objRow) : "<Dummy_Objective>";
    if ((rc = pxw_load_obj_name(t, obj.data())) != 0) return failed(rc, "PXloadNameData");
  }
  // Constraints: the dummy constraint first, then the rows in row order.
  {
    NameList list;
    if (rc1) {
      for (int32_t k = 1; k <= m; ++k) list.add(numbered(t, "R", g.rowNameW, k));
    } else {
      if (dummy == 1) list.add("<Dummy_Constraint>", true);
      const int32_t hasObj = g.objRow > 0 ? 1 : 0;
      for (int32_t i = 1; i <= m - dummy + hasObj; ++i) {
        int32_t p = g.nfix + i;
        int32_t r = p <= g.lastRow ? tavr::gm::row_tab(wh, t, GR_ORDER)[p - 1] : p;
        if (r == g.objRow && hasObj) continue;
        list.add(row_name(wh, t, r));
      }
    }
    std::vector<char *> ptr = list.pointers();
    if (m > 0 && (rc = pxw_load_con_names(t, ptr.data())) != 0) return failed(rc, "PXloadNameData");
  }
}
