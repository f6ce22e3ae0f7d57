/*
 * app.h - the application object of the GUI program. It owns the one engine
 * instance of the process (engine-state record and work array), starts the
 * engine, reads the command line, runs the engine's command loop inside the
 * toolkit's event loop and routes the engine's text output.
 */
#ifndef TAVRO_GUI_APP_H
#define TAVRO_GUI_APP_H

#include <wx/wx.h>
#include <wx/docview.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "options.h"
#include "startup_support.h"
#include "tvqtype.h"

class CMainFrame;
class CTextDoc;
class CTextView;

/* One output capture: text collected for a later report window. */
struct OutputRecord {
  char *text = nullptr;
  int used = 0;
  int capacity = 0;
};

/* Event that starts the engine's command loop once start-up has finished. */
wxDECLARE_EVENT(EVT_TAVRO_START_ENGINE, wxCommandEvent);

class CTAVROApp : public wxApp {
 public:
  CTAVROApp();
  ~CTAVROApp() override;

  bool OnInit() override;  // the start-up sequence
  int OnExit() override;
  bool OnCmdLineParsed(wxCmdLineParser &) override { return true; }
  int FilterEvent(wxEvent &event) override;  // the splash window sees events first

  /* ---- start-up and shutdown ---- */
  void StartupTrace(int step);
  void ShowInitFailure(int code);
  void ExitApplication();
  void TearDown();

  /* ---- engine context ---- */
  TVQTYPE *tvq() const { return tvq_; }
  int32_t *workHeap() const { return workHeap_; }
  /* One integer item of the engine state; `fallback` when the engine cannot say. */
  int EngineItem(int code, int fallback) const;
  int CommandLineLimit() const;  // engine item 76, at most 800

  /* ---- command loop and busy count ---- */
  bool IsEngineIdle() const { return busyCount_ <= 0; }
  int AdjustBusyCount(bool release);
  void PumpPendingMessages();
  /* Runs idle processing until an event waits, nothing more is to be done,
     or the idle-loop flag is cleared. */
  void IdleUntilMessage();
  static bool idleLoopFlag_;
  void RunCommandLoop();  // handler of the start message
  int32_t EventLoop(char *line, int32_t *length, int32_t *quit);
  /* Recolours every text view with an edit waiting once the colouring delay
     has passed since the last key press. */
  void RecolourPendingViews();
  /* In automation mode, ends the program once the automation client has let
     go of its objects. */
  void CheckAutomationEnd();
  bool commandLoopRunning() const { return commandLoopRunning_; }

  /* ---- application services ---- */
  void ShowAppError(int code, const std::string &name = std::string());
  CTextDoc *NewDocumentOfType(int type);
  CTextDoc *NewDefaultDocument();
  [[nodiscard]] bool OpenDocumentFile(const std::string &path);
  void TakeCommandFile(const std::string &name);
  CTextDoc *FindCommandWindow() const;
  [[nodiscard]] int ActivateCommandWindow(bool withPrompt);
  CTextView *GetActiveEditView() const;

  /* ---- engine text output ---- */
  void AppendEngineText(const char *text, int lineFlag, int immediate);
  void TextOut(const char *text, int lineFlag, int immediate);
  void FlushPendingOutput();
  bool IsRecording() const;
  [[nodiscard]] int PushRecordBuffer();
  char *PopRecordBuffer();
  void SetRecordingFlag(bool on) { recording_ = on; }
  bool OutputDiverted() const;
  bool ErrorDialogsOn() const;
  [[nodiscard]] bool OpenLogFile(const std::string &name);

  /* ---- state read by the host callbacks ---- */
  int busyCount_ = 0;
  int runIndicator_ = 0;
  int quitRequest_ = 0;
  int commandPending_ = 0;
  int inEventLoop_ = 0;
  int automationMode_ = 0;
  int interruptFlag_ = 0;  // 0 none, 1 solver and calc script, 4 solver only
  int64_t lastEditTime_ = -1;
  int largeFileWarning_ = 0;  // the large-file question is asked while on
  char *queuedScript_ = nullptr;
  size_t scriptCursor_ = 0;
  std::string lastFileName_;
  std::string commandPrompt_ = ": ";
  CMainFrame *mainFrame_ = nullptr;
  CTextDoc *currentOutputDoc_ = nullptr;
  wxDocManager *docManager_ = nullptr;
  CTAVROTolerances options_;

 private:
  [[nodiscard]] bool InitInstance();
  [[nodiscard]] bool CheckProgramLibraries();
  void ReleaseProgramLibraries();
  [[nodiscard]] bool CreateMainFrame();

  // engine context
  TVQTYPE *tvq_ = nullptr;
  int32_t *workHeap_ = nullptr;
  int32_t workHeapSize_ = 0;
  int memoryInUseMB_ = 0;
  // directories
  std::string programDirectory_, startDirectory_, modulePath_, helpFile_;
  // trace
  bool trace_ = false;
  std::string traceLog_;
  // output
  char *pending_ = nullptr;
  int pendingCapacity_ = 1600;
  int pendingFill_ = 0;
  std::vector<OutputRecord *> records_;
  bool recording_ = false;
  FILE *logFile_ = nullptr;
  int echo_ = 0, append_ = 0;
  // command line
  tavro::CommandLine cmdLine_;
  // run state
  bool commandLoopRunning_ = false;
  wxTimer *scriptTimer_ = nullptr;
  bool tornDown_ = false;
  int tileChoice_ = 0;
  std::vector<void *> loadedLibraries_;
  std::string programName_ = "Tavro", programFileName_ = "tavro20";
};

wxDECLARE_APP(CTAVROApp);

/* The application object; valid while the program runs. */
CTAVROApp &TheApp();

#endif
