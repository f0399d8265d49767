// The update check at the main window's first showing (see README.md).
#pragma once

#include <string>
#include <string_view>

class TVersionEx;

// The product name the server's answer is searched for, whatever the program's branding.
inline constexpr const char* UpdateProductName = "Morvanta Plandry";

// A query value: converted to the ANSI code page; letters, digits and ! $ ' ( ) * - . @ _ stay,
// a blank becomes "+", every other byte "%" and two lower-case hexadecimal digits.
std::string UpdateQueryEncode(std::string_view Utf8);
std::string UpdateRequestURL(std::string_view Host, std::string_view Name, std::string_view Version,
                             std::string_view Language);
// The latest version the answer names for Product; "" when the answer is not XML or does not
// name the product.
std::string LatestVersionFromAnswer(std::string_view Xml, std::string_view Product);

// The whole check against [Updates] "Server": nothing without a server, when it cannot be reached,
// or when it names no newer version than Running (or the ignored one); otherwise the question, and
// what its answer asks for. Every failure is silent. True when the question was asked.
bool CheckForUpdates(const TVersionEx& Running, std::string_view ApplicationName, std::string_view Language);
