// Helpers of the beam and frame analysis tests: a private folder per test, result files read
// back as tables, and the section values the analyses take from the section calculator.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ZeltCodes.h"

namespace analysis_test {

// A caller-owned result text, released on scope exit.
struct Text {
    VdText t = VD_TEXT_INIT;
    Text() = default;
    ~Text() { VdTextFree(&t); }
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;
    std::string str() const { return t.text ? std::string(t.text, t.length) : std::string(); }
    VdText *out() { return &t; }
};

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char &ch : name)
            if (ch == '/')
                ch = '_';
        path_ = std::filesystem::path(MV_BINARY_DIR) / "analysis_test_files" / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string &name) const { return (path_ / name).string(); }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<std::string> read_lines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

inline void write_file(const std::string &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::vector<std::string> split_blanks(const std::string &text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// A table line read back: an optional leading label, then values for columns 1, 2, ...
struct TableLine {
    std::string label;
    std::vector<double> values;  // values[0] is column 1
    double col(int c) const { return values.at(static_cast<std::size_t>(c - 1)); }
};

inline TableLine parse_table_line(const std::string &line, bool labelled)
{
    TableLine parsed;
    std::vector<std::string> words = split_blanks(line);
    std::size_t first = 0;
    if (labelled && !words.empty()) {
        parsed.label = words[0];
        first = 1;
    }
    for (std::size_t i = first; i < words.size(); ++i)
        parsed.values.push_back(std::strtod(words[i].c_str(), nullptr));
    return parsed;
}

// Words of the section_properties record of a shape.
inline std::vector<double> section_values(const char *shape, const char *dimensions)
{
    Text props;
    EXPECT_EQ(VdProp(shape, dimensions, props.out()), VD_OK);
    std::vector<double> values;
    for (const std::string &w : split_blanks(props.str()))
        values.push_back(std::strtod(w.c_str(), nullptr));
    return values;
}

inline constexpr const char *lc_dimensions = "150 64 15.5 1.5 1.5 450 500";
inline constexpr double youngs_modulus = 200000.0;

}  // namespace analysis_test
