/*
 * textview_colour.cpp - syntax colouring of the text view: the formats, the
 * colouring of a range, the deferred recolour pass that the command loop runs
 * once typing has paused, the edit tracking that tells it what to recolour,
 * and the highlight of a parenthesis and its partner.
 */
#include <wx/msgdlg.h>

#include <algorithm>
#include <climits>

#include "app.h"
#include "syntax_colour.h"
#include "textdoc.h"

namespace {

constexpr int kStylePlain = static_cast<int>(tavro::ColourFormat::kPlain);
constexpr int kStyleKeyword = static_cast<int>(tavro::ColourFormat::kKeyword);
constexpr int kStyleComment = static_cast<int>(tavro::ColourFormat::kComment);
constexpr int kStyleParenthesis = static_cast<int>(tavro::ColourFormat::kParenthesis);

/* Model, data and report windows are coloured; other types are not. */
bool ColouredType(int type) { return type == 1 || type == 5 || type == 11 || type == 21; }
/* Parenthesis highlighting applies to the model types. */
bool HighlightType(int type) { return type == 1 || type == 11 || type == 16; }

std::string RawText(wxStyledTextCtrl *ctrl, long a, long b) {
  const wxCharBuffer raw = ctrl->GetTextRangeRaw(static_cast<int>(a), static_cast<int>(b));
  return std::string(raw.data(), raw.length());
}

}  // namespace

void SetUpColourStyles(wxStyledTextCtrl *ctrl) {
  ctrl->StyleSetForeground(kStylePlain, wxColour(0, 0, 0));
  ctrl->StyleSetForeground(kStyleKeyword, wxColour(0, 0, 255));
  ctrl->StyleSetForeground(kStyleComment, wxColour(0, 175, 0));
  ctrl->StyleSetForeground(kStyleParenthesis, wxColour(255, 0, 0));
}

void CTextView::ResetEditRange() {
  editStart_ = LONG_MAX;
  editEnd_ = LONG_MIN + 1;
}

void CTextView::ColourRange(long a, long b) {
  if (ctrl_ == nullptr) return;
  colouringInProgress_ = true;
  const int selStart = ctrl_->GetSelectionStart(), selEnd = ctrl_->GetSelectionEnd();
  const int firstVisible = ctrl_->GetFirstVisibleLine();
  const long length = ctrl_->GetLength();
  if (a < 0) a = 0;
  if (b < 0 || b > length) b = length;
  if (a < b) {
    ctrl_->StartStyling(static_cast<int>(a));
    ctrl_->SetStyling(static_cast<int>(b - a), kStylePlain);
    size_t openComment = tavro::kNoOpenComment;
    for (const tavro::ColourRun &run : tavro::ScanColourRuns(RawText(ctrl_, a, b), &openComment)) {
      ctrl_->StartStyling(static_cast<int>(a + static_cast<long>(run.start)));
      ctrl_->SetStyling(static_cast<int>(run.length), static_cast<int>(run.format));
    }
    // A comment left open runs to the end of the whole text.
    if (openComment != tavro::kNoOpenComment) {
      const long from = a + static_cast<long>(openComment);
      ctrl_->StartStyling(static_cast<int>(from));
      ctrl_->SetStyling(static_cast<int>(length - from), kStyleComment);
    }
  }
  ctrl_->SetFirstVisibleLine(firstVisible);
  ctrl_->SetSelection(selStart, selEnd);
  colouringInProgress_ = false;
}

void CTextView::RemoveColouring() {
  if (ctrl_ == nullptr) return;
  colouringInProgress_ = true;
  ctrl_->StartStyling(0);
  ctrl_->SetStyling(ctrl_->GetLength(), kStylePlain);
  colouringInProgress_ = false;
  colouredLength_ = 0;
  parenHighlight_ = false;
}

