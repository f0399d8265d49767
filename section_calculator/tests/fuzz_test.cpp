// Bounded, seeded mutation of valid records through every export: nothing
// may crash, and every answer keeps the shape of its record. MV_FUZZ_CASES
// (rounds) and MV_FUZZ_SEED (the mutator's seed) give a longer or other run,
// as for the other readers' fuzz tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_test_text.h"

namespace {

using zeltcodes_test::Text;

using zeltcodes_test::words;

// A whole number from the environment, as the readers' fuzz harness reads
// its budget (this folder includes nothing of the rest of the system).
int env_int(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string operator()(std::string text)
    {
        const int edits = pick(4);
        for (int i = 0; i < edits; ++i)
            edit(text);
        return text;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void edit(std::string &text)
    {
        static const char *const pieces[] = {" ",     "\"",          "(",   ")",  "\\",     "-",    "0",
                                             "1e308", "nan",         "inf", "-1", "1e-300", "\t",   "\"\"",
                                             "()",    "99999999999", ".",   "e",  "x",      "0x1p9"};
        const std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1));
        switch (pick(5)) {
            case 0: text.insert(at, pieces[pick(std::size(pieces))]); break;
            case 1:
                if (!text.empty())
                    text.erase(at == text.size() ? at - 1 : at, 1 + pick(6));
                break;
            case 2: text.resize(static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1))); break;
            case 3:
                if (!text.empty())
                    text[at == text.size() ? at - 1 : at] = static_cast<char>(pick(256));
                break;
            default: text += text.substr(0, static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1))); break;
        }
    }

    std::mt19937 random_;
};

void expect_capacity_shape(const std::string &caps)
{
    if (caps == "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")
        return;
    const std::vector<std::string> w = words(caps);
    ASSERT_EQ(w.size(), 14u) << caps;
    EXPECT_EQ(caps.back(), ' ') << caps;
    for (std::size_t i = 1; i < 14; ++i) {
        const bool digits = !w[i].empty() && w[i].find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(digits || w[i] == "invalid") << caps;
    }
}

TEST(Fuzz, ExportsSurviveMutatedRecords)
{
    const int rounds = env_int("MV_FUZZ_CASES", 20000);
    const int seed = env_int("MV_FUZZ_SEED", 20240614);
    Mutator mutate(static_cast<unsigned>(seed));
    std::printf("zeltcodes fuzz: %d rounds from seed %d\n", rounds, seed);
    const char *const shapes[] = {"LC", "LC", "LC", "lc", "XX", "", "LCC"};
    const char *const codes[] = {
        "", "AS/NZS 4600:2005", "BS5950", "AISI S100-07", "ENV 1993-1-3:2006", "AS/NZS 4600:1996"};
    Text base_props;
    ASSERT_EQ(VdProp("LC", "150 64 15.5 1.5 1.5", &base_props.t), VD_OK);
    const std::string dims = "150 64 15.5 1.5 1.5 450 480";
    const std::string member = "3000 1500 1";
    const std::string caps =
        "AS-LC 20388 134432 89716 60377 7242685 6365420 7242685 6365420 7500 15274 301 17274 17274 ";
    const std::string actions = "1000 -2000 -15000 100000 -250000 300000 0 -5";

    for (int round = 0; round < rounds; ++round) {
        const std::string shape = shapes[round % std::size(shapes)];
        const std::string code = codes[round % std::size(codes)];
        const std::string d = mutate(dims), m = mutate(member), p = mutate(base_props.str());
        Text props, result, direct;
        const int code_status = VdCode(code.c_str(), shape.c_str(), d.c_str(), m.c_str(), &props.t, &result.t);
        ASSERT_TRUE(code_status == VD_OK || code_status == VD_SHORT_RECORD || code_status == VD_INVALID_INPUT ||
                    code_status == VD_NO_MEMBER_CHECK)
            << d;
        const std::string prop_text = props.str();
        if (!prop_text.empty()) {
            EXPECT_EQ(words(prop_text).size(), 21u) << prop_text;
            EXPECT_EQ(prop_text.back(), ' ');
            expect_capacity_shape(result.str());
        }
        const int cap_status = VdCapacity(code.c_str(), shape.c_str(), d.c_str(), m.c_str(), p.c_str(), &direct.t);
        ASSERT_TRUE(cap_status == VD_OK || cap_status == VD_SHORT_RECORD || cap_status == VD_INVALID_INPUT ||
                    cap_status == VD_NO_MEMBER_CHECK)
            << p;
        expect_capacity_shape(direct.str());

        Text ratios, governing;
        const std::string c = mutate(caps), a = mutate(actions);
        const double largest = VdComply("", c.c_str(), mutate("U").c_str(), a.c_str(), &ratios.t, &governing.t);
        EXPECT_TRUE(std::isfinite(largest)) << c << " / " << a;
        if (largest != VD_FAILED) {
            EXPECT_GE(largest, 0.0);
            EXPECT_EQ(words(ratios.str()).size(), 9u) << ratios.str();
            EXPECT_EQ(largest > 100.0, !governing.str().empty()) << c << " / " << a << " -> " << ratios.str();
        }
        const double screw = VdScrew(code.c_str(), mutate("4.8").c_str(), mutate("1.2").c_str(), mutate("450").c_str());
        EXPECT_TRUE(std::isfinite(screw) && screw >= 0.0) << screw;
    }
}

}  // namespace
