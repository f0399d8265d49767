// The build tool that lays out a plain text as an A4 PDF: "# " and "## " lines are headings, "- "
// lines bullet items, other lines run on into paragraphs ended by an empty line. The build makes
// the configuration guide the first-start wizard opens from the text beside this tool.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/qt/PaintCanvas.h"

namespace {

constexpr double kPageWidthMm = 210, kPageHeightMm = 297, kMarginMm = 20;
constexpr int kDotsPerInch = 300;

int Dots(double Mm) { return int(Mm / 25.4 * kDotsPerInch + 0.5); }
int PointsToDots(double Points) { return int(Points / 72 * kDotsPerInch + 0.5); }

struct TBlock {
  int Level = 0;  // 1 title, 2 heading, 3 bullet item, 0 paragraph
  std::string Text;
};

std::vector<TBlock> ReadBlocks(std::istream& In) {
  std::vector<TBlock> blocks;
  bool open = false;  // the last block takes more lines
  for (std::string line; std::getline(In, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) {
      open = false;
    } else if (line.rfind("## ", 0) == 0) {
      blocks.push_back({2, line.substr(3)});
      open = false;
    } else if (line.rfind("# ", 0) == 0) {
      blocks.push_back({1, line.substr(2)});
      open = false;
    } else if (line.rfind("- ", 0) == 0) {
      blocks.push_back({3, line.substr(2)});
      open = true;
    } else if (open) {
      blocks.back().Text += " " + line.substr(line.find_first_not_of(' '));
    } else {
      blocks.push_back({0, line});
      open = true;
    }
  }
  return blocks;
}

class TLayout {
 public:
  explicit TLayout(gui::qt::TPdfSurface& Pdf) : FPdf(Pdf), FCanvas(Pdf.Canvas()) { FY = Dots(kMarginMm); }

  void Block(const TBlock& B) {
    const double points = B.Level == 1 ? 18 : B.Level == 2 ? 13 : 11;
    FCanvas.Font.Name = "DejaVu Sans";
    FCanvas.Font.Height = -PointsToDots(points);
    FCanvas.Font.Style = B.Level == 1 || B.Level == 2 ? gui::TFontStyles(gui::fsBold) : gui::TFontStyles(0);
    FCanvas.Font.Color = gui::clBlack;
    const int lineHeight = PointsToDots(points * 1.35);
    if (B.Level == 1 || B.Level == 2) FY += lineHeight / 2;
    const int indent = B.Level == 3 ? Dots(6) : 0;
    const int left = Dots(kMarginMm) + indent;
    const int width = Dots(kPageWidthMm - 2 * kMarginMm) - indent;
    bool first = true;
    for (const std::string& line : Wrap(B.Text, width)) {
      if (FY + lineHeight > Dots(kPageHeightMm - kMarginMm)) {
        FPdf.NewPage();
        FY = Dots(kMarginMm);
      }
      if (B.Level == 3 && first) FCanvas.TextOut(left - Dots(4), FY, "\u2022");
      FCanvas.TextOut(left, FY, line);
      FY += lineHeight;
      first = false;
    }
    FY += lineHeight / 3;
  }

 private:
  std::vector<std::string> Wrap(const std::string& Text, int Width) {
    std::vector<std::string> lines;
    std::istringstream words(Text);
    std::string line;
    for (std::string word; words >> word;) {
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && FCanvas.TextWidth(longer) > Width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  gui::qt::TPdfSurface& FPdf;
  gui::TCanvas& FCanvas;
  int FY = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_guide <text file> <pdf file>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_guide: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::vector<TBlock> blocks = ReadBlocks(in);
  gui::qt::TPdfSurface pdf(argv[2], kPageWidthMm, kPageHeightMm, kDotsPerInch);
  TLayout layout(pdf);
  for (const TBlock& b : blocks) layout.Block(b);
  if (!pdf.Finish()) {
    std::cerr << "make_guide: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
