/*
 * command_loop.cpp - the engine's command loop inside the toolkit's event
 * loop: the start of the loop, the EVENTLOOP callback that pumps events until
 * a command-window line, a queued script line, a queued command file or a quit
 * is ready, the busy count that guards engine re-entry, and the small
 * callbacks through which a working engine keeps the window responsive and
 * polls for an interrupt.
 */
#include <wx/evtloop.h>

#include <algorithm>
#include <cstring>

#include "app.h"
#include "automation.h"
#include "engine_link.h"
#include "hostcb.h"
#include "mainframe.h"
#include "shared_funcs.h"
#include "textdoc.h"

/* Keeps the event wait waking up while a queued script is being fed. */
class ScriptTimer : public wxTimer {
 public:
  void Notify() override {}
};

int CTAVROApp::AdjustBusyCount(bool release) {
  if (release) {
    if (busyCount_ > 0) --busyCount_;
  } else {
    ++busyCount_;
  }
  return busyCount_;
}

void CTAVROApp::PumpPendingMessages() {
  // Dispatches what is waiting without running idle processing, and never
  // re-enters a pump that is already dispatching.
  if (wxEventLoopBase::GetActive()) (void)Yield(true);
}

bool CTAVROApp::idleLoopFlag_ = false;

void CTAVROApp::IdleUntilMessage() {
  wxEventLoopBase *loop = wxEventLoopBase::GetActive();
  idleLoopFlag_ = true;
  while (idleLoopFlag_ && loop != nullptr && !loop->Pending()) {
    if (!ProcessIdle()) break;
  }
  idleLoopFlag_ = false;
}

void CTAVROApp::RunCommandLoop() {
  if (commandLoopRunning_ || COMMND == nullptr || tvq_ == nullptr) return;
  if (CTextView *view = GetActiveEditView()) {
    if (view->TextDoc()) view->TextDoc()->RefreshTitle();
  }
  commandLoopRunning_ = true;
  intptr_t hostContext = 0;
  COMMND(workHeap_, tvq_, &hostContext);
  commandLoopRunning_ = false;
  // The engine has executed QUIT. When the exit is refused the program goes
  // on without a command loop until the main window is closed.
  ExitApplication();
}

int32_t CTAVROApp::EventLoop(char *line, int32_t *length, int32_t *quit) {
  wxEventLoopBase *loop = wxEventLoopBase::GetActive();
  if (queuedScript_ != nullptr) {
    if (scriptTimer_ == nullptr) scriptTimer_ = new ScriptTimer;
    scriptTimer_->Start(1);
  }
  *quit = 0;
  inEventLoop_ = 1;

  auto stopTimer = [this] {
    if (scriptTimer_ && scriptTimer_->IsRunning()) scriptTimer_->Stop();
  };

  // A line, a queued command file or a quit may be waiting already (the
  // user typed while the engine worked): then no event wait comes first.
  CTextView *view = nullptr;
  auto lineReady = [this, &view] {
    view = GetActiveEditView();
    return (FindCommandWindow() != nullptr || queuedScript_ != nullptr) && view != nullptr &&
           (view->lineReady() || queuedScript_ != nullptr);
  };
  bool idle = true;
  while (loop != nullptr && !commandPending_ && !quitRequest_ && !lineReady()) {
    // a. Idle processing until an event waits or nothing more is to be done.
    if (idle) {
      while (!loop->Pending()) {
        if (!ProcessIdle()) {
          idle = false;
          break;
        }
      }
    }
    // b. Dispatch events one at a time.
    for (;;) {
      if (!loop->Dispatch()) {
        // The main loop has been told to end. Handing the engine an empty
        // line would only bring it back here at once, so the program's end
        // reaches it as a quit.
        quitRequest_ = 1;
        break;
      }
      idle = true;
      if (!loop->Pending() || commandPending_ || quitRequest_) break;
    }
    // d. Recolouring once typing has paused.
    RecolourPendingViews();
    // f. The end of an automation run.
    CheckAutomationEnd();
  }
  // c. A queued command file or a quit goes back to the engine at once.
  if (commandPending_ || quitRequest_) {
    stopTimer();
    *length = 0;
    *quit = quitRequest_;
    commandPending_ = 0;
    return 1;
  }
  stopTimer();

  *length = view ? view->NextLine(line, CommandLineLimit()) : 0;
  if (logFile_ != nullptr && *length >= 0) {
    (void)std::fwrite(line, 1, static_cast<size_t>(*length), logFile_);
    (void)std::fwrite("\r\n", 1, 2, logFile_);
    (void)std::fflush(logFile_);
  }
  return 1;
}

