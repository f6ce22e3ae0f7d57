/*
 * textdoc.cpp - the text document and its editor view: titles by document
 * type, line capture in the command window and the line source that hands
 * entered lines or a queued script to the engine, and the command window's
 * output append with its line limit.
 */
#include "textdoc.h"

#include <wx/docmdi.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstring>

#include "app.h"
#include "engine_link.h"
#include "line_source.h"
#include "shared_funcs.h"

void SetUpColourStyles(wxStyledTextCtrl *ctrl);  // textview_colour.cpp

wxIMPLEMENT_DYNAMIC_CLASS(CTextDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CTextView, wxView);

namespace {
constexpr int kCommandWindowType = 3;
constexpr int kTrimLineLimit = 400;
}  // namespace

/* ------------------------------------------------------------------ CTextDoc */

bool CTextDoc::OnCreate(const wxString &path, long flags) {
  if (!path.empty()) type_ = tavro::DocumentTypeOfPath(path.ToStdString());
  return wxDocument::OnCreate(path, flags);
}

CTextView *CTextDoc::TextView() const {
  return wxDynamicCast(GetFirstView(), CTextView);
}

bool CTextDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  displayName_ = GetTitle();
  return true;
}

void CTextDoc::RefreshTitle() {
  if (!GetFilename().empty() && GetDocumentSaved()) displayName_ = wxFileName(GetFilename()).GetFullName();
  wxString title = displayName_;
  const char *typeName = tavro::DocumentTypeName(type_);
  if (*typeName && type_ != kCommandWindowType) title += wxString::Format(" (%s)", typeName);
  SetTitle(title);
  if (CTextView *view = TextView()) {
    if (wxWindow *frame = view->GetFrame()) frame->SetLabel(title);
  }
}

bool CTextDoc::OnOpenDocument(const wxString &file) {
  wxFFile in(file, "rb");
  if (!in.IsOpened()) return false;
  wxString text;
  if (!in.ReadAll(&text, wxConvUTF8)) return false;
  if (CTextView *view = TextView()) {
    view->SetText(text.ToStdString(wxConvUTF8));
    view->TypeChanged();
  }
  SetFilename(file, true);
  SetDocumentSaved(true);
  Modify(false);
  RefreshTitle();
  return true;
}

bool CTextDoc::OnSaveDocument(const wxString &file) {
  CTextView *view = TextView();
  if (view == nullptr) return false;
  wxFFile out(file, "wb");
  if (!out.IsOpened() || !out.Write(view->control()->GetText(), wxConvUTF8)) return false;
  Modify(false);
  view->control()->SetSavePoint();
  return true;
}

bool CTextDoc::IsModified() const {
  if (type_ == kCommandWindowType) return false;  // the command window is never saved on exit
  CTextView *view = TextView();
  return wxDocument::IsModified() || (view && view->control() && view->control()->GetModify());
}

void CTextDoc::Modify(bool mod) {
  wxDocument::Modify(mod);
  CTextView *view = TextView();
  if (!mod && view && view->control()) view->control()->SetSavePoint();
}

/* ----------------------------------------------------------------- CTextView */

bool CTextView::OnCreate(wxDocument *doc, long) {
  CTAVROApp &app = TheApp();
  wxMDIParentFrame *parent = wxDynamicCast(app.GetTopWindow(), wxMDIParentFrame);
  if (parent == nullptr) return false;
  auto *frame = new wxDocMDIChildFrame(doc, this, parent, wxID_ANY, doc->GetUserReadableName(),
                                       wxDefaultPosition, wxSize(640, 400));
  ctrl_ = new wxStyledTextCtrl(frame, wxID_ANY);
  ctrl_->SetEOLMode(wxSTC_EOL_LF);
  ctrl_->StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
  ctrl_->StyleClearAll();
  SetUpColourStyles(ctrl_);
  ctrl_->SetMarginWidth(1, 0);
  ResetEditRange();
  ctrl_->Bind(wxEVT_STC_CHARADDED, &CTextView::OnCharAdded, this);
  ctrl_->Bind(wxEVT_STC_MODIFIED, &CTextView::OnModified, this);
  ctrl_->Bind(wxEVT_STC_UPDATEUI, &CTextView::OnUpdateUI, this);
  ctrl_->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent &e) {
    TheApp().lastEditTime_ = wxGetLocalTimeMillis().GetValue();
    e.Skip();
  });
  // The control dies with its frame, whoever destroys the frame.
  frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent &e) {
    if (e.GetEventObject() == frame) ctrl_ = nullptr;
    e.Skip();
  });
  SetFrame(frame);
  frame->Show(true);
  Activate(true);
  ctrl_->SetFocus();
  return true;
}

