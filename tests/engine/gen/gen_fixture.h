// A fresh engine state over a work array with a compiled model, for the set
// and generation tests.
#ifndef TAVR_TEST_GEN_FIXTURE_H
#define TAVR_TEST_GEN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/modelparse.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "service.h"
#include "testhost.h"
#include "tvqtype.h"

struct GenModel {
  std::unique_ptr<TVQTYPE> tvq{new TVQTYPE()};
  std::vector<int32_t> heap = std::vector<int32_t>(1 << 20);
  std::string text;
  std::vector<int32_t> starts;
  int32_t symStart = 0;

  GenModel() {
    testhost::reset();
    std::memset(tvq.get(), 0, sizeof(TVQTYPE));
    INIT(tvq.get());
    int32_t bytes = static_cast<int32_t>(heap.size() * 4);
    TAVRHEAPSZ(tvq.get(), &bytes);
    INTMEM(heap.data(), tvq.get());
    tavr::comp::forget_model_blocks(tvq.get());
    t()->wsInt[P_ERRDLG] = 0;
    t()->parInt[P_ERRDLG] = 0;
    CREATEPEXOR(t());  // the library environment a running engine holds
  }
  ~GenModel() {
    RLSCOMPANDGEN(wh(), t());
    DELETEPEXOR(t());
  }
  TVQTYPE *t() { return tvq.get(); }
  int32_t *wh() { return heap.data(); }
  int32_t compile(const std::vector<std::string> &lines) {
    text.clear();
    starts.clear();
    for (const auto &l : lines) {
      starts.push_back(static_cast<int32_t>(text.size()) + 1);
      text += l;
    }
    starts.push_back(static_cast<int32_t>(text.size()) + 1);
    tavr::comp::ModelText m;
    m.text = text.data();
    m.len = static_cast<int32_t>(text.size());
    m.lineStart = starts.data();
    m.lines = static_cast<int32_t>(lines.size());
    return tavr::comp::compile_text(wh(), t(), m, symStart);
  }
  // Set number of a set name (0 when absent).
  int32_t set(const char *name) {
    char key[64];
    std::memset(key, ' ', 64);
    std::memcpy(key, name, std::strlen(name));
    return tavr::comp::name_find(wh(), t(), tavr::comp::ks_name(t()->comp), tavr::comp::num_sets(t()->comp),
                                 key);
  }
  int32_t get(int32_t blk, int32_t i) { return tavr::comp::iget(wh(), t(), blk, i); }
  int32_t count(int32_t s) { return get(tavr::comp::ihsm_nmems(t()->comp), s); }
  int32_t full(int32_t s) { return get(tavr::comp::its_dns(t()->comp), s); }
  int32_t built(int32_t s) { return get(t()->comp.setBuilt, s); }
  std::string label(int32_t s, int32_t m, int32_t cap = 800) {
    char buf[800];
    int32_t len = cap, st = 0;
    MEMBERLABEL(wh(), t(), &s, &m, buf, &len, &st);
    return st != 0 ? "<status " + std::to_string(st) + ">" : std::string(buf, len);
  }
  // All members of set s as labels, in member order.
  std::string members(int32_t s) {
    std::string out;
    for (int32_t m = 1; m <= count(s); ++m) out += (m > 1 ? " " : "") + label(s, m);
    return out;
  }
  // Makes a derived set unbuilt again, as the compiler leaves a set whose
  // members it cannot know.
  void unbuild(int32_t s) {
    tavr::comp::iput(wh(), t(), t()->comp.setBuilt, s, 0);
    tavr::comp::iput(wh(), t(), tavr::comp::ihsm_nmems(t()->comp), s, 0);
    tavr::comp::iput(wh(), t(), tavr::comp::its_dns(t()->comp), s, -1);
  }
  std::string out() const { return testhost::state().output; }
};

#endif
