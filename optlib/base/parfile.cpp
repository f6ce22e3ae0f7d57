// Parameter files: writing an environment's or a model's settings as
// `name = value` lines (commented out where they equal the defaults) with a
// comma-separated log, reading them back, and the AsciiDoc parameter table.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alloc.h"
#include "env.h"
#include "io/io.h"
#include "model.h"
#include "param_services.h"
#include "partable.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

void write_header(FILE *f, bool model) {
  std::string bang(79, '!');
  std::fprintf(f, "%s\n!\n", bang.c_str());
  if (model)
    std::fprintf(f, "! This is the parameter file for use with PEXOR API %d. Each line contains\n", 1400);
  else
    std::fprintf(f, "! This is the parameter file for use with PEXOR API. Each line contains\n");
  std::fprintf(f,
               "! a parameter setting, where by default, all values are commented out with <!>\n"
               "! character. To enable a particular parameter setting, simply remove the <!>\n"
               "! character in front of it.\n"
               "!\n"
               "! You can use PXreadModelParameter() and/or PXreadEnvParameter() functions\n"
               "! to read parameter settings into your application.\n"
               "!\n"
               "! <runpexor.exe> driver program reads <pexor.par> file.\n"
               "!\n"
               "%s\n",
               bang.c_str());
}

// The log file's name: the last "." and the character before it become
// ".param.csv"; a name without "." gets ".param.csv" appended.
std::string log_name(const char *name) {
  std::string s(name);
  size_t dot = s.rfind('.');
  if (dot == std::string::npos) return s + ".param.csv";
  size_t cut = dot > 0 ? dot - 1 : 0;
  return s.substr(0, cut) + ".param.csv";
}

