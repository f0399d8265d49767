#include "Splash.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Branding.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

using namespace gui;

namespace {

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

}  // namespace

std::optional<TRasterImage> ReadBitmapFile(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  if (!f) return std::nullopt;
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const std::uint32_t offset = Le(b, 10, 4);
  const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
  const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
  const std::uint32_t bits = Le(b, 28, 2), compression = Le(b, 30, 4);
  if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3)) return std::nullopt;
  const std::int64_t rows = height < 0 ? -std::int64_t(height) : height;
  if (width <= 0 || width > 16384 || rows == 0 || rows > 16384) return std::nullopt;
  const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
  if (offset > b.size() || (b.size() - offset) / stride < std::uint64_t(rows)) return std::nullopt;
  TRasterImage image(width, int(rows));
  for (int y = 0; y < rows; ++y) {
    const std::size_t row = offset + std::size_t(height < 0 ? y : rows - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::size_t p = row + std::size_t(x) * (bits / 8);
      image.Set(x, y, 0xFF000000u | (std::uint32_t(b[p + 2]) << 16) | (std::uint32_t(b[p + 1]) << 8) | b[p]);
    }
  }
  return image;
}

TSplash::TSplash() : TInternationalForm("Splash", "") {
  SetBorderStyle(TBorderStyle::bsNone);
  SetPosition(TFormPosition::poScreenCenter);
  SetClientSize(DesignWidth, DesignHeight);
  SetLayout(TLayoutStyle::lsAbsolute);
  auto& img =
      Add(TControlKind::PaintBox, "imgSplash").SetBounds(0, 0, DesignWidth, DesignHeight).SetAlign(TAlign::alClient);
  img.OnPaint = [this](TControl&, TCanvas& c) { Paint(c); };
  auto& name = Add(TControlKind::Label, "lblName").SetBounds(24, 24, 594, 44);
  TFont nf = name.Font();
  nf.Name = "MS Sans Serif";
  nf.Height = -32;
  nf.Style |= fsBold;
  nf.Color = clWhite;
  name.SetFont(nf);
  name.SetVisible(false);
  auto& version = Add(TControlKind::Label, "lblVersion").SetBounds(DesignWidth - 260, DesignHeight - 40, 240, 20);
  TFont vf = version.Font();
  vf.Style |= fsBold;
  vf.Color = clLime;
  version.SetFont(vf);
  version.SetAlignment(TAlignment::taRightJustify);
  OnActivate = [this](TControl&) { Find("lblName").SetCaption(Name); };
}

void TSplash::FormCreate() {
  TInternationalForm::FormCreate();
  Find("lblVersion").SetCaption(FormatText(Translate("Version: %s"), {ProgramVersionText()}));
  Name.clear();
}

bool TSplash::SetImage(const std::string& Path) {
  if (Path.empty()) return true;
  std::optional<TRasterImage> image = ReadBitmapFile(Path);
  if (!image) return false;
  FPicture = std::move(*image);
  SetClientSize(FPicture.Width, FPicture.Height);
  Find("imgSplash").SetBounds(0, 0, FPicture.Width, FPicture.Height);
  Find("imgSplash").Invalidate();
  return true;
}

void TSplash::Paint(TCanvas& Canvas) {
  const TRect r = Canvas.Bounds();
  if (FPicture.Width > 0) {
    Canvas.StretchDraw(r, FPicture);
    return;
  }
  // The built-in picture: a steel-blue ground with the product name and a row of studs.
  Canvas.Brush.Color = TColor(0x00603818);
  Canvas.FillRect(r);
  Canvas.Brush.Color = TColor(0x00A07040);
  for (int x = 40; x + 12 < r.Right - 30; x += 60) Canvas.FillRect({x, 250, x + 12, 400});
  Canvas.FillRect({30, 238, r.Right - 30, 250});
  Canvas.FillRect({30, 400, r.Right - 30, 412});
  TFont f = Canvas.Font;
  f.Name = "Arial";
  f.Height = -56;
  f.Style |= fsBold;
  f.Color = clWhite;
  Canvas.Font = f;
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.TextOut(40, 80, "Morvanta");
  f.Height = -28;
  f.Style = 0;
  Canvas.Font = f;
  Canvas.TextOut(44, 150, "Plandry - steel frame detailing");
}
