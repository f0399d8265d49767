// Compares two builds of the section calculator, output line for output
// line, over random inputs of every shape and design code: a program to run
// by hand after a change that must not change any record (not a test).
//
//     zeltcodes_compare OLD.so NEW.so [cases] [seed]
//
// Build OLD.so from the commit to compare with, for example:
//     git archive <commit> section_calculator | tar -x -C /tmp/old
//     cmake -S /tmp/old/section_calculator ... or compile its .cpp files
//     (less tests/ and bench/) with -O2 -fPIC -fvisibility=hidden -shared.
// Each library is loaded on its own (RTLD_LOCAL), so both export the same
// names. Prints the first differences and a count; exits 1 on any.
#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ZeltCodes.h"

namespace {

struct library {
    decltype(&VdProp) prop = nullptr;
    decltype(&VdCode) code = nullptr;
    decltype(&VdCapacity) capacity = nullptr;

    bool load(const char *path)
    {
        void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "%s\n", dlerror());
            return false;
        }
        prop = reinterpret_cast<decltype(prop)>(dlsym(handle, "VdProp"));
        code = reinterpret_cast<decltype(code)>(dlsym(handle, "VdCode"));
        capacity = reinterpret_cast<decltype(capacity)>(dlsym(handle, "VdCapacity"));
        return prop && code && capacity;
    }
};

const char *const shapes[] = {"LC", "OC", "BX", "ZD", "ZB", "LE", "OE", "LB", "OB", "OD", "OH",
                              "LH", "LD", "LF", "OF", "LN", "LO", "UC", "TH", "TM", "XX"};
const char *const codes[] = {"AS/NZS 4600:2005", "AS/NZS 4600:1996",  "BS5950",           "AISI S100-07",
                             "CSA S136-2007",    "ENV 1993-1-3:1996", "ENV 1993-1-3:2006"};

class inputs {
public:
    explicit inputs(unsigned seed) : random_(seed) {}

    // A number as users and modules write it: mostly plain decimals, now
    // and then an integer, an exponent, a sign or a value of no real member.
    std::string number(double low, double high)
    {
        const double v = std::uniform_real_distribution<double>(low, high)(random_);
        char text[64];
        const std::size_t form = pick(100);
        if (form == 0)
            return "0";
        if (form == 1)
            return "-" + format("%.3f", v, text);
        if (form == 2)
            return "1e400";
        if (form < 10)
            return format("%.4e", v, text);
        if (form < 20)
            return format("%.0f", v, text);
        if (form < 30)
            return format("%.17g", v, text);
        return format(form < 65 ? "%.1f" : "%.2f", v, text);
    }

    // D B L ri t fy fu gap (or fewer words now and then).
    std::string dimensions()
    {
        const double ranges[][2] = {{40, 400}, {20, 160}, {5, 45}, {0, 6}, {0.4, 3.2}, {200, 550}, {300, 650}, {0, 60}};
        std::string text;
        const std::size_t words = pick(25) == 0 ? pick(8) : 8;
        for (std::size_t i = 0; i < words; ++i)
            text += number(ranges[i][0], ranges[i][1]) + ' ';
        return text;
    }

    // lex ley Cb.
    std::string member()
    {
        const std::size_t words = pick(20) == 0 ? pick(3) : 3;
        std::string text;
        for (std::size_t i = 0; i < words; ++i)
            text += (i == 2 ? number(0.5, 2.3) : number(0, 8000)) + ' ';
        return text;
    }

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    static std::string format(const char *pattern, double v, char *text)
    {
        std::snprintf(text, 64, pattern, v);
        return text;
    }

    std::mt19937_64 random_;
};

struct texts {
    VdText a = VD_TEXT_INIT, b = VD_TEXT_INIT;
    ~texts()
    {
        VdTextFree(&a);
        VdTextFree(&b);
    }
};

std::string shown(const VdText &t)
{
    return t.text ? std::string(t.text, t.length) : std::string("(null)");
}

// The output lines of one input through VdProp, VdCode and VdCapacity.
std::vector<std::string> lines(const library &lib, const char *code, const char *shape, const std::string &dims,
                               const std::string &member, const std::string &given_properties)
{
    std::vector<std::string> out;
    texts prop, run, capacity;
    out.push_back(std::to_string(lib.prop(shape, dims.c_str(), &prop.a)) + " " + shown(prop.a));
    const int status = lib.code(code, shape, dims.c_str(), member.c_str(), &run.a, &run.b);
    out.push_back(std::to_string(status) + " " + shown(run.a) + "|" + shown(run.b));
    const std::string properties = given_properties.empty() ? shown(prop.a) : given_properties;
    const int checked = lib.capacity(code, shape, dims.c_str(), member.c_str(), properties.c_str(), &capacity.a);
    out.push_back(std::to_string(checked) + " " + shown(capacity.a));
    return out;
}

// The words of a text split at blanks.
// A word of an answer as a number, read whole ("12.5", "-3e-4").
bool whole_number(const std::string &word, double &value)
{
    const char *end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && stop == end;
}

