// The page sizes of a PDF file as pdfinfo gives them, for the print tests of the forms.
#pragma once

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "testing/RunCommand.h"

// "842x595" for a landscape page of A4, "595x842" for a portrait one: each page in points.
inline std::vector<std::string> pdf_page_sizes(const std::string& pdf) {
  const std::string info = testing_support::CommandOutput("pdfinfo -f 1 -l 999 '" + pdf + "' 2>&1");
  std::vector<std::string> sizes;
  const std::regex size("Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+)");
  for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it)
    sizes.push_back(std::to_string(std::lround(std::stod((*it)[1]))) + "x" +
                    std::to_string(std::lround(std::stod((*it)[2]))));
  return sizes;
}