void write_help(FILE *f, const char *help) {
  if (!help) return;
  std::string h(help);
  size_t start = 0;
  while (start < h.size()) {
    size_t nl = h.find('\n', start);
    std::string line = h.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::fprintf(f, "!%s\n", line.c_str());
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
}

// Reads one value of an owner (model when m, else env) into *iv / *dv.
int read_value(PXmodel *m, PXenv *e, const par_list_t &r, int *iv, double *dv) {
  if (r.xxx_type == PX_INT_PARAMETER_TYPE)
    return m ? PXgetModelIntParameter(m, r.xxx_id, iv) : PXgetEnvIntParameter(e, r.xxx_id, iv);
  return m ? PXgetModelDouParameter(m, r.xxx_id, dv) : PXgetEnvDouParameter(e, r.xxx_id, dv);
}

struct out_files {
  FILE *par = nullptr;
  std::string names, values;
};

// Writes one parameter; active when it differs from the table's value.
void emit(out_files &o, const par_list_t &r, bool commented, int iv, double dv) {
  char cell[128];
  if (o.par) {
    write_help(o.par, r.xxx_help);
    if (r.xxx_type == PX_INT_PARAMETER_TYPE)
      std::fprintf(o.par, "%s%-42s = %d\n\n\n", commented ? "!" : "", r.xxx_szid, iv);
    else
      std::fprintf(o.par, "%s%-42s = %g\n\n\n", commented ? "!" : "", r.xxx_szid, dv);
  }
  o.names += std::string(r.xxx_szid) + ",";
  if (r.xxx_type == PX_INT_PARAMETER_TYPE)
    std::snprintf(cell, sizeof cell, "%d,", iv);
  else
    std::snprintf(cell, sizeof cell, "%g,", dv);
  o.values += cell;
}

bool differs_from_table(const par_list_t &r, int iv, double dv) {
  // The table is read under the environment's class rule: model-only
  // parameters are not readable there and so compare equal.
  if ((r.xxx_class & PX_PARCLASS_ENV) == 0) return false;
  if (r.xxx_type == PX_INT_PARAMETER_TYPE) return iv != (int)r.xxx_val;
  return std::fabs(dv - r.xxx_val) > kEps && std::fabs(dv) < 1e30;
}

int write_file(PXmodel *m, PXenv *e, const char *name) {
  bool is_model = m != nullptr;
  if (is_model && m->block_number != 0) return 0;
  out_files o;
  bool numeric = is_model && pxi_check_number_text(name) == 0;
  std::string lname = log_name(name);
  FILE *logf = nullptr;
  if (!numeric) {
    o.par = std::fopen(name, "w");
    if (!o.par) return PXERR_CANNOT_OPEN_FILE;
  }
  bool write_log = true;
  if (numeric) {
    // A numeric name writes only its log, and only when none exists yet.
    FILE *probe = std::fopen(lname.c_str(), "r");
    if (probe) {
      std::fclose(probe);
      write_log = false;
    }
  }
  if (write_log) {
    logf = std::fopen(lname.c_str(), "w");
    if (!logf) {
      if (o.par) std::fclose(o.par);
      return PXERR_CANNOT_OPEN_FILE;
    }
  }
  PXenv *env = is_model ? m->env : e;
  if (env->n_parlist != env->n_parlist_ids || env->n_parlist != env->n_pam_items) {
    if (o.par) std::fclose(o.par);
    if (logf) std::fclose(logf);
    return PXERR_INTERNAL_ERROR;
  }
  if (o.par) write_header(o.par, is_model);
  int rc = 0;
  for (int i = 0; i < pxi_builtin_param_count; ++i) {
    const par_list_t &r = pxi_builtin_params[i];
    if (r.xxx_id >= 990 && r.xxx_id <= 999) continue;
    int iv = 0;
    double dv = 0;
    bool commented;
    int got = read_value(m, e, r, &iv, &dv);
    if (is_model && got != 0) {
      if (read_value(nullptr, env, r, &iv, &dv) != 0) continue;
      commented = true;
    } else if (got != 0) {
      continue;
    } else {
      if (r.xxx_id == PX_DPARAM_MIP_CUTOFFOBJ)
        dv = is_model ? m->mip_param->mip_cutoffobj : e->mip_param->mip_cutoffobj;
      commented = !differs_from_table(r, iv, dv);
    }
    rc = got;
    emit(o, r, commented, iv, dv);
  }
  if (logf) {
    if (is_model) PXlogmod(m, 1, "\nLogged model parameters to %s", lname.c_str());
    std::fprintf(logf, "%s\n%s\n", o.names.c_str(), o.values.c_str());
    std::fclose(logf);
  }
  if (o.par) {
    if (is_model)
      PXlogmod(m, 1, "\nWritten model parameters to %s", name);
    else
      PXlogenv(e, 1, "\nWritten env parameters to %s", name);
    std::fclose(o.par);
  }
  return rc;
}

// Finds the first line setting `name`; returns true with the value text.
bool find_setting(const std::vector<std::string> &lines, const char *name, std::string *value) {
  size_t n = std::strlen(name);
  for (const std::string &raw : lines) {
    size_t p = raw.find_first_not_of(" \t");
    if (p == std::string::npos || raw[p] == '!') continue;
    if (raw.compare(p, n, name) != 0) continue;
    if (raw.find(name) != p) continue;
    size_t q = raw.find_first_not_of(" \t", p + n);
    if (q == std::string::npos || raw[q] != '=') continue;
    *value = raw.substr(q + 1);
    return true;
  }
  return false;
}

int read_lines(const char *name, std::vector<std::string> *lines) {
  FILE *f = std::fopen(name, "r");
  if (!f) return PXERR_CANNOT_OPEN_FILE;
  char buf[256];
  std::string cur;
  while (std::fgets(buf, sizeof buf, f)) {
    cur += buf;
    if (!cur.empty() && cur.back() == '\n') {
      lines->push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) lines->push_back(cur);
  std::fclose(f);
  return 0;
}

int load_file(PXmodel *m, PXenv *e, const char *name, int count, par_list_t *table) {
  if ((!m && !e) || !name) return PXERR_ILLEGAL_NULL_POINTER;
  if (!table) {
    pxi_builtin_table_prepare();
    table = pxi_builtin_params;
  }
  std::vector<std::string> lines;
  PXI_CALL(read_lines(name, &lines));
  if (m)
    PXlogmod(m, 1, "\nReading model parameters from %s", name);
  else
    PXlogenv(e, 1, "\nReading environment parameters from %s\n", name);
  PXmodel *ref = m ? m->par_ref_model : nullptr;
  int rc = 0;
  bool logged = false;
  char msg[256];
  for (int i = 0; i < count; ++i) {
    const par_list_t &r = table[i];
    if (r.xxx_type != PX_INT_PARAMETER_TYPE && r.xxx_type != PX_DOUBLE_PARAMETER_TYPE)
      return PXERR_INDEX_OUT_OF_RANGE;
    if (!r.xxx_szid) continue;
    std::string text;
    if (!find_setting(lines, r.xxx_szid, &text)) continue;
    bool is_int = r.xxx_type == PX_INT_PARAMETER_TYPE;
    int iv = 0;
    double dv = 0;
    bool parsed = is_int ? std::sscanf(text.c_str(), "%d", &iv) == 1
                         : std::sscanf(text.c_str(), "%le", &dv) == 1;
    // A value that is not a number is an error in the file.
    if (!parsed) {
      rc = PXERR_ERROR_IN_INPUT;
      continue;
    }
    if (m)
      rc = is_int ? PXsetModelIntParameter(m, r.xxx_id, iv) : PXsetModelDouParameter(m, r.xxx_id, dv);
    else
      rc = is_int ? PXsetEnvIntParameter(e, r.xxx_id, iv) : PXsetEnvDouParameter(e, r.xxx_id, dv);
    if (m) {
      if (rc != 0 && rc != PXERR_UNABLE_TO_SET_PARAM) {
        if (is_int)
          PXlogmod(m, 1, "\n*** Warning: Model failed to set %s to %d\n", r.xxx_szid, iv);
        else
          PXlogmod(m, 1, "\n*** Warning: Model failed to set %s to %g\n", r.xxx_szid, dv);
        (void)PXgetErrorMessage(m->env, rc, msg);
        PXlogmod(m, 1, "%s", msg);
      } else if (r.xxx_name && m->log_fn) {
        int bi = 0, ri = 0;
        double bd = 0, rd = 0;
        bool show = true;
        if (is_int) {
          (void)PXgetModelIntParameter(m, r.xxx_id, &bi);
          if (ref && PXgetModelIntParameter(ref, r.xxx_id, &ri) == 0) show = ri != bi;
          if (show) PXlogmod(m, 1, "\n%s: %d", r.xxx_name, bi);
        } else {
          (void)PXgetModelDouParameter(m, r.xxx_id, &bd);
          if (ref && PXgetModelDouParameter(ref, r.xxx_id, &rd) == 0) show = std::fabs(rd - bd) > kEps;
          if (show) PXlogmod(m, 1, "\n%s: %2.1e", r.xxx_name, bd);
        }
        logged = logged || show;
      }
    } else {
      if (rc != 0) {
        if (is_int)
          PXlogenv(e, 1, "*** Warning: Env failed to set %s to %d\n", r.xxx_szid, iv);
        else
          PXlogenv(e, 1, "*** Warning: Env failed to set %s to %g\n", r.xxx_szid, dv);
        (void)PXgetErrorMessage(e, rc, msg);
        PXlogenv(e, 1, "%s", msg);
      }
      if (r.xxx_name && r.xxx_id != PX_DPARAM_MIP_CUTOFFOBJ && e->log_func) {
        if (rc != 0)
          PXlogenv(e, 1, "\n%s: error=%u", r.xxx_name, (unsigned)rc);
        else if (is_int) {
          (void)PXgetEnvIntParameter(e, r.xxx_id, &iv);
          PXlogenv(e, 1, "\n%s: %d", r.xxx_name, iv);
        } else {
          (void)PXgetEnvDouParameter(e, r.xxx_id, &dv);
          PXlogenv(e, 1, "\n%s: %2.1e", r.xxx_name, dv);
        }
        logged = true;
      }
    }
  }
  if (logged) {
    if (m)
      PXlogmod(m, 1, "\n\n");
    else
      PXlogenv(e, 1, "\n\n");
  }
  return rc;
}

}  // namespace

int PXwriteModelParameter(pPXmodel m, char *name) {
  if (!m || !name) return PXERR_ILLEGAL_NULL_POINTER;
  return write_file(m, nullptr, name);
}

int PXwriteEnvParameter(pPXenv e, char *name) {
  if (!e || !name) return PXERR_ILLEGAL_NULL_POINTER;
  return write_file(nullptr, e, name);
}

int PXloadModelParameter(pPXmodel m, char *name, int count, void *table) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  return load_file(m, nullptr, name, count, (par_list_t *)table);
}

