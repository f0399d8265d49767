// The exported entry points of the beam and frame analyses.
#include <new>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "analysis_common.h"
#include "zf_export_util.h"
#include "zf_pbeam.h"
#include "zf_pframe.h"
#include "zf_text.h"

namespace {

std::vector<std::string> record_list(const VdTextList *records)
{
    std::vector<std::string> list;
    if (!records || !records->items)
        return list;
    list.reserve(records->count);
    for (std::size_t i = 0; i < records->count; ++i)
        list.emplace_back(zf_input(records->items[i]));
    return list;
}

}  // namespace

extern "C" ZC_API double VdBeam(const VdTextList *records, VdText *summary)
{
    if (!zf_assign_text(summary, ""))
        return VD_FAILED;
    try {
        std::string text;
        const double largest = zf_pbeam().run(record_list(records), text, zf_beam_output_path());
        if (!zf_assign_text(summary, text))
            return VD_FAILED;
        return largest;
    } catch (const zf_short_record &) {
    } catch (const zf_analysis_error &) {
    } catch (const std::bad_alloc &) {
    } catch (const std::exception &) {
    }
    return VD_FAILED;
}

extern "C" ZC_API double VdPframe(const char *input_path, const char *output_path)
{
    try {
        return zf_pframe().run(std::string(zf_input(input_path)), std::string(zf_input(output_path)));
    } catch (const zf_short_record &) {
    } catch (const zf_analysis_error &) {
    } catch (const std::bad_alloc &) {
    } catch (const std::exception &) {
    }
    return VD_FAILED;
}
