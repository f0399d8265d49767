// The data a new user starts from, written beside the program by the build: the steel sections
// "Sections.mvs", a template machine and the tool action file it names. Enough to make a machine
// from the template in the configuration wizard, place a wall and build it with the shipped
// wall script.
#pragma once

#include <string>

inline constexpr const char* StarterTemplateName = "Standard 89";
inline constexpr const char* StarterToolActionsName = "Standard";
// The steel of the shipped system's studs and plates (the wall module's starter system): what a
// frame category offers until a thickness and grade of its own are set.
inline constexpr const char* StarterThickness = "0.75mm";
inline constexpr const char* StarterGrade = "G550";

// Writes the files into Folder (the program's folder; ending in "/" or not), making the
// configuration folders below it; each file is written whole or not at all.
void WriteStarterData(const std::string& Folder);
