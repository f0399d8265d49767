// A module for the host program's tests: reads LISP symbols, shows a dialog, a file and a print
// dialog of the GUI layer and calls the host from a thread of its own. It reports what it saw by putting symbols back.
#include <string>
#include <thread>

#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "host/sds.h"

namespace {

// Writes the type and value of a symbol into the symbol "<name>_seen".
void report_symbol(const char* name) {
  sds_resbuf* v = nullptr;
  std::string seen = "missing";
  if (sds_getsym(name, &v) == RTNORM && v) {
    char buf[200];
    switch (v->restype) {
      case RTSTR: seen = std::string("str ") + v->resval.rstring; break;
      case RTREAL:
        std::snprintf(buf, sizeof buf, "real %g", v->resval.rreal);
        seen = buf;
        break;
      case RTSHORT: seen = "short " + std::to_string(v->resval.rint); break;
      case RT3DPOINT:
        std::snprintf(buf, sizeof buf, "point %g,%g,%g", v->resval.rpoint[0], v->resval.rpoint[1], v->resval.rpoint[2]);
        seen = buf;
        break;
      case RTNIL: seen = "nil"; break;
      default: seen = "type " + std::to_string(v->restype);
    }
  }
  if (v) sds_relrb(v);
  sds_resbuf* out = sds_buildlist(RTSTR, seen.c_str(), 0);
  sds_putsym((std::string(name) + "_seen").c_str(), out);
  sds_relrb(out);
}

void read_symbols() {
  for (const char* s : {"zt_sy", "x1", "x7"}) report_symbol(s);
}

class ProbeDialog : public gui::TForm {
 public:
  ProbeDialog() : TForm("dlgProbe", "Probe") {
    Add(gui::TControlKind::Edit, {}, 1001).SetLabel("Panel name");
    Add(gui::TControlKind::CheckBox, {}, 1002).SetCaption("Boxed");
    auto& pages = Add(gui::TControlKind::PageControl, "pgcPages", 1003);
    pages.Add(gui::TControlKind::TabSheet, "tabGeneral").SetCaption("General");
    pages.Add(gui::TControlKind::TabSheet, "tabExtra").SetCaption("Extra");
    pages.SetActivePageIndex(0);
    auto& row = Add(gui::TControlKind::ButtonRow, "pnlButtons");
    row.Add(gui::TControlKind::Button, "btnOK", 1).SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
    row.Add(gui::TControlKind::Button, "btnCancel", 2).SetCaption("Cancel").SetModalResult(gui::mrCancel).SetCancel();
  }
};

// The dialog's values go to the symbol "probe_dialog": "<result> <name> <boxed> <page>".
void show_dialog() {
  ProbeDialog d;
  int r = d.ShowModal();
  std::string seen = std::to_string(r) + " " + d.Item(1001).Text() + " " + (d.Item(1002).Checked() ? "1" : "0") + " " +
                     std::to_string(d.Item(1003).ActivePageIndex());
  sds_resbuf* out = sds_buildlist(RTSTR, seen.c_str(), 0);
  sds_putsym("probe_dialog", out);
  sds_relrb(out);
}

// Two dialogs whose second tab is no page of their own: choosing it closes the dialog and opens the
// other one, as the object list's tabs do. The symbol "probe_link" gets "<shown> <result>": how many
// dialogs were shown and the last one's result. The probe stops at 20 dialogs.
class ProbeLink : public gui::TForm {
 public:
  ProbeLink(const char* name, bool& switch_over) : TForm(name, "Probe Link") {
    auto& tabs = Add(gui::TControlKind::TabControl, "tabKinds", 1001);
    tabs.AddItem("Own");
    tabs.AddItem("Other");
    tabs.SetActivePageIndex(0);
    tabs.OnSelect = [this, &switch_over](gui::TControl& c) {
      // Its own tab chosen again takes the switch back.
      switch_over = c.ActivePageIndex() == 1;
      if (!switch_over) return;
      SetModalResult(gui::mrCancel);
    };
    auto& row = Add(gui::TControlKind::ButtonRow, "pnlButtons");
    row.Add(gui::TControlKind::Button, "btnOK", 1).SetCaption("OK").SetModalResult(gui::mrOk).SetDefault();
  }
};

void show_linked_dialogs() {
  int shown = 0, result = 0;
  bool switch_over = true, second = true;
  while (switch_over && shown < 20) {
    switch_over = false;
    second = !second;
    ProbeLink d(second ? "dlgProbeBack" : "dlgProbeLink", switch_over);
    result = d.ShowModal();
    ++shown;
  }
  std::string seen = std::to_string(shown) + " " + std::to_string(result);
  sds_resbuf* out = sds_buildlist(RTSTR, seen.c_str(), 0);
  sds_putsym("probe_link", out);
  sds_relrb(out);
}

// The open dialog's answer goes to the symbol "probe_file": "<confirmed> <path>".
void choose_file() {
  gui::TFileRequest request;
  request.Title = "Probe Files";
  request.Filter = "Probe Files (*.txt)|*.txt|All files (*.*)|*.*";
  request.DefaultExt = "txt";
  request.InitialDir = "c:\\probe\\";
  bool ok = gui::ExecuteFileDialog(request);
  std::string seen = std::string(ok ? "1 " : "0 ") + (ok ? request.FileName : "");
  sds_resbuf* out = sds_buildlist(RTSTR, seen.c_str(), 0);
  sds_putsym("probe_file", out);
  sds_relrb(out);
}

// The print dialog's answer goes to the symbol "probe_print": "<confirmed> <copies>".
void print_dialog() {
  gui::TPrintRequest request;
  bool ok = gui::ExecutePrintDialog(request);
  std::string seen = std::string(ok ? "1 " : "0 ") + std::to_string(request.Copies);
  sds_resbuf* out = sds_buildlist(RTSTR, seen.c_str(), 0);
  sds_putsym("probe_print", out);
  sds_relrb(out);
}

// The folder browser's answer goes to the symbol "probe_folder": "<confirmed> <folder>".
void choose_folder() {
  std::string folder = "C:/Drawings";
  bool ok = gui::SelectFolder("", folder);
  std::string seen = std::string(ok ? "1 " : "0 ") + folder;
  sds_resbuf* out = sds_buildlist(RTSTR, seen.c_str(), 0);
  sds_putsym("probe_folder", out);
  sds_relrb(out);
}

// A worker thread asks the host for a variable: refused.
void call_from_thread() {
  int status = 0;
  std::thread worker([&] {
    sds_resbuf rb;
    status = sds_getvar("CLAYER", &rb);
    if (status == RTNORM && rb.restype == RTSTR) std::free(rb.resval.rstring);
  });
  worker.join();
  sds_resbuf* out = sds_buildlist(RTSHORT, status == RTERROR ? 1 : 0, 0);
  sds_putsym("probe_refused", out);
  sds_relrb(out);
}

}  // namespace

extern "C" void SDS_EntryPoint() {
  for (int request = sds_link(SDS_RSRSLT);; request = sds_link(SDS_RSRSLT)) {
    if (request == SDS_RQXLOAD) {
      sds_defun("probe_read", 1);
      sds_defun("c:probedlg", 2);
      sds_defun("c:probethread", 3);
      sds_defun("c:probefile", 4);
      sds_defun("c:probeprint", 5);
      sds_defun("c:probefolder", 6);
      sds_defun("c:probelink", 7);
    } else if (request == SDS_RQSUBR) {
      switch (sds_getfuncode()) {
        case 1: read_symbols(); break;
        case 2: show_dialog(); break;
        case 3: call_from_thread(); break;
        case 4: choose_file(); break;
        case 5: print_dialog(); break;
        case 6: choose_folder(); break;
        case 7: show_linked_dialogs(); break;
      }
    }
  }
}
