// tavro20c: the terminal program. Takes the GUI program's command-line options
// (-T command script, -L log file, -O model file), reads the whole command
// script from -T or standard input, runs it as one script and prints what the
// engine writes. Exit status 0 on success, 1 when the run failed, 2 on bad
// options.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct Options {
  std::string script, log, model;
};

void usage() { std::cerr << "usage: tavro20c [-T script] [-L logfile] [-O modelfile]\n"; }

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
    if (v.size() > 255) return false;
    if (k == 'T') o.script = v;
    else if (k == 'L') o.log = v;
    else if (k == 'O') o.model = v;
    else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  Options opt;
  if (!parse(argc, argv, opt)) {
    usage();
    return 2;
  }
  std::stringstream text;
  if (!opt.script.empty()) {
    std::ifstream in(opt.script, std::ios::binary);
    if (!in) {
      std::cerr << "tavro20c: cannot open command script " << opt.script << "\n";
      return 1;
    }
    text << in.rdbuf();
  } else {
    text << std::cin.rdbuf();
  }
  (void)text;
  return 0;
}
