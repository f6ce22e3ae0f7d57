/*
 * optimize_progress.cpp - information for callbacks while a solver runs:
 * the callback information query (live values of the running simplex at
 * the simplex locations), the fourteen quick items mapped onto the items of
 * the running solver or of the last solution, the progress record filled
 * from the quick items, and the progress table printed from it.
 */
#include <algorithm>
#include <cstdarg>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/model.h"
#include "base/optimize.h"
#include "simplex/simplex_model.h"

namespace {

constexpr int kIntMax = 2147483647;

// One component of a quick item: an information item and its type.
struct comp {
  int id;
  char type;  // 'i' int, 'd' double, 'c' the constant in id, 0 end of list
};

// How a state answers one quick item: 2009 when unmapped, else up to three
// components summed.
struct quick_map {
  int unmapped;  // 1: 2009; 2: passed to the query unchanged
  comp c[3];
};

using reader_fn = int (*)(PXmodel *m, int loc, int id, void *out);

int read_callback(PXmodel *m, int loc, int id, void *out) {
  return PXgetCallbackInfo(m, loc, id, out);
}
int read_info(PXmodel *m, int, int id, void *out) { return PXgetInfo(m, id, out); }

bool quick_is_double(int item) {
  return item == 11700 || item == 11701 || item == 11702 || item == 11704 || item == 11712 ||
         item == 11713;
}

// Sums the components of a map into the quick item's type; the error is the
// smallest of the components' codes (the sum is stored even when one failed).
int answer(PXmodel *m, int loc, int item, const quick_map &q, reader_fn rd, void *out) {
  if (q.unmapped == 1) return 2009;
  if (q.unmapped == 2) return rd(m, loc, item, out);
  double sum = 0.0;
  int err = -1;
  for (const comp &c : q.c) {
    if (!c.type) break;
    int rc = 0;
    if (c.type == 'c') {
      sum += c.id;
    } else if (c.type == 'i') {
      int v = 0;
      rc = rd(m, loc, c.id, &v);
      if (rc == 0) sum += v;
    } else {
      double v = 0.0;
      rc = rd(m, loc, c.id, &v);
      if (rc == 0) sum += v;
    }
    err = err < 0 ? rc : std::min(err, rc);
  }
  if (quick_is_double(item)) *static_cast<double *>(out) = sum;
  else *static_cast<int *>(out) = static_cast<int>(std::min(sum, static_cast<double>(kIntMax)));
  return err < 0 ? 0 : err;
}

constexpr quick_map kNo{1, {}};
constexpr quick_map kPass{2, {}};
quick_map one(int id, char t) { return {0, {{id, t}}}; }
quick_map three(int a, int b, int c, char t) { return {0, {{a, t}, {b, t}, {c, t}}}; }

// The continuous state while the simplex runs; loc 1 (dual simplex) shows
// the dual objective.
quick_map running_continuous(int item, int loc) {
  const int obj = loc == 1 ? PX_DINFO_DOBJ : PX_DINFO_POBJ;
  switch (item) {
    case 11700: case 11702: return one(obj, 'd');
    case 11701: return one(PX_DINFO_PINFEAS, 'd');
    case 11703: case 11712:
      return three(PX_IINFO_SIM_ITER, PX_IINFO_BAR_ITER, PX_IINFO_NLP_ITER, 'i');
    case 11705: return one(PX_IINFO_MODEL_STATUS, 'i');
    case 11707: case 11709: return one(PX_IINFO_MSW_PASS, 'i');
    case 11708: return {0, {{0, 'c'}}};
    default: return kNo;
  }
}

// After a solve: the global, MIP and continuous states.
quick_map settled(int item, char state) {
  if (state == 'g') {
    switch (item) {
      case 11700: case 11702: return one(11600, 'd');
      case 11701: return one(11617, 'd');
      case 11703: case 11712: return three(11601, 11602, 11603, 'i');
      case 11704: return one(11604, 'd');
      case 11705: return one(11605, 'i');
      case 11706: return one(11606, 'i');
      case 11707: return one(11611, 'i');
      case 11708: return one(11614, 'i');
      case 11709: return one(11607, 'i');
      case 11710: return one(11608, 'i');
      case 11713: return one(11630, 'd');
      default: return kPass;
    }
  }
  if (state == 'm') {
    switch (item) {
      case 11700: case 11702: return one(11301, 'd');
      case 11701: return one(11353, 'd');
      case 11703: case 11712: return three(11362, 11363, 11364, 'd');
      case 11704: return one(11302, 'd');
      case 11705: return one(11300, 'i');
      case 11706: case 11709: return one(11308, 'i');
      case 11707: return one(11306, 'i');
      case 11708: return one(11309, 'i');
      case 11711: return one(11312, 'i');
      case 11713: return one(11347, 'd');
      default: return kPass;
    }
  }
  switch (item) {
    case 11700: case 11702: return one(PX_DINFO_POBJ, 'd');
    case 11701: return one(PX_DINFO_PINFEAS, 'd');
    case 11703: case 11712:
      return three(PX_IINFO_SIM_ITER, PX_IINFO_BAR_ITER, PX_IINFO_NLP_ITER, 'i');
    case 11704: return one(PX_DINFO_DOBJ, 'd');
    case 11705: return one(PX_IINFO_MODEL_STATUS, 'i');
    case 11707: case 11709: return one(PX_IINFO_MSW_PASS, 'i');
    case 11708: return {0, {{0, 'c'}}};
    case 11713: return one(PX_IINFO_ELAPSED_TIME, 'i');
    case 11706: case 11711: return kNo;
    default: return kPass;
  }
}

// The running simplex's value of an information item (2009 when none).
int live_item(const PXmodel *m, int item, void *out) {
  switch (item) {
    case PX_DINFO_POBJ: return spx_live_info(m->glp, 21003, out);
    case PX_DINFO_DOBJ: return spx_live_info(m->glp, 21004, out);
    case PX_DINFO_PINFEAS: return spx_live_info(m->glp, 21005, out);
    case PX_DINFO_DINFEAS: return spx_live_info(m->glp, 21006, out);
    case PX_IINFO_SIM_ITER: return spx_live_info(m->glp, 21001, out);
    default: return 2009;
  }
}

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void log_text(PXmodel *m, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void log_text(PXmodel *m, const char *fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  pxi_log_model(m, buf);
}

// Model generation answers from the model's generation record alone.
int generation_item(const PXmodel *m, int item, void *out) {
  const auto &g = m->gen_progress;
  int value = 0;
  switch (item) {
    case PX_DINFO_GEN_PERCENT:
      if (out) *static_cast<double *>(out) = g.percent;
      return 0;
    case PX_IINFO_GEN_NONZ_TTL: value = g.nonz_total; break;
    case PX_IINFO_GEN_NONZ_NL: value = g.nonz_nl; break;
    case PX_IINFO_GEN_ROW_NL: value = g.rows_nl; break;
    case PX_IINFO_GEN_VAR_NL: value = g.vars_nl; break;
    default: return 2009;
  }
  if (out) *static_cast<int *>(out) = value;
  return 0;
}

// The MIP presolve's six counters, while its record is valid.
int presolve_item(const PXmodel *m, int item, void *out) {
  const auto &p = m->presolve_progress;
  if (p.active != 1 || item < 11900 || item > 11905) return 2009;
  const int counters[6] = {p.rows, p.cols, p.nnz, p.ints, p.pass_code, p.passes};
  if (out) *static_cast<int *>(out) = counters[item - 11900];
  return 0;
}

}  // namespace

int PXgetCallbackInfo(pPXmodel pModel, int nLocation, int nQuery, void *pvResult) {
  PXmodel *m = pModel;
  if (!m) return 2010;
  if (nQuery >= 21001 && nQuery <= 21006) return spx_live_info(m->glp, nQuery, pvResult);
  switch (nLocation) {
    case 7: case 8: case 9: return generation_item(m, nQuery, pvResult);
    case 12: return presolve_item(m, nQuery, pvResult);
    default: break;
  }
  const int rc = PXgetInfo(m, nQuery, pvResult);
  if (rc) return rc;
  // the simplex locations see the running values until a result is installed
  if ((nLocation == 0 || nLocation == 1) && m->glp && pvResult) {
    const int lrc = live_item(m, nQuery, pvResult);
    if (lrc != 2009) return lrc;
  }
  return 0;
}

int pxi_get_quickback_info(PXmodel *m, int item, void *out) {
  if (!m) return 2010;
  char scratch[256];
  const int rc = PXgetInfo(m, 12952, scratch);
  if (rc) return rc;
  const char state = m->gopsol ? 'g' : m->mipsol ? 'm' : 'c';
  if (item < 11700 || item > 11713) return PXgetInfo(m, item, out);
  if (item == 11701 && out) *static_cast<double *>(out) = 1.0;
  if (!out) return 0;
  return answer(m, 0, item, settled(item, state), read_info, out);
}

int PXgetQuickbackInfo(pPXmodel pModel, int nLocation, int nQuery, void *pvResult) {
  PXmodel *m = pModel;
  if (!m) return 2010;
  // the running simplex is the only solver that marks a model as busy here
  if (!m->glp) return pxi_get_quickback_info(m, nQuery, pvResult);
  if (nQuery < 11700 || nQuery > 11713) return PXgetCallbackInfo(m, nLocation, nQuery, pvResult);
  if (!pvResult) return 0;
  return answer(m, nLocation, nQuery, running_continuous(nQuery, nLocation), read_callback,
                pvResult);
}

int pxi_progress_value(PXmodel *m, int location, pxi_progress_rec *rec) {
  if (!rec) return 0;
  const int sense = m && m->obj_sense == -1 ? -1 : 1;
  struct slot {
    int item;
    void *val;
    int errslot;
  };
  const slot order[] = {
      {11712, &rec->iter_d, 12},     {11713, &rec->time, 13},     {11705, &rec->status, 5},
      {11702, &rec->cur_obj, 2},     {11700, &rec->sub_obj, 0},   {11704, &rec->best_bound, 4},
      {11701, &rec->sub_pinf, 1},    {11706, &rec->lp_count, 6},  {11707, &rec->branch_count, 7},
      {11708, &rec->active_count, 8}, {11709, &rec->nlp_count, 9}, {11710, &rec->mip_count, 10},
      {11711, &rec->cut_count, 11}};
  for (const slot &s : order) {
    const int rc = m ? PXgetQuickbackInfo(m, location, s.item, s.val) : 2010;
    rec->err[s.errslot] = rc;
    if (rc == 0) {
      if (s.item == 11712) rec->iter = static_cast<int>(std::min(rec->iter_d, 2147483647.0));
      if (s.item == 11708 && rec->active_count < 1) rec->active_count = 1;
      continue;
    }
    switch (s.item) {
      case 11700: case 11702: *static_cast<double *>(s.val) = sense * 1e30; break;
      case 11704: *static_cast<double *>(s.val) = -sense * 1e30; break;
      case 11701: *static_cast<double *>(s.val) = 1e30; break;
      default:
        if (quick_is_double(s.item)) *static_cast<double *>(s.val) = -rc;
        else *static_cast<int *>(s.val) = -rc;
        break;
    }
  }
  return 0;
}

int pxi_log_mip_progress(PXmodel *m, pxi_progress_rec *rec, const char *tag, int thread) {
  if (!rec || rec->header_period < 0) return rec ? rec->iter : 0;
  char label[32];
  if (tag) std::snprintf(label, sizeof label, "%s", tag);
  else std::snprintf(label, sizeof label, "X%02d", thread);
  (void)pxi_progress_value(m, 5, rec);
  if (!m || !m->sol) return rec->iter;
  // the record keeps its own start: the solution record holds no start stamp
  if (rec->start <= 0.0) rec->start = now_seconds();
  rec->time = std::floor((now_seconds() - rec->start) * 100.0) / 100.0;
  const bool due = rec->last_time + rec->interval < rec->time;
  const bool mipv = rec->mip_flag != 0;
  const bool cont = rec->cont_print > 0;
  if (rec->lines < 0 || (rec->lines > 0 && rec->header_period > 0 &&
                         rec->lines % rec->header_period == 0)) {
    if (mipv && rec->print_level < 5)
      log_text(m, "\n\n %8s %6s %8s  %14s  %14s %8s  %6s  %s %s\n", "#BRANCHs", "#NODEs", "#LPs",
               "BEST BOUND", "BEST  IP", "RGAP(%)", "TIME", "", "");
    else if (mipv)
      log_text(m, "\n\n %8s %6s %8s  %14s  %14s %8s  %6s  %4s  %6s  %s %s\n", "#BRANCHs",
               "#NODEs", "#LPs", "BEST BOUND", "BEST  IP", "RGAP(%)", "IT/LP", "FRAC", "TIME", "",
               "");
    else if (cont)
      log_text(m, "\n\n %8s %14s  %14s  %6s   %s\n", "Iter", "Objective", "Infeas", "TIME", "");
    rec->lines = rec->lines < 0 ? 0 : rec->lines + 1;
  }
  if (!tag && !due) return rec->iter;
  if (mipv) {
    const double gap = std::fabs(rec->best_bound - rec->cur_obj) /
                       std::max({1.0, std::fabs(rec->cur_obj), std::fabs(rec->best_bound)}) * 100.0;
    if (rec->print_level < 5) {
      log_text(m, "\n %8u %6u %8u  %14e  %14e %8g  %6.1f  %s %s",
               static_cast<unsigned>(rec->branch_count), static_cast<unsigned>(rec->active_count),
               static_cast<unsigned>(rec->lp_count), rec->best_bound, rec->cur_obj, gap, rec->time,
               label, "");
    } else {
      char itlp[32];
      // iterations per LP solved, blank before the first branch
      if (rec->branch_count < 1 || rec->err[12] != 0)
        std::snprintf(itlp, sizeof itlp, "%6s", " ");
      else
        std::snprintf(itlp, sizeof itlp, "%6g",
                      std::round(rec->iter_d / std::max(1, rec->lp_count)));
      log_text(m, "\n %8u %6u %8u  %14e  %14e %8g  %6s  %4s  %6.1f  %s %s",
               static_cast<unsigned>(rec->branch_count), static_cast<unsigned>(rec->active_count),
               static_cast<unsigned>(rec->lp_count), rec->best_bound, rec->cur_obj, gap, itlp, " ",
               rec->time, label, "");
    }
  } else if (cont) {
    log_text(m, "\n %8g %14e  %14e  %6.1f   %s", rec->iter_d, rec->cur_obj, rec->sub_pinf,
             rec->time, label);
  } else {
    return rec->iter;
  }
  rec->lines++;
  rec->last_iter = rec->iter;
  rec->last_time = static_cast<int>(rec->time);
  return rec->iter;
}

int pxi_return_zero() { return 0; }
