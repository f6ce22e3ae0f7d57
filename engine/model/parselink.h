/*
 * parselink.h - inside the model compiler: the state of one data-link
 * statement (a DATA or INIT input from a link, a SETS member list from a
 * link, or a DATA output statement) and the actions that compile them.
 * The inputs are read while the statement is compiled; the outputs become
 * records of the output-operation list that runs after a solve.
 */
#ifndef TAVR_PARSELINK_H
#define TAVR_PARSELINK_H

#include <stdint.h>

#include <string>
#include <vector>

namespace tavr::comp::parse {

struct Parse;

// One output item of an output statement.
struct OutItem {
  int32_t index = 0;    // number in the table of its kind (literal: start position)
  int32_t code = 0;     // item code: 0-3 scalar, 4-7 attribute, 8-11 row, 12 set, 13 text, 26 index
  int32_t setKind = 0;  // 4 primitive set, 5 derived set, else 0
};

struct LinkStmt {
  // input: the link call on the right of "=" or in a member list
  int32_t linkKind = 0;         // 1 text, 2 spreadsheet, 3 database, 5 pointer
  int32_t linkToken = 0;        // the token that opened the call
  bool memberLink = false;      // the call stands in a SETS member list
  std::vector<std::string> args;
  bool argOpen = false;         // "(" read and no argument or "," after it yet
  bool ptrNumberRead = false;   // SETS "@POINTER(" number read
  int32_t ptrNumber = 0;

  // output statement
  int32_t outKind = 0;          // 1 text, 2 spreadsheet, 3 database, 5 pointer; 0 none
  std::vector<std::string> outTexts;
  std::vector<OutItem> items;
  int32_t modifier = 0;         // open @DUAL( / @RANGEU( / @RANGED( token, or 0
  int32_t itemSet = 0;          // owning set of the attributes named so far
  bool mixed = false;           // attributes of different sets
  int32_t countWordPos = 0;      // CALC: position of the item-count word

  // @TABLE(
  std::vector<int32_t> tableRec;      // words 1 .. 5 + arguments
  std::vector<int32_t> tableParents;  // parent sets, negated once named
  int32_t tableArgs = 0, tableMaxArgs = 0;
  double lastNumber = -1.0;           // the number argument given last
  bool lastWasNumber = false;
};

// The actions of data-link statements (states 62-75, 78, 79, 86, 101-104,
// 136-138); false ends the call.
bool link_action(Parse &p);
// ENDDATA: a section end in the output-operation list when it holds records.
[[nodiscard]] int32_t output_section_end(Parse &p);

// DATA-statement value slots, fed one value at a time by an import (in
// parsedata.cpp): the same checks and storage as a value written in the text.
bool data_feed_number(Parse &p, double v);
bool data_feed_member(Parse &p, const char *name64);
bool data_next_is_member(const Parse &p);
bool data_slot_is_member(const Parse &p, int32_t k);  // slot k (0-based) is a set column
int64_t data_expected(const Parse &p);
int32_t data_slot_count(const Parse &p);
int32_t data_set_columns(const Parse &p);
bool data_only_set_columns(const Parse &p);
bool data_mixed(const Parse &p);
bool data_size_by_data(const Parse &p);

}  // namespace tavr::comp::parse

#endif
