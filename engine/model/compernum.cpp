/*
 * compernum.cpp - the message for a status with which the statement executor
 * ended a calc section run at compile time; the message is followed by the
 * model line on or near which the error occurred.
 */
#include "errmsh.h"
#include "model/gen.h"
#include "tvqtype.h"

namespace {
// Engine message per executor status 1..148 (172: no message of its own).
constexpr int32_t kMessage[148] = {
    65,  70,  269, 67,  69,  172, 353, 71,  279, 73,  74,  75,  64,  172, 68,  87,  121, 225, 175, 140,
    221, 0,   217, 184, 222, 236, 216, 212, 257, 258, 261, 90,  109, 262, 267, 268, 33,  143, 226, 149,
    30,  48,  53,  227, 54,  164, 34,  36,  27,  163, 177, 154, 40,  159, 102, 133, 141, 142, 167, 162,
    166, 126, 38,  45,  124, 16,  55,  56,  57,  29,  156, 59,  138, 139, 7,   144, 107, 283, 286, 287,
    288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 312, 313, 314, 320, 85,
    255, 306, 183, 224, 105, 149, 47,  329, 330, 331, 335, 338, 339, 100, 247, 315, 355, 356, 358, 361,
    191, 94,  365, 366, 238, 239, 240, 368, 369, 370, 371, 186, 187, 188, 373, 360, 154, 375, 376, 377,
    379, 380, 381, 382, 384, 383, 386, 190};
}  // namespace

int32_t tavr::gen::comperr_message(int32_t code) { return code >= 1 && code <= 148 ? kMessage[code - 1] : 172; }

int32_t COMPERRNUM(int32_t *wh, TVQTYPE *t, int32_t *code) {
  int32_t n = tavr::gen::comperr_message(*code);
  t->msg.statementFlag = 1;
  ERRMSH(wh, t, &n);
  t->msg.statementFlag = 0;
  return 0;
}
