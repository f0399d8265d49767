#include "zf_section_work.h"

#include <array>
#include <string>

namespace zf_section_work_detail {

namespace {

struct section_entry {
    bool valid = false;
    int kind = 0;
    std::string dimensions, properties;
    std::array<kept_value, static_cast<std::size_t>(zf_shared_value::count)> values{};
    std::uint64_t last_used = 0;
};

struct kept_sections {
    std::array<section_entry, 16> entries{};
    std::uint64_t clock = 0;
};

// The calling thread's own (a thread_local named at each use is looked up
// again at every use in a shared library).
[[gnu::noinline]] kept_sections &thread_sections()
{
    thread_local kept_sections kept;
    return kept;
}

}  // namespace

kept_value &kept(std::string_view dimensions, std::string_view properties, int kind, zf_shared_value slot)
{
    kept_sections &k = thread_sections();
    ++k.clock;
    const auto index = static_cast<std::size_t>(slot);
    section_entry *oldest = &k.entries[0];
    for (section_entry &e : k.entries) {
        if (e.valid && e.kind == kind && e.dimensions == dimensions && e.properties == properties) {
            e.last_used = k.clock;
            return e.values[index];
        }
        if (!e.valid || (oldest->valid && e.last_used < oldest->last_used))
            oldest = &e;
    }
    // Not found again until its texts are in place (an assignment may throw).
    oldest->valid = false;
    oldest->dimensions.assign(dimensions);
    oldest->properties.assign(properties);
    oldest->kind = kind;
    oldest->values = {};
    oldest->last_used = k.clock;
    oldest->valid = true;
    return oldest->values[index];
}

}  // namespace zf_section_work_detail
