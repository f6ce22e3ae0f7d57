/*
 * tokens.h - the modelling language's token table: token numbers 1..364,
 * their texts (a text "!d" is a symbol class: 1 number, 2 name, 3 text,
 * 4 quoted text, 5 unsigned integer) and the per-token tables.
 */
#ifndef TAVR_TOKENS_H
#define TAVR_TOKENS_H

#include <stdint.h>

#include <string_view>

namespace tavr::comp {

constexpr int32_t kNumTokens = 364;

enum Token : int32_t {
  TK_NUMBER = 1, TK_NAME = 2, TK_TEXT = 3, TK_NOT = 4, TK_PLUS = 5, TK_MINUS = 6, TK_TIMES = 7,
  TK_DIVIDE = 8, TK_POWER = 9, TK_MAXEQ = 18, TK_MINEQ = 19, TK_END = 20, TK_SEMI = 21,
  TK_LE = 22, TK_LT = 24, TK_EQ = 25, TK_GE = 27, TK_GT = 29, TK_RPAREN = 30, TK_COMMA = 31,
  TK_COLON = 32, TK_BAR = 33, TK_LPAREN = 44, TK_DATA = 293, TK_ENDDATA = 295, TK_SETS = 297,
  TK_ENDSETS = 299, TK_INIT = 301, TK_ENDINIT = 303, TK_QUOTED = 306, TK_INTEGER = 308,
  TK_CALC = 309, TK_ENDCALC = 311
};

std::string_view token_text(int32_t t);
// The packed texts and the start positions: token t is texts[start[t-1]-1 ..
// start[t]-2] (start has kNumTokens + 1 entries, 1-based positions).
const char *token_texts();
const int16_t *token_starts();
int32_t arg_count(int32_t t);    // arguments of a function token; -1 any number
bool model_allowed(int32_t t);   // may appear in a model statement
bool thread_safe(int32_t t);     // a statement using it may be evaluated in parallel
int32_t op_priority(int32_t t);  // binding strength of operators 3..17 (3 = unary minus)
// Chooses the unary-minus priority for one compilation: 12 (high) or 7.
void set_unary_minus_priority(bool high);

}  // namespace tavr::comp

#endif
