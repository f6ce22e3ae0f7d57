// Exported model-file calls (MPS, LP and PTX read and write) and the bridge
// between the readers' in-memory form and the model store: a read fills a
// FileModel and loads it through the store's load calls; a write fetches the
// model's data into a FileModel and formats it.
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/model.h"
#include "base/model_store.h"
#include "io/io_int.h"

// Calls of other modules that may be provided later than this module; until
// then the data they carry are refused with 2029. (A weak reference does not
// pull an object out of a static archive: declare a call here only while it
// has no definition anywhere.)
extern "C" {
int PXloadIndData(pPXmodel, int, int *, int *, int *) __attribute__((weak));
}

namespace pxio {
namespace {

constexpr int kLpPrintLevel = 4035;
constexpr int kMipPrintLevel = 5320;
constexpr int kNlpPrintLevel = 2503;
constexpr int kNlpLinearity = 2515;
constexpr int kObjWriteStyle = 1036;
constexpr int kUseNameData = 1043;

template <typename T>
T *ptr(std::vector<T> &v) {
  static T dummy[1];
  return v.empty() ? dummy : v.data();
}

void model_log(pPXmodel m, const char *text) {
  if (m && m->log_fn) m->log_fn(m, const_cast<char *>(text), m->log_data);
}

int set_text(char **field, const std::string &s) {
  pxi_free(field);
  int rc = pxi_malloc_chars(field, static_cast<long>(s.size()) + 1, __FILE__, __LINE__);
  if (rc) return rc;
  std::memcpy(*field, s.c_str(), s.size() + 1);
  return 0;
}

std::vector<char *> name_ptrs(std::vector<std::string> &v) {
  std::vector<char *> p;
  p.reserve(v.size());
  for (auto &s : v) p.push_back(s.data());
  return p;
}

}  // namespace

pPXenv model_env(pPXmodel model) { return model ? model->env : nullptr; }

int model_int_param(pPXmodel model, int id, int dflt) {
  int v = dflt;
  if (!model || PXgetModelIntParameter(model, id, &v) != 0) return dflt;
  return v;
}

ReadOptions read_options(pPXmodel model) {
  ReadOptions o;
  o.env = model_env(model);
  o.print_level = model_int_param(model, kLpPrintLevel, 2);
  o.mip_print_level = model_int_param(model, kMipPrintLevel, 0);
  int nlp = model_int_param(model, kNlpPrintLevel, 0);
  o.any_print = (o.print_level > 0 || o.mip_print_level > 0 || nlp > 0) ? 1 : 0;
  o.log = [model](const char *t) { model_log(model, t); };
  return o;
}

bool model_has_data(pPXmodel model) { return model->n_cons > 0 || model->n_vars > 0; }

void clear_file_error(pPXmodel model) {
  model->read_err_line = 0;
  pxi_free(&model->read_err_text);
}

void set_file_error(pPXmodel model, int line, const std::string &text) {
  model->read_err_line = line;
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  (void)set_text(&model->read_err_text, t);
}

void set_file_name(pPXmodel model, const char *name, bool only_if_empty) {
  if (!name || (only_if_empty && model->model_file && model->model_file[0])) return;
  (void)set_text(&model->model_file, name);
}

int load_into_model(pPXmodel m, FileModel &fm) {
  std::vector<char> rt(fm.rtype.begin(), fm.rtype.end());
  rt.push_back('\0');
  std::vector<int> beg = fm.beg;
  if (beg.empty()) beg.assign(fm.n + 1, 0);
  std::vector<double> lb = fm.lb, ub = fm.ub;
  lb.resize(fm.n, 0.0);
  ub.resize(fm.n, kInf);
  std::vector<double> cost = fm.cost, rhs = fm.rhs;
  cost.resize(fm.n, 0.0);
  rhs.resize(fm.m, 0.0);
  int rc = PXloadLPData(m, fm.m, fm.n, fm.sense, fm.objconst, ptr(cost), ptr(rhs), rt.data(),
                        fm.nnz(), beg.data(), nullptr, ptr(fm.val), ptr(fm.idx), ptr(lb), ptr(ub));
  if (rc) return rc;
  bool typed = false;
  for (char t : fm.vtype)
    if (t != 'C') typed = true;
  if (typed) {
    std::string t(fm.vtype.begin(), fm.vtype.end());
    if ((rc = PXloadVarType(m, t.data())) != 0) return rc;
  }
  if (!fm.qrow.empty()) {
    rc = PXloadQCData(m, static_cast<int>(fm.qrow.size()), fm.qrow.data(), fm.qc1.data(),
                      fm.qc2.data(), fm.qval.data());
    if (rc) return rc;
  }
  if (fm.ncones() > 0) {
    std::string t(fm.ctype.begin(), fm.ctype.end());
    rc = PXloadConeData(m, fm.ncones(), t.data(), fm.calpha.data(), fm.cbeg.data(),
                        ptr(fm.ccols));
    if (rc) return rc;
  }
  if (fm.nsets() > 0) {
    std::string t;
    for (int s : fm.stype) t.push_back(static_cast<char>('0' + s));
    std::vector<int> card = fm.scard;
    card.resize(fm.nsets(), 0);
    rc = PXloadSETSData(m, fm.nsets(), t.data(), card.data(), fm.sbeg.data(), ptr(fm.scols));
    if (rc) return rc;
  }
  if (!fm.scvars.empty()) {
    std::vector<double> up;
    for (int j : fm.scvars) up.push_back(ub[j]);
    rc = PXloadSemiContData(m, static_cast<int>(fm.scvars.size()), fm.scvars.data(),
                            fm.sclo.data(), up.data());
    if (rc) return rc;
  }
  if (fm.has_names || fm.has_title || fm.has_objname) {
    std::vector<char *> rn = name_ptrs(fm.rownames), cn = name_ptrs(fm.colnames),
                        kn = name_ptrs(fm.conenames);
    auto opt = [](std::string &s) { return s.empty() ? nullptr : s.data(); };
    bool rows_ok = static_cast<int>(rn.size()) == fm.m && fm.m > 0;
    bool cols_ok = static_cast<int>(cn.size()) == fm.n && fm.n > 0;
    bool cones_ok = static_cast<int>(kn.size()) == fm.ncones() && fm.ncones() > 0;
    rc = PXloadNameData(m, fm.has_title ? fm.title.data() : nullptr, opt(fm.objname),
                        opt(fm.rhsname), opt(fm.rngname), opt(fm.bndname),
                        rows_ok ? rn.data() : nullptr, cols_ok ? cn.data() : nullptr,
                        cones_ok ? kn.data() : nullptr);
    if (rc) return rc;
  }
  if (!fm.indrow.empty()) {
    if (!PXloadIndData) return 2029;
    rc = PXloadIndData(m, static_cast<int>(fm.indrow.size()), fm.indrow.data(), fm.indcol.data(),
                       fm.indval.data());
    if (rc) return rc;
  }
  return 0;
}

int fetch_from_model(pPXmodel m, FileModel &fm, bool &use_names) {
  if (!m) return 2010;
  if (m->model_state == 13 || m->lp_data_hidden) return 2009;
  fm = FileModel();
  fm.m = m->n_cons;
  fm.n = m->n_vars;
  fm.sense = m->obj_sense;
  fm.objconst = m->obj_const;
  fm.cost.assign(fm.n, 0.0);
  fm.lb.assign(fm.n, 0.0);
  fm.ub.assign(fm.n, kInf);
  for (int j = 0; j < fm.n; ++j) {
    if (m->cost) fm.cost[j] = m->cost[j];
    if (m->lb) fm.lb[j] = m->lb[j];
    if (m->ub) fm.ub[j] = m->ub[j];
  }
  fm.rhs.assign(fm.m, 0.0);
  fm.range.assign(fm.m, 0.0);
  fm.rtype.assign(fm.m, 'E');
  for (int i = 0; i < fm.m; ++i) {
    if (m->rhs) fm.rhs[i] = m->rhs[i];
    if (m->con_type) fm.rtype[i] = m->con_type[i];
    if (m->con_range) fm.range[i] = m->con_range[i];
  }
  fm.beg.assign(fm.n + 1, 0);
  for (int j = 0; j < fm.n; ++j) {
    if (m->col_beg) {
      int b = m->col_beg[j];
      int l = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - b;
      for (int k = b; k < b + l; ++k) {
        fm.idx.push_back(m->row_idx[k]);
        fm.val.push_back(m->a_coef[k]);
      }
    }
    fm.beg[j + 1] = static_cast<int>(fm.idx.size());
  }
  if (m->var_type) fm.vtype.assign(m->var_type, m->var_type + fm.n);
  if (m->title) {
    fm.title = m->title;
    fm.has_title = true;
  }
  if (m->obj_name) {
    fm.objname = m->obj_name;
    fm.has_objname = !fm.objname.empty();
  }
  if (m->rhs_name) fm.rhsname = m->rhs_name;
  if (m->range_name) fm.rngname = m->range_name;
  if (m->bound_name) fm.bndname = m->bound_name;
  if (m->var_name_text && m->var_name_off) {
    fm.has_names = true;
    for (int j = 0; j < fm.n; ++j) fm.colnames.emplace_back(m->var_name_text + m->var_name_off[j]);
  }
  if (m->con_name_text && m->con_name_off) {
    fm.has_names = true;
    for (int i = 0; i < fm.m; ++i) fm.rownames.emplace_back(m->con_name_text + m->con_name_off[i]);
  }
  for (int k = 0; k < m->n_qc_nonzeros; ++k) {
    fm.qrow.push_back(m->qc_row[k]);
    fm.qc1.push_back(m->qc_col1[k]);
    fm.qc2.push_back(m->qc_col2[k]);
    fm.qval.push_back(m->qc_coef[k]);
  }
  if (m->n_cones > 0 && m->cone_type && m->cone_beg && m->cone_cols) {
    fm.cbeg.push_back(0);
    for (int k = 0; k < m->n_cones; ++k) {
      fm.ctype.push_back(m->cone_type[k]);
      fm.calpha.push_back(m->cone_alpha ? m->cone_alpha[k] : 0.0);
      int b = m->cone_beg[k];
      int l = m->cone_len ? m->cone_len[k] : m->cone_beg[k + 1] - b;
      for (int p = b; p < b + l; ++p) fm.ccols.push_back(m->cone_cols[p]);
      fm.cbeg.push_back(static_cast<int>(fm.ccols.size()));
      if (m->cone_name_text && m->cone_name_off)
        fm.conenames.emplace_back(m->cone_name_text + m->cone_name_off[k]);
    }
  }
  if (m->n_sets > 0 && !m->sets_reformulated && m->set_type && m->set_beg && m->set_cols) {
    fm.sbeg.push_back(0);
    for (int s = 0; s < m->n_sets; ++s) {
      int t = static_cast<unsigned char>(m->set_type[s]);
      if (t >= '0') t -= '0';
      fm.stype.push_back(t);
      fm.scard.push_back(m->set_card ? m->set_card[s] : 0);
      int b = m->set_beg[s];
      int l = m->set_len ? m->set_len[s] : m->set_beg[s + 1] - b;
      for (int p = b; p < b + l; ++p) fm.scols.push_back(m->set_cols[p]);
      fm.sbeg.push_back(static_cast<int>(fm.scols.size()));
    }
  }
  if (m->n_semicont > 0 && !m->sc_reformulated && m->sc_vars) {
    for (int k = 0; k < m->n_semicont; ++k) {
      fm.scvars.push_back(m->sc_vars[k]);
      fm.sclo.push_back(m->sc_lower ? m->sc_lower[k] : 0.0);
    }
  }
  use_names = fm.has_names && model_int_param(m, kUseNameData, 1) != 0;
  return 0;
}

}  // namespace pxio

