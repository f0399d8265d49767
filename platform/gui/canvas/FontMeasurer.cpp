// Text metrics from the installed fonts, without a GUI toolkit: fontconfig
// picks the face (with the usual substitutes for faces that are not
// installed), FreeType measures it. Cell heights follow the desktop rule:
// ascent and descent from the face's Windows metrics when it has them.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <algorithm>
#include <cctype>
#include <vector>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "Canvas.h"

namespace gui {
namespace {

// Decodes one UTF-8 sequence; malformed input gives U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4. A stray
  // continuation byte or a sequence cut off by the end of the text takes the malformed path.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask drops the length bits of the lead byte. For E2 82 AC, len is 3 and the mask 0x0F, so
  // cp goes 0x2, 0x82, 0x20AC.
  char32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

// Faces stay open in FFaces and are resized for each request, so the pixel size of a face and FEm
// are shared state. Both public methods hold FMutex from Prepare until they have read their
// results.
class TFreeTypeMeasurer final : public ITextMeasurer {
 public:
  // Faces go before the library that owns them. FFaces can hold null entries for fonts that failed
  // to open, hence the test.
  ~TFreeTypeMeasurer() override {
    for (auto& [key, face] : FFaces)
      if (face) FT_Done_Face(face);
    if (FLibrary) FT_Done_FreeType(FLibrary);
    if (FConfig) FcConfigDestroy(FConfig);
  }

  TSize Extent(const TFont& font, std::string_view text) override {
    std::lock_guard lock(FMutex);
    FT_Face face = Prepare(font);
    if (!face) return FixedTextMeasurer().Extent(font, text);
    long width = 0;
    for (std::size_t i = 0; i < text.size();) {
      const char32_t cp = NextCodePoint(text, i);
      // Advances come in 1/64 pixel and are summed unrounded; a glyph that fails to load adds no
      // width.
      if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x;
    }
    // Adding 32 before the shift rounds to the nearest pixel: a sum of 1000 is 15.6 pixels and
    // gives 16.
    return {static_cast<int>((width + 32) >> 6), CellMetrics(face).Height};
  }

  TTextMetric Metrics(const TFont& font) override {
    std::lock_guard lock(FMutex);
    FT_Face face = Prepare(font);
    if (!face) return FixedTextMeasurer().Metrics(font);
    return CellMetrics(face);
  }

 private:
  using Key = std::tuple<std::string, bool, bool>;

  // Opens or finds the face and sets its em size in pixels. A negative Height is the em itself,
  // zero keeps 11, and a positive one is a cell height scaled down by em units over cell units: 15
  // with 2048 and 2355 gives 13. Null sends the caller to the fixed measurer.
  FT_Face Prepare(const TFont& font) {
    FT_Face face = Face(font);
    if (!face) return nullptr;
    const double cellUnits = CellUnits(face);
    int em = 11;
    if (font.Height < 0)
      em = -font.Height;
    else if (font.Height > 0)
      em = std::max(1, static_cast<int>(std::lround(font.Height * face->units_per_EM / cellUnits)));
    if (em <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) return nullptr;
    // Recorded after the size was accepted, because CellMetrics scales by FEm and must agree with
    // the face.
    FEm = em;
    return face;
  }

  // Cell height in font units. The order of choice matches CellMetrics, so a requested cell height
  // comes back the same up to rounding. The descender is negative below the baseline, hence the
  // subtraction.
  static double CellUnits(FT_Face face) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) return os2->usWinAscent + os2->usWinDescent;
    const double u = face->ascender - face->descender;
    return u > 0 ? u : face->units_per_EM;
  }

  TTextMetric CellMetrics(FT_Face face) const {
    const double scale = static_cast<double>(FEm) / face->units_per_EM;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double asc = face->ascender, desc = -face->descender, avg = face->max_advance_width / 2.0;
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
      asc = os2->usWinAscent;
      desc = os2->usWinDescent;
    }
    if (os2 && os2->xAvgCharWidth > 0) avg = os2->xAvgCharWidth;
    TTextMetric m;
    m.Ascent = static_cast<int>(std::lround(asc * scale));
    m.Descent = static_cast<int>(std::lround(desc * scale));
    // Summed from the rounded parts so that Ascent + Descent equals Height exactly. With em 11,
    // 2048 units, ascent 1854 and descent 434 this is 10 + 2 = 12, and the internal leading is 1.
    m.Height = m.Ascent + m.Descent;
    m.InternalLeading = std::max(0, m.Height - FEm);
    m.AveCharWidth = static_cast<int>(std::lround(avg * scale));
    m.MaxCharWidth = static_cast<int>(std::lround(face->max_advance_width * scale));
    return m;
  }

  FT_Face Face(const TFont& font) {
    const Key key{font.Name, (font.Style & fsBold) != 0, (font.Style & fsItalic) != 0};
    if (auto it = FFaces.find(key); it != FFaces.end()) return it->second;
    FT_Face face = Open(SubstituteFaceName(font.Name), std::get<1>(key), std::get<2>(key));
    // A null face is stored too, so a font that failed to open is not searched for again at each
    // call.
    FFaces.emplace(key, face);
    return face;
  }

  FT_Face Open(const std::string& family, bool bold, bool italic) {
    if (!FLibrary && FT_Init_FreeType(&FLibrary) != 0) return nullptr;
    // A private configuration, so that nothing of it outlives the measurer.
    if (!FConfig) FConfig = FcInitLoadConfigAndFonts();
    if (!FConfig) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions must run before the match: they apply the configured aliases and fill in
    // the properties left unset.
    FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(FConfig, pattern, &result);
    FcPatternDestroy(pattern);
    FT_Face face = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // The file string belongs to match, so match is destroyed after FT_New_Face has used the path.
    // The index picks a face within a collection file and stays 0 when absent.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      if (FT_New_Face(FLibrary, reinterpret_cast<const char*>(file), index, &face) != 0) face = nullptr;
    }
    if (match) FcPatternDestroy(match);
    return face;
  }

  std::mutex FMutex;
  FT_Library FLibrary = nullptr;
  FcConfig* FConfig = nullptr;
  std::map<Key, FT_Face> FFaces;
  // Em size in pixels of the latest successful Prepare; CellMetrics is valid for that face alone.
  int FEm = 11;
};

}  // namespace

// Built on the first call and kept until the program ends; the library and font configuration are
// loaded when a face is first needed.
ITextMeasurer& InstalledFontMeasurer() {
  static TFreeTypeMeasurer measurer;
  return measurer;
}

std::vector<std::string> ScalableFontFamilies() {
  std::vector<std::string> names;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return names;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* set = FcFontList(config, pattern, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      // The name is copied here because the string belongs to the set, which is destroyed below.
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
        names.emplace_back(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::sort(names.begin(), names.end(),
            [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  // Sorting with the same case folding has put spellings that differ in case side by side, which
  // unique needs. Which of those spellings survives is not fixed.
  names.erase(std::unique(names.begin(), names.end(),
                          [&](const std::string& a, const std::string& b) { return lower(a) == lower(b); }),
              names.end());
  return names;
}

}  // namespace gui
