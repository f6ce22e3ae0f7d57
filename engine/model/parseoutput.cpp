/*
 * parseoutput.cpp - output statements of DATA sections: a link call
 * (@TEXT(, @POINTER(, @OLE(, @ODBC(), "=", then what to write: names of
 * scalars, attributes, rows and sets (also inside @DUAL(, @RANGEU(,
 * @RANGED(), quoted texts, a solver status value (@STATUS() ...) or a
 * @TABLE( layout. Nothing runs here: each statement becomes one record of
 * the output-operation list, which runs after every solve. The same item
 * actions emit the item pairs of a CALC output statement into the
 * instruction list.
 *
 * A record: link kind, item count n, the n name indexes, the n item codes,
 * then the link's texts one character per word, each closed by a 0 word.
 * The end block holds the position of each record's last word.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "model/compiler_state.h"
#include "model/parse_int.h"
#include "model/parselink.h"
#include "model/scanner.h"
#include "model/symtab.h"
#include "solve/link.h"
#include "xl5/tavrxl5.h"
#include "tvqtype.h"

namespace tavr::comp::parse {
namespace {

enum : int32_t { T_DUALF = 82, T_STATUSF = 83, T_RANGEUF = 84, T_RANGEDF = 85, T_ITERSF = 90,
                 T_TIMEF = 210, T_VERSIONF = 211, T_OBJBNDF = 212, T_TABLEF = 280, T_WKX = 272 };
constexpr int32_t kModeW = 87;  // 'W': write the file anew

bool links_platform(const Parse &p) { return p.t->platform >= 11 && p.t->platform <= 14; }

// ------------------------------------------------- the output-operation list

// Appends words to the stream of the output-operation list.
[[nodiscard]] int32_t put_words(Parse &p, const std::vector<int32_t> &words) {
  TvqCompiler &c = p.c;
  int32_t need = c.outOpStreamLen + static_cast<int32_t>(words.size());
  if (need > c.outOpStreamCap || c.outOpStream <= 0) {
    int32_t cap = c.outOpStream > 0 ? c.outOpStreamCap : 0;
    if (grow_ints(p.wh, p.t, c.outOpStream, cap, need + 256, 256) != 0) return 41;
    c.outOpStreamCap = cap;
  }
  for (int32_t w : words) iput(p.wh, p.t, c.outOpStream, ++c.outOpStreamLen, w);
  return 0;
}

// Closes the record that ends at the last word of the stream.
[[nodiscard]] int32_t end_record(Parse &p) {
  TvqCompiler &c = p.c;
  if (c.numOutOps + 1 > c.outOpEndCap || c.outOpEnd <= 0) {
    int32_t cap = c.outOpEnd > 0 ? c.outOpEndCap : 0;
    if (grow_ints(p.wh, p.t, c.outOpEnd, cap, c.numOutOps + 16, 16) != 0) return 41;
    c.outOpEndCap = cap;
  }
  c.numOutOps += 1;
  iput(p.wh, p.t, c.outOpEnd, c.numOutOps, c.outOpStreamLen);
  return 0;
}

// A text as record words: one character per word and a closing 0.
void text_words(std::vector<int32_t> &w, const std::string &s) {
  for (unsigned char ch : s) w.push_back(ch);
  w.push_back(0);
}

// The link part of a text-file output: nothing (the terminal: a single 0),
// or the file name; then the mode letter, or the word 87 without one.
// Returns 0 or status 21 (too many arguments, a mode of other than one
// character).
[[nodiscard]] int32_t text_link_part(const std::vector<std::string> &texts, std::vector<int32_t> &w) {
  if (texts.size() >= 3) return 21;
  if (texts.empty()) {
    w.push_back(0);
  } else {
    text_words(w, texts[0]);
  }
  if (texts.size() == 2) {
    if (texts[1].size() != 1) return 21;
    text_words(w, texts[1]);
  } else {
    w.push_back(kModeW);
  }
  return 0;
}

std::string active_workbook() {
  char area[256] = {0};
  char name[801] = {0};
  if (XLXINIT(area) == 0 || XLXGETNAMEOFACTIVEWORKBOOK(area, name) == 0) return std::string();
  return std::string(name);
}

// --------------------------------------------------------------- actions

// Action 63: a DATA statement that begins with a link call writes through it.
bool action_output_open(Parse &p) {
  if (!p.c.inData) return fail(p, 1);
  int32_t kind = 0;
  switch (p.curToken) {
    case T_WKX: return fail(p, 182);
    case T_OLE:
      if (!links_platform(p)) return fail(p, 138);
      kind = 2;
      break;
    case T_ODBC:
      if (!links_platform(p)) return fail(p, 140);
      kind = 3;
      break;
    case T_TEXT: kind = 1; break;
    case T_POINTER:
      if (!(p.t->platform >= 7 && p.t->platform <= 14)) return fail(p, 141);
      kind = 5;
      break;
    default: return fail(p, 1);
  }
  p.link = LinkStmt();
  p.link.outKind = kind;
  return true;
}

// Action 64: one text argument of the link call.
bool action_output_text(Parse &p) {
  p.link.outTexts.push_back(p.sym.text);
  return true;
}

// Action 65: "," right after "(" leaves the first argument empty, which only
// the spreadsheet link fills (with the active workbook).
bool action_output_comma(Parse &p) {
  if (p.prevState != 63) return true;
  if (p.link.outKind != 2) return fail(p, 1);
  std::string wb = active_workbook();
  if (wb.empty()) return fail(p, 216);
  p.link.outTexts.push_back(wb);
  return true;
}

// Action 66: ")" closes the link call.
bool action_output_close(Parse &p) {
  if (p.link.outKind == 5 && p.link.outTexts.size() != 1) return fail(p, 134);
  return true;
}

// Action 68: "=" starts the items.
bool action_output_items(Parse &p) {
  if (p.calcFlag) {
    emit(p, 0);
    p.link.countWordPos = p.c.numIns;
  }
  p.c.outNest = 0;
  p.link.mixed = false;
  p.link.itemSet = 0;
  p.link.modifier = 0;
  return true;
}

int32_t modifier_offset(int32_t token) {
  switch (token) {
    case T_DUALF: return 1;
    case T_RANGEUF: return 2;
    case T_RANGEDF: return 3;
    default: return 0;
  }
}

// Appends one item: to the statement's items in DATA, as an item pair of the
// instruction list in CALC.
bool add_item(Parse &p, const OutItem &item) {
  if (p.c.inData) {
    p.link.items.push_back(item);
    return true;
  }
  if (p.outState < 0) return fail(p, 1);
  emit(p, item.index);
  emit(p, item.code);
  p.outState += 1;
  return p.nerr == 0;
}

// Action 69: a name as an output item.
bool action_output_item(Parse &p) {
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  const int32_t m = modifier_offset(p.link.modifier);
  OutItem item;
  item.index = idx;
  switch (kind) {
    case NK_ATTR: {
      int32_t s = iget(p.wh, p.t, p.c.idOwnr, idx);
      if (p.link.itemSet == 0) p.link.itemSet = s;
      else if (p.link.itemSet != s) p.link.mixed = true;
      item.code = 4 + m;
      break;
    }
    case NK_SCALAR: item.code = m; break;
    case NK_ROW: item.code = 8 + m; break;
    case NK_SET:
      if (p.link.modifier != 0) return fail(p, 158);
      item.code = 12;
      item.setKind = set_positions(p.wh, p.t, idx) == 0 ? 4 : 5;
      break;
    case NK_SUBMODEL: return fail(p, 237);
    case NK_INDEX:
      if (!p.calcFlag) return fail(p, 25);
      item.code = 26;
      break;
    default:
      // Not defined, or a name no data link can carry.
      name_in_use(p);
      return fail(p, 25);
  }
  return add_item(p, item);
}

// Action 70: "," between items.
bool action_output_separator(Parse &p) {
  p.link.modifier = 0;
  return true;
}

// Action 71: @DUAL( / @RANGEU( / @RANGED( around the next item.
bool action_output_modifier(Parse &p) {
  if (p.link.modifier != 0) return fail(p, 1);
  p.link.modifier = p.curToken;
  return true;
}

// Action 78: ")" closes the modifier.
bool action_output_modifier_close(Parse &p) {
  if (p.link.modifier == 0) return fail(p, 2);
  p.link.modifier = 0;
  return true;
}

// Action 86: a quoted text as an item (text outputs only).
bool action_output_literal(Parse &p) {
  bool text = p.c.inData ? p.link.outKind == 1 : p.calcLinkToken == T_TEXT;
  if (!text) return fail(p, 93);
  TvqCompiler &c = p.c;
  int32_t start = c.litLen + 1, st = 0;
  std::string s = p.sym.text;
  STORELT(p.wh, p.t, &c.litBlk, &c.litLen, &c.litCap, s.data(), static_cast<int32_t>(s.size()), &st);
  if (st == 1) return fail(p, 1);  // cannot happen: every argument is in range
  if (st != 0) return fail(p, 41);
  OutItem item;
  item.index = start;
  item.code = 13;
  item.setKind = 13;
  return add_item(p, item);
}

// Action 79: a solver status value as the whole right-hand side.
bool action_output_status(Parse &p) {
  TvqCompiler &c = p.c;
  for (char want : {')', ';'}) {
    char ch = ' ';
    GETKX2(p.t, ' ', c.buff, c.buffPtr, c.buffLen, ch);
    if (ch != want) return fail(p, 1);
  }
  int32_t code = 0;
  switch (p.curToken) {
    case T_STATUSF: code = -1; break;
    case T_ITERSF: code = -2; break;
    case T_TIMEF: code = -3; break;
    case T_OBJBNDF: code = -4; break;
    case T_VERSIONF: code = -5; break;
    default: return fail(p, 1);
  }
  if (p.calcFlag) {
    emit(p, code);
    emit(p, code);
    if (p.link.countWordPos > 0) patch(p, p.link.countWordPos, 1);
    p.lhsCount = 0;
    p.link.countWordPos = 0;
    p.outState = -1;
    p.state = 1;
    return p.nerr == 0;
  }
  std::vector<int32_t> w{p.link.outKind, code};
  std::vector<std::string> texts = p.link.outTexts;
  switch (p.link.outKind) {
    case 1:
      if (int32_t st = text_link_part(texts, w); st) return fail(p, st);
      break;
    case 3:
      if (texts.size() != 3) return fail(p, 35);
      for (const std::string &s : texts) text_words(w, s);
      w.push_back(0);
      break;
    case 2:
      if (texts.empty()) texts.push_back(active_workbook());
      if (texts.size() == 1) texts.emplace_back("TAVRO_STATUS");
      if (texts.size() != 2) return fail(p, 23);
      for (const std::string &s : texts) text_words(w, s);
      break;
    case 5:
      text_words(w, texts.empty() ? std::string() : texts[0]);
      break;
    default:
      return fail(p, 1);
  }
  if (int32_t st = put_words(p, w); st) return fail(p, st);
  if (int32_t st = end_record(p); st) return fail(p, st);
  p.link.outKind = 0;
  p.nerr = 0;
  p.done = true;
  return false;
}

// The direct parent sets of set s (s itself for a primitive set).
std::vector<int32_t> parents_of(Parse &p, int32_t s) {
  std::vector<int32_t> out;
  int32_t from = iget(p.wh, p.t, p.c.parentStart, s), to = iget(p.wh, p.t, p.c.parentStart, s + 1);
  for (int32_t k = from; k < to; ++k) out.push_back(iget(p.wh, p.t, p.c.setParents, k));
  if (out.empty()) out.push_back(s);
  return out;
}

// Action 101: "@TABLE(" (text outputs only).
bool action_table_open(Parse &p) {
  if (p.link.outKind != 1) return fail(p, 230);
  p.link.tableArgs = 0;
  p.link.tableRec.clear();
  p.link.tableParents.clear();
  p.link.lastWasNumber = false;
  return true;
}

// Action 102: a name argument of @TABLE(.
bool action_table_name(Parse &p) {
  LinkStmt &l = p.link;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  if (l.tableArgs == 0) {
    int32_t s = 0, pos = 0;
    if (kind == NK_ATTR) {
      s = iget(p.wh, p.t, p.c.idOwnr, idx);
      pos = idx - iget(p.wh, p.t, last_ub(p.c), s) + 1;
    } else if (kind == NK_SET) {
      s = idx;
    } else {
      return fail(p, 1);
    }
    l.tableParents = parents_of(p, s);
    l.tableMaxArgs = static_cast<int32_t>(l.tableParents.size()) + 2;
    l.tableRec = {l.outKind, 0, -3, s, pos, 0};
    l.tableArgs = 1;
    l.lastWasNumber = false;
    return true;
  }
  if (l.tableArgs + 1 > l.tableMaxArgs - 1) return fail(p, 1);
  if (kind != NK_SET || set_positions(p.wh, p.t, idx) != 0) return fail(p, 230);
  int32_t found = 0;
  for (size_t k = 0; k < l.tableParents.size() && found == 0; ++k)
    if (l.tableParents[k] == idx) found = static_cast<int32_t>(k) + 1;
  if (found == 0) return fail(p, 230);
  l.tableParents[static_cast<size_t>(found - 1)] = -idx;
  l.tableArgs += 1;
  l.tableRec.push_back(found);
  l.lastWasNumber = false;
  return true;
}

// Action 104: a number argument of @TABLE(.
bool action_table_number(Parse &p) {
  LinkStmt &l = p.link;
  const double v = p.sym.val;
  const int32_t arg = l.tableArgs + 1;
  const int32_t d = static_cast<int32_t>(l.tableParents.size());
  if (l.tableArgs == 0) return fail(p, 230);
  if (arg == 3 && !(l.lastWasNumber && l.lastNumber >= 1)) return fail(p, 230);
  if (arg > l.tableMaxArgs) return fail(p, 230);
  if (v != std::floor(v) || v < 0 || v > d) return fail(p, 230);
  const int32_t n = static_cast<int32_t>(v);
  if (arg < l.tableMaxArgs) {
    if (arg >= 3 && n < 1) return fail(p, 230);
    if (n >= 1) {
      int32_t &parent = l.tableParents[static_cast<size_t>(n - 1)];
      if (parent < 0) return fail(p, 230);
      parent = -parent;
    }
  }
  l.tableArgs = arg;
  l.tableRec.push_back(n);
  l.lastWasNumber = true;
  l.lastNumber = v;
  return true;
}

// Action 67: the end of an output statement.
bool action_output_end(Parse &p) {
  LinkStmt &l = p.link;
  if (!l.tableRec.empty()) {
    const int32_t k = l.tableArgs, d = static_cast<int32_t>(l.tableParents.size());
    int32_t form = 0;
    if (k == 1) form = 1;
    else if (k == 2) form = 2;
    else if (k == d + 1) form = 3;
    else if (k == d + 2) form = 4;
    if (form == 0) return fail(p, 230);
    std::vector<int32_t> w = l.tableRec;
    w[5] = form;
    if (int32_t st = text_link_part(l.outTexts, w); st) return fail(p, st);
    if (int32_t st = put_words(p, w); st) return fail(p, st);
    if (int32_t st = end_record(p); st) return fail(p, st);
  } else if (p.calcFlag) {
    if (l.modifier != 0) return fail(p, 2);
    int32_t kind = p.calcLinkToken == T_TEXT ? 1 : p.calcLinkToken == T_ODBC ? 3 : p.calcLinkToken == T_POINTER ? 5 : 2;
    if ((kind == 1 || kind == 3 || kind == 5) && l.mixed) return fail(p, 6);
    if (l.countWordPos > 0) patch(p, l.countWordPos, p.outState > 0 ? p.outState : 0);
  } else {
    if (l.modifier != 0) return fail(p, 2);
    if ((l.outKind == 1 || l.outKind == 3 || l.outKind == 5) && l.mixed) return fail(p, 6);
    std::vector<int32_t> w{l.outKind, static_cast<int32_t>(l.items.size())};
    for (const OutItem &it : l.items) w.push_back(it.index);
    for (const OutItem &it : l.items) w.push_back(it.code);
    switch (l.outKind) {
      case 2: {
        // The spreadsheet link checks its ranges against the workbook here;
        // it answers when it cannot start.
        char area[256] = {0};
        if (XLXINIT(area) == 0) return fail(p, 20);
        for (const std::string &s : l.outTexts) text_words(w, s);
        w.push_back(0);
        break;
      }
      case 3:
        for (const std::string &s : l.outTexts) text_words(w, s);
        w.push_back(0);
        break;
      case 1:
        if (int32_t st = text_link_part(l.outTexts, w); st) return fail(p, st);
        break;
      case 5:
        if (l.outTexts.size() != 1) return fail(p, 134);
        text_words(w, l.outTexts[0]);
        break;
      default:
        return fail(p, 1);
    }
    if (int32_t st = put_words(p, w); st) return fail(p, st);
    if (int32_t st = end_record(p); st) return fail(p, st);
  }
  l.outKind = 0;
  p.lhsCount = 0;
  p.outState = -1;
  if (p.calcFlag) {
    p.state = 1;
    return true;
  }
  p.link = LinkStmt();
  p.nerr = 0;
  p.done = true;
  return false;
}

}  // namespace

bool output_action(Parse &p) {
  switch (p.state) {
    case 63: return action_output_open(p);
    case 64: return action_output_text(p);
    case 65: return action_output_comma(p);
    case 66: return action_output_close(p);
    case 67: return action_output_end(p);
    case 68: return action_output_items(p);
    case 69: return action_output_item(p);
    case 70: return action_output_separator(p);
    case 71: return action_output_modifier(p);
    case 78: return action_output_modifier_close(p);
    case 79: return action_output_status(p);
    case 86: return action_output_literal(p);
    case 101: return action_table_open(p);
    case 102: return action_table_name(p);
    case 104: return action_table_number(p);
    default: return fail(p, kNotBuilt);
  }
}

// ENDDATA closes the section's output statements with an empty record.
int32_t output_section_end(Parse &p) {
  if (p.c.numOutOps < 1) return 0;
  if (int32_t st = put_words(p, {0}); st) return st;
  return end_record(p);
}

}  // namespace tavr::comp::parse