using namespace pxio;

namespace {

void finish_log_error(pPXmodel m, const ReadOptions &opt, const char *who, int rc) {
  if (!rc) return;
  char msg[1024] = "";
  (void)PXgetErrorMessage(m->env, rc, msg);
  if (opt.log) logf(opt, "\n%s: %s", who, msg);
}

int read_mps(pPXmodel m, const char *name, int type, int objidx, int keep) {
  if (!m) return 2010;
  if (!name) return 2010;
  if (model_has_data(m)) return 2030;
  auto t0 = std::chrono::steady_clock::now();
  ReadOptions opt = read_options(m);
  if (opt.any_print)
    logf(opt, "\nReading %s in MPS format (%s)", name,
         (type == 1 || type == 3) ? "formatted" : "unformatted");
  clear_file_error(m);
  set_file_name(m, name, false);
  FileModel fm;
  ReadError err;
  int rc = mps_read_file(fm, name, type, objidx, keep, opt, err);
  if (rc == 0) rc = load_into_model(m, fm);
  if (rc == 0) {
    int lin = (m->n_nlp_nonzeros == 0 && m->n_nonlinear_vars == 0) ? 1 : 0;
    (void)PXsetModelIntParameter(m, kNlpLinearity, lin);
    if (fm.objs.size() > 0) {
      for (size_t k = 0; k < fm.objs.size(); ++k) {
        ObjRecord &r = fm.objs[k];
        if (r.rank < 0) continue;
        int e = PXaddObjPool(m, r.cost.data(), r.sense, r.rank, r.reltol);
        if (e) {
          logf(opt, "\nWarning: MPS reader failed to add %d objs to objpool (ierr:%d)..",
               static_cast<int>(fm.objs.size()), e);
          break;
        }
        (void)PXsetObjPoolParam(m, static_cast<int>(k), 11074, r.weight);
        (void)PXsetObjPoolParam(m, static_cast<int>(k), 11077, r.abstol);
      }
    }
  } else if (err.line > 0 || !err.text.empty()) {
    set_file_error(m, err.line, err.text);
  }
  finish_log_error(m, opt, "MPS Reader", rc);
  if (rc == 0 && opt.any_print) {
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    logf(opt, "\nProcessed %ld lines in MPS format (%.2f secs).", err.processed, secs);
  }
  return rc;
}

int write_mps(pPXmodel m, const char *name, int type) {
  if (!m || !name) return 2010;
  FileModel fm;
  bool use_names = false;
  int rc = fetch_from_model(m, fm, use_names);
  if (rc) return rc;
  FILE *f = std::fopen(name, "w");
  if (!f) return 2002;
  int style = model_int_param(m, kObjWriteStyle, 2);
  rc = mps_write(fm, f, !(type == 0 || type == 2), use_names, style);
  if (std::fclose(f) != 0 && rc == 0) rc = 2002;
  return rc;
}

// The text readers' common tail: load, file name, error line.
int load_text(pPXmodel m, FileModel &fm, ReadError &err, int rc) {
  if (rc == 0) rc = load_into_model(m, fm);
  if (rc == 0) {
    (void)PXsetModelIntParameter(m, kNlpLinearity, 1);
    set_file_name(m, fm.filename.c_str(), true);
  } else if (rc != 2030 && rc != 2010) {
    set_file_error(m, err.line, err.text.empty() ? "Error at line " + std::to_string(err.line) + "."
                                                 : err.text);
  }
  return rc;
}

int read_lp_text(pPXmodel m, const char *text, long len) {
  if (model_has_data(m)) return 2030;
  clear_file_error(m);
  ReadOptions opt = read_options(m);
  FileModel fm;
  ReadError err;
  int rc = lp_read_text(fm, text, len, opt, err);
  if (rc == 0 && m->model_file && m->model_file[0]) fm.filename.clear();
  return load_text(m, fm, err, rc);
}

int dual_write(pPXmodel m, const char *name, int sense, bool mps, int form) {
  if (!m) return 2010;
  if (m->model_state == 13 || m->lp_data_hidden) return 2009;
  int rc = 0;
  pPXmodel d = PXcreateModel(m->env, &rc);
  if (!d) return rc ? rc : 2001;
  rc = PXgetDualModel(m, d);
  if (rc == 0 && sense != 1 && sense != -1) rc = 2007;
  if (rc == 0 && sense == 1 && d->cost)
    for (int j = 0; j < d->n_vars; ++j) d->cost[j] = -d->cost[j];
  if (rc == 0) rc = mps ? write_mps(d, name, form ? 1 : 0) : PXwritePEXORFile(d, const_cast<char *>(name));
  int drc = PXdeleteModel(&d);
  return rc ? rc : drc;
}

// Reads a whole file, plain or (name ending in ".gz", either case) through zlib.
int slurp(pPXenv env, const char *name, std::string &out) {
  size_t nl = std::strlen(name);
  bool gz = nl >= 3 && name[nl - 3] == '.' && (name[nl - 2] | 0x20) == 'g' &&
            (name[nl - 1] | 0x20) == 'z';
  out.clear();
  char buf[65536];
  if (gz) {
    pxs_stream_t *st = pxs_open(env, name, "r");
    if (!st) return 2002;
    int r;
    while ((r = pxs_read(env, st, buf, sizeof buf)) > 0) out.append(buf, r);
    (void)pxs_close(env, st);
    return r < 0 ? 2008 : 0;
  }
  FILE *f = std::fopen(name, "rb");
  if (!f) return 2002;
  size_t r;
  while ((r = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, r);
  std::fclose(f);
  return 0;
}

int load_mpi(pPXmodel m, MpiModel &mm) {
  if (!mm.spars.empty()) return 2029;  // stochastic parameters need the stochastic data record
  int rc;
  if (!mm.strings.empty()) {
    std::vector<char *> sp = name_ptrs(mm.strings);
    if ((rc = PXloadStringData(m, static_cast<int>(sp.size()), sp.data())) != 0) return rc;
  }
  int nobj = static_cast<int>(mm.onames.size()), ncon = static_cast<int>(mm.cnames.size());
  int nvar = static_cast<int>(mm.vnames.size());
  std::vector<int> olen(nobj), clen(ncon);
  for (int k = 0; k < nobj; ++k) olen[k] = (k + 1 < nobj ? mm.obeg[k + 1] : mm.obj_end) - mm.obeg[k];
  for (int k = 0; k < ncon; ++k) clen[k] = (k + 1 < ncon ? mm.cbeg[k + 1] : mm.con_end) - mm.cbeg[k];
  std::string ct = mm.ctype, vt = mm.vtype;
  rc = PXloadNLPCode(m, ncon, nobj, nvar, static_cast<int>(mm.numbers.size()), ptr(mm.osense),
                     ct.data(), vt.data(), ptr(mm.code), static_cast<int>(mm.code.size()), nullptr,
                     ptr(mm.numbers), ptr(mm.init), ptr(mm.obeg), ptr(olen), ptr(mm.cbeg), ptr(clen),
                     ptr(mm.lb), ptr(mm.ub));
  if (rc) return rc;
  if (nobj > 0 && mm.oprop[0] && (rc = PXsetConstraintProperty(m, -1, mm.oprop[0])) != 0) return rc;
  for (int i = 0; i < ncon; ++i)
    if (mm.cprop[i] && (rc = PXsetConstraintProperty(m, i, mm.cprop[i])) != 0) return rc;
  // names; variables and rows the loader added get AUXC/AUXR names
  char buf[32];
  for (int j = nvar; j < m->n_vars; ++j) {
    std::snprintf(buf, sizeof buf, "AUXC%04d", j);
    mm.vnames.emplace_back(buf);
  }
  for (int i = ncon; i < m->n_cons; ++i) {
    std::snprintf(buf, sizeof buf, "AUXR%04d", i);
    mm.cnames.emplace_back(buf);
  }
  std::vector<char *> cn = name_ptrs(mm.cnames), vn = name_ptrs(mm.vnames);
  char rhs[] = "RHS", rng[] = "RANGES", bnd[] = "BOUNDS";
  bool cons_ok = static_cast<int>(cn.size()) == m->n_cons && m->n_cons > 0;
  bool vars_ok = static_cast<int>(vn.size()) == m->n_vars && m->n_vars > 0;
  rc = PXloadNameData(m, mm.has_title ? mm.title.data() : nullptr,
                      nobj > 0 ? mm.onames[0].data() : nullptr, rhs, rng, bnd,
                      cons_ok ? cn.data() : nullptr, vars_ok ? vn.data() : nullptr, nullptr);
  if (rc) return rc;
  if (!mm.indcon.empty()) {
    if (!PXloadIndData) return 2029;
    rc = PXloadIndData(m, static_cast<int>(mm.indcon.size()), mm.indcon.data(), mm.indvar.data(),
                       mm.indval.data());
  }
  return rc;
}

}  // namespace

extern "C" {

int PXreadMPIFile(pPXmodel pModel, char *pszFname) {
  if (!pModel) return 2010;
  ReadOptions opt = read_options(pModel);
  if (!pszFname) return 2010;
  if (opt.any_print) logf(opt, "\nReading %s in MPI format", pszFname);
  if (model_has_data(pModel)) return 2030;
  std::string text;
  int rc = slurp(pModel->env, pszFname, text);
  if (rc) return rc;
  clear_file_error(pModel);
  set_file_name(pModel, pszFname, false);
  int mode = model_int_param(pModel, 1052, 1);
  MpiModel mm;
  ReadError err;
  rc = mpi_read_text(mm, text.data(), text.size(), mode, err);
  if (rc == 2008 || rc == 2003) {
    set_file_error(pModel, err.line, err.text);
    logf(opt, "\n\nError in line %d: %s\n", err.line, err.text.c_str());
  }
  if (rc == 0) rc = load_mpi(pModel, mm);
  if (rc == 0) {
    if (opt.any_print)
      logf(opt, "\nProcessed %d instructions in MPI format.\n", static_cast<int>(mm.code.size()));
  } else {
    finish_log_error(pModel, opt, "MPI Reader", rc);
  }
  return rc;
}

int PXreadMPSFile(pPXmodel pModel, char *pszFname, int nFormat) {
  return read_mps(pModel, pszFname, nFormat, 0, 0);
}

int PXreadMPSFileFR(pPXmodel pModel, char *pszFname, int nFormat, int iObjIndex, int bKeepNrows) {
  return read_mps(pModel, pszFname, nFormat, iObjIndex, bKeepNrows);
}

int PXwriteMPSFile(pPXmodel pModel, char *pszFname, int nFormat) {
  return write_mps(pModel, pszFname, nFormat);
}

int PXwriteDualMPSFile(pPXmodel pModel, char *pszFname, int nFormat, int nObjSense) {
  return dual_write(pModel, pszFname, nObjSense, true, nFormat);
}

// The presolved form of a model, as MPS (the name's extension becomes ".mps")
// and as PTX (".ptx"). The reduced model is this writer's own and is deleted
// after writing. A failed MPS write is logged and the PTX file still written;
// the result is the PTX writer's.
int PXwriteReducedMPSFile(pPXmodel pModel, char *pszFname, int nType) {
  if (!pModel || !pszFname) return 2010;
  int rc = 0;
  pPXmodel r = pxi_build_reduced_model(pModel, &rc);
  if (!r) return rc ? rc : 2001;
  std::vector<char> name(std::strlen(pszFname) + 8);
  char line[600];
  pxi_change_ext(name.data(), pszFname, ".mps");
  std::snprintf(line, sizeof line, "\nExporting reduced model as %.512s", name.data());
  model_log(pModel, line);
  if (write_mps(r, name.data(), nType) != 0) model_log(pModel, "\nFailed to export reduced model in MPS format");
  pxi_change_ext(name.data(), pszFname, ".ptx");
  std::snprintf(line, sizeof line, "\nExporting reduced model as %.512s", name.data());
  model_log(pModel, line);
  rc = PXwritePEXORFile(r, name.data());
  if (rc != 0) model_log(pModel, "\nFailed to export reduced model in PEXOR format");
  (void)PXdeleteModel(&r);
  return rc;
}

int PXreadLPFile(pPXmodel pModel, char *pszFname) {
  if (!pModel) return 2010;
  if (!pszFname) return 2010;
  if (model_has_data(pModel)) return 2030;
  char *text = nullptr;
  long len = 0;
  int rc = pxi_read_text_file(pModel->env, pszFname, &text, &len);
  if (rc) return rc;
  set_file_name(pModel, pszFname, true);
  rc = read_lp_text(pModel, text, len);
  std::free(text);
  return rc;
}

int PXreadLPStream(pPXmodel pModel, char *pszStream, int nStreamLen) {
  if (!pModel) return 2010;
  return read_lp_text(pModel, pszStream, nStreamLen);
}

int PXreadPEXORFile(pPXmodel pModel, char *pszFname) {
  if (!pModel || !pszFname) return 2010;
  if (model_has_data(pModel)) return 2030;
  clear_file_error(pModel);
  ReadOptions opt = read_options(pModel);
  if (opt.any_print) logf(opt, "\nReading %s in PEXOR format", pszFname);
  FileModel fm;
  ReadError err;
  int rc = ptx_read(fm, 0, pszFname, 0, opt, err);
  return load_text(pModel, fm, err, rc);
}

int PXreadPEXORStream(pPXmodel pModel, char *pszStream, int nStreamLen) {
  if (!pModel) return 2010;
  if (model_has_data(pModel)) return 2030;
  clear_file_error(pModel);
  ReadOptions opt = read_options(pModel);
  if (opt.any_print)
    logf(opt, "\nReading from stream at 0x%p in PEXOR format", static_cast<void *>(pszStream));
  FileModel fm;
  ReadError err;
  int rc = ptx_read(fm, 1, pszStream, nStreamLen, opt, err);
  return load_text(pModel, fm, err, rc);
}

int PXwritePEXORFile(pPXmodel pModel, char *pszFname) {
  if (!pModel || !pszFname) return 2010;
  if (pModel->model_state == 13) return 2031;
  FileModel fm;
  bool use_names = false;
  int rc = fetch_from_model(pModel, fm, use_names);
  if (rc) return rc;
  FILE *f = std::fopen(pszFname, "w");
  if (!f) return 2002;
  rc = ptx_write(fm, f, use_names);
  if (std::fclose(f) != 0 && rc == 0) rc = 2002;
  return rc;
}

int PXwriteTAVROFile(pPXmodel pModel, char *pszFname) {
  if (!pModel) return 2010;
  if (pModel->model_state == 13 || pModel->lp_data_hidden) return 2009;
  if (!pszFname) return 0;
  FileModel fm;
  bool use_names = false;
  int rc = fetch_from_model(pModel, fm, use_names);
  if (rc) return rc;
  FILE *f = std::fopen(pszFname, "w");
  if (!f) return 2002;
  rc = tq_write(fm, f);
  if (std::fclose(f) != 0 && rc == 0) rc = 2002;
  return rc;
}

int PXwriteDualPEXORFile(pPXmodel pModel, char *pszFname, int nObjSense) {
  return dual_write(pModel, pszFname, nObjSense, false, 0);
}

}  // extern "C"
