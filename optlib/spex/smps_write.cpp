/*
 * smps_write.cpp - writes a stochastic program held in memory back as a
 * file set the readers take: the core as an MPS (or MPI) file, the time
 * file with the period of every row, column and stochastic parameter, and
 * the stoch file with the independent, parametric and block events and the
 * chance constraints, in the order they were added. Also the names these
 * files use, with fixed patterns for models that keep no names.
 */
#include "spex/smps_write.h"

#include <cstdio>
#include <cstring>

#include "base/alloc.h"
#include "base/model.h"

namespace pxi::sp {

namespace {

const char *kRuler1 = "*000000001111111111222222222233333333334444444444555555555566\n";
const char *kRuler2 = "*>>4>678901<34>678901<34>6789012345<789>123456<89>1234567890<\n";

const char *or_default(const char *s, const char *dflt) { return s && *s ? s : dflt; }

// Closes the file on every way out of a writer.
struct File {
  std::FILE *f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

[[nodiscard]] int open_for_write(const char *name, File *out) {
  out->f = std::fopen(name, "w");
  return out->f ? 0 : PXERR_CANNOT_OPEN_FILE;
}

// A stored name too long for a name buffer is cut to fit it (the getters
// copy whole names).
bool cut_long_name(const char *text, const int *off, int n, int i, char *buf) {
  if (!text || !off || i < 0 || i >= n || std::strlen(text + off[i]) < (size_t)kNameBuf) return false;
  std::memcpy(buf, text + off[i], (size_t)kNameBuf - 1);
  buf[kNameBuf - 1] = '\0';
  return true;
}

bool instr_core(const StocData *sd) { return sd->spar_table || (sd->model && sd->model->has_instr); }

// The text naming a stochastic position, with its leading type field.
[[nodiscard]] int position_text(StocData *sd, const Elem &e, std::FILE *f) {
  pxModel *m = sd->model;
  char a[kNameBuf], b[kNameBuf];
  if (e.col == kColInstr) {
    PXI_CALL(spar_name(sd, e.row, b));
    std::fprintf(f, "    %-8s  %-8s  ", "INST", b);
    return 0;
  }
  if (e.row <= -2 && e.row >= -4) {
    PXI_CALL(column_name(m, e.col, a));
    PXI_CALL(row_name(m, e.row, b));
    const char *type = e.row == -2 ? "LO" : e.row == -3 ? "UP" : "FX";
    std::fprintf(f, " %s %-8s  %-8s  ", type, a, b);
    return 0;
  }
  if (e.col == kColRhs) {
    PXI_CALL(column_name(m, kColRhs, a));
    PXI_CALL(row_name(m, e.row, b));
  } else {
    // The objective (row -1) or a matrix coefficient: column, then row.
    PXI_CALL(column_name(m, e.col, a));
    PXI_CALL(row_name(m, e.row, b));
  }
  std::fprintf(f, "    %-8s  %-8s  ", a, b);
  return 0;
}

[[nodiscard]] int write_indep_discrete(StocData *sd, std::FILE *f) {
  char st[kNameBuf];
  std::fputs("INDEP         DISCRETE\n", f);
  for (const Event &ev : sd->events) {
    if (ev.type != kEvIndep) continue;
    PXI_CALL(stage_name(sd, ev.stage, st));
    for (size_t r = ev.probs.size(); r-- > 0;) {
      PXI_CALL(position_text(sd, ev.pos, f));
      fprint_num12(f, ev.vals[r]);
      std::fprintf(f, "    %-8s  ", st);
      fprint_num12(f, ev.probs[r]);
      std::fputc('\n', f);
    }
  }
  return 0;
}

[[nodiscard]] int write_parametric(StocData *sd, std::FILE *f) {
  char st[kNameBuf];
  for (const Event &ev : sd->events) {
    if (ev.type == kEvIndep || ev.type == kEvBlock) continue;
    PXI_CALL(stage_name(sd, ev.stage, st));
    std::fprintf(f, "INDEP         %s\n", dist_type_name(ev.type));
    PXI_CALL(position_text(sd, ev.pos, f));
    if (!ev.params.empty()) fprint_num12(f, ev.params[0]);
    std::fprintf(f, "    %-8s  ", st);
    if (ev.params.size() >= 2) fprint_num12(f, ev.params[1]);
    if (ev.params.size() >= 3) {
      std::fputs("  ", f);
      fprint_num12(f, ev.params[2]);
    }
    std::fputc('\n', f);
  }
  return 0;
}

[[nodiscard]] int write_blocks(StocData *sd, std::FILE *f) {
  char st[kNameBuf];
  std::fputs("BLOCKS        DISCRETE\n", f);
  for (size_t k = 0; k < sd->events.size(); ++k) {
    const Event &ev = sd->events[k];
    if (ev.type != kEvBlock) continue;
    PXI_CALL(stage_name(sd, ev.stage, st));
    for (size_t r = 0; r < ev.realz.size(); ++r) {
      std::fprintf(f, " BL BLK%-5i  %-8s  ", (int)k, st);
      fprint_num12(f, ev.probs[r]);
      std::fputc('\n', f);
      for (const Elem &e : ev.realz[r]) {
        PXI_CALL(position_text(sd, e, f));
        fprint_num12(f, e.value);
        std::fputc('\n', f);
      }
    }
  }
  return 0;
}

[[nodiscard]] int write_chances(StocData *sd, std::FILE *f) {
  char cn[kNameBuf], rn[kNameBuf];
  std::fputs("*\nCHANCE\n", f);
  for (size_t k = 0; k < sd->chances.size(); ++k) {
    const Chance &c = sd->chances[k];
    // A constraint over no rows restricts nothing and has no row to name:
    // it is left out rather than written with a row the reader cannot find.
    if (c.rows.empty() || (c.sense != 'G' && c.sense != 'L')) continue;
    if (c.rows.size() >= 2) {
      PXI_CALL(chance_name(sd, (int)k, cn));
      std::fprintf(f, " J%c %-8s  %-8s  %g\n", (char)c.sense, "CC1", cn, c.prob);
      for (int r : c.rows) {
        PXI_CALL(row_name(sd->model, r, rn));
        std::fprintf(f, "    %-8s\n", rn);
      }
    } else {
      PXI_CALL(row_name(sd->model, c.rows[0], rn));
      std::fprintf(f, " %c  %-8s  %-8s  %g\n", (char)c.sense, "CC1", rn, c.prob);
    }
  }
  return 0;
}

}  // namespace

int column_name(pxModel *m, int j, char *buf) {
  buf[0] = '\0';
  if (j == kColRhs) {
    std::snprintf(buf, (size_t)kNameBuf, "%s", or_default(m->rhs_name, "RHS1"));
    return 0;
  }
  if (j < 0) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
  if (cut_long_name(m->var_name_text, m->var_name_off, m->n_vars, j, buf)) return 0;
  const int rc = PXgetVariableNamej(m, j, buf);
  if (rc == PXERR_INFO_NOT_AVAILABLE) std::snprintf(buf, (size_t)kNameBuf, "C%07d", j);
  return rc == PXERR_INFO_NOT_AVAILABLE ? 0 : rc;
}

int row_name(pxModel *m, int i, char *buf) {
  buf[0] = '\0';
  if (i <= -2 && i >= -4) {
    std::snprintf(buf, (size_t)kNameBuf, "%s", or_default(m->bound_name, "BND1"));
    return 0;
  }
  if (i == -1) {
    std::snprintf(buf, (size_t)kNameBuf, "%s", or_default(m->obj_name, "OBJ1"));
    return 0;
  }
  if (i < 0) return PXERR_ROW_INDEX_OUT_OF_RANGE;
  if (cut_long_name(m->con_name_text, m->con_name_off, m->n_cons, i, buf)) return 0;
  const int rc = PXgetConstraintNamei(m, i, buf);
  if (rc == PXERR_INFO_NOT_AVAILABLE) std::snprintf(buf, (size_t)kNameBuf, "R%07d", i);
  return rc == PXERR_INFO_NOT_AVAILABLE ? 0 : rc;
}

int stage_name(const StocData *sd, int stage, char *buf) {
  buf[0] = '\0';
  if (!sd) return PXERR_STOC_MODEL_NOT_LOADED;
  // Periods keep no names of their own in this record.
  std::snprintf(buf, (size_t)kNameBuf, "TIME%04d", stage);
  return 0;
}

int spar_name(const StocData *sd, int i, char *buf) {
  buf[0] = '\0';
  if (!sd) return PXERR_STOC_MODEL_NOT_LOADED;
  const int n = spar_count(sd);
  if (i < 0 || i >= n) return PXERR_INDEX_OUT_OF_RANGE;
  const pxModel *m = sd->model;
  if (sd->spar_table && m && m->spar_name_text && m->spar_name_off)
    std::snprintf(buf, (size_t)kNameBuf, "%s", m->spar_name_text + m->spar_name_off[i]);
  else
    std::snprintf(buf, (size_t)kNameBuf, "SP%06d", i);
  return 0;
}

int chance_name(const StocData *sd, int i, char *buf) {
  buf[0] = '\0';
  if (!sd) return PXERR_STOC_MODEL_NOT_LOADED;
  // Chance constraints keep no names here: the pattern needs no range check.
  std::snprintf(buf, (size_t)kNameBuf, "CC%06d", i);
  return 0;
}

const char *dist_type_name(int type) {
  switch (type) {
    case 701: return "BINOMIAL";
    case 702: return "DISCRETE";
    case 704: return "NEGATIVE_BINOMIAL";
    case 705: return "GEOMETRIC";
    case 706: return "POISSON";
    case 707: return "LOGARITHMIC";
    case 708: return "HYPER_GEOMETRIC";
    case 801: return "BETA";
    case 802: return "CAUCHY";
    case 803: return "CHI_SQUARE";
    case 804: return "EXPONENTIAL";
    case 805: return "F_DISTRIBUTION";
    case 806: return "GAMMA";
    case 807: return "GUMBEL";
    case 808: return "LAPLACE";
    case 809: return "LOGNORMAL";
    case 810: return "LOGISTIC";
    case 811: return "NORMAL";
    case 812: return "PARETO";
    case 813: return "STABLE_PARETIAN";
    case 814: return "STUDENTS_T";
    case 815: return "TRIANGULAR";
    case 816: return "UNIFORM";
    case 817: return "WEIBULL";
    case 818: return "WILCOXON";
    case 819: return "BETA_BINOMIAL";
    case 820: return "SYM_STABLE";
    default: return "UNKNOWN";
  }
}

void sprint_num12(char *buf, size_t size, double x) {
  int dec = 10;
  bool sci = false;
  if (x > 0) {
    if (x < 1e-4 || x >= 1e10) {
      sci = true, dec = 5;
    } else {
      // One decimal fewer per power of ten from 10 up: 9 below 100, ..., 1 from 1e9.
      for (double t = 10; t <= 1e9 && x >= t; t *= 10) --dec;
    }
  } else if (x < 0) {
    if (x > -1e-4 || x <= -1e9) {
      sci = true, dec = 4;
    } else {
      dec = 9;
      for (double t = -10; t >= -1e8 && x <= t; t *= 10) --dec;
    }
  }
  std::snprintf(buf, size, sci ? "%12.*e" : "%12.*f", dec, x);
}

void fprint_num12(std::FILE *f, double x) {
  char buf[64];
  sprint_num12(buf, sizeof buf, x);
  std::fputs(buf, f);
}

int write_time_file(StocData *sd, const char *name) {
  if (!name) return PXERR_ILLEGAL_NULL_POINTER;
  if (!sd) return PXERR_STOC_MODEL_NOT_LOADED;
  pxModel *m = sd->model;
  if (sd->n_stages <= 0 || sd->col_stage.empty()) return PXERR_STOC_STAGES_NOT_SET;
  // The core is never permuted in place here, and no first column per
  // period is kept: periods are listed explicitly row by row.
  if ((int)sd->col_stage.size() != m->n_vars || (int)sd->row_stage.size() != m->n_cons) return PXERR_INTERNAL_ERROR;
  File file;
  PXI_CALL(open_for_write(name, &file));
  std::FILE *f = file.f;
  char a[kNameBuf], st[kNameBuf];
  std::fputs(kRuler1, f);
  std::fputs(kRuler2, f);
  std::fputs("TIME          NEWTITLE\n", f);
  std::fputs("PERIODS       EXPLICIT\n", f);
  for (int t = 0; t < sd->n_stages; ++t) {
    PXI_CALL(stage_name(sd, t, st));
    std::fprintf(f, "    %-8s\n", st);
  }
  std::fputs("ROWS\n", f);
  for (int i = 0; i < m->n_cons; ++i) {
    PXI_CALL(row_name(m, i, a));
    PXI_CALL(stage_name(sd, sd->row_stage[(size_t)i], st));
    std::fprintf(f, "    %-8s  %-8s                 %-8s\n", a, st, "");
  }
  std::fputs("COLUMNS\n", f);
  for (int j = 0; j < m->n_vars; ++j) {
    PXI_CALL(column_name(m, j, a));
    PXI_CALL(stage_name(sd, sd->col_stage[(size_t)j], st));
    std::fprintf(f, "    %-8s  %-8s                 %-8s\n", a, st, "");
  }
  if (sd->spar_table) {
    std::fputs("SPARS\n", f);
    for (size_t k = 0; k < sd->spar_stage.size(); ++k) {
      PXI_CALL(spar_name(sd, (int)k, a));
      PXI_CALL(stage_name(sd, sd->spar_stage[k], st));
      std::fprintf(f, "    %-8s  %-8s                 %-g\n", a, st, sd->spar_value[k]);
    }
  }
  std::fputs("ENDATA\n", f);
  return 0;
}

int write_stoch_file(StocData *sd, const char *name) {
  if (!name) return PXERR_ILLEGAL_NULL_POINTER;
  if (!sd || sd->events.empty()) return PXERR_STOC_MODEL_NOT_LOADED;
  bool indep = false, param = false, blocks = false;
  for (const Event &ev : sd->events) {
    if (ev.type == kEvIndep)
      indep = true;
    else if (ev.type == kEvBlock)
      blocks = true;
    else
      param = true;
  }
  File file;
  PXI_CALL(open_for_write(name, &file));
  std::FILE *f = file.f;
  std::fputs(kRuler1, f);
  std::fputs(kRuler2, f);
  std::fputs(instr_core(sd) ? "STOCH        NEWTITLE\n" : "STOCH         NEWTITLE\n", f);
  int rc = indep ? 0 : PXERR_NOT_SUPPORTED;
  if (indep) PXI_CALL(rc = write_indep_discrete(sd, f));
  if (param) PXI_CALL(rc = write_parametric(sd, f));
  if (blocks) PXI_CALL(rc = write_blocks(sd, f));
  if (!sd->chances.empty()) PXI_CALL(rc = write_chances(sd, f));
  std::fputs("ENDATA\n", f);
  return rc;
}

int write_file_set(StocData *sd, const char *core, const char *time, const char *stoch, int mps_type, bool mpi) {
  if (!sd) return PXERR_STOC_MODEL_NOT_LOADED;
  if (core) {
    if (mpi)
      PXI_CALL(PXwriteMPIFile(sd->model, const_cast<char *>(core)));
    else
      PXI_CALL(PXwriteMPSFile(sd->model, const_cast<char *>(core), mps_type));
  }
  if (time) PXI_CALL(write_time_file(sd, time));
  if (stoch) PXI_CALL(write_stoch_file(sd, stoch));
  return 0;
}

}  // namespace pxi::sp