void CTextView::RecolourPass() {
  if (ctrl_ == nullptr || TextDoc() == nullptr) return;
  CTAVROApp &app = TheApp();
  if (!ColouredType(TextDoc()->type())) {
    if (colouredLength_ != 0) RemoveColouring();
    colouringPending_ = false;
    newContent_ = false;
    ResetEditRange();
    return;
  }
  const int lineLimit = app.EngineItem(60, 0);  // SCLRLM
  if (ctrl_->GetLineCount() > lineLimit) {
    if (colouredLength_ != 0) {
      const int answer = wxMessageBox(
          "Your document has exceeded the maximum size for syntax coloring. \n\nClick OK to continue with sytax "
          "coloring turned off.\nClick Cancel to adjust the limit in the options dialog box.",
          "Tavro", wxOK | wxCANCEL | wxICON_INFORMATION, GetFrame());
      if (answer == wxOK) RemoveColouring();
      // With Cancel the limit is for the user to raise; the question comes
      // back with the next edit, not on every turn of the loop.
      colouringPending_ = false;
    } else if (newContent_ && app.largeFileWarning_ && lineLimit != 0) {
      const int answer = wxMessageBox(
          "The file you are opening is too large for syntax coloring.\nYou may increase the size limit with the "
          "TAVRO|Options\ncommand.\n\nShow this message in the future?",
          "Tavro", wxYES_NO | wxICON_QUESTION, GetFrame());
      if (answer == wxNO) app.largeFileWarning_ = 0;
      colouringPending_ = false;
    } else {
      colouringPending_ = false;
    }
  } else {
    ctrl_->Freeze();
    const long length = ctrl_->GetLength();
    if (colouredLength_ != 0 && editStart_ <= editEnd_) {
      const std::string text = RawText(ctrl_, 0, length);
      long from = 0, to = length;
      tavro::StatementRangeAroundEdit(text, editStart_, editEnd_, length - colouredLength_, &from, &to);
      ColourRange(from, to);
    } else if (colouredLength_ == 0) {
      ColourRange(0, -1);
    }
    colouredLength_ = length;
    parenHighlight_ = false;  // the range's restyling removed it
    HighlightParenthesis();
    ResetEditRange();
    colouringPending_ = false;
    ctrl_->Thaw();
  }
  newContent_ = false;
}

void CTextView::TypeChanged() {
  newContent_ = true;
  colouringPending_ = true;
  colouredLength_ = 0;  // the new content has not been coloured
  ResetEditRange();
}

void CTextView::OnModified(wxStyledTextEvent &event) {
  event.Skip();
  const int kind = event.GetModificationType();
  if ((kind & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) == 0) return;
  if (colouringInProgress_) return;
  colouringPending_ = true;
  const long pos = event.GetPosition();
  const long end = (kind & wxSTC_MOD_INSERTTEXT) ? pos + event.GetLength() : pos;
  editStart_ = std::min({editStart_, pos, static_cast<long>(ctrl_->GetSelectionStart())});
  editEnd_ = std::max({editEnd_, end, static_cast<long>(ctrl_->GetSelectionEnd())});
}

void CTextView::OnUpdateUI(wxStyledTextEvent &event) {
  event.Skip();
  // Caret moves (typing, clicks, Backspace, arrows) move the highlight.
  if ((event.GetUpdated() & wxSTC_UPDATE_SELECTION) != 0) HighlightParenthesis();
}

void CTextView::RemoveParenthesisHighlight() {
  if (!parenHighlight_ || ctrl_ == nullptr) return;
  colouringInProgress_ = true;
  const long length = ctrl_->GetLength();
  for (long pos : parenPos_) {
    if (pos >= 0 && pos < length) {
      ctrl_->StartStyling(static_cast<int>(pos));
      ctrl_->SetStyling(1, kStylePlain);
    }
  }
  colouringInProgress_ = false;
  parenHighlight_ = false;
}

void CTextView::HighlightParenthesis() {
  if (ctrl_ == nullptr || TextDoc() == nullptr) return;
  if (TheApp().EngineItem(63, 0) <= 0 || !HighlightType(TextDoc()->type())) return;  // PRNCLR
  RemoveParenthesisHighlight();
  const long caret = ctrl_->GetCurrentPos();
  if (caret < 1) return;
  if (ctrl_->GetStyleAt(static_cast<int>(caret)) != kStylePlain) return;  // inside a keyword or comment
  const int before = ctrl_->GetCharAt(static_cast<int>(caret - 1));
  if (before != '(' && before != ')') return;
  const std::string prepared = tavro::BlankCommentsAndStrings(RawText(ctrl_, 0, ctrl_->GetLength()));
  const long partner = tavro::MatchingParenthesis(prepared, caret - 1);
  if (partner < 0) return;
  colouringInProgress_ = true;
  parenPos_[0] = caret - 1;
  parenPos_[1] = partner;
  for (long pos : parenPos_) {
    ctrl_->StartStyling(static_cast<int>(pos));
    ctrl_->SetStyling(1, kStyleParenthesis);
  }
  colouringInProgress_ = false;
  parenHighlight_ = true;
}
