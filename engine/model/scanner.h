/*
 * scanner.h - the compiler's reading of model text: the line reader that
 * feeds the scan buffer (comments removed, a line mark at every change of
 * source line), the character readers over the buffer, and the symbol
 * scanner that matches the next symbol against an ordered candidate list.
 * Positions are 1-based; a cursor holds the last character consumed.
 */
#ifndef TAVR_SCANNER_H
#define TAVR_SCANNER_H

#include <stdint.h>

#include <string>

struct TVQTYPE;

namespace tavr::comp {

// The model text: characters of all lines without separators, and the line
// table (lineStart[k-1] is the first position of line k, k = 1..lines + 1).
struct ModelText {
  const char *text = nullptr;
  int32_t len = 0;
  const int32_t *lineStart = nullptr;
  int32_t lines = 0;
};

// Empties the scan buffer and the reader state for a new compilation that
// starts at model-text position 0.
void reset_reader(TVQTYPE *tvq);

// Next character of a text after pos (comments skipped outside quotes,
// blanks kept when keepBlanks); a blank with pos = len + 1 at the end.
void GETKX3(TVQTYPE *tvq, char comment, char &quote, const char *text, int32_t &pos, int32_t len,
            bool keepBlanks, char &ch);
// One character of the source stream; atend = -1 when the text is used up.
void READCHAR(int32_t *wh, TVQTYPE *tvq, char comment, const ModelText &mt, int32_t &modptr,
              int32_t &pending, char &ch, int32_t &atend, int32_t &nerr);
// Moves the unread rest of the scan buffer to its front and tops it up.
void FILBUF(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &nerr);
// Next non-blank character of buf(1..len) after pos; line marks set SRCLINE.
void GETKX2(TVQTYPE *tvq, char comment, const char *buf, int32_t &pos, int32_t len, char &ch);
// Next character exactly as stored; NUL past the end and for a line mark.
char GETRAWCH(TVQTYPE *tvq, const char *buf, int32_t &pos, int32_t len, int32_t markflag);
void PUTINT4(int32_t n, char *c4);

// What GETSYM read.
struct Symbol {
  int32_t index = 0;     // NDXKOD: 1-based candidate, 0 none matched, -1 input used up
  int32_t ival = 0;      // class "!5"
  double val = 0.0;      // class "!1"
  char name[64];         // class "!2", blank-padded
  int32_t nbytes = 0;
  std::string text;      // classes "!3" and "!4"
  int32_t start = 0;     // SYMSTART: position in the buffer of the symbol's first character
};

// Matches the next symbol against candidates cand[0..ncand-1] (token numbers
// of the table texts/starts); septok is accepted only before a blank (-1 =
// none); nonum stops a number candidate. nerr receives an include failure.
void GETSYM(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, const char *texts,
            const int16_t *starts, const int32_t *cand, int32_t ncand, Symbol &sym, int32_t septok,
            bool nonum, int32_t &nerr);
// Reads one text symbol (quoted, or unquoted up to ")", ";" or ","); empty
// when there is none.
std::string READTEXT(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr);

}  // namespace tavr::comp

#endif
