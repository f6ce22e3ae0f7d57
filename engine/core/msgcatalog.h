/*
 * msgcatalog.h - lookup of the stored texts of the engine's numbered
 * messages (inside the message routine only).
 */
#ifndef TAVR_MSGCATALOG_H
#define TAVR_MSGCATALOG_H

#include <stdint.h>

namespace tavr::msg {

// How a message ends after its own lines.
enum class Ending : uint8_t {
  Plain,          // nothing beyond the closing
  Source,         // the source-position display while model source is read
  Model,          // the model-line display (when it applies) and one blank line
  ModelOrSource,  // model line for a visible model statement, else source position
  SourceOrModel,  // source position while source is read, else model line
  LibText,        // the optimization library's text for the code in integer argument 1
  RText,          // the R bridge's last error text, then as Model
  SourceDirect    // the source-position display right after the message's own blank line
};

struct CatalogEntry {
  int16_t number;
  uint8_t range;      // 0: numbers 0..129, 1: 130..259, 2: 260..388 (value names differ)
  Ending ending;
  uint32_t fixedMask; // bit k-1 set: line k is written in fixed form
  const char *text;   // lines separated by '\n'; values as \x01name\x02
};

// The entry of a number, or nullptr when the number has no text of its own.
const CatalogEntry *find_entry(int32_t number);
int32_t catalog_size();

}  // namespace tavr::msg

#endif
