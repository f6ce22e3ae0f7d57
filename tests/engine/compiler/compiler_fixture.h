// An engine state over a work array, set up for the compiler alone (no
// interpreter), and model text handed to it line by line.
#ifndef TAVR_TEST_COMPILER_FIXTURE_H
#define TAVR_TEST_COMPILER_FIXTURE_H

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "model/instrcode.h"
#include "model/modelparse.h"
#include "model/symtab.h"
#include "tvqtype.h"

// How a listing shows the code: with each instruction's position ("p:"),
// with jump operands as absolute targets ("@n"), and without line marks.
struct ListingStyle {
  bool positions = false, jumpTargets = false, skipLineMarks = false;
};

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
  int32_t word(int32_t blk, int32_t i) { return tavr::comp::iget(heap.data(), t(), blk, i); }

  // The instruction list from..to as code names and their operands.
  std::string listing(int32_t from = 1, int32_t to = -1, ListingStyle style = ListingStyle()) {
    using namespace tavr::comp;
    const auto &c = t()->comp;
    if (to < 0) to = c.numIns;
    std::vector<int32_t> w;
    for (int32_t i = 1; i <= c.numIns; ++i) w.push_back(word(c.ilist, i));
    std::string out;
    for (int32_t p = from; p <= to;) {
      int32_t code = w[p - 1];
      int32_t next = next_instruction(w.data(), p, c.numIns);
      if (next < 0) return out + " <corrupt>";
      if (style.skipLineMarks && code == C_LINEMARK) {
        p = next;
        continue;
      }
      if (!out.empty()) out += " ";
      if (style.positions) out += std::to_string(p) + ":";
      out += code_name(code);
      if (code == C_PUSHN) {
        double v;
        std::memcpy(&v, &w[p], 8);
        char b[32];
        std::snprintf(b, sizeof b, " %g", v);
        out += b;
      } else if (style.jumpTargets && (code == C_GOTO || code == C_IFGOTO || code == C_GETNEXT)) {
        out += " @" + std::to_string(p + 1 + w[p]);
      } else if (!style.jumpTargets || code != C_PUSHSTR) {
        for (int32_t q = p + 1; q < next; ++q) out += " " + std::to_string(w[q - 1]);
      }
      p = next;
    }
    return out;
  }
};

#endif
