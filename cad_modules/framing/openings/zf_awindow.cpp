// Library windows and doors: the code prompt, the library lookup and the sill question.
#include "zf_awindow.h"

#include <cctype>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "da2_library.h"
#include "framing/settings/opening_services.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/zf_qset.h"
#include "opening_settings.h"

namespace {

constexpr int kFloatingStudGap = 16, kLibraryAutoOffsetField = 17;

const opening_policy kLibraryOpeningPolicy = {
    opening_settings::kWindowApp, kLibraryAutoOffsetField,         "AW Align", "ASW Offset", "ASW Quantity", 3, 30,
    "Error in Window Data...",    "Sorry...openings do not fit..."};

char first_upper(const char* text) { return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))); }

}  // namespace

const zf_awindow::kind_data& zf_awindow::data(kind k) {
  static const kind_data rows[] = {
      {"AW", "ASW Code", "1212", 2, 3},
      {"AD", "ASD Code", "2118", 0, 6},
      {"TW", "TSW Code", "1212", 9, 10},
      {"TD", "TSD Code", "2118", 0, 13},
  };
  return rows[k - 1];
}

void zf_awindow::run(kind k) {
  zf_awindow command(k);
  command.run_opening_command();
}

zf_awindow::zf_awindow(kind k) : opening_placement(kLibraryOpeningPolicy), kind_(k) {}

double zf_awindow::setting(int n) const { return opening_settings::field(settings_, n); }

void zf_awindow::load_opening_settings() {
  settings_ = opening_settings::load(opening_settings::kWindowApp, opening_settings::kWindowDefault,
                                     kLibraryAutoOffsetField, " 66");
  read_drawing_units();
}

int zf_awindow::load_prompt_defaults() {
  opening_placement::load_prompt_defaults();
  if (code_.size() < 2) {  // the first pass of the command
    quantity_ = 2, offset_mm_ = 66;
    code_ = data(kind_).default_code;
    read_setting(panel_records::kRegistrySection, data(kind_).code_key, code_);
    read_count_defaults();
  }
  return RTNORM;
}

int zf_awindow::ask_size() {
  if (ask_opening_code() != RTNORM || lookup_opening_code() != RTNORM) return RTCAN;
  return check_sill();
}

int zf_awindow::ask_opening_code() {
  char answer[SDS_MAX_INPUT] = "";
  int rc = asked(
      sds_getstring(0, ("\n'S' to Setup, 'L' to List or Enter Opening Code...< " + code_ + " >...").c_str(), answer));
  if (rc != RTCAN && first_upper(answer) == 'S') {
    zf_qset::show_page(opening_settings::kWindowPage);
    load_opening_settings();
    answer[0] = '\0';
    rc = asked(sds_getstring(0, ("\nEnter Opening Code...< " + code_ + " >...").c_str(), answer));
  }
  if (rc != RTCAN && first_upper(answer) == 'L') browse_opening_library();
  if (rc != RTCAN && std::string(answer).size() > 2) {
    code_ = answer;
    store_opening_code();
    rc = RTNORM;
  }
  return rc;
}

void zf_awindow::store_opening_code() const {
  write_setting(panel_records::kRegistrySection, data(kind_).code_key, code_);
}

void zf_awindow::browse_opening_library() {
  ::browse_opening_library(kept_field(settings_, 1), data(kind_).suffix, code_);
  store_opening_code();
}

int zf_awindow::lookup_opening_code() {
  const da2_library library = read_da2_library(kept_field(settings_, 1));
  double height = 0, width = 0;
  if (!da2_find_code(da2_kind_sections(library, data(kind_).suffix), code_, height, width)) {
    sds_alert("Sorry Opening Code Not Found or Incorrect...");
    return asked(RTCAN);  // ends the placing as Escape does: a failure if nothing was placed
  }
  const int side = data(kind_).top_field + 2;
  library_height_ = height * factor_;
  width_ = (width + 2 * (setting(side) + setting(kFloatingStudGap))) * factor_;
  return RTNORM;
}

double zf_awindow::overall_height_mm() const {
  const int top = data(kind_).top_field;
  return setting(top) + library_height_ / factor_ + setting(top + 1);
}

int zf_awindow::check_sill() const {
  if (!is_window()) return RTNORM;
  return confirm_sill(setting(data(kind_).head_field) - overall_height_mm());
}

opening_values zf_awindow::record_values() const {
  const kind_data& k = data(kind_);
  const std::string height = format_real(overall_height_mm(), 2, 0);
  return {kept_field(settings_, 1), code_ + k.suffix, is_window() ? kept_field(settings_, k.head_field) : height,
          height, kept_field(settings_, k.top_field + 2)};
}
