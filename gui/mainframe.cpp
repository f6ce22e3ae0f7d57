/*
 * mainframe.cpp - the main window: menus, the start of the engine's command
 * loop, closing and destruction.
 */
#include "mainframe.h"

#include "app.h"
#include "splash.h"

CMainFrame::CMainFrame(wxDocManager *manager)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, "Tavro", wxDefaultPosition, wxSize(1000, 700)) {
  auto *file = new wxMenu;
  file->Append(ID_APP_EXIT, "E&xit\tF10");
  auto *window = new wxMenu;
  window->Append(ID_COMMAND_WINDOW, "&Command Window\tCtrl+1");
  auto *bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(window, "&Window");
  SetMenuBar(bar);
  CreateStatusBar();
  DragAcceptFiles(true);

  if (TheApp().options_.Int(CTAVROTolerances::SPLASH) != 0) CSplashWnd::ShowSplash(this);

  Bind(EVT_TAVRO_START_ENGINE, &CMainFrame::OnStartEngine, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_MENU, &CMainFrame::OnExit, this, ID_APP_EXIT);
  Bind(wxEVT_MENU, &CMainFrame::OnCommandWindow, this, ID_COMMAND_WINDOW);
}

CMainFrame::~CMainFrame() {
  CTAVROApp &app = TheApp();
  if (app.mainFrame_ == this) app.mainFrame_ = nullptr;
}

bool CMainFrame::Destroy() {
  // The document windows go with the frame; their documents go first.
  if (wxDocManager *manager = GetDocumentManager()) (void)manager->CloseDocuments(true);
  const bool done = wxDocMDIParentFrame::Destroy();
  CTAVROApp &app = TheApp();
  if (done) {
    // A waiting engine learns of the closing through the quit request.
    app.quitRequest_ = 1;
    if (app.mainFrame_ == this) app.mainFrame_ = nullptr;
  }
  return done;
}

void CMainFrame::OnStartEngine(wxCommandEvent &) { TheApp().RunCommandLoop(); }

void CMainFrame::OnClose(wxCloseEvent &event) {
  CTAVROApp &app = TheApp();
  if (!app.IsEngineIdle() && event.CanVeto()) {
    app.ShowAppError(1003);
    event.Veto();
    return;
  }
  if (!GetDocumentManager()->Clear(!event.CanVeto())) {
    event.Veto();
    return;
  }
  Destroy();
}

void CMainFrame::OnExit(wxCommandEvent &) { TheApp().ExitApplication(); }

void CMainFrame::OnCommandWindow(wxCommandEvent &) {
  if (!TheApp().ActivateCommandWindow(true)) TheApp().ShowAppError(1008);
}
