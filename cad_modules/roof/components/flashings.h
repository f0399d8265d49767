// Flashings and cappings: gutters, fascias, valley gutters, barge, hip and ridge cappings, apron
// and soaker flashings and the bullnose cappings, each laid along one run (two picked points, or
// each selected line when the roof settings say "by entity"). A ten-field definition names the
// product, the lengths, the tag and the record; the run is cut into pieces of the product's
// stock, drawn as a line carrying its component record and tagged "G 2/4600".
#pragma once

#include <string>

#include "host/sds.h"

namespace zeltroof {

// The definitions: code, product field, maximum-length, level-allowance, lap and
// sloped-allowance fields, tag, tag side, record application, length mode.
namespace flashing_spec {
inline constexpr const char* kGutter = "GU 4 5 15 25 39 G 90 zr_gutter 0";
inline constexpr const char* kFasciaRight = "FC 5 4 14 24 38 F 270 zr_fascia 0";
inline constexpr const char* kFasciaMainRoof = "FC 5 4 14 24 38 F 90 zr_fascia 1";
inline constexpr const char* kBargeRight = "BC 7 2 12 22 36 B 270 zr_barge 1";
inline constexpr const char* kBarge = "BC 7 2 12 22 36 B 90 zr_barge 1";
inline constexpr const char* kBargeVerandah = "BC 7 2 12 22 36 B 90 zr_barge 2";
inline constexpr const char* kValley = "VA 6 3 13 23 37 V 90 zr_valley 1";
inline constexpr const char* kValleyVerandah = "VA 6 3 13 23 37 V 90 zr_valley 2";
inline constexpr const char* kHip = "HC 8 1 11 21 35 H 90 zr_hip 1";
inline constexpr const char* kHipVerandah = "HC 8 1 11 21 35 H 90 zr_hip 2";
inline constexpr const char* kRidge = "RC 9 0 10 20 34 R 90 zr_ridge 0";
inline constexpr const char* kApron = "AF 11 6 16 26 40 A 90 zr_apron 1";
inline constexpr const char* kApronLevel = "AF 11 6 16 26 40 A 90 zr_apron 0";
inline constexpr const char* kSoaker = "SF 12 7 17 27 41 S 90 zr_soaker 0";
inline constexpr const char* kBullnoseHip = "BH 15 1 11 21 35 BH 90 zr_bn_hip 2";
inline constexpr const char* kBullnoseValley = "BV 16 3 13 23 37 BV 90 zr_bn_valley 2";
inline constexpr const char* kBullnoseBarge = "BB 17 2 12 22 36 BB 90 zr_bn_barge 2";
inline constexpr const char* kBullnoseSoaker = "BS 18 7 17 27 41 BS 90 zr_bn_soaker 0";
}  // namespace flashing_spec

// The lengths that cut one run.
struct run_lengths {
  double maximum = 0, level = 0, lap = 0, sloped = 0, step = 0;
  double main_pitch = 0, verandah_pitch = 0, bullnose_radius = 0;
};
// The pieces of a run of the given length by the length mode ("0" level, "1" main roof,
// "2" bullnose verandah, "3" verandah): "" with the count and the piece length, or why the run
// cannot be cut (a maximum length or step of 0, a pitch of 90 or more).
std::string cut_run(double run, const std::string& mode, const run_lengths& l, int& pieces, double& length);

class zr_flashing {
 public:
  // Details one run between two points by the definition, whatever the settings' method says.
  // 1 when drawn, 0 when the product or its lengths were refused (and reported).
  static int detail_between(const sds_point from, const sds_point to, const std::string& definition_text);
  // A command: the first definition, and the second on the same run when given.
  static void run_command(const char* first, const char* second = nullptr);
  // The eighteen commands.
  static void run_rgo();
  static void run_rfo();
  static void run_rfg();
  static void run_rfb();
  static void run_rvo();
  static void run_rvv();
  static void run_rbo();
  static void run_rvb();
  static void run_rho();
  static void run_rvh();
  static void run_rro();
  static void run_rao();
  static void run_rdo();
  static void run_rso();
  static void run_rbh();
  static void run_rbv();
  static void run_rbb();
  static void run_rbs();
};

}  // namespace zeltroof
