// Range data: ranged rows turned into slack columns, the range query, and
// two small model accessors (master model, set branching state).
#include "ranges.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "alloc.h"
#include "pexor.h"

int pxi_ranges_to_slacks(PXmodel *m, const int *range_flag) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  const int nc = m->n_cons;
  std::vector<int> ranged;
  try {
    for (int i = 0; i < nc; ++i) {
      // A free row constrains nothing; giving it a slack would turn it into
      // a binding equality, so it is never treated as ranged.
      if (m->con_type[i] == 'N') continue;
      const double r = m->con_range ? m->con_range[i] : 0.0;
      const bool flagged = range_flag && range_flag[i] != 0 && m->con_type[i] != 'E';
      if (r != 0.0 || flagged) ranged.push_back(i);
    }
  } catch (...) {
    return PXERR_OUT_OF_MEMORY;
  }
  const int ns = static_cast<int>(ranged.size());
  if (m->model_stats) m->model_stats->n_ranged = ns;
  if (ns == 0) return 0;

  try {
    std::vector<std::string> names(ns);
    std::vector<char *> name_ptrs(ns);
    std::vector<int> beg(ns + 1), len(ns, 1), rows(ns), to_eq;
    std::vector<double> coef(ns), lb(ns, 0.0), ub(ns);
    for (int s = 0; s < ns; ++s) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "slk%05d", s);
      names[s] = buf;
      name_ptrs[s] = names[s].data();
      beg[s] = s;
      const int i = ranged[s];
      const double r = m->con_range ? m->con_range[i] : 0.0;
      rows[s] = i;
      switch (m->con_type[i]) {
        case 'E':
          if (r > 0) {
            coef[s] = -1.0;
            ub[s] = r;
          } else {
            coef[s] = 1.0;
            ub[s] = -r;
          }
          break;
        case 'L':
          coef[s] = 1.0;
          ub[s] = std::fabs(r);
          break;
        case 'G':
          coef[s] = -1.0;
          ub[s] = std::fabs(r);
          break;
        default:
          break;
      }
      if (m->con_type[i] != 'E') to_eq.push_back(i);
    }
    beg[ns] = ns;
    int rc = PXaddVariables(m, ns, nullptr, name_ptrs.data(), beg.data(), len.data(), coef.data(),
                            rows.data(), nullptr, lb.data(), ub.data());
    if (rc != 0 || to_eq.empty()) return rc;
    std::string types(to_eq.size(), 'E');
    return PXmodifyConstraintType(m, static_cast<int>(to_eq.size()), to_eq.data(), types.data());
  } catch (...) {
    return PXERR_OUT_OF_MEMORY;
  }
}

int PXgetRangeData(pPXmodel m, double *padR) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0 || m->lp_data_hidden ||
      !m->con_range)
    return PXERR_INFO_NOT_AVAILABLE;
  if (!padR) return 0;
  for (int i = 0; i < m->n_cons; ++i) padR[i] = m->con_range[i];
  return 0;
}

pPXmodel PXgetMasterModel(pPXmodel m) {
  if (!m) return nullptr;
  if (m->master) return m->master;
  if (m->parent_model) return m->parent_model->master;
  return nullptr;
}

int PXsetSETSStatei(pPXmodel m, int iSet, int nState) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (iSet < 0 || iSet >= m->n_sets) return PXERR_INDEX_OUT_OF_RANGE;
  if (nState != 0 && nState != 1) return PXERR_ERROR_IN_INPUT;
  if (!m->set_state && PXI_CALLOC_INTS(m->set_state, m->n_sets) != 0)
    return PXERR_OUT_OF_MEMORY;
  m->set_state[iSet] = 1 - nState;
  return 0;
}
