/*
 * link_int.h - helpers shared by the data-link files: attribute elements in
 * VARTABLE, the element stores, the set definition from names, and the
 * output writer of text pieces.
 */
#ifndef TAVR_LINK_INT_H
#define TAVR_LINK_INT_H

#include <stdint.h>

#include <string>
#include <vector>

struct TVQTYPE;

namespace tavr::link {

/* Members of set s (below 1 while not known). */
int32_t set_members(int32_t *wh, TVQTYPE *t, int32_t s);
/* The set over which attribute a is defined. */
int32_t attr_set(int32_t *wh, TVQTYPE *t, int32_t a);
/* VARTABLE slot of member k of attribute a, 0 while the set has no slots. */
int32_t attr_slot(int32_t *wh, TVQTYPE *t, int32_t a, int32_t k);
/* Stores value into element slot, fixed as data (a slot below 1 is ignored). */
void put_elem_val(int32_t *wh, TVQTYPE *t, int32_t slot, double value);
/* Stores the first min(count, members) values into attribute a. */
void put_attr_vec(int32_t *wh, TVQTYPE *t, int32_t a, const double *values, int32_t count);
/* Gives set s the count member names (64 characters each). Status 0, 1 no
 * room, 2 it has members, 5 it could not be built, 6 a repeated member
 * (named in the range-name field), 7 a derived set. */
int32_t set_from_list(int32_t *wh, TVQTYPE *t, int32_t s, const char *names, int32_t count);
/* Reorders rows x cols values kept row by row into column order. */
void transpose(std::vector<double> &v, int32_t rows, int32_t cols);

/* Name of an object from the name table of its LINKKIND (trailing blanks
 * cut); kind 13 reads the quoted text, kind 26 writes the index. */
std::string object_name(int32_t *wh, TVQTYPE *t, int32_t index, int32_t kind);

/* A special output value: -1 the @STATUS() code, -2 iterations, -3 the
 * solve time in seconds, -4 the best objective bound (minus the engine's
 * infinity when there is none). */
double special_value(TVQTYPE *t, int32_t code);

/* Writes text pieces to a unit without line ends of their own: a piece ends
 * at each line feed; the rest waits for more text unless `last`. W is the
 * maximum text length. */
void write_pieces(TVQTYPE *t, intptr_t unit, std::string &buf, bool last);

}  // namespace tavr::link

#endif