int PXloadEnvParameter(pPXenv e, char *name, int count, void *table) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  return load_file(nullptr, e, name, count, (par_list_t *)table);
}

int PXreadModelParameter(pPXmodel m, char *name) {
  if (!m || !name) return PXERR_ILLEGAL_NULL_POINTER;
  pxi_builtin_table_prepare();
  int rc = load_file(m, nullptr, name, pxi_builtin_param_count, pxi_builtin_params);
  if (rc != 0) {
    char msg[256];
    (void)PXgetErrorMessage(m->env, rc, msg);
    int level = 0;
    (void)PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &level);
    PXlogmod(m, level, "\nWarning: %s (error:%d)", msg, rc);
  }
  return rc;
}

int PXreadEnvParameter(pPXenv e, char *name) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  pxi_builtin_table_prepare();
  return load_file(nullptr, e, name, pxi_builtin_param_count, pxi_builtin_params);
}

int PXsetParModel(pPXmodel m, pPXmodel ref) {
  if (!m || !ref) return PXERR_ILLEGAL_NULL_POINTER;
  m->par_ref_model = ref;
  return 0;
}

int PXwriteParameterAsciiDoc(pPXenv e, char *name) {
  if (!e || !name) return PXERR_ILLEGAL_NULL_POINTER;
  FILE *f = std::fopen(name, "w");
  if (!f) return PXERR_CANNOT_OPEN_FILE;
  std::fprintf(f, "[cols=\"3*\", options=\"header\"] \n|===\n|Name |Available for| Description \n");
  for (int i = 0; i < e->n_pam_items; ++i) {
    const par_list_t &r = pxi_builtin_params[i];
    std::fprintf(f, "|%s\n", r.xxx_szid);
    int c = r.xxx_class & (PX_PARCLASS_ENV | PX_PARCLASS_MODEL);
    if (c == (PX_PARCLASS_ENV | PX_PARCLASS_MODEL)) std::fprintf(f, "|%s\n", "Environment,Model");
    else if (c == PX_PARCLASS_ENV) std::fprintf(f, "|%s\n", "Environment");
    else if (c == PX_PARCLASS_MODEL) std::fprintf(f, "|%s\n", "Model");
    std::fprintf(f, "|\n");
    if (r.xxx_help) std::fprintf(f, "%s\n", r.xxx_help);
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "|===\n");
  std::fclose(f);
  PXlogenv(e, 1, "\nWritten parameters to %s in asciidoc format", name);
  return 0;
}