std::vector<std::string> split(const std::string &text)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end > pos)
            out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// How the VdCode records of one design code and shape moved: how many of
// those answered by both moved, and each capacity word's least and greatest
// change (new/old − 1), and how many changed their status.
struct moved {
    long records = 0, changed = 0, statuses = 0;
    double low[14] = {}, high[14] = {};
    std::string most;  // the input whose word moved most
};

void count_moved(moved &m, const std::string &a, const std::string &b, const std::string &input)
{
    const std::size_t bar_a = a.find('|'), bar_b = b.find('|');
    const std::vector<std::string> sa = split(a.substr(0, a.find(' '))), sb = split(b.substr(0, b.find(' ')));
    if (sa != sb) {
        ++m.statuses;
        return;
    }
    if (sa.empty() || sa[0] != "1" || bar_a == std::string::npos || bar_b == std::string::npos)
        return;
    const std::vector<std::string> wa = split(a.substr(bar_a + 1)), wb = split(b.substr(bar_b + 1));
    ++m.records;
    if (wa.size() != 14 || wb.size() != 14 || wa == wb)
        return;
    ++m.changed;
    for (int k = 1; k < 14; ++k) {
        // The calculators' words read whole: a word that is no number in either answer is a
        // changed status, never compared as its leading digits or 0.
        double x = 0, y = 0;
        if (!whole_number(wa[k], x) || !whole_number(wb[k], y)) {
            ++m.statuses;
            return;
        }
        if (x == y || x == 0)
            continue;
        if (y / x - 1 < m.low[k] && k == 4)
            m.most = input;
        m.low[k] = std::min(m.low[k], y / x - 1);
        m.high[k] = std::max(m.high[k], y / x - 1);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OLD.so NEW.so [cases] [seed]\n", argv[0]);
        return 2;
    }
    library old_lib, new_lib;
    if (!old_lib.load(argv[1]) || !new_lib.load(argv[2]))
        return 2;
    const long cases = argc > 3 ? std::atol(argv[3]) : 6000;
    inputs in(argc > 4 ? static_cast<unsigned>(std::atol(argv[4])) : 60u);
    long compared = 0, differing = 0, sound = 0;
    // Half the cases take one of the last few sections again with a member
    // of its own (now and then as another shape), in any code: members of
    // one section share what does not depend on the member.
    struct section {
        const char *shape;
        std::string dims, given;
    };
    std::vector<section> recent;
    std::map<std::string, moved> summary;
    for (long i = 0; i < cases; ++i) {
        const char *shape = shapes[in.pick(std::size(shapes))];
        const char *code = codes[in.pick(std::size(codes))];
        std::string dims = in.dimensions();
        const std::string member = in.member();
        // Now and then properties of the caller's own: random words.
        std::string given;
        if (in.pick(10) == 0) {
            for (int w = 0; w < 21; ++w)
                given += in.number(-10, 5000) + ' ';
        }
        if (!recent.empty() && in.pick(2) == 0) {
            const section &again = recent[in.pick(recent.size())];
            if (in.pick(8) != 0)
                shape = again.shape;
            dims = again.dims;
            given = again.given;
        } else {
            if (recent.size() == 6)
                recent.erase(recent.begin());
            recent.push_back({shape, dims, given});
        }
        const auto a = lines(old_lib, code, shape, dims, member, given);
        const auto b = lines(new_lib, code, shape, dims, member, given);
        sound += b[1].starts_with("1 ");
        count_moved(summary[std::string(code) + " " + shape], a[1], b[1], "[" + dims + "] [" + member + "]");
        for (std::size_t k = 0; k < a.size(); ++k, ++compared) {
            if (a[k] == b[k])
                continue;
            if (++differing <= 10)
                std::printf("differ: %s %s [%s] [%s]\n  old %s\n  new %s\n", code, shape, dims.c_str(), member.c_str(),
                            a[k].c_str(), b[k].c_str());
        }
    }
    // The VdCode records that moved, by design code and shape: of those both
    // answered with VD_OK, how many moved, and the range of each capacity
    // word's change that moved (per cent).
    for (const auto &[name, m] : summary) {
        if (!m.changed && !m.statuses)
            continue;
        std::printf("moved: %-24s %ld of %ld", name.c_str(), m.changed, m.records);
        if (m.statuses)
            std::printf(" (%ld statuses)", m.statuses);
        for (int k = 1; k < 14; ++k)
            if (m.low[k] != 0 || m.high[k] != 0)
                std::printf("  w%d %+.1f..%+.1f%%", k, 100 * m.low[k], 100 * m.high[k]);
        std::printf("\n");
        if (!m.most.empty())
            std::printf("  word 4 fell most on %s\n", m.most.c_str());
    }
    std::printf("%ld output lines compared (%ld design checks of sound members), %ld differ\n", compared, sound,
                differing);
    return differing ? 1 : 0;
}
