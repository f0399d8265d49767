#include "zf_member_dispatch.h"

#include "zf_records.h"

void zf_dispatch_member(std::span<const zf_member_entry> table, const zf_member_call &call, std::string &result)
{
    result.assign(no_capacity_result);
    for (const zf_member_entry &entry : table) {
        if (entry.shape != call.shape)
            continue;
        if (entry.run)
            entry.run(call, result);
        return;
    }
}
