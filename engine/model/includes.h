/*
 * includes.h - files included into the model text with @FILE(.
 */
#ifndef TAVR_INCLUDES_H
#define TAVR_INCLUDES_H

#include <stdint.h>

struct TVQTYPE;

namespace tavr::comp {

struct ModelText;

// At an "@" of the model text: when FILE( name ) follows, opens (or resumes)
// the file, moves modptr to the ")" and returns true. nerr receives a
// failure: 1 bad name, 2 file table full or no room, 3 cannot open.
bool include_reference(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &nerr);

// The next character of the included file being read: 0 delivered (with
// blankBefore when a blank must precede it), 1 the file ended or paused and
// reading goes on in the model text. nerr 4 on a read error.
int32_t include_char(int32_t *wh, TVQTYPE *tvq, char &ch, bool &blankBefore, int32_t &nerr);

}  // namespace tavr::comp

#endif
