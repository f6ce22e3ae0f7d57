/*
 * app.cpp - start-up and shutdown of the GUI program: the engine instance,
 * configuration, work memory, the command line and start-up scripts, the
 * main frame, and the orderly tear-down at the end.
 */
#include "app.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine_link.h"
#include "mainframe.h"
#include "shared_funcs.h"
#include "splash.h"
#include "textdoc.h"

wxDEFINE_EVENT(EVT_TAVRO_START_ENGINE, wxCommandEvent);

wxIMPLEMENT_APP(CTAVROApp);

CTAVROApp &TheApp() { return wxGetApp(); }

namespace {

/* The document manager, naming new documents as this program does. */
class CDocManager : public wxDocManager {
 public:
  wxString MakeNewDocumentName() override { return wxString::Format("Untitled%d", ++untitled_); }

 private:
  int untitled_ = 0;
};

}  // namespace

namespace {

/* Libraries this program cannot run without, in the order they are checked. */
const char *const kProgramLibraries[] = {"libpexor14_0.so", "libtavrdb3.so", "libtavrf20.so",
                                         "libtavrxl5.so"};

/* Directory length handed to the engine's configuration reader. */
constexpr int32_t kDirectoryLength = PATH_MAX;

std::string ProgramFilePath() {
  char buf[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return std::string();
  buf[n] = '\0';
  return std::string(buf);
}

std::string FolderOf(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CTAVROApp::CTAVROApp() = default;

CTAVROApp::~CTAVROApp() { TearDown(); }

void CTAVROApp::StartupTrace(int step) {
  if (trace_) tavro::WriteTraceStep(traceLog_, step);
}

void CTAVROApp::ShowInitFailure(int code) {
  wxMessageBox(wxString::Format("Unable to initialize the Tavro application (%d). Please contact "
                                "PEXOR Systems technical support.",
                                code),
               "Tavro", wxOK | wxICON_ERROR);
}

bool CTAVROApp::OnInit() {
  // Numbers are written and read in the "C" locale whatever the user's.
  setlocale(LC_NUMERIC, "C");
  return InitInstance();
}

int CTAVROApp::FilterEvent(wxEvent &event) {
  return CSplashWnd::SplashPreTranslate(event) ? Event_Processed : Event_Skip;
}

bool CTAVROApp::CheckProgramLibraries() {
  for (const char *name : kProgramLibraries) {
    // A library the program was linked with is already mapped; otherwise it
    // must load from the program folder or the library folder beside it.
    void *handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    std::string path = programDirectory_ + name;
    if (handle == nullptr) {
      for (const std::string &candidate : {path, programDirectory_ + "../lib/" + name}) {
        if (tavro::FileExists(candidate.c_str())) {
          handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
          path = candidate;
          if (handle) break;
        }
      }
    }
    if (handle == nullptr) {
      wxMessageBox("Unable to load: " + path, "Tavro", wxOK | wxICON_ERROR);
      return false;
    }
    loadedLibraries_.push_back(handle);
  }
  return true;
}

void CTAVROApp::ReleaseProgramLibraries() {
  for (void *handle : loadedLibraries_) dlclose(handle);
  loadedLibraries_.clear();
}

bool CTAVROApp::InitInstance() {
  // 1. Program directory.
  const std::string exe = ProgramFilePath();
  if (exe.empty()) {
    wxMessageBox("Unable to load module path.", "Tavro", wxOK | wxICON_ERROR);
    return false;
  }
  programDirectory_ = FolderOf(exe);

  // 2. Start-up trace.
  if (tavro::FileExists((programDirectory_ + "tavro.trc").c_str())) {
    trace_ = true;
    traceLog_ = programDirectory_ + "tavro.log";
  }
  StartupTrace(100);

  // 3. Program libraries.
  if (!CheckProgramLibraries()) return false;
  StartupTrace(142);

  // 4. Pending-output buffer.
  pending_ = static_cast<char *>(std::malloc(static_cast<size_t>(pendingCapacity_) + 1));
  if (pending_ == nullptr) {
    ShowInitFailure(7);
    return false;
  }
  pending_[0] = '\0';
  pendingFill_ = 0;
  StartupTrace(250);

  // 5. Engine-state record.
  const int32_t tvqSize = SIZEOFTVQTYPE ? SIZEOFTVQTYPE() : 0;
  tvq_ = tvqSize > 0 ? static_cast<TVQTYPE *>(std::calloc(1, static_cast<size_t>(tvqSize))) : nullptr;
  if (tvq_ == nullptr) {
    ShowInitFailure(1);
    return false;
  }
  StartupTrace(120);
  if (INIT) INIT(tvq_);
  StartupTrace(175);

  // 6. Run state.
  automationMode_ = 0;
  lastEditTime_ = -1;
  recording_ = false;
  StartupTrace(120);

  // 7. Directories.
  char cwd[PATH_MAX + 1];
  startDirectory_ = getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : std::string();
  modulePath_ = programDirectory_;

  // 8, 9. Windowed engine, configuration file, option record.
  if (WNDPARAM) WNDPARAM(tvq_);
  StartupTrace(150);
  if (GETCONFIG) {
    std::string first(programDirectory_), second(startDirectory_);
    first.resize(kDirectoryLength, ' ');
    second.resize(kDirectoryLength, ' ');
    int32_t limit = kDirectoryLength, found = 0, status = 0;
    GETCONFIG(tvq_, first.data(), kDirectoryLength, second.data(), kDirectoryLength, &limit, &found,
              &status);
  }
  (void)options_.Refresh(tvq_);  // without the engine's values the defaults stand
  StartupTrace(160);

  // 10. Help file.
  helpFile_ = programDirectory_ + "Tavro_20_Users_Manual.chm";

  // 11. Command line: splash and embedding/automation switches.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i].ToStdString());
  cmdLine_ = tavro::ParseCommandLine(args);
  CSplashWnd::SplashEnabled = cmdLine_.ShowSplash();

  // 12. Work memory.
  StartupTrace(170);
  void *block = nullptr;
  workHeapSize_ = tavro::AllocateWorkHeap(tavro::WorkHeapRequest(options_.Int(CTAVROTolerances::MXMEMB)),
                                          &block, tavro::SystemAllocator());
  workHeap_ = static_cast<int32_t *>(block);
  StartupTrace(180);
  if (workHeapSize_ == 0) {
    ShowInitFailure(6);
    return false;
  }
  if (TAVRHEAPSZ) {
    int32_t bytes = workHeapSize_;
    (void)TAVRHEAPSZ(tvq_, &bytes);
  }
  memoryInUseMB_ = options_.Int(CTAVROTolerances::MXMEMB);
  if (INTMEM) INTMEM(workHeap_, tvq_);
  StartupTrace(207);

  // 13. Application state.
  busyCount_ = runIndicator_ = quitRequest_ = commandPending_ = 0;
  echo_ = append_ = 0;
  tileChoice_ = 0;

  // 14, 15. Document templates (no OLE registration on this platform).
  StartupTrace(260);
  StartupTrace(310);
  docManager_ = new CDocManager;
  docManager_->SetMaxDocsOpen(1000);
  new wxDocTemplate(docManager_, "TAVRO Model Files (*.tq4)", "*.tq4", "", "tq4", "TAVRO",
                    "TAVRO View", CLASSINFO(CTextDoc), CLASSINFO(CTextView));
  StartupTrace(350);

  // 16. Main frame.
  if (!CreateMainFrame()) return false;
  StartupTrace(390);

  // 17. Command prompt.
  StartupTrace(420);
  commandPrompt_ = ": ";
  StartupTrace(430);

  // 19. Embedded or automation: the window stays hidden; the loop starts.
  if (cmdLine_.embedding || cmdLine_.automation) {
    StartupTrace(444);
    automationMode_ = 1;
    StartupTrace(448);
    wxQueueEvent(mainFrame_, new wxCommandEvent(EVT_TAVRO_START_ENGINE));
    return true;
  }

  // 20. Show the main window, then the command-line requests.
  mainFrame_->Maximize(true);
  mainFrame_->Show(true);
  mainFrame_->Update();
  CSplashWnd::RaiseSplash();
  StartupTrace(490);
  if (cmdLine_.hasOpen) {
    if (!(tavro::FileExists(cmdLine_.openName.c_str()) && OpenDocumentFile(cmdLine_.openName))) {
      ShowAppError(1006, cmdLine_.openName);
    }
  }
  StartupTrace(500);
  if (cmdLine_.hasLog && !OpenLogFile(cmdLine_.logName)) ShowAppError(1005);
  StartupTrace(520);
  // The engine stacks command files: AUTOTQ.DAT, taken last, runs first.
  if (cmdLine_.hasTake) TakeCommandFile(cmdLine_.takeName);
  if (tavro::FileExists("AUTOTQ.DAT")) TakeCommandFile("AUTOTQ.DAT");
  largeFileWarning_ = 1;
  StartupTrace(550);
  if (!cmdLine_.hasOpen && !cmdLine_.hasLog && !cmdLine_.hasTake &&
      docManager_->GetDocumentsVector().empty()) {
    if (CTextDoc *doc = NewDefaultDocument()) {
      if (CTextView *view = doc->TextView()) {
        if (auto *child = wxDynamicCast(view->GetFrame(), wxMDIChildFrame)) child->Activate();
        if (view->control()) view->control()->SetFocus();
      }
    }
  }
  StartupTrace(580);
  wxQueueEvent(mainFrame_, new wxCommandEvent(EVT_TAVRO_START_ENGINE));
  StartupTrace(600);
  return true;
}

bool CTAVROApp::CreateMainFrame() {
  auto *frame = new CMainFrame(docManager_);
  mainFrame_ = frame;
  SetTopWindow(frame);
  return true;
}

bool CTAVROApp::OpenLogFile(const std::string &name) {
  if (logFile_) std::fclose(logFile_);
  // A new transcript replaces an old file of the same name rather than
  // overwriting its start and leaving the old tail behind.
  logFile_ = name.empty() ? nullptr : std::fopen(name.c_str(), append_ ? "ab" : "wb");
  return logFile_ != nullptr;
}

void CTAVROApp::ExitApplication() {
  if (busyCount_ > 0) {
    ShowAppError(1003);
    return;
  }
  if (docManager_) {
    for (wxDocument *doc : docManager_->GetDocumentsVector()) {
      if (doc->IsModified() && !doc->OnSaveModified()) return;
    }
  }
  if (RLSCOMPANDGEN && tvq_) RLSCOMPANDGEN(workHeap_, tvq_);
  quitRequest_ = 1;
  ExitMainLoop();
  if (mainFrame_) mainFrame_->Destroy();
}

int CTAVROApp::OnExit() {
  TearDown();
  return wxApp::OnExit();
}

void CTAVROApp::TearDown() {
  if (tornDown_) return;
  tornDown_ = true;
  delete docManager_;
  docManager_ = nullptr;
  std::free(pending_);
  pending_ = nullptr;
  for (OutputRecord *r : records_) {
    std::free(r->text);
    delete r;
  }
  records_.clear();
  if (logFile_) std::fclose(logFile_);
  logFile_ = nullptr;
  std::free(workHeap_);
  workHeap_ = nullptr;
  std::free(queuedScript_);
  queuedScript_ = nullptr;
  delete scriptTimer_;
  scriptTimer_ = nullptr;
  if (tvq_) {
    if (FREELIBRARY) FREELIBRARY(tvq_);
    if (DELETEPEXOR) (void)DELETEPEXOR(tvq_);
    std::free(tvq_);
    tvq_ = nullptr;
  }
  ReleaseProgramLibraries();
}

void CTAVROApp::ShowAppError(int code, const std::string &name) {
  wxString text;
  switch (code) {
    case 1001: text = "No matching parenthesis was found."; break;
    case 1002: text = "Unable to Solve ... no model currently in memory!"; break;
    case 1003:
      text = "Tavro is busy and can't complete your request right now.\n\nTo stop the solver, click "
             "on: Window | Status Window | Interrupt.";
      break;
    case 1004: text = "Error writing to LOG file.  Perhaps the disk is full?"; break;
    case 1005: text = "Unable to open the LOG file."; break;
    case 1006: text = wxString::Format("Could not open file: %s", wxString::FromUTF8(name.c_str())); break;
    case 1007: text = "Not enough dynamic memory to complete command."; break;
    case 1008: text = "Unable to create a new window."; break;
    case 1009: text = "Unable to allocate enough memory for solution report."; break;
    case 1015: text = "EDIT command not supported under Windows.  Use the File|Open command instead."; break;
    case 1016: text = "Could not save file."; break;
    default: text = "An error has occurred."; break;
  }
  wxMessageBox(wxString::Format("%d: %s", code, text), "Tavro", wxOK | wxICON_ERROR, mainFrame_);
}

CTextDoc *CTAVROApp::NewDocumentOfType(int type) {
  if (docManager_ == nullptr || mainFrame_ == nullptr) return nullptr;
  wxDocTemplate *tmpl = docManager_->GetTemplatesVector().empty() ? nullptr
                                                                  : docManager_->GetTemplatesVector()[0];
  if (tmpl == nullptr) return nullptr;
  auto *doc = wxDynamicCast(tmpl->CreateDocument("", wxDOC_NEW), CTextDoc);
  if (doc == nullptr) return nullptr;
  doc->SetType(type);
  (void)doc->OnNewDocument();
  doc->RefreshTitle();
  return doc;
}

CTextDoc *CTAVROApp::NewDefaultDocument() {
  switch (options_.Int(CTAVROTolerances::FILFMT)) {
    case 0: return NewDocumentOfType(11);
    case 2: return NewDocumentOfType(16);
    default: return NewDocumentOfType(1);
  }
}

bool CTAVROApp::OpenDocumentFile(const std::string &path) {
  if (docManager_ == nullptr || docManager_->GetTemplatesVector().empty()) return false;
  wxDocTemplate *tmpl = docManager_->GetTemplatesVector()[0];
  auto *doc = wxDynamicCast(tmpl->CreateDocument(wxString::FromUTF8(path.c_str()), 0), CTextDoc);
  if (doc == nullptr) return false;
  if (!doc->OnOpenDocument(wxString::FromUTF8(path.c_str()))) {
    doc->DeleteAllViews();
    return false;
  }
  lastFileName_ = path;
  return true;
}

void CTAVROApp::TakeCommandFile(const std::string &name) {
  lastFileName_ = name;
  if (TAKE && tvq_) TAKE(workHeap_, tvq_, name.c_str(), static_cast<int32_t>(name.size()));
  commandPending_ = 1;
}

CTextDoc *CTAVROApp::FindCommandWindow() const {
  if (docManager_ == nullptr) return nullptr;
  for (wxDocument *d : docManager_->GetDocumentsVector()) {
    auto *doc = wxDynamicCast(d, CTextDoc);
    if (doc && doc->type() == 3) return doc;
  }
  return nullptr;
}

CTextView *CTAVROApp::GetActiveEditView() const {
  if (mainFrame_ == nullptr || docManager_ == nullptr) return nullptr;
  return wxDynamicCast(docManager_->GetCurrentView(), CTextView);
}

int CTAVROApp::ActivateCommandWindow(bool withPrompt) {
  if (mainFrame_ == nullptr) return 0;
  CTextDoc *doc = FindCommandWindow();
  if (doc) {
    if (CTextView *view = doc->TextView()) {
      if (auto *child = wxDynamicCast(view->GetFrame(), wxMDIChildFrame)) child->Activate();
      view->Activate(true);
    }
  } else {
    doc = NewDocumentOfType(3);
    if (doc == nullptr) return 0;
    doc->SetDisplayName("Command");
    doc->RefreshTitle();
    if (withPrompt) {
      if (CTextView *view = doc->TextView()) view->SetText(commandPrompt_);
    }
  }
  currentOutputDoc_ = doc;
  return 1;
}

int CTAVROApp::EngineItem(int code, int fallback) const {
  if (LINKTOTAVR == nullptr || tvq_ == nullptr) return fallback;
  int32_t flag = 0, item = code, ivalue = -1;
  double dvalue = 0.0;
  (void)LINKTOTAVR(workHeap_, tvq_, &flag, &item, &dvalue, &ivalue);
  return ivalue;
}

int CTAVROApp::CommandLineLimit() const {
  const int limit = EngineItem(76, 800);
  return limit > 0 && limit <= 800 ? limit : 800;
}
