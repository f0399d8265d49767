// Solve times of the continuous-beam and plane-frame analyses through their exports, with
// their result files written as in use.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZeltCodes.h"

namespace {

const char *const column_section = "\"LC 150 64 15.5 1.5 1.5 450 500\"";
const char *const beam_section = "\"LC 200 76 15 1.5 1.9 450 500\"";

std::filesystem::path work_folder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / "analysis_bench";
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

std::string numbers(const char *pattern, double a, double b = 0, double c = 0, double d = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

// A building frame of `bays` bays and `storeys` storeys, clamped at its bases, every beam under
// a distributed load and every left-hand corner pushed sideways. Columns are listed first, so
// the section calculator runs once for the columns and once for the beams.
std::string building_frame(int bays, int storeys, int *member_count)
{
    const double width = 4000.0;
    const double height = 3000.0;
    const int per_level = bays + 1;
    std::vector<std::string> members;
    for (int s = 0; s < storeys; ++s)
        for (int i = 0; i < per_level; ++i) {
            const int start = s * per_level + i + 1;
            members.push_back(std::string("FF ") + column_section +
                              numbers(" %.0f %.0f %.0f %.0f", start, start + per_level, height, height) +
                              numbers(" 0 %.0f 0 0 0", height));
        }
    for (int s = 1; s <= storeys; ++s)
        for (int i = 0; i < bays; ++i) {
            const int start = s * per_level + i + 1;
            members.push_back(std::string("FF ") + beam_section +
                              numbers(" %.0f %.0f %.0f %.0f", start, start + 1, width, width) +
                              numbers(" %.0f 0 0 0 -2.5", width));
        }
    *member_count = static_cast<int>(members.size());
    std::string text =
        "AS/NZS4600 " + std::to_string(per_level * (storeys + 1)) + ' ' + std::to_string(members.size()) + " 1\n";
    for (int s = 0; s <= storeys; ++s)
        for (int i = 0; i < per_level; ++i)
            text += std::string(s == 0 ? "FFF" : "RRR") +
                    numbers(" %.0f %.0f %.1f 0 0 0\n", i * width, s * height, (i == 0 && s > 0) ? 2.0 : 0.0);
    for (const std::string &member : members)
        text += member + '\n';
    return text + "EOF\n";
}

void BM_PlaneFrame200Members(benchmark::State &state)
{
    int members = 0;
    const std::string input = (work_folder() / "frame.txt").string();
    const std::string output = (work_folder() / "frame_results.txt").string();
    std::ofstream(input, std::ios::binary) << building_frame(12, 8, &members);
    double result = 0;
    for (auto _ : state) {
        result = VdPframe(input.c_str(), output.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.counters["members"] = members;
    state.counters["largest_utilisation"] = result;
    if (result < 0)
        state.SkipWithError("the frame was not solved");
}
BENCHMARK(BM_PlaneFrame200Members)->Unit(benchmark::kMillisecond);

void BM_ContinuousBeam10Spans(benchmark::State &state)
{
    const std::string output = (work_folder() / "beam_output.txt").string();
    setenv("ZELTCODES_BEAM_OUTPUT", output.c_str(), 1);
    const int spans = 10;
    std::vector<std::string> records = {std::to_string(spans + 1) + " 1 AS/NZS4600"};
    for (int i = 0; i <= spans; ++i)
        records.push_back(numbers("FR %.0f 0 0", i * 3000.0));
    for (int i = 0; i < spans; ++i)
        records.push_back("S LC \"150 64 15.5 1.5 1.5 450 500\" 1.5 3000 1500 12");
    records.push_back("EOF");
    std::vector<const char *> items;
    for (const std::string &r : records)
        items.push_back(r.c_str());
    const VdTextList list{items.data(), items.size()};
    VdText summary = VD_TEXT_INIT;
    double result = 0;
    for (auto _ : state) {
        result = VdBeam(&list, &summary);
        benchmark::DoNotOptimize(result);
    }
    VdTextFree(&summary);
    state.counters["largest_utilisation"] = result;
    if (result < 0)
        state.SkipWithError("the beam was not solved");
}
BENCHMARK(BM_ContinuousBeam10Spans)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
