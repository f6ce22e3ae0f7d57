// tavro20c: the terminal program. Takes the GUI program's command-line options
// (-T command script, -L log file, -O model file), reads the whole command
// script from -T or standard input and runs it through the callable API as
// one script run; the engine writes its output to the terminal (or to the log
// file). Exit status 0 on success, 1 when the run failed or the engine
// reported an error, 2 on bad options.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tavrd.h"

namespace {

struct Options {
  std::string script, log, model;
};

void usage() { std::fputs("usage: tavro20c [-T script] [-L logfile] [-O modelfile]\n", stderr); }

// Options take their value from the same word (-Tfile) or the next one; values
// may be quoted and hold at most 255 characters.
bool parse(int argc, char **argv, Options &o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.size() < 2 || (a[0] != '-' && a[0] != '/')) return false;
    char k = static_cast<char>(std::toupper(static_cast<unsigned char>(a[1])));
    std::string v = a.substr(2);
    if (v.empty()) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
    }
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v.size() > 255) return false;
    if (k == 'T') o.script = v;
    else if (k == 'L') o.log = v;
    else if (k == 'O') o.model = v;
    else return false;
  }
  return true;
}

bool readFile(const std::string &name, std::string &text) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// A model file becomes the script's first lines: as it stands when it opens
// with the MODEL command, else between MODEL: and END.
std::string modelLines(const std::string &text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  std::string head;
  for (size_t k = i; k < text.size() && k < i + 5; ++k)
    head += static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
  if (head == "MODEL") return text + "\n";
  return "MODEL:\n" + text + "\nEND\n";
}

void countError(pTvqEnv, void *userData, int, const char *) { ++*static_cast<int *>(userData); }

}  // namespace

int main(int argc, char **argv) {
  Options opt;
  if (!parse(argc, argv, opt)) {
    usage();
    return 2;
  }
  std::string script;
  if (!opt.script.empty()) {
    if (!readFile(opt.script, script)) {
      std::fprintf(stderr, "tavro20c: cannot open command script %s\n", opt.script.c_str());
      return 1;
    }
  } else {
    std::stringstream s;
    s << std::cin.rdbuf();
    script = s.str();
  }
  if (!opt.model.empty()) {
    std::string model;
    if (!readFile(opt.model, model)) {
      std::fprintf(stderr, "tavro20c: cannot open model file %s\n", opt.model.c_str());
      return 1;
    }
    script = modelLines(model) + script;
  }

  pTvqEnv env = PXcreateEnvTvq();
  if (env == nullptr) {
    std::fputs("tavro20c: cannot create the modelling environment\n", stderr);
    return 1;
  }
  int errors = 0;
  int status = PXsetCallbackErrorTvq(env, countError, &errors);
  if (status == TVQ_OK && !opt.log.empty()) {
    status = PXopenLogFileTvq(env, opt.log.c_str());
    if (status != TVQ_OK) std::fprintf(stderr, "tavro20c: cannot open log file %s\n", opt.log.c_str());
  }
  if (status == TVQ_OK) {
    status = PXexecuteScriptTvq(env, script.c_str());
    if (status != TVQ_OK) std::fputs("tavro20c: the engine run failed\n", stderr);
  }
  std::fflush(stdout);
  PXdeleteEnvTvq(env);
  return status != TVQ_OK || errors > 0 ? 1 : 0;
}
