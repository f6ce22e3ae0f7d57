/*
 * text_output.cpp - the engine's text output: pieces handed over by TEXTOUTF
 * collect in the pending-output buffer and, when flushed, go to the newest
 * output capture, the log file or the command window. Captures nest; the
 * engine opens one around an error message shown in a box (RECORD).
 */
#include <cstdlib>
#include <cstring>

#include "app.h"
#include "hostcb.h"
#include "textdoc.h"

bool CTAVROApp::OutputDiverted() const { return EngineItem(42, 0) != EngineItem(43, 0); }

bool CTAVROApp::ErrorDialogsOn() const { return EngineItem(41, 0) != 0; }

bool CTAVROApp::IsRecording() const {
  return !records_.empty() && (EngineItem(34, 0) == 0 || recording_);
}

int CTAVROApp::PushRecordBuffer() {
  auto *record = new (std::nothrow) OutputRecord;
  if (record == nullptr) return 0;
  record->text = static_cast<char *>(std::malloc(1024));
  if (record->text == nullptr) {
    delete record;
    return 0;
  }
  record->text[0] = '\0';
  record->used = 0;
  record->capacity = 1024;
  try {
    records_.push_back(record);
  } catch (...) {
    std::free(record->text);
    delete record;
    return 0;
  }
  return 1;
}

char *CTAVROApp::PopRecordBuffer() {
  if (records_.empty()) return nullptr;
  FlushPendingOutput();
  OutputRecord *record = records_.back();
  records_.pop_back();
  char *text = record->text;
  if (char *shrunk = static_cast<char *>(std::realloc(text, static_cast<size_t>(record->used) + 1))) {
    text = shrunk;
  }
  text[record->used] = '\0';
  delete record;
  return text;
}

void CTAVROApp::FlushPendingOutput() {
  if (pending_ == nullptr || pendingFill_ == 0) return;
  if (IsRecording()) {
    OutputRecord *record = records_.back();
    if (record->used + pendingFill_ >= record->capacity) {
      const int capacity = record->used + pendingFill_ + 8000;
      char *grown = static_cast<char *>(std::realloc(record->text, static_cast<size_t>(capacity)));
      if (grown == nullptr) {
        ShowAppError(1009);
        return;  // the text stays pending for the next flush
      }
      record->text = grown;
      record->capacity = capacity;
    }
    std::memcpy(record->text + record->used, pending_, static_cast<size_t>(pendingFill_));
    record->used += pendingFill_;
    record->text[record->used] = '\0';
  } else {
    if (logFile_ != nullptr) {
      if (std::fwrite(pending_, 1, static_cast<size_t>(pendingFill_), logFile_) !=
              static_cast<size_t>(pendingFill_) ||
          std::fflush(logFile_) != 0) {
        ShowAppError(1004);
      }
    }
    if (logFile_ == nullptr || echo_) {
      if (!ActivateCommandWindow(false)) return;  // kept pending
      CTextDoc *doc = FindCommandWindow();
      if (doc && doc->TextView()) doc->TextView()->AppendOutput(pending_);
      if (doc) doc->Modify(false);
    }
  }
  pendingFill_ = 0;
  pending_[0] = '\0';
}

void CTAVROApp::AppendEngineText(const char *text, int lineFlag, int immediate) {
  if (pending_ == nullptr || text == nullptr) return;
  const size_t length = std::strlen(text);
  if (pendingFill_ + static_cast<long>(length) + 3 >= pendingCapacity_ || immediate) FlushPendingOutput();
  if (immediate) {
    CTextDoc *doc = FindCommandWindow();
    if (doc && doc->TextView()) {
      std::string shown(text);
      if (lineFlag) shown += "\r\n";
      doc->TextView()->AppendOutput(shown.c_str());
    }
    return;
  }
  // A piece too long for the buffer even when it is empty goes through in
  // parts of the buffer's size.
  size_t offset = 0;
  while (length - offset + 2 > static_cast<size_t>(pendingCapacity_ - pendingFill_)) {
    const size_t room = static_cast<size_t>(pendingCapacity_ - pendingFill_);
    std::memcpy(pending_ + pendingFill_, text + offset, room);
    pendingFill_ += static_cast<int>(room);
    pending_[pendingFill_] = '\0';
    offset += room;
    FlushPendingOutput();
    if (pendingFill_ != 0) return;  // nowhere to send it: the rest is dropped
  }
  std::memcpy(pending_ + pendingFill_, text + offset, length - offset);
  pendingFill_ += static_cast<int>(length - offset);
  if (lineFlag) {
    pending_[pendingFill_++] = '\r';
    pending_[pendingFill_++] = '\n';
  }
  pending_[pendingFill_] = '\0';
}

void CTAVROApp::TextOut(const char *text, int lineFlag, int immediate) {
  // A complete line with no command window and no capture open opens the
  // command window; text for an open capture goes on to it.
  if (FindCommandWindow() == nullptr && lineFlag != 0 && records_.empty()) {
    (void)ActivateCommandWindow(false);
    if (FindCommandWindow() == nullptr) return;
  }
  AppendEngineText(text, lineFlag, immediate);
}

extern "C" {

int32_t TEXTOUTF(const char *text, int32_t, int32_t *lineEnd, int32_t *immediate) {
  TheApp().TextOut(text, lineEnd ? *lineEnd : 0, immediate ? *immediate : 0);
  return 1;
}

int32_t PRINTB(void) {
  TheApp().FlushPendingOutput();
  return 1;
}

int32_t RECORD(TVQTYPE *, int32_t *mode) {
  CTAVROApp &app = TheApp();
  if (!app.ErrorDialogsOn() || mode == nullptr) return 1;
  if (*mode == 1) {
    (void)app.PushRecordBuffer();
    app.SetRecordingFlag(true);
  } else {
    std::free(app.PopRecordBuffer());
    app.SetRecordingFlag(false);
  }
  return 1;
}

int32_t MORE(void) {
  // The pager dialog comes with the dialogs of the options subsystem; until
  // then the next page follows at once.
  return 1;
}

}  // extern "C"
