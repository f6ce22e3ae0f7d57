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

 private:
  void OnCharAdded(wxStyledTextEvent &event);

  wxStyledTextCtrl *ctrl_ = nullptr;
  std::string pendingLine_;
  bool lineReady_ = false;
  wxDECLARE_DYNAMIC_CLASS(CTextView);
};

#endif
