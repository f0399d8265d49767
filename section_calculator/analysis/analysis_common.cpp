#include "analysis_common.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "zf_check_code.h"
#include "zf_design_code.h"
#include "zf_run_properties.h"

namespace fs = std::filesystem;

int calc_section_capacities(std::string design_code, std::string shape, std::string dimensions, std::string member,
                            std::string &properties, std::string &capacities)
{
    properties = zf_run_properties().dispatch_shape(shape, dimensions).text;
    dispatch_design_code(design_code, shape, dimensions, member, properties, capacities);
    return 1;
}

double check_compliance(std::string /*design_code*/, std::string capacities, std::string orientation,
                        std::string actions, std::string &ratios, std::string &governing)
{
    const double largest = zf_check_code().run(capacities, orientation, actions, ratios, governing);
    return largest > 0.0 ? largest : 0.0;
}

namespace {

std::string temporary_name_beside(const fs::path &target)
{
    std::random_device seed;
    std::mt19937_64 draw(seed());
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(draw()));
    return target.string() + suffix + ".tmp";
}

bool write_all(std::FILE *file, const std::vector<std::string> &lines)
{
    for (const std::string &line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size())
            return false;
        if (std::fputc('\n', file) == EOF)
            return false;
    }
    return std::fflush(file) == 0;
}

}  // namespace

bool zf_write_lines_file(const std::string &path, const std::vector<std::string> &lines)
{
    if (path.empty())
        return false;
    const fs::path target(path);
    std::string temporary;
    std::FILE *file = nullptr;
    // "x": never open a file that is already there under the temporary name.
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temporary = temporary_name_beside(target);
        file = std::fopen(temporary.c_str(), "wbx");
    }
    if (!file)
        return false;
    const bool written = write_all(file, lines);
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (written && closed) {
        fs::rename(temporary, target, ec);
        if (!ec)
            return true;
    }
    fs::remove(temporary, ec);
    return false;
}

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Makes the folder when it is missing, readable by its owner only.
void ensure_private_folder(const fs::path &folder)
{
    std::error_code ec;
    if (fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

std::string user_name()
{
    std::string name = environment("USER");
    if (name.empty())
        name = environment("LOGNAME");
    // The name becomes part of a folder name: keep it to one path component.
    std::replace(name.begin(), name.end(), '/', '_');
    return name.empty() ? std::string("user") : name;
}

}  // namespace

std::string zf_beam_output_path()
{
    std::string explicit_path = environment("ZELTCODES_BEAM_OUTPUT");
    if (!explicit_path.empty())
        return explicit_path;
    fs::path folder;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        folder = fs::path(runtime) / "ZeltCodes";
    } else {
        std::error_code ec;
        fs::path temp = fs::temp_directory_path(ec);
        if (ec)
            temp = "/tmp";
        folder = temp / ("ZeltCodes-" + user_name());
    }
    ensure_private_folder(folder);
    return (folder / "output.txt").string();
}
