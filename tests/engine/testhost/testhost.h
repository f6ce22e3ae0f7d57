// Recording host for engine unit tests: defines every host callback, records
// each call by name, collects the text output and serves queued input lines.
#ifndef TAVR_TESTHOST_H
#define TAVR_TESTHOST_H

#include <deque>
#include <string>
#include <vector>

namespace testhost {
struct State {
  std::vector<std::string> calls;   // callback names in call order
  std::string output;               // TEXTOUTF text, lines ended by '\n' when complete
  std::deque<std::string> input;    // lines EVENTLOOP / GETCALLINPUT hand out
  bool quitWhenEmpty = true;        // EVENTLOOP answers quit when no input is left
  int interruptAfter = -1;          // USERINTERRUPT reports a stop from this call count on
  int interruptCalls = 0;
  std::vector<std::pair<int, std::string>> errors; // SIGERROR number and text
};
State &state();
void reset();
int count(const std::string &name);
}  // namespace testhost

#endif
