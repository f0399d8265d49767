// The module frame: the entry point the CAD host calls, the request loop on sds_link, the
// registration of the module's command table and the dispatcher that runs one command per host
// request inside the host settings every command relies on. The frame is the same in every
// module; each module supplies its table and its variant through this_module().
#pragma once

#include "host/sds.h"

// One row of a module's command table: "c:name" is a host command, any other name a function
// for the host's LISP side. The row's index is its function code.
struct command_entry {
  const char* name;
  void (*handler)();
};

enum class frame_variant {
  standard,  // Zeltfloor, Zeltseries
  tools,     // Zelttools: registration stops at a refused row
  truss,     // Zelttruss: also reports the load to the host and ends on a negative sds_link
  roof,      // Zeltroof: start-up instead of the load message, its own dispatcher form
};

struct module_definition {
  const command_entry* rows;
  int row_count;
  const char* load_message;  // after "\n" and the dialog title; unused in the roof form
  frame_variant variant;
  void (*startup)();  // on a load request: the roof form's start-up in place of the load message, else after it
};

// Defined by each module.
const module_definition& this_module();

extern "C" void SDS_EntryPoint(void);
int run_request_loop(int argc, char* argv[]);
int register_commands();
void dispatch_command();

// The path the host loaded this module from (its application name).
const char* module_path();
// Marks the command running now as failed: the host is told when it ends, and a script run fails.
void fail_command();
// The status of a prompt, passed on; an answer the user cancelled (Escape, RTCAN, which the host
// shows as "*Cancel*") fails the command. It wraps the prompt:
// `if (cancel_fails(sds_getpoint(...)) != RTNORM) return;`.
int cancel_fails(int status);
// A selection that found nothing to work on (a status other than RTNORM) fails the command; unless
// the user cancelled it, which the host has said, the message tells why.
void fail_selection(int status, const char* message);

// True for a row name whose first two characters, upper-cased, are "C:".
bool is_grouped_command(const char* name);

// The handler of a row whose command comes later: prompts "\n<command> is not built yet...\n"
// for the command the user ran (its table name without "c:") and changes nothing. A new module
// starts its table with it and replaces it row by row.
void not_built_yet();
