#include "module_frame.h"

#include <cstring>
#include <string>

#include "host_sysvars.h"
#include "record_error.h"
#include "registry_key.h"

namespace {

// Module globals filled by the entry point.
sds_matrix g_matrix;
char g_app_name[512];
char g_app_name_copy[512];
void* g_main_window = nullptr;
void* g_instance = nullptr;

// What the next sds_link tells the host: 3 after a request that failed (a registration the
// host refused, a function code the table does not hold).
bool g_failed = false;

void report_failure(const std::string& text) {
  sds_printf("%s", text.c_str());
  g_failed = true;
}

int link_argument(const module_definition& m) {
  if (g_failed) {
    g_failed = false;
    return SDS_RSERR;
  }
  return m.variant == frame_variant::truss || m.variant == frame_variant::roof ? SDS_RSRSLT : 0;
}

// The row named by the host's function code, or null after reporting a code that names none.
const command_entry* requested_row(const module_definition& m, int& code) {
  code = sds_getfuncode();
  if (code < 0 || code >= m.row_count) {
    report_failure("\nCommand code " + std::to_string(code) + " is not in this module's command table...\n");
    return nullptr;
  }
  return &m.rows[code];
}

// A record or table read beyond its end stops the command where it is: the user is told, the
// settings a command changes while it works go back to what they were, and the command fails.
void run_handler(const command_entry& row) {
  if (!row.handler) return;
  struct saved_variable {
    const char* name;
    int value = 0;
    bool read = false;
  } saved[] = {{"osmode"}, {"orthomode"}, {"savetime"}, {"copymode"}};
  for (saved_variable& v : saved) v.read = get_sysvar_integer(v.name, v.value) == RTNORM;
  try {
    row.handler();
  } catch (const record_error& e) {
    sds_prompt(("\n" + std::string(e.what()) + "...\n").c_str());
    for (const saved_variable& v : saved)
      if (v.read) set_sysvar_integer(v.name, v.value);
    fail_command();
  }
}

void dispatch_standard(const module_definition& m) {
  int code = 0;
  const command_entry* row = requested_row(m, code);
  if (!row) return;
  if (is_grouped_command(row->name)) sds_command(RTSTR, "undo", RTSTR, "be", 0);
  set_sysvar_integer("cmdecho", 0);
  int osmode = 0;
  get_sysvar_integer("osmode", osmode);
  run_handler(*row);
  set_sysvar_integer("osmode", osmode);
  if (is_grouped_command(row->name)) sds_command(RTSTR, "undo", RTSTR, "e", 0);
  sds_retvoid();
}

void dispatch_roof(const module_definition& m) {
  set_sysvar_integer("cmdecho", 0);
  int code = 0;
  const command_entry* row = requested_row(m, code);
  if (!row) return;
  auto grouped = [&] { return is_grouped_command(row->name) && code > 2; };
  int osmode = 0;
  if (grouped()) {
    get_sysvar_integer("osmode", osmode);
    sds_command(RTSTR, "undo", RTSTR, "be", 0);
  }
  run_handler(*row);
  if (grouped()) {
    sds_command(RTSTR, "undo", RTSTR, "e", 0);
    set_sysvar_integer("osmode", osmode);
  }
  sds_retvoid();
}

void on_load_request(const module_definition& m) {
  register_commands();
  if (m.variant == frame_variant::roof) {
    if (m.startup) m.startup();
    return;
  }
  std::string text = "\n" + get_dialog_title() + (m.load_message ? m.load_message : "");
  sds_prompt(text.c_str());
  if (m.startup) m.startup();
}

}  // namespace

const char* module_path() { return g_app_name_copy; }

void fail_command() { g_failed = true; }

void fail_selection(int status, const char* message) {
  if (status != RTCAN) sds_prompt(message);
  fail_command();
}

int cancel_fails(int status) {
  if (status == RTCAN) fail_command();  // the host has said "*Cancel*"
  return status;
}

bool is_grouped_command(const char* name) {
  return name && name[0] && name[1] && (name[0] == 'c' || name[0] == 'C') && name[1] == ':';
}

extern "C" void SDS_EntryPoint(void) {
  std::memset(g_matrix, 0, sizeof g_matrix);
  for (int i = 0; i < 4; ++i) g_matrix[i][i] = 1.0;
  SDS_GetGlobals(g_app_name, &g_main_window, &g_instance);
  std::strncpy(g_app_name_copy, g_app_name, 511);
  g_app_name_copy[511] = '\0';
  char* argv[] = {g_app_name};
  run_request_loop(1, argv);
}

int run_request_loop(int argc, char* argv[]) {
  const module_definition& m = this_module();
  sds_init(argc, argv);
  for (;;) {
    int request = sds_link(link_argument(m));
    if (request < 0) {
      if (m.variant == frame_variant::truss) sds_exit(-1);
      continue;
    }
    if (request == SDS_RQXLOAD)
      on_load_request(m);
    else if (request == SDS_RQSUBR)
      dispatch_command();
  }
  return 1;
}

// Registers every row under its index. A row the host refuses is reported as a failure: the
// standard and roof forms go on with the remaining rows, the tools and truss forms stop there.
int register_commands() {
  const module_definition& m = this_module();
  bool stop_at_failure = m.variant == frame_variant::tools || m.variant == frame_variant::truss;
  int result = RTNORM;
  for (int i = 0; i < m.row_count; ++i) {
    if (sds_defun(m.rows[i].name, static_cast<short>(i)) == RTNORM) continue;
    report_failure(std::string("\nCommand ") + (m.rows[i].name ? m.rows[i].name : "(none)") +
                   " could not be registered...\n");
    result = RTERROR;
    if (stop_at_failure) break;
  }
  return result;
}

void dispatch_command() {
  const module_definition& m = this_module();
  if (m.variant == frame_variant::roof)
    dispatch_roof(m);
  else
    dispatch_standard(m);
}

void not_built_yet() {
  const module_definition& m = this_module();
  const int code = sds_getfuncode();
  std::string name = code >= 0 && code < m.row_count && m.rows[code].name ? m.rows[code].name : "This command";
  if (is_grouped_command(name.c_str())) name.erase(0, 2);
  sds_prompt(("\n" + name + " is not built yet...\n").c_str());
}
