/*
 * shared_gui.cpp - window helpers shared by frames, documents and dialogs.
 */
#include "shared_gui.h"

#include <wx/mdi.h>
#include <wx/settings.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app.h"
#include "engine_link.h"
#include "mainframe.h"
#include "textdoc.h"

namespace tavro {

namespace {

using NameExport = void (*)(int32_t *, TVQTYPE *, int32_t *, char *, int32_t, int32_t *);

/* Adds names 1..count (count from engine item `countItem`) read with `get`,
   stopping at the first name the combo box does not take. */
void FillCombo(wxComboBox *combo, int countItem, NameExport get, int longest,
               bool (*keep)(const std::string &) = nullptr) {
  CTAVROApp &app = TheApp();
  if (combo == nullptr || get == nullptr || app.tvq() == nullptr) return;
  const int count = app.EngineItem(countItem, 0);
  std::vector<char> name(static_cast<size_t>(longest) + 1);
  for (int32_t i = 1; i <= count; ++i) {
    int32_t index = i, length = 0;
    std::fill(name.begin(), name.end(), ' ');
    get(app.workHeap(), app.tvq(), &index, name.data(), longest, &length);
    if (length < 0) length = 0;
    if (length > longest) length = longest;
    const std::string text(name.data(), static_cast<size_t>(length));
    if (keep && !keep(text)) continue;
    if (combo->Append(wxString::FromUTF8(text.c_str())) == wxNOT_FOUND) break;
  }
}

bool IsPlainScalar(const std::string &name) {
  CTAVROApp &app = TheApp();
  if (GETSCALARCLASS == nullptr) return true;
  return GETSCALARCLASS(app.workHeap(), app.tvq(), name.c_str(), static_cast<int32_t>(name.size())) <= 3;
}

}  // namespace

wxView *GetActiveEditView(int *flag) {
  CTAVROApp &app = TheApp();
  if (flag) *flag = 0;
  if (app.mainFrame_ == nullptr || app.docManager_ == nullptr) return nullptr;
  return app.docManager_->GetCurrentView();
}

wxDocument *GetActiveDocument(int *flag) {
  wxView *view = GetActiveEditView(flag);
  return view ? view->GetDocument() : nullptr;
}

bool IsOpenDocument(const wxDocument *doc) {
  CTAVROApp &app = TheApp();
  if (doc == nullptr || app.docManager_ == nullptr) return false;
  for (wxDocument *d : app.docManager_->GetDocumentsVector()) {
    if (d == doc) return true;
  }
  return false;
}

void CloseUntouchedWindow() {
  CTAVROApp &app = TheApp();
  if (app.docManager_ == nullptr) return;
  const wxDocVector docs = app.docManager_->GetDocumentsVector();
  if (docs.size() != 1) return;
  auto *doc = wxDynamicCast(docs[0], CTextDoc);
  CTextView *view = doc ? doc->TextView() : nullptr;
  if (view && !doc->GetDocumentSaved() && view->control() && view->control()->GetLength() == 0) {
    (void)app.docManager_->CloseDocument(doc, true);
  }
}

void PlaceSingleWindow() {
  CTAVROApp &app = TheApp();
  if (app.docManager_ == nullptr) return;
  const wxDocVector docs = app.docManager_->GetDocumentsVector();
  if (docs.size() != 1 || docs[0]->GetFirstView() == nullptr) return;
  auto *frame = wxDynamicCast(docs[0]->GetFirstView()->GetFrame(), wxMDIChildFrame);
  if (frame && !frame->IsMaximized()) frame->Move(0, 0);
}

bool YesNoPaused(const wxString &text) {
  CTAVROApp &app = TheApp();
  if (CLOCKPAUSESTART && app.tvq()) CLOCKPAUSESTART(app.tvq());
  const int answer = wxMessageBox(text, "Tavro", wxYES_NO | wxICON_QUESTION, app.mainFrame_);
  if (CLOCKPAUSESTOP && app.tvq()) CLOCKPAUSESTOP(app.tvq());
  return answer == wxYES;
}

void BeepSignal() { wxBell(); }

void ShowLastSystemError() {
  wxMessageBox(wxString::FromUTF8(std::strerror(errno)), "Error", wxOK | wxICON_INFORMATION);
}

void SetFixedFont(wxWindow *window) {
  if (window) window->SetFont(wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT));
}

void SelectFirstComboItem(wxComboBox *combo) {
  if (combo == nullptr) return;
  combo->SetValue(combo->GetCount() > 0 ? combo->GetString(0) : wxString());
}

void FillAttributeCombo(wxComboBox *combo) { FillCombo(combo, 32, GTATTR, 65); }
void FillRowCombo(wxComboBox *combo) { FillCombo(combo, 33, GTROWN, 65); }
void FillScalarCombo(wxComboBox *combo, bool scalarsOnly) {
  FillCombo(combo, 31, GTSCLR, 127, scalarsOnly ? IsPlainScalar : nullptr);
}
void FillSetCombo(wxComboBox *combo) { FillCombo(combo, 77, GETSETNAME, 299); }

}  // namespace tavro
