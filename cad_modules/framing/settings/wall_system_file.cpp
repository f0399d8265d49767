// Wall system files: the ".wal" kind of the library record files.
#include "wall_system_file.h"

#include "common/module_frame.h"
#include "host/sds.h"

const record_file_kind kWallSystemFile = {"wal", "wall system", header_rule::trailing_blanks_ignored};

const std::vector<std::string> kDefaultPostRecords = {
    "POST 90 3000 90 S \"90 x 90 x 2.5 SHS\" \"NA\" 6.704 RL HEIGHT LABEL BB TB ENDP",
    "POST 75 3000 75 S \"75 x 75 x 2.5 SHS\" \"NA\" 5.566 RL HEIGHT LABEL BB TB ENDP",
    "POST 65 3000 65 S \"65 x 65 x 2.5 SHS\" \"NA\" 4.780 RL HEIGHT LABEL BB TB ENDP",
};

bool wall_system_path(const std::string& system, std::string& path, std::string& error) {
  return record_file_path(kWallSystemFile, system, path, error);
}

bool wall_system_path(const std::string& system, std::string& path) {
  return record_file_path(kWallSystemFile, system, path);
}

std::vector<std::string> list_systems() { return list_record_files(kWallSystemFile); }

wall_system_text read_lines(const std::string& system) { return read_record_file(kWallSystemFile, system); }

void report_unreadable_wall_system(const std::string& system) {
  std::string path, error;
  // A refused name has been explained already by the reader.
  if (wall_system_path(system, path, error))
    sds_prompt(("\nSorry...The wall system file \"" + path + "\" is missing or cannot be read...\n").c_str());
  fail_command();
}

bool write_lines(const std::string& system, const std::vector<std::string>& lines) {
  return write_record_file(kWallSystemFile, system, lines);
}

bool append_line(const std::string& system, const std::string& line) {
  return append_record_line(kWallSystemFile, system, line);
}

std::string first_record(const std::string& system, const record_reader& reader) {
  return first_record(read_lines(system).lines, reader);
}

std::string last_record(const std::string& system, const record_reader& reader) {
  return last_record(read_lines(system).lines, reader);
}

bool store_record(const std::string& system, const record_editor& editor, const std::string& name,
                  const std::string& record) {
  return store_record(kWallSystemFile, system, editor, name, record);
}

bool delete_record(const std::string& system, const record_editor& editor, const std::string& name) {
  return delete_record(kWallSystemFile, system, editor, name);
}

bool store_gathered_record(const std::string& system, const record_editor& editor, const std::string& name,
                           const std::string& record) {
  return store_gathered_record(kWallSystemFile, system, editor, name, record);
}

bool ensure_header(const std::string& system, const std::string& header,
                   const std::vector<std::string>& default_records) {
  return ensure_header(kWallSystemFile, system, header, default_records);
}
