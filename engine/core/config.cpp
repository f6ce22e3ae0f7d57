/*
 * config.cpp - the configuration file: one "NAME= value" line per SET
 * parameter that differs from its default, under the header line, found
 * through TAVRO_20_CNF_FILE, TAVRO_20_HOME and the host's two folders; read
 * at start-up, written by FREEZE, its path kept for the host.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "core.h"

namespace {

const char kHeader[] = "! TAVRO Custom Configuration Data:";
const char kEnvFile[] = "TAVRO_20_CNF_FILE";
const char kEnvHome[] = "TAVRO_20_HOME";

bool env_value(const char *name, size_t cap, std::string &out) {
  const char *v = std::getenv(name);
  if (!v || std::strlen(v) >= cap) return false;
  out = v;
  return true;
}

bool file_exists(const std::string &p) {
  struct stat st;
  return !p.empty() && stat(p.c_str(), &st) == 0;
}

void set_path(TVQTYPE *t, const std::string &p) {
  std::memset(t->cfgPath, ' ', sizeof t->cfgPath);
  size_t n = p.size() < 799 ? p.size() : 799;
  std::memcpy(t->cfgPath, p.data(), n);
  t->cfgPath[n] = '\0';
}

std::string stored_path(TVQTYPE *t) {
  size_t n = 0;
  while (n < sizeof t->cfgPath && t->cfgPath[n] != '\0') ++n;
  std::string s(t->cfgPath, n);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string join(const char *dir, int32_t len, int32_t limit) {
  int32_t n = 0;
  int32_t lim = len < limit ? len : limit;
  while (n < lim && dir[n] != '\0') ++n;
  std::string d(dir, (size_t)n);
  while (!d.empty() && d.back() == ' ') d.pop_back();
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  return d + core_cfg_default_name();
}

std::string home_path(const std::string &home) {
  std::string d = home;
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  return d + core_cfg_default_name();
}

/* G16.8 as the configuration file writes it. */
std::string g16_8(double v) {
  char buf[64];
  double a = std::fabs(v);
  if (a == 0.0) return "    0.0000000    ";
  if (a >= 0.099999999 && a < 99999999.5) {
    int e = (int)std::floor(std::log10(a)) + 1;
    if (a >= std::pow(10.0, e) - 0.5 * std::pow(10.0, e - 8)) ++e;
    int d = 8 - e;
    if (d < 0) d = 0;
    std::snprintf(buf, sizeof buf, "%12.*f    ", d, v);
    return buf;
  }
  int e = (int)std::floor(std::log10(a)) + 1;
  double m = a / std::pow(10.0, e);
  if (m >= 0.999999995) {
    m /= 10.0;
    ++e;
  }
  char mant[48];
  std::snprintf(mant, sizeof mant, "%s0.%08.0fE%c%02d", v < 0 ? "-" : "", std::round(m * 1e8), e < 0 ? '-' : '+',
                std::abs(e));
  std::snprintf(buf, sizeof buf, "%16s", mant);
  return buf;
}

/* Reads one list-form value from text at position i (leading blanks skipped;
 * ends at a blank, comma, slash or the end). Empty when there is none. */
std::string list_token(const std::string &text, size_t &i) {
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size()) return std::string();
  if (text[i] == '\'' || text[i] == '"') {
    char q = text[i++];
    size_t e = text.find(q, i);
    std::string tok = text.substr(i, e == std::string::npos ? std::string::npos : e - i);
    i = e == std::string::npos ? text.size() : e + 1;
    return tok;
  }
  size_t s = i;
  while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '/') ++i;
  return text.substr(s, i - s);
}

bool parse_int(const std::string &s, int32_t &v) {
  if (s.empty()) return false;
  char *e = nullptr;
  long long x = std::strtoll(s.c_str(), &e, 10);
  if (*e != '\0' || x > 2147483647LL || x < -2147483647LL) return false;
  v = (int32_t)x;
  return true;
}

bool parse_dbl(const std::string &s, double &v) {
  if (s.empty()) return false;
  std::string c = s;
  for (char &ch : c)
    if (ch == 'D' || ch == 'd') ch = 'E';
  char *e = nullptr;
  v = std::strtod(c.c_str(), &e);
  return *e == '\0';
}

