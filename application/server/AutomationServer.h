// The application as an automation server: the six classes it serves ("Morvanta.<class>", each
// with its class identifier) and the named items of its scripts, registered when the program
// starts; the main window the automation objects work through; and the server switches of the
// command line.
//
// In the program itself the main window is the program's own. A program that only hosts the
// classes (a script host) starts the application's core at the first object it creates: the
// settings are read and the main window is made hidden on a back-end that shows nothing; when
// the host stops serving, the core closes without questions.
#pragma once

#include <iosfwd>

class TfrmMain;
struct TProgramArguments;

// The program's main window serves the automation objects (null: none any more).
void SetAutomationMainWindow(TfrmMain* Main);
// The main window automation objects work through, the core started first when there is none.
TfrmMain& AutomationMainWindow();
// Closes a core started by AutomationMainWindow (nothing when the program owns the main window).
void StopAutomationCore();

// "-RegServer" and "-UnregServer": no registry is kept here, the classes are registered with
// each program that serves them. Says so on Out and answers true: the program ends with status 0.
bool AnswerServerSwitches(const TProgramArguments& Arguments, std::ostream& Out);
