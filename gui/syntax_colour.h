/*
 * syntax_colour.h - the language's syntax colouring without a window: which
 * words are keywords, where keywords and comments lie in a range of model
 * text, which statements an incremental pass recolours after an edit, and
 * where a parenthesis's partner is.
 */
#ifndef TAVRO_GUI_SYNTAX_COLOUR_H
#define TAVRO_GUI_SYNTAX_COLOUR_H

#include <cstddef>
#include <string>
#include <vector>

namespace tavro {

enum class ColourFormat { kPlain = 0, kKeyword = 1, kComment = 2, kParenthesis = 3 };

struct ColourRun {
  size_t start;
  size_t length;
  ColourFormat format;
};

constexpr size_t kMaxKeywordLength = 15;
constexpr size_t kNoOpenComment = static_cast<size_t>(-1);
/* Texts longer than this show progress while they are coloured. */
constexpr size_t kColourProgressThreshold = 10000;

size_t KeywordCount();
/* The keywords in byte order, as the view searches them. */
const std::vector<const char *> &SortedKeywords();
/* True when the word, upper-cased, is one of the language's keywords. */
bool IsKeyword(const std::string &word);

/* Keyword and closed-comment runs of a range's text, positions relative to
   the range. A comment still open at the end is not among the runs; its
   start is written to `*openCommentAt` (kNoOpenComment when none), since it
   is coloured to the end of the whole text. */
std::vector<ColourRun> ScanColourRuns(const std::string &rangeText, size_t *openCommentAt);

/* The statements around an edit [editStart, editEnd): from one past the last
   ';' before the start (moved back first by the growth plus one when the text
   grew) to and including the first ';' at or after the end, or the text's
   end. */
void StatementRangeAroundEdit(const std::string &text, long editStart, long editEnd, long grownBy, long *from,
                              long *to);

/* The text with comments ("!" to ";") and quoted strings blanked out, so that
   parentheses inside them are not counted. Positions are kept. */
std::string BlankCommentsAndStrings(const std::string &text);
/* Position of the partner of the parenthesis at `pos` in a prepared text, or
   -1 when it is unbalanced or `pos` holds no parenthesis. */
long MatchingParenthesis(const std::string &prepared, long pos);

}  // namespace tavro

#endif
