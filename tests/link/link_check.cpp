// Loads each deliverable the way its callers do, binding every symbol at load
// time, and checks what the loaders must see.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {
int failures = 0;

void *load(const std::string &path, int flags) {
  void *h = dlopen(path.c_str(), flags);
  if (!h) std::fprintf(stderr, "load %s: %s\n", path.c_str(), dlerror());
  return h;
}

void expect(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}
}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  std::string lib = argv[1];

  void *px = load(lib + "/libpexor14_0.so", RTLD_NOW | RTLD_LOCAL);
  expect(px != nullptr, "libpexor14_0.so loads");
  if (px) {
    auto ver = reinterpret_cast<void (*)(char *, char *)>(dlsym(px, "PXgetVersionInfo"));
    expect(ver != nullptr, "PXgetVersionInfo is exported");
    if (ver) {
      char v[256] = {0}, b[1024] = {0};
      ver(v, b);
      expect(std::string(v).rfind("14.", 0) == 0, "version text starts with 14.");
    }
  }

  // The API library brings in its engine privately; the engine's imported
  // callbacks resolve against the API library even under local scope.
  void *api = load(lib + "/libtavrd20.so", RTLD_NOW | RTLD_LOCAL);
  expect(api != nullptr, "libtavrd20.so loads with local scope");
  if (api) {
    void *eng = dlopen((lib + "/libtavrfd20.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    expect(eng != nullptr, "libtavrfd20.so came with the API library");
    if (eng) {
      auto size = reinterpret_cast<int32_t (*)()>(dlsym(eng, "SIZEOFTVQTYPE"));
      expect(size && size() > 0, "SIZEOFTVQTYPE answers a size");
      dlclose(eng);
    }
  }

  // The GUI build of the engine imports its callbacks from the program. This
  // program exports none, so the load must fail at once when the engine
  // imports any callback.
  void *gui = dlopen((lib + "/libtavrf20.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (gui) {
    std::fprintf(stderr, "note: libtavrf20.so imports no host callback yet\n");
    dlclose(gui);
  } else {
    std::string err = dlerror();
    expect(err.find("undefined symbol") != std::string::npos, "a missing callback is reported at load");
  }

  if (failures == 0) std::printf("link checks passed\n");
  return failures == 0 ? 0 : 1;
}
