/*
 * shared_gui.h - shared helpers that need windows: the active view and
 * document, single-window tidying, boxes and beeps, the fixed-pitch font, and
 * the filling of combo boxes with names read from the engine.
 */
#ifndef TAVRO_GUI_SHARED_GUI_H
#define TAVRO_GUI_SHARED_GUI_H

#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/wx.h>

class CTextDoc;
class CTextView;

namespace tavro {

/* The view of the active document window (flag 0 for a document frame, 1 for
   another kind of frame), or null. */
wxView *GetActiveEditView(int *flag);
wxDocument *GetActiveDocument(int *flag);
bool IsOpenDocument(const wxDocument *doc);
/* Closes the only document window when it is an empty, never-saved text window. */
void CloseUntouchedWindow();
/* Moves the only document window, when not maximized, to the top-left corner. */
void PlaceSingleWindow();
/* Yes/No question asked with the engine's run clock paused; true for Yes. */
bool YesNoPaused(const wxString &text);
void BeepSignal();
/* A box titled "Error" with the system's text for the last error. */
void ShowLastSystemError();
void SetFixedFont(wxWindow *window);
void SelectFirstComboItem(wxComboBox *combo);

void FillAttributeCombo(wxComboBox *combo);
void FillRowCombo(wxComboBox *combo);
void FillScalarCombo(wxComboBox *combo, bool scalarsOnly);
void FillSetCombo(wxComboBox *combo);

}  // namespace tavro

#endif
