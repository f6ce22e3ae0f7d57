/*
 * splash.cpp - the splash window.
 */
#include "splash.h"

bool CSplashWnd::SplashEnabled = false;
CSplashWnd *CSplashWnd::current_ = nullptr;

namespace {

/* The splash picture: the program's name on a plain panel. */
wxBitmap SplashBitmap() {
  wxBitmap bitmap(420, 220);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(0x1f, 0x3a, 0x5f)));
  dc.Clear();
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFontInfo(36).Bold());
  dc.DrawText("Tavro", 40, 50);
  dc.SetFont(wxFontInfo(12));
  dc.DrawText("Optimization modelling", 44, 130);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

CSplashWnd::CSplashWnd(wxWindow *parent, const wxBitmap &bitmap)
    : wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2500, parent, wxID_ANY,
                     wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP) {
  SetTitle("Splash");
}

CSplashWnd::~CSplashWnd() {
  if (current_ == this) current_ = nullptr;
}

void CSplashWnd::ShowSplash(wxWindow *mainFrame) {
  if (!SplashEnabled || current_ != nullptr) return;
  wxBitmap bitmap = SplashBitmap();
  if (!bitmap.IsOk()) return;
  current_ = new CSplashWnd(mainFrame, bitmap);
  current_->Update();
}

void CSplashWnd::HideSplash() {
  if (current_ == nullptr) return;
  CSplashWnd *splash = current_;
  current_ = nullptr;
  wxWindow *parent = splash->GetParent();
  splash->Destroy();
  if (parent) parent->Refresh();
}

void CSplashWnd::RaiseSplash() {
  if (current_ != nullptr) current_->Raise();
}

bool CSplashWnd::SplashPreTranslate(const wxEvent &event) {
  if (current_ == nullptr) return false;
  const wxEventType t = event.GetEventType();
  if (t == wxEVT_KEY_DOWN || t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN) {
    HideSplash();
    return true;
  }
  return false;
}
