// Calls per second of the property and design-code exports for a lipped
// channel, as the truss and wall-framing modules make them: the same section
// again and again (the library keeps the properties of the last few sections
// each thread asked for), the same section over members of many lengths, and
// a section it has not seen for a while on every call (the whole work); a
// mix of shapes and codes repeating over a few sections, and over members of
// many lengths; and new sections of the other shapes on every call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ZeltCodes.h"

namespace {

const char *const dimensions = "150 64 15.5 1.5 1.5 450 480";
const char *const member = "3000 1500 1";

// 256 channels of depths 150 to 405 mm: more than the library keeps (64
// capacity records, the properties of four sections).
std::vector<std::string> many_sections()
{
    std::vector<std::string> out;
    for (int depth = 150; depth < 406; ++depth)
        out.push_back(std::to_string(depth) + " 64 15.5 1.5 1.5 450 480");
    return out;
}

// 64 members of effective lengths 2400 to 4290 mm.
std::vector<std::string> many_members()
{
    std::vector<std::string> out;
    for (int i = 0; i < 64; ++i)
        out.push_back(std::to_string(2400 + 30 * i) + " " + std::to_string(1200 + 15 * i) + " 1");
    return out;
}

void properties_lc(benchmark::State &state)
{
    VdText properties = VD_TEXT_INIT;
    for (auto _ : state) {
        VdProp("LC", dimensions, &properties);
        benchmark::DoNotOptimize(properties.text);
    }
    VdTextFree(&properties);
    state.SetItemsProcessed(state.iterations());
}

void properties_lc_new_sections(benchmark::State &state)
{
    const std::vector<std::string> sections = many_sections();
    VdText properties = VD_TEXT_INIT;
    std::size_t i = 0;
    for (auto _ : state) {
        VdProp("LC", sections[i++ % sections.size()].c_str(), &properties);
        benchmark::DoNotOptimize(properties.text);
    }
    VdTextFree(&properties);
    state.SetItemsProcessed(state.iterations());
}

void code_lc(benchmark::State &state)
{
    VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
    for (auto _ : state) {
        VdCode("AS/NZS 4600:2005", "LC", dimensions, member, &properties, &capacities);
        benchmark::DoNotOptimize(capacities.text);
    }
    VdTextFree(&properties);
    VdTextFree(&capacities);
    state.SetItemsProcessed(state.iterations());
}

void code_lc_member_lengths(benchmark::State &state)
{
    const std::vector<std::string> members = many_members();
    VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
    std::size_t i = 0;
    for (auto _ : state) {
        VdCode("AS/NZS 4600:2005", "LC", dimensions, members[i++ % members.size()].c_str(), &properties, &capacities);
        benchmark::DoNotOptimize(capacities.text);
    }
    VdTextFree(&properties);
    VdTextFree(&capacities);
    state.SetItemsProcessed(state.iterations());
}

void code_lc_new_sections(benchmark::State &state)
{
    const std::vector<std::string> sections = many_sections();
    VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
    std::size_t i = 0;
    for (auto _ : state) {
        VdCode("AS/NZS 4600:2005", "LC", sections[i++ % sections.size()].c_str(), member, &properties, &capacities);
        benchmark::DoNotOptimize(capacities.text);
    }
    VdTextFree(&properties);
    VdTextFree(&capacities);
    state.SetItemsProcessed(state.iterations());
}

// A mix of ten shapes and design codes repeating over a few sections and
// member lengths, as a job's checks of studs, plates and chords make them.
void code_mixed_repeating(benchmark::State &state)
{
    struct call {
        const char *code, *shape, *dimensions, *member;
    };
    const call calls[] = {
        {"AS/NZS 4600:2005", "LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1"},
        {"AS/NZS 4600:2005", "LD", "150 64 15.5 1.5 1.5 450 480 12", "2700 2700 1"},
        {"BS5950", "LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1"},
        {"AS/NZS 4600:2005", "TH", "40 60 25 2 1 450 480", "900 900 1"},
        {"ENV 1993-1-3:2006", "LC", "100 50 12 1.5 1.2 450 480", "2400 1200 1"},
        {"AISI S100-07 LRFD", "OC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1"},
        {"AS/NZS 4600:2005", "UC", "150 100 20 3 1.5 450 480", "6000 6000 1"},
        {"AS/NZS 4600:1996", "ZD", "200 75 20 3 1.5 450 480", "4000 2000 1"},
        {"AS/NZS 4600:2005", "TM", "40 60 25 2 1 450 480", "900 900 1"},
        {"AISI S100-07 LRFD", "LE", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1"},
    };
    VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
    std::size_t i = 0;
    for (auto _ : state) {
        const call &c = calls[i++ % (sizeof calls / sizeof calls[0])];
        VdCode(c.code, c.shape, c.dimensions, c.member, &properties, &capacities);
        benchmark::DoNotOptimize(capacities.text);
    }
    VdTextFree(&properties);
    VdTextFree(&capacities);
    state.SetItemsProcessed(state.iterations());
}

// The same mix with the lipped top hat and the lipped channel on its side
// over members of 64 lengths each: a few sections, every member new to the
// kept capacity records, sharing what does not depend on the member. With
// `strip_shapes` false, less the shapes with a strip model (the top hats,
// the hemmed U and the channel on its side).
bool has_strip_model(const char *shape)
{
    const std::string s = shape;
    return s == "TH" || s == "TM" || s == "UC" || s == "LE";
}

void code_mixed_member_lengths(benchmark::State &state, bool strip_shapes)
{
    struct call {
        const char *code, *shape, *dimensions;
        int length;
    };
    const call calls[] = {
        {"AS/NZS 4600:2005", "LC", "150 64 15.5 1.5 1.5 450 480", 3000},
        {"AS/NZS 4600:2005", "LD", "150 64 15.5 1.5 1.5 450 480 12", 2700},
        {"BS5950", "LC", "150 64 15.5 1.5 1.5 450 480", 3000},
        {"AS/NZS 4600:2005", "TH", "40 60 25 2 1 450 480", 900},
        {"ENV 1993-1-3:2006", "LC", "100 50 12 1.5 1.2 450 480", 2400},
        {"AISI S100-07 LRFD", "OC", "150 64 15.5 1.5 1.5 450 480", 3000},
        {"AS/NZS 4600:2005", "UC", "150 100 20 3 1.5 450 480", 6000},
        {"AS/NZS 4600:1996", "ZD", "200 75 20 3 1.5 450 480", 4000},
        {"AS/NZS 4600:2005", "TM", "40 60 25 2 1 450 480", 900},
        {"AISI S100-07 LRFD", "LE", "150 64 15.5 1.5 1.5 450 480", 3000},
    };
    std::vector<call> chosen;
    for (const call &c : calls)
        if (strip_shapes || !has_strip_model(c.shape))
            chosen.push_back(c);
    std::vector<std::string> members;
    for (int step = 0; step < 64; ++step)
        for (const call &c : chosen) {
            const int length = c.length - 640 + 20 * step;
            members.push_back(std::to_string(length) + " " + std::to_string(length / 2) + " 1");
        }
    VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
    std::size_t i = 0;
    for (auto _ : state) {
        const call &c = chosen[i % chosen.size()];
        VdCode(c.code, c.shape, c.dimensions, members[i % members.size()].c_str(), &properties, &capacities);
        ++i;
        benchmark::DoNotOptimize(capacities.text);
    }
    VdTextFree(&properties);
    VdTextFree(&capacities);
    state.SetItemsProcessed(state.iterations());
}

// The three-digit depth that begins one of the bench's own dimension texts ("150 64 ...").
int depth_of(const char *dimensions)
{
    return (dimensions[0] - '0') * 100 + (dimensions[1] - '0') * 10 + (dimensions[2] - '0');
}

// A section not seen for a while on every call, 256 of each shape in turn
// (depths rising by 1 mm from the text's three-digit depth), as a job sizing
// members tries them: the shapes without a strip model mixed over the
// codes, or one shape with one to AS/NZS 4600:2005.
void code_new_sections(benchmark::State &state, std::vector<std::pair<const char *, const char *>> shapes)
{
    const char *const all_codes[] = {"AS/NZS 4600:2005", "AISI S100-07 LRFD", "BS5950", "ENV 1993-1-3:2006",
                                     "AS/NZS 4600:1996"};
    const int codes = shapes.size() > 1 ? 5 : 1;
    struct call {
        const char *code, *shape;
        std::string dimensions;
    };
    std::vector<call> calls;
    for (int step = 0; step < 256; ++step)
        for (std::size_t k = 0; k < shapes.size(); ++k)
            calls.push_back({all_codes[(step + k) % codes], shapes[k].first,
                             std::to_string(depth_of(shapes[k].second) + step) + (shapes[k].second + 3)});
    VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
    std::size_t i = 0;
    for (auto _ : state) {
        const call &c = calls[i++ % calls.size()];
        VdCode(c.code, c.shape, c.dimensions.c_str(), "3000 1500 1", &properties, &capacities);
        benchmark::DoNotOptimize(capacities.text);
    }
    VdTextFree(&properties);
    VdTextFree(&capacities);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(properties_lc)->Name("VdProp/LC");
BENCHMARK(properties_lc_new_sections)->Name("VdProp/LC, a new section each call");
BENCHMARK(code_lc)->Name("VdCode/LC");
BENCHMARK(code_lc_member_lengths)->Name("VdCode/LC, one section, 64 member lengths");
BENCHMARK(code_lc_new_sections)->Name("VdCode/LC, a new section each call");
BENCHMARK(code_mixed_repeating)->Name("VdCode, ten shapes and codes repeating");
BENCHMARK_CAPTURE(code_mixed_member_lengths, all, true)
    ->Name("VdCode, ten shapes and codes (TH, TM, UC, LE among them), 64 member lengths each");
BENCHMARK_CAPTURE(code_mixed_member_lengths, no_strips, false)
    ->Name("VdCode, the six of them without a strip model, 64 member lengths each");
BENCHMARK_CAPTURE(code_new_sections, plain, {{"LC", "150 64 15.5 1.5 1.5 450 480"}, {"OC", "150 64 15.5 1.5 1.5 450 480"},
                                             {"ZD", "200 75 20 3 1.5 450 480"}, {"BX", "100 50 0 2 1 450 480"},
                                             {"OF", "200 25 0 2 1.5 450 480"}, {"LD", "150 64 15.5 1.5 1.5 450 480 12"}})
    ->Name("VdCode, six shapes without a strip model over the codes, a new section each call");
BENCHMARK_CAPTURE(code_new_sections, th, {{"TH", "100 60 25 2 1 450 480"}})
    ->Name("VdCode/TH, a new section each call");
BENCHMARK_CAPTURE(code_new_sections, tm, {{"TM", "100 60 25 2 1 450 480"}})
    ->Name("VdCode/TM, a new section each call");
BENCHMARK_CAPTURE(code_new_sections, uc, {{"UC", "150 100 20 3 1.5 450 480"}})
    ->Name("VdCode/UC, a new section each call");
BENCHMARK_CAPTURE(code_new_sections, le, {{"LE", "150 64 15.5 1.5 1.5 450 480"}})
    ->Name("VdCode/LE, a new section each call");
BENCHMARK_MAIN();
