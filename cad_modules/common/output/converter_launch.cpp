// Starting a converter program on a machine file.
#include "converter_launch.h"

#include <cstring>

#include "common/files/module_files.h"
#include "common/module_frame.h"
#include "host/sds.h"
#include "system/Process.h"

bool start_converter(const std::string& program, const std::string& file) {
  sys::ProcessRequest request;
  request.Program = module_file_path(program);
  request.Arguments = {module_file_path(file)};
  const sys::ProcessResult started = sys::StartProcess(request);
  if (started.Error == 0) return true;
  // Both named as the drawing's user types them (c:\zeltwall\...), not as the host maps them.
  sds_prompt(("\nThe converter " + drive_form(program) + " could not be started (" + std::strerror(started.Error) +
              "); " + drive_form(file) + " is kept...\n")
                 .c_str());
  // The machine file is there but the machine's step did not run: the command has not done its work.
  fail_command();
  return false;
}
