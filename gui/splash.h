/*
 * splash.h - the splash window shown while the main frame comes up: a
 * borderless picture that goes away after 2.5 seconds or at the first key or
 * mouse press, which it swallows.
 */
#ifndef TAVRO_GUI_SPLASH_H
#define TAVRO_GUI_SPLASH_H

#include <wx/splash.h>
#include <wx/wx.h>

class CSplashWnd : public wxSplashScreen {
 public:
  /* Enabled unless the program was started embedded or for automation. */
  static bool SplashEnabled;
  static void ShowSplash(wxWindow *mainFrame);
  static void HideSplash();
  /* Keeps the splash above the main window once that is shown. */
  static void RaiseSplash();
  /* Called first for every event: while the splash is shown, a key or mouse
     button press hides it and is reported as handled. */
  static bool SplashPreTranslate(const wxEvent &event);
  static bool IsShown_() { return current_ != nullptr; }

 private:
  CSplashWnd(wxWindow *parent, const wxBitmap &bitmap);
  ~CSplashWnd() override;
  static CSplashWnd *current_;
};

#endif
