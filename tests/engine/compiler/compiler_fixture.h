// An engine state over a work array, set up for the compiler alone (no
// interpreter), and model text handed to it line by line.
#ifndef TAVR_TEST_COMPILER_FIXTURE_H
#define TAVR_TEST_COMPILER_FIXTURE_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "model/modelparse.h"
#include "model/symtab.h"
#include "tvqtype.h"

struct CompilerState {
  std::unique_ptr<TVQTYPE> tvq{new TVQTYPE()};
  std::vector<int32_t> heap = std::vector<int32_t>(1 << 20);
  std::string text;
  std::vector<int32_t> starts;
  int32_t symStart = 0;

  CompilerState() {
    std::memset(tvq.get(), 0, sizeof(TVQTYPE));
    int32_t bytes = static_cast<int32_t>(heap.size() * 4);
    TAVRHEAPSZ(tvq.get(), &bytes);
    INTMEM(heap.data(), tvq.get());
    tavr::comp::forget_model_blocks(tvq.get());
    tvq->inf = 1e307;
    tvq->platform = 13;
    tvq->nameScanMode = 11;
    tvq->wsInt[P_TERSEO] = 3;  // messages stay quiet in these tests
  }
  TVQTYPE *t() { return tvq.get(); }
  int32_t *wh() { return heap.data(); }
  // Compiles the lines as one model text, each followed by `sep`.
  int32_t compile(const std::vector<std::string> &lines, const char *sep = "") {
    text.clear();
    starts.clear();
    for (const auto &l : lines) {
      starts.push_back(static_cast<int32_t>(text.size()) + 1);
      text += l + sep;
    }
    starts.push_back(static_cast<int32_t>(text.size()) + 1);
    tavr::comp::ModelText m{text.data(), static_cast<int32_t>(text.size()), starts.data(),
                            static_cast<int32_t>(lines.size())};
    return tavr::comp::compile_text(wh(), t(), m, symStart);
  }
};

#endif