void CTAVROApp::RecolourPendingViews() {
  if (docManager_ == nullptr) return;
  const int64_t delayMs = static_cast<int64_t>(EngineItem(62, 0)) * 1000;  // SCLRDL, seconds
  const int64_t now = wxGetLocalTimeMillis().GetValue();
  if (lastEditTime_ >= 0 && now - lastEditTime_ < delayMs) return;
  // A pass may show a message box, which dispatches events that can close
  // documents: walk a copy of the list and look each document up again.
  const wxDocVector docs = docManager_->GetDocumentsVector();
  for (wxDocument *d : docs) {
    const wxDocVector now_open = docManager_->GetDocumentsVector();
    if (std::find(now_open.begin(), now_open.end(), d) == now_open.end()) continue;
    auto *doc = wxDynamicCast(d, CTextDoc);
    CTextView *view = doc ? doc->TextView() : nullptr;
    if (view && view->control() && view->colouringPending()) view->RecolourPass();
  }
}

void CTAVROApp::CheckAutomationEnd() {
  // Two objects stay alive of their own while the program serves automation;
  // when the client has released all of its own, the run is over.
  if (!automationMode_ || tavro::LiveAutomationObjects() != 2) return;
  CTextDoc *doc = FindCommandWindow();
  if (doc == nullptr) return;
  doc->Modify(false);
  (void)doc->Close();
  doc->DeleteAllViews();
  quitRequest_ = 1;
}

/* ------------------------------------------------------------------ callbacks */

extern "C" {

int32_t EVENTLOOP(char *buffer, int32_t, int32_t *count, int32_t *quit) {
  return TheApp().EventLoop(buffer, count, quit);
}

int32_t READCL(char *buffer, int32_t) {
  CTAVROApp &app = TheApp();
  if (app.tvq() == nullptr || buffer == nullptr) return 1;
  buffer[0] = '\0';
  CTextDoc *doc = app.FindCommandWindow();
  CTextView *view = doc ? doc->TextView() : nullptr;
  if (view && view->control() && view->control()->GetLineCount() >= 1) {
    const std::string last = view->LastLine(app.CommandLineLimit());
    std::memcpy(buffer, last.c_str(), last.size() + 1);
  }
  return 1;
}

int32_t IN2WND(int32_t *) {
  TheApp().ShowAppError(1015);
  return 1;
}

int32_t LOADW(void) {
  CTAVROApp &app = TheApp();
  CTextDoc *doc = app.NewDocumentOfType(1);
  if (doc == nullptr) {
    app.ShowAppError(1008);
    return 1;
  }
  const int table = app.EngineItem(21, 0), lines = app.EngineItem(5, 0);
  if (table <= 0 || lines == 0 || GTLINE == nullptr) return 1;
  const int textLength = app.EngineItem(30, 0);
  const size_t size = static_cast<size_t>(textLength) + 2 * (static_cast<size_t>(lines) + 1) + 1;
  char *text = static_cast<char *>(std::malloc(size));
  if (text == nullptr) {
    app.ShowAppError(1007);
    return 1;
  }
  int32_t position = 0;
  for (int32_t n = 1; n <= lines + 1; ++n) {
    int32_t lineNo = n;
    (void)GTLINE(app.workHeap(), app.tvq(), &lineNo, &position, text, static_cast<int32_t>(size));
  }
  text[position >= 0 && static_cast<size_t>(position) < size ? position : size - 1] = '\0';
  if (CTextView *view = doc->TextView()) view->SetText(text);
  std::free(text);
  std::string path = app.lastFileName_;
  tavro::SetModelExtension(path);
  doc->SetFilename(wxString::FromUTF8(path.c_str()), true);
  doc->SetDocumentSaved(true);
  doc->SetType(1);
  if (CTextView *view = doc->TextView()) view->TypeChanged();
  doc->RefreshTitle();
  return 1;
}

int32_t USERINTERRUPT(intptr_t *, int32_t *flag) {
  CTAVROApp &app = TheApp();
  app.PumpPendingMessages();
  if (flag) *flag = app.interruptFlag_;
  return 1;
}

int32_t SETFEINTFLAG(int32_t *value) {
  CTAVROApp &app = TheApp();
  app.PumpPendingMessages();
  if (value) app.interruptFlag_ = *value;
  return 1;
}

int32_t SETINTBUTTON(int32_t *on) {
  if (on && *on != 0) TheApp().interruptFlag_ = 0;
  return 1;
}

int32_t WINDOZ(void) {
  TheApp().PumpPendingMessages();
  return 1;
}

int32_t TIMETOUPDATE(int32_t *out) {
  if (out) *out = 1;
  return 0;
}

int32_t SETTAVROSTABILITYFLAG(int32_t *stable) {
  if (stable) (void)TheApp().AdjustBusyCount(*stable != 0);
  return 1;
}

}  // extern "C"
