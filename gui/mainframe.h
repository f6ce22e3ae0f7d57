/*
 * mainframe.h - the program's multi-document main window. It starts the
 * engine's command loop when start-up's message arrives, offers the exit and
 * command-window commands, and turns its closing into a quit request for a
 * waiting engine.
 */
#ifndef TAVRO_GUI_MAINFRAME_H
#define TAVRO_GUI_MAINFRAME_H

#include <wx/docmdi.h>
#include <wx/wx.h>

enum : int {
  ID_APP_EXIT = 57665,        // "E&xit\tF10"
  ID_COMMAND_WINDOW = 32775,  // "&Command Window\tCtrl+1"
};

class CMainFrame : public wxDocMDIParentFrame {
 public:
  CMainFrame(wxDocManager *manager);
  ~CMainFrame() override;
  bool Destroy() override;

 private:
  void OnStartEngine(wxCommandEvent &event);
  void OnClose(wxCloseEvent &event);
  void OnExit(wxCommandEvent &event);
  void OnCommandWindow(wxCommandEvent &event);
};

#endif
