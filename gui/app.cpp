// The GUI program's application object and main frame.
#include <wx/wx.h>

namespace {

class MainFrame : public wxFrame {
 public:
  MainFrame() : wxFrame(nullptr, wxID_ANY, "tavro20", wxDefaultPosition, wxSize(900, 650)) {
    CreateStatusBar();
  }
};

class TavroApp : public wxApp {
 public:
  bool OnInit() override {
    auto *frame = new MainFrame();
    frame->Show(true);
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(TavroApp);