bool CTextView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  CTAVROApp &app = TheApp();
  if (app.currentOutputDoc_ == GetDocument()) app.currentOutputDoc_ = nullptr;
  Activate(false);
  if (deleteWindow) {
    if (wxWindow *frame = GetFrame()) frame->Destroy();
    SetFrame(nullptr);
  }
  ctrl_ = nullptr;
  return true;
}

void CTextView::OnActivateView(bool activate, wxView *, wxView *) {
  if (activate && TextDoc() && TextDoc()->type() == kCommandWindowType) {
    TheApp().currentOutputDoc_ = TextDoc();
  }
}

void CTextView::OnCharAdded(wxStyledTextEvent &event) {
  event.Skip();
  if (event.GetKey() != '\n' || TextDoc() == nullptr || TextDoc()->type() != kCommandWindowType) return;
  if (lineReady_) return;  // the engine has not taken the previous line yet
  const int ended = ctrl_->GetCurrentLine() - 1;
  if (ended < 0) return;
  std::string line = ctrl_->GetLine(ended).ToStdString(wxConvUTF8);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  const size_t limit = static_cast<size_t>(TheApp().CommandLineLimit());
  if (line.size() > limit) line.resize(limit);
  pendingLine_ = line + "\r\n";
  lineReady_ = true;
}

int32_t CTextView::NextLine(char *buffer, int limit) {
  CTAVROApp &app = TheApp();
  if (lineReady_) {
    const int32_t n = tavro::CopyLine(pendingLine_.c_str(), buffer, limit);
    pendingLine_.clear();
    lineReady_ = false;
    return n;
  }
  if (app.queuedScript_ != nullptr) {
    bool usedUp = false;
    const int32_t n = tavro::NextScriptLine(app.queuedScript_, &app.scriptCursor_, buffer, limit, &usedUp);
    if (usedUp) {
      // The script is used up: the engine goes back to its previous source.
      std::free(app.queuedScript_);
      app.queuedScript_ = nullptr;
      app.scriptCursor_ = 0;
      if (UNDOMEMTAKE && app.tvq()) UNDOMEMTAKE(app.tvq());
    }
    return n;
  }
  return 0;
}

void CTextView::SetText(const std::string &text) {
  if (ctrl_ == nullptr) return;
  ctrl_->SetText(wxString::FromUTF8(text.c_str()));
  ctrl_->DocumentEnd();
}

std::string CTextView::LastLine(int limit) const {
  if (ctrl_ == nullptr) return std::string();
  const int count = ctrl_->GetLineCount();
  if (count < 1) return std::string();
  std::string line = ctrl_->GetLine(count - 1).ToStdString(wxConvUTF8);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (limit >= 0 && line.size() > static_cast<size_t>(limit)) line.resize(static_cast<size_t>(limit));
  return line;
}

void CTextView::AppendOutput(const char *text) {
  if (ctrl_ == nullptr || text == nullptr) return;
  ctrl_->DocumentEnd();
  ctrl_->AppendText(wxString::FromUTF8(text));
  CTAVROApp &app = TheApp();
  const int maxLines = app.EngineItem(36, 0);   // WNLINE
  const int keepLines = app.EngineItem(37, 0);  // WNTRIM
  const int count = ctrl_->GetLineCount();
  if (maxLines > 0 && count > maxLines && keepLines > 0 && keepLines < count) {
    std::string kept;
    for (int i = count - keepLines; i < count; ++i) {
      std::string line = ctrl_->GetLine(i).ToStdString(wxConvUTF8);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (line.size() > static_cast<size_t>(kTrimLineLimit)) line.resize(kTrimLineLimit);
      if (!kept.empty()) kept += "\r\n";
      kept += line;
    }
    ctrl_->SetText(wxString::FromUTF8(kept.c_str()));
  }
  ctrl_->DocumentEnd();
  ctrl_->EnsureCaretVisible();
}