void READCONFIGFILE(TVQTYPE *t, const std::string &path, int32_t *found, int32_t *status) {
  *status = 0;
  GATHERPARAMS(t);
  *found = file_exists(path) ? -1 : 0;
  if (*found) {
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f) {
      *status = 1;
    } else {
      char buf[1024];
      bool stop = false;
      while (!stop) {
        std::memset(buf, 0, sizeof buf);
        if (!std::fgets(buf, 254, f)) {
          if (!std::feof(f)) *status = 1;
          break;
        }
        std::string line(buf);
        if (line.empty()) continue;
        if (line.back() == '\n') line.back() = ' ';
        if (line.size() < 6) continue;
        int32_t p = 0;
        FINDPARAM(t, line.c_str(), 6, &p);
        if (p == 0) continue;
        const CoreParamDef &def = core_param(p);
        std::string rest = line.size() > 7 ? line.substr(7) : std::string();
        size_t i = 0;
        std::string tok = list_token(rest, i);
        if (tok.empty()) break; /* no value: the rest of the file is not read */
        int32_t iv = 0, st = 0;
        double dv = 0.0;
        if (p == P_XSOLVR) {
          if (!parse_int(tok, iv)) {
            *status = 1;
            continue;
          }
          /* the module name is the rest of the line (or a quoted text), so
           * that paths with slashes read back whole */
          while (i < rest.size() && rest[i] == ' ') ++i;
          std::string mod;
          if (i < rest.size() && (rest[i] == '\'' || rest[i] == '"')) {
            mod = list_token(rest, i);
          } else {
            mod = rest.substr(i < rest.size() ? i : rest.size());
            while (!mod.empty() && (mod.back() == ' ' || mod.back() == '\r')) mod.pop_back();
          }
          std::memset(t->xsolvrModule, ' ', sizeof t->xsolvrModule);
          size_t n = mod.size() < 799 ? mod.size() : 799;
          std::memcpy(t->xsolvrModule, mod.data(), n);
          t->xsolvrModule[n] = '\0';
        } else if (p == P_HURDLE || p == P_HRDLMS) {
          if (!parse_dbl(tok, dv)) {
            *status = 1;
            continue;
          }
          iv = 1;
        } else if (def.type == 1) {
          if (!parse_int(tok, iv)) {
            *status = 1;
            continue;
          }
        } else if (!parse_dbl(tok, dv)) {
          *status = 1;
          continue;
        }
        SETPARAMBYNAME(t, def.name, 6, &iv, &dv, &st);
        if (st > 0) *status = 1;
      }
      std::fclose(f);
    }
  }
  SCATTERPARAMS(t);
}

bool WRITECONFIGFILE(TVQTYPE *t, const std::string &path) {
  if (path.empty()) return false;
  FILE *f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  bool ok = std::fprintf(f, "%s\n", kHeader) >= 0;
  for (int32_t n = 1; n <= TVQ_NPARAM && ok; ++n) {
    const CoreParamDef &p = core_param(n);
    std::string line;
    if (n == P_HURDLE || n == P_HRDLMS) {
      if (t->parInt[n] != 0) line = std::string(p.name) + "=" + g16_8(t->parDbl[n]);
    } else if (n == P_XSOLVR) {
      if (t->parInt[n] != 0) {
        size_t m = 0;
        while (m < sizeof t->xsolvrModule && t->xsolvrModule[m] != '\0') ++m;
        line = std::string(p.name) + "=  " + std::to_string(t->parInt[n]) + " " + std::string(t->xsolvrModule, m);
      }
    } else if (p.type == 1) {
      if (t->parInt[n] != p.iDef) line = std::string(p.name) + "=  " + std::to_string(t->parInt[n]);
    } else if (!(t->parDbl[n] == p.dDef)) {
      line = std::string(p.name) + "=" + g16_8(t->parDbl[n]);
    }
    if (!line.empty()) ok = std::fprintf(f, "%s\n", line.c_str()) >= 0;
  }
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

}  // namespace

void GETCONFIG(TVQTYPE *t, char *dir1, int32_t l1, char *dir2, int32_t l2, int32_t *limit, int32_t *found,
               int32_t *status) {
  *found = 0;
  *status = 0;
  /* a file with errors is reported even when a later place is tried */
  int32_t errors = 0;
  auto attempt = [&](const std::string &p) {
    set_path(t, p);
    READCONFIGFILE(t, p, found, status);
    errors |= *status;
    return *found && *status == 0;
  };
  std::string v;
  bool done = (env_value(kEnvFile, 300, v) && attempt(v)) || (env_value(kEnvHome, 512, v) && attempt(home_path(v))) ||
              attempt(join(dir2, l2, *limit)) || attempt(join(dir1, l1, *limit));
  if (!done) set_path(t, "");
  *status = errors;
}

void PUTCONFIG(TVQTYPE *t, char *dir1, int32_t l1, char *dir2, int32_t l2, int32_t *limit, int32_t *status) {
  *status = 0;
  std::string stored = stored_path(t);
  if (!stored.empty()) {
    if (!WRITECONFIGFILE(t, stored)) *status = -1;
    return;
  }
  std::string v;
  if (env_value(kEnvFile, 300, v)) {
    set_path(t, v);
    if (WRITECONFIGFILE(t, v)) return;
  }
  if (env_value(kEnvHome, 512, v)) {
    std::string p = home_path(v);
    set_path(t, p);
    if (WRITECONFIGFILE(t, p)) return;
  }
  std::string p = join(dir2, l2, *limit);
  set_path(t, p);
  if (WRITECONFIGFILE(t, p)) return;
  p = join(dir1, l1, *limit);
  set_path(t, p);
  if (WRITECONFIGFILE(t, p)) return;
  *status = -1;
  set_path(t, "");
}

void GETCFGLOC(TVQTYPE *t, char *path, int32_t lp) {
  std::string s = stored_path(t);
  if (s.empty()) s = " ";
  size_t n = s.size() < (size_t)lp - 1 ? s.size() : (size_t)lp - 1;
  std::memcpy(path, s.data(), n);
  path[n] = '\0';
}
