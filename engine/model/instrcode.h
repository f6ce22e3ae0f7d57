/*
 * instrcode.h - the compiled instruction code: postfix code for a value
 * stack, lists of 32-bit words, each instruction a code word (-67..337)
 * followed by its operand words.
 */
#ifndef TAVR_INSTRCODE_H
#define TAVR_INSTRCODE_H

#include <stdint.h>

namespace tavr::comp {

constexpr int32_t kMinCode = -67, kMaxCode = 337;
constexpr int32_t kNoCode = -1000;  // the token produces no instruction by itself

enum Code : int32_t {
  C_STOPGEN = -63, C_BEGINGEN = -62, C_LINEMARK = -16, C_NOPRP = -15, C_ROWNAME = -7,
  C_BEGCND = -5, C_ENDCND = -4, C_BEGFOR = -3, C_ENDFOR = -2, C_BEGROW = -1, C_ENDROW = 0,
  C_PUSHN = 1, C_PUSHV = 2, C_PUSHS = 3, C_PUSHX = 4, C_PUSHZ = 5, C_SETUP = 6, C_GETNEXT = 7,
  C_GOTO = 8, C_IFGOTO = 9, C_POPSET = 10, C_PUSHINF = 11, C_PUSHATX = 12, C_PUSHSTR = 13,
  C_WRITEFOR = 14, C_PUSHSETN = 15, C_PUSHSR = 16, C_NEGATE = 21, C_NOT = 22, C_ADD = 31,
  C_SUB = 32, C_MUL = 33, C_DIV = 34, C_POW = 35, C_CMPEQ = 36, C_AND = 42, C_OR = 43, C_MAX = 44,
  C_MIN = 45, C_IN = 79, C_SIZE = 161, C_DUPETOS = 162, C_CONVEXROW = 250, C_QCONVEXROW = 251,
  C_CONCAVEROW = 252
};

// Listing name of a code ("X" for the reserved codes, "" for unassigned ones).
const char *code_name(int32_t code);
// True for every code a list may hold.
bool code_valid(int32_t code);
// The instruction a token produces, or kNoCode.
int32_t token_code(int32_t token);
// Position of the instruction after the one at p in list[1..last] (1-based),
// or -1 when the code at p is not a valid code.
int32_t next_instruction(const int32_t *list, int32_t p, int32_t last);

}  // namespace tavr::comp

#endif
