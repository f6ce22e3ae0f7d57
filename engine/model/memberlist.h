/*
 * memberlist.h - member lists of primitive sets written as ranges (MON..FRI,
 * JAN..DEC, A..F, JAN2024..MAR2025, WH01..WH10, 1..N), numbered member lists
 * and the name-list helper that drops blank names. Used by the compiler for
 * SETS member lists and DATA values, and by the callers that define members
 * at run time.
 */
#ifndef TAVR_MEMBERLIST_H
#define TAVR_MEMBERLIST_H

#include <stdint.h>

#include <string>

struct TVQTYPE;

namespace tavr::comp {

// One range, classified: the form and what it counts from and to.
struct MemberRange {
  enum Kind : int32_t { None = 0, Days, Months, Letters, MonthYears, Numbered, Same } kind = None;
  int64_t from = 0, to = 0;  // day, month, letter or month-year ordinal, or the number
  std::string prefix;        // numbered names: the part before the digits; Same: the name
  int32_t width = 0;         // numbered names: zero-padded width, 0 for plain numbers
};

// Classifies first..last (texts already in upper case, no blanks). A pair
// that is no range gives kind None.
MemberRange classify_range(const std::string &first, const std::string &last);
// Number of members of a classified range (0 for None).
int64_t range_count(const MemberRange &r);
// Member i (0-based) of a classified range.
std::string range_member(const MemberRange &r, int64_t i);

// Both names NUL-terminated; they are upper-cased in place. Returns the bytes
// the expanded names need (each name and its NUL), or -1 when the pair is no
// range; sizes beyond the 32-bit range are clamped to 2147483640.
int32_t RANGESIZE(char *first, char *last);
// Writes the members of first..last into buffer as NUL-terminated texts in
// range order (RANGESIZE bytes are enough) and returns their number; a pair
// that is no range gives the first name alone and 1.
int32_t RANGEEXPAND(const char *first, const char *last, char *buffer);

// Fills the member list of primitive set `set` from a range. firstLen below 1
// takes the set's current first member as the first name. given (0 or 1):
// the first name was already entered as the last member name before the
// range was seen. A last name that is a scalar given by data stands for its
// value (1..N). status: 0 done, 1 no valid range, 2 no room, 3 too many
// members.
void EXPANDMEMBERS(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *given, const char *first, int32_t *firstLen,
                   const char *last, int32_t *lastLen, int32_t *status);

// Gives primitive set `set` the members 1, 2, ..., n and builds it; status
// 0, or 1 when there is no room or the build fails.
void NUMBEREDSET(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *n, int32_t *status);

// Removes the blank names from a block of `count` names of width 64, keeping
// their order: the block is replaced by a new one and count becomes the
// number kept. status 0, or 1 when the new block could not be had (the old
// block and count are then left as they were).
void DROPBLANKNAMES(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, int32_t *count, int32_t *status);

// True (-1) when the value is an integer within 1e-8 and at most 2147483640
// in magnitude; integer then receives it (truncated), else it is unchanged.
int32_t ISINTVAL(double *value, int32_t *integer);

// Copies n characters (nothing when n is 0 or less).
void CPYCH(int32_t *n, const char *source, char *destination);

}  // namespace tavr::comp

#endif
