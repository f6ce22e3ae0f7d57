/*
 * msgcompose.h - inside the message routine: composing a message's lines
 * from its catalogue entry and the message value slots, and the output
 * helpers the passes use.
 */
#ifndef TAVR_MSGCOMPOSE_H
#define TAVR_MSGCOMPOSE_H

#include <stdint.h>

#include <string>
#include <vector>

#include "msgcatalog.h"

struct TVQTYPE;

namespace tavr::msg {

// The lines of message `number` (header and ending excluded), each exactly
// as it goes to WRITELINE, and the ending to apply after them.
void compose(int32_t *wh, TVQTYPE *tvq, int32_t number, std::vector<std::string> &lines,
             Ending &ending);
void compose_entry(int32_t *wh, TVQTYPE *tvq, const CatalogEntry &e, std::vector<std::string> &lines,
                   Ending &ending);

// A double in the free number form (24 characters).
std::string free_number(double v);

// Output of one line, of blank lines and of one model-text line with its number.
void out_line(TVQTYPE *tvq, intptr_t unit, const std::string &line);
void out_blank(TVQTYPE *tvq, intptr_t unit, int32_t count);
void out_model_line(int32_t *wh, TVQTYPE *tvq, intptr_t unit, int32_t line);

// The optimization library's text of an error code; false when it has none.
bool library_error_text(TVQTYPE *tvq, int32_t code, std::string &text);

}  // namespace tavr::msg

#endif
