/*
 * textdoc.h - the text document and its view: model windows, reports and the
 * command window share them. A document carries its type (0..23), which fixes
 * its title; the view is an editor control that, in the command window,
 * captures the lines the user enters for the engine and shows engine output.
 */
#ifndef TAVRO_GUI_TEXTDOC_H
#define TAVRO_GUI_TEXTDOC_H

#include <wx/docview.h>
#include <wx/stc/stc.h>
#include <wx/wx.h>

#include <cstdint>
#include <string>

class CTextDoc : public wxDocument {
 public:
  int type() const { return type_; }
  void SetType(int type) { type_ = type; }
  /* The name shown in the title: the file's name, or the name given to a
     new window. */
  void SetDisplayName(const wxString &name) { displayName_ = name; }
  bool OnNewDocument() override;
  /* The window title: the document's name and its type name. */
  void RefreshTitle();
  bool OnCreate(const wxString &path, long flags) override;
  bool OnOpenDocument(const wxString &file) override;
  bool OnSaveDocument(const wxString &file) override;
  bool IsModified() const override;
  void Modify(bool mod) override;
  class CTextView *TextView() const;

 private:
  int type_ = 0;
  wxString displayName_;
  wxDECLARE_DYNAMIC_CLASS(CTextDoc);
};

class CTextView : public wxView {
 public:
  bool OnCreate(wxDocument *doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC *) override {}
  void OnActivateView(bool activate, wxView *activeView, wxView *deactiveView) override;

  wxStyledTextCtrl *control() const { return ctrl_; }
  CTextDoc *TextDoc() const { return static_cast<CTextDoc *>(GetDocument()); }
  bool lineReady() const { return lineReady_; }
  /* Copies the next line for the engine (a line entered in the command
     window, else the next line of a queued script) into `buffer`, at most
     `limit` characters up to the first CR or LF; returns the length, 0 when
     there is none. */
  int32_t NextLine(char *buffer, int limit);
  /* Appends engine output at the end, keeping the window's line limit. */
  void AppendOutput(const char *text);
  /* The last line of the control, at most `limit` characters. */
  std::string LastLine(int limit) const;
  void SetText(const std::string &text);

  /* ---- syntax colouring ---- */
  bool colouringPending() const { return colouringPending_; }
  long colouredLength() const { return colouredLength_; }
  /* Colours [a, b) (b = -1: to the end): keywords, comments, the rest plain. */
  void ColourRange(long a, long b);
  /* The deferred pass: the statements around the edit, or the whole text the
     first time; model, data and report types only. */
  void RecolourPass();
  /* The document's type changed or a file was loaded into the view. */
  void TypeChanged();
  /* Highlights the parenthesis before the caret and its partner. */
  void HighlightParenthesis();

 private:
  void OnCharAdded(wxStyledTextEvent &event);
  void OnModified(wxStyledTextEvent &event);
  void OnUpdateUI(wxStyledTextEvent &event);
  void RemoveColouring();
  void ResetEditRange();
  void RemoveParenthesisHighlight();

  wxStyledTextCtrl *ctrl_ = nullptr;
  std::string pendingLine_;
  bool lineReady_ = false;
  bool colouringPending_ = true;  // an edit not yet coloured; a new view colours once
  bool newContent_ = false;
  long editStart_ = 0, editEnd_ = 0;  // lowest start and highest end since the last pass
  long colouredLength_ = 0;           // text length after the last pass; 0 = not coloured
  bool colouringInProgress_ = false;
  bool parenHighlight_ = false;
  long parenPos_[2] = {-1, -1};
  wxDECLARE_DYNAMIC_CLASS(CTextView);
};

#endif
