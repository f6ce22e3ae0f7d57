// Standalone driver for the reader fuzz targets where libFuzzer is not used:
// runs every file given, then mutates them (and a few built-in seeds) for a
// number of seconds with a fixed random seed, so a failure repeats exactly.
//   fuzz_xxx [-seconds=N] [-seed=S] FILE_OR_DIR...
#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

void add_path(const std::string &p, std::vector<std::string> &inputs) {
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    DIR *d = opendir(p.c_str());
    if (!d) return;
    while (dirent *e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      add_path(p + "/" + e->d_name, inputs);
    }
    closedir(d);
    return;
  }
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  inputs.push_back(ss.str());
}

std::string mutate(const std::string &in, const std::vector<std::string> &pool, std::mt19937 &rng) {
  std::string s = in;
  static const char *tokens[] = {"\n", " ", "\t", "*", "$", "!", "'MARKER'", "'SOSORG'",
                                 "'SOSEND'", "'INTORG'", "RHS", "RANGES", "BOUNDS", "ENDATA",
                                 "QUADOBJ", "CSECTION", "INDICATORS", "1e308", "-1e400", "nan",
                                 "<=", ">=", "=", ":", ")", "end", "st", "max", "free", "-inf",
                                 "\r\n", "\\", "0", "-", "+", "SC", "UP", "LI", "PPOW", "QUAD"};
  int steps = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < steps; ++i) {
    size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 6) {
      case 0:
        if (!s.empty() && pos < s.size()) s[pos] = static_cast<char>(rng() & 0xff);
        break;
      case 1:
        if (!s.empty() && pos < s.size()) s.erase(pos, 1 + rng() % 8);
        break;
      case 2:
        s.insert(pos, tokens[rng() % (sizeof tokens / sizeof tokens[0])]);
        break;
      case 3: {  // copy a piece of another input
        const std::string &o = pool[rng() % pool.size()];
        if (o.empty()) break;
        size_t a = rng() % o.size();
        s.insert(pos, o.substr(a, 1 + rng() % 40));
        break;
      }
      case 4:  // repeat a stretch
        if (!s.empty() && pos < s.size()) s.insert(pos, s.substr(pos, 1 + rng() % 64));
        break;
      default:
        if (!s.empty()) s.resize(pos);
        break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  double seconds = 2;
  unsigned seed = 12345;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!std::strncmp(argv[i], "-seconds=", 9)) seconds = std::atof(argv[i] + 9);
    else if (!std::strncmp(argv[i], "-seed=", 6)) seed = static_cast<unsigned>(std::atoi(argv[i] + 6));
    else add_path(argv[i], inputs);
  }
  inputs.push_back("");
  for (const std::string &in : inputs)
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(in.data()), in.size());
  std::mt19937 rng(seed);
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  std::vector<std::string> pool = inputs;
  while (std::chrono::steady_clock::now() < until) {
    std::string m = mutate(pool[rng() % pool.size()], pool, rng);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(m.data()), m.size());
    if (pool.size() < 512 && rng() % 16 == 0) pool.push_back(m);
    ++runs;
  }
  std::printf("%ld runs, seed %u\n", runs, seed);
  return 0;
}
