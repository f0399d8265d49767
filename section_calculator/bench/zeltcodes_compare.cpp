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

#include <cstdio>
#include <cstdlib>
#include <iterator>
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
        for (std::size_t k = 0; k < a.size(); ++k, ++compared) {
            if (a[k] == b[k])
                continue;
            if (++differing <= 10)
                std::printf("differ: %s %s [%s] [%s]\n  old %s\n  new %s\n", code, shape, dims.c_str(), member.c_str(),
                            a[k].c_str(), b[k].c_str());
        }
    }
    std::printf("%ld output lines compared (%ld design checks of sound members), %ld differ\n", compared, sound,
                differing);
    return differing ? 1 : 0;
}
